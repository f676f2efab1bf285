/*
 * Copies a SaveValue's fields into a record ready for writing. The initialisers follow the
 * record's own declaration order, which puts coins last, unlike SaveValue's.
 */
#include "state/SavesValuesData.hpp"

#include "state/SaveValue.hpp"

SavesValuesData::SavesValuesData(const SaveValue& saveVal)
    : progress_ended_levels(saveVal.progress_ended_levels),
      indexTakeHintSmall(saveVal.indexTakeHintSmall),
      indexSolvedWords(saveVal.indexSolvedWords),
      indexTakeHint(saveVal.indexTakeHint),
      iTHS(saveVal.iTHS),
      falseName(saveVal.falseName),
      languageCount(saveVal.languageCount),
      sizeTiles(saveVal.sizeTiles),
      sound(saveVal.sound),
      rate(saveVal.rate),
      coins(saveVal.coins) {}

#pragma once
// A run that starts in a scene other than the language scene finds the
// shared statics as the menus would have left them: language, level, level
// title and tile size, from the save file (which is read, never created).

// Sets LangList::translate, LevelBulding::indexT and translateTextLevel, and
// PlayScene::sizeTiles from the stored state; without a save file, the
// language is English and the rest keep the new game's values.
void applyStoredStartupState();

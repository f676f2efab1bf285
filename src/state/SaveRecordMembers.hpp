#pragma once
// The save record's eleven members in file order, each with its name and
// its field: the one table the encoder, both decoders and the JSON form go
// by. A member's kind (array of Int32, lists of Int32, lists of strings,
// Int32, Boolean) is the type of its field, so a visitor overloaded on those
// types handles each kind in one place.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "localisation/Languages.hpp"
#include "state/SavesValuesData.hpp"

namespace save_format {

using Int32Array = std::array<std::int32_t, languages::kLanguageCount>;
using IntLists = std::array<std::vector<std::int32_t>, languages::kLanguageCount>;
using StringLists = std::array<std::vector<std::string>, languages::kLanguageCount>;

// Whether a member of this field type is written as an array record of its
// own and referenced from the root (the per-language arrays), rather than
// stored in the root itself (Int32 and Boolean).
template <typename Field>
constexpr bool isArrayMember =
    !std::is_same_v<std::decay_t<Field>, bool> && !std::is_same_v<std::decay_t<Field>, std::int32_t>;

template <typename T>
struct Member {
    std::string_view name;
    T SavesValuesData::*field;
};
template <typename T>
constexpr Member<T> member(std::string_view name, T SavesValuesData::*field) {
    return {name, field};
}

inline constexpr auto kMembers = std::tuple{
    member("progress_ended_levels", &SavesValuesData::progress_ended_levels),
    member("indexTakeHintSmall", &SavesValuesData::indexTakeHintSmall),
    member("indexSolvedWords", &SavesValuesData::indexSolvedWords),
    member("indexTakeHint", &SavesValuesData::indexTakeHint),
    member("iTHS", &SavesValuesData::iTHS),
    member("falseName", &SavesValuesData::falseName),
    member("languageCount", &SavesValuesData::languageCount),
    member("sizeTiles", &SavesValuesData::sizeTiles),
    member("sound", &SavesValuesData::sound),
    member("rate", &SavesValuesData::rate),
    member("coins", &SavesValuesData::coins),
};

inline constexpr std::size_t kMemberCount = std::tuple_size_v<decltype(kMembers)>;

// The names alone, in file order.
inline constexpr std::array<std::string_view, kMemberCount> kMemberNames =
    std::apply([](const auto&... m) { return std::array<std::string_view, kMemberCount>{m.name...}; }, kMembers);

// visit(index, name, field) for every member of `record` in file order, the
// field const when the record is. Stops at the first visit that returns false,
// and returns whether every one returned true.
template <typename Record, typename Visit>
bool forEachMember(Record& record, Visit&& visit) {
    return std::apply(
        [&](const auto&... m) {
            std::size_t index = 0;
            return ((visit(index++, m.name, record.*(m.field))) && ...);
        },
        kMembers);
}

}  // namespace save_format

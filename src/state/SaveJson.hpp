#pragma once
// The save record as JSON, the form lumorra-save prints and reads: one object
// with the eleven fields in file order, lists as arrays of their items.
#include <optional>
#include <string>
#include <string_view>

#include "state/SavesValuesData.hpp"

namespace save_json {

// One compact line (no newline), UTF-8 as it is.
std::string toJson(const SavesValuesData& record);

// The record `text` describes. It must have every field and no other, each
// per-language array exactly 7 elements, integers within 32 bits; otherwise
// nullopt with `error` saying what is wrong.
std::optional<SavesValuesData> fromJson(std::string_view text, std::string& error);

}  // namespace save_json

// lumorra-save write's path: JSON text to a record, the record to a save
// stream. A record the JSON gave must survive the stream and print as the
// same JSON.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "state/SaveJson.hpp"
#include "state/SaveRecordFormat.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto record = save_json::fromJson(text, error);
    if (!record) return 0;
    const auto bytes = save_format::encode(*record);
    if (!bytes) return 0;
    const save_format::Decoded decoded = save_format::decode(*bytes);
    if (!decoded.record || !(*decoded.record == *record)) std::abort();
    const std::string printed = save_json::toJson(*record);
    std::string again;
    const auto reread = save_json::fromJson(printed, again);
    if (!reread || !(*reread == *record)) std::abort();
    return 0;
}

// The save-file reader over any bytes: the general MS-NRBF reader, its
// borrowing form, and the save record decoder. Whatever decodes must encode
// again and decode to the same record.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "nrbf/Reader.hpp"
#include "state/SaveRecordFormat.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)nrbf::read(bytes);
    (void)nrbf::readBorrowed(bytes);
    const save_format::Decoded decoded = save_format::decode(bytes);
    if (!decoded.record) return 0;
    const auto encoded = save_format::encode(*decoded.record);
    if (!encoded) return 0;
    const save_format::Decoded again = save_format::decode(*encoded);
    if (!again.record || !(*again.record == *decoded.record)) std::abort();
    return 0;
}

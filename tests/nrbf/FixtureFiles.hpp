/*
 * Loads a whole save stream into memory as raw bytes for the reader's tests.
 */
#pragma once
// Reads the Mono-written save streams kept in tests/nrbf/fixtures/.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> fixtureBytes(const std::string& name) {
    const std::string path = std::string(LUMORRA_SOURCE_DIR) + "/tests/nrbf/fixtures/" + name;
    std::ifstream in(path, std::ios::binary);
    // Throws so that a missing file can't pass for an empty stream.
    if (!in) throw std::runtime_error("missing fixture " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

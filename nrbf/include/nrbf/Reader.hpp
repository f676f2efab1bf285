#pragma once
// Parses one MS-NRBF stream into a Graph. Built for untrusted input: every
// count and length is checked against the bytes left before anything is
// allocated, nesting and totals are bounded, references are only looked up
// (never followed while parsing), and failures come back as a reason, never
// as an exception.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "nrbf/Records.hpp"

namespace nrbf {

// What a stream may hold. A writer that means its streams to be read back
// checks them against the same figures (see the save record's encoder).
struct Limits {
    int maxDepth = 64;                            // records nested inline inside one another
    std::size_t maxObjects = 1u << 18;            // records with an object id
    std::size_t maxValues = 1u << 18;             // members and array elements, all records together
    std::size_t maxBytes = std::size_t{4} << 20;  // the stream itself
    // The texts of string records as a reader that follows every reference
    // would see them: each string counted where it is written and again for
    // every reference to it. Bounds what a few shared strings can swell into.
    std::size_t maxTextBytes = std::size_t{4} << 20;
};

struct ReadError {
    std::string reason;
    std::size_t offset = 0;  // byte offset where the fault was found
};

struct ReadResult {
    std::optional<Graph> graph;
    ReadError error;  // meaningful when graph is empty

    explicit operator bool() const { return graph.has_value(); }
};

// The Graph keeps a copy of `bytes`, so it stands on its own.
ReadResult read(std::span<const std::uint8_t> bytes, const Limits& limits = {});
// The same without the copy: the Graph's texts view `bytes` themselves, so
// the caller keeps them alive and unchanged for as long as the Graph lives.
ReadResult readBorrowed(std::span<const std::uint8_t> bytes, const Limits& limits = {});

}  // namespace nrbf

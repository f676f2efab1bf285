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

struct Limits {
    int maxDepth = 64;                       // records nested inline inside one another
    std::size_t maxObjects = 1u << 18;       // records with an object id
    std::size_t maxValues = 1u << 18;        // members and array elements, all records together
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

#pragma once
// Nodes taken out of an unordered_map (its node handles), kept with their
// key's and value's buffers to hold the map's next new entries: a cache whose
// entries come and go (a countdown's numbers, an answer being typed) then
// allocates nothing for them once its entries turn over. Some are made up
// front, so that the first new texts of a screen's frames find nodes too;
// past `most` an evicted node is freed.
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine_sdl {

template <class Map>
class SpareNodes {
public:
    using Node = typename Map::node_type;

    // `made` nodes now, each handed to `prepare` to grow its buffers; `map`
    // must be empty (the nodes are made in it, under a default key).
    template <class Prepare>
    SpareNodes(Map& map, std::size_t most, std::size_t made, Prepare prepare) : most_(most) {
        nodes_.reserve(most);
        while (nodes_.size() < made && nodes_.size() < most) {
            Node node = map.extract(map.emplace().first);
            prepare(node);
            nodes_.push_back(std::move(node));
        }
    }

    bool empty() const { return nodes_.empty(); }
    std::size_t size() const { return nodes_.size(); }
    Node take() {
        Node node = std::move(nodes_.back());
        nodes_.pop_back();
        return node;
    }

    // Removes every entry of `map` that `drop` chooses, keeping its node while there is room.
    template <class Drop>
    void evict(Map& map, Drop drop) {
        for (auto it = map.begin(); it != map.end();) {
            if (!drop(*it)) {
                ++it;
                continue;
            }
            const auto next = std::next(it);
            if (nodes_.size() < most_) {
                nodes_.push_back(map.extract(it));
            } else {
                map.erase(it);
            }
            it = next;
        }
    }

private:
    std::size_t most_;
    std::vector<Node> nodes_;
};

// The room both text caches (the rendered texts and the fitted ones) keep
// ahead: entries before their table grows, spare nodes, and the buffer each
// spare node's text (and fitted lines) starts with. One pair of numbers for
// both, since a screen's new texts fill the two together.
struct TextCacheRoom {
    static constexpr std::size_t entries = 1024;
    static constexpr std::size_t spareNodes = 512;
    static constexpr std::size_t textBytes = 64;
};

}  // namespace engine_sdl

#include "nrbf/Records.hpp"

#include <algorithm>

namespace nrbf {

const Value* Graph::member(const ClassRecord& record, std::string_view name) const {
    const auto vals = values(record);
    for (std::size_t i = 0; i < record.layout->members.size() && i < vals.size(); ++i) {
        if (record.layout->members[i].name == name) return &vals[i];
    }
    return nullptr;
}

const Object* Graph::findSorted(ObjectId id) const {
    auto it =
        std::lower_bound(objects_.begin(), objects_.end(), id,
                         [](const std::pair<ObjectId, Object>& entry, ObjectId key) { return entry.first < key; });
    return it != objects_.end() && it->first == id ? &it->second : nullptr;
}

std::optional<std::string_view> Graph::library(std::int32_t id) const {
    for (const auto& [libraryId, name] : libraries_) {
        if (libraryId == id) return name;
    }
    return std::nullopt;
}

}  // namespace nrbf

#include "nrbf/Records.hpp"

#include <algorithm>
#include <limits>

namespace nrbf {

std::optional<std::int32_t> Primitive::asInt32() const {
    if (type != PrimitiveType::Int32) return std::nullopt;
    const auto* v = std::get_if<std::int64_t>(&value);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*v);
}

std::optional<bool> Primitive::asBool() const {
    if (type != PrimitiveType::Boolean) return std::nullopt;
    const auto* v = std::get_if<bool>(&value);
    if (!v) return std::nullopt;
    return *v;
}

const Value* Graph::member(const ClassRecord& record, std::string_view name) const {
    const auto vals = values(record);
    for (std::size_t i = 0; i < record.layout->members.size() && i < vals.size(); ++i) {
        if (record.layout->members[i].name == name) return &vals[i];
    }
    return nullptr;
}

const Object* Graph::find(ObjectId id) const {
    if (!dense_.empty()) {
        if (id < 0 || static_cast<std::size_t>(id) >= dense_.size() || dense_[static_cast<std::size_t>(id)] == 0) return nullptr;
        return &objects_[dense_[static_cast<std::size_t>(id)] - 1].second;
    }
    auto it = std::lower_bound(objects_.begin(), objects_.end(), id,
                               [](const std::pair<ObjectId, Object>& entry, ObjectId key) { return entry.first < key; });
    return it != objects_.end() && it->first == id ? &it->second : nullptr;
}

std::optional<std::string_view> Graph::library(std::int32_t id) const {
    for (const auto& [libraryId, name] : libraries_) {
        if (libraryId == id) return name;
    }
    return std::nullopt;
}

namespace {
template <typename T>
const T* objectAt(const Graph& graph, const Value& value) {
    const auto* ref = std::get_if<Reference>(&value);
    if (!ref) return nullptr;
    const Object* object = graph.find(ref->id);
    return object ? std::get_if<T>(object) : nullptr;
}
}  // namespace

const ClassRecord* Graph::classAt(const Value& value) const { return objectAt<ClassRecord>(*this, value); }
const StringRecord* Graph::stringAt(const Value& value) const { return objectAt<StringRecord>(*this, value); }
const ArrayRecord* Graph::arrayAt(const Value& value) const { return objectAt<ArrayRecord>(*this, value); }

}  // namespace nrbf

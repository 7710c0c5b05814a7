// Maps opaque platform handles to the objects behind them. Handles are
// numbers handed out once and never reused, each kind of table from its own
// range, so a stale or foreign handle is recognised and refused instead of
// reaching freed memory or an object of another kind.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

template <typename Handle, typename Object> class mvhandletable {
public:
    explicit mvhandletable(uintptr_t firstValue) : next_(firstValue) {}

    // Takes ownership and returns the new handle.
    Handle Add(std::unique_ptr<Object> object) {
        uintptr_t value = next_;
        next_ += 4;
        objects_.emplace(value, std::move(object));
        return reinterpret_cast<Handle>(value);
    }

    // The object behind a handle, or null for an unknown or removed one.
    Object* Find(Handle handle) const {
        auto found = objects_.find(reinterpret_cast<uintptr_t>(handle));
        return found == objects_.end() ? nullptr : found->second.get();
    }

    // Gives the object back to the caller (null when unknown); the handle is dead from now on.
    std::unique_ptr<Object> Remove(Handle handle) {
        auto found = objects_.find(reinterpret_cast<uintptr_t>(handle));
        if (found == objects_.end()) {
            return nullptr;
        }
        std::unique_ptr<Object> object = std::move(found->second);
        objects_.erase(found);
        return object;
    }

    size_t Count() const { return objects_.size(); }

private:
    uintptr_t next_;
    std::unordered_map<uintptr_t, std::unique_ptr<Object>> objects_;
};

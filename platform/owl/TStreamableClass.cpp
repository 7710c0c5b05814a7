// The stream registry: two indexes over the registered classes. Registering
// a name twice keeps the first registration (and the second one then
// removes nothing when it goes).
#include "platform/owl/TStreamableClass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace {

struct Registry {
    std::unordered_map<std::string, const TStreamableClass*> byName;
    std::unordered_map<std::type_index, const TStreamableClass*> byType;
    // Counts registrations made and removed, so that a memo of lookups
    // knows when it is stale.
    uint64_t generation = 0;
};

// Lookups by type remembered by the address of the type's information:
// every object written looks its class up, and hashing a type index hashes
// its name. A type whose information has another address is looked up
// again.
struct TypeMemo {
    static constexpr size_t Slots = 256;
    std::array<const std::type_info*, Slots> types{};
    std::array<const TStreamableClass*, Slots> classes{};
    uint64_t generation = 0;
};

// Built on first use, so registrations in any translation unit may run first.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

TStreamableClass::TStreamableClass(const char* name, const std::type_info& type, Builder builder,
                                   FramedWriter writer)
    : name_(name), type_(type), builder_(builder), writer_(writer) {
    Registry& registry = GetRegistry();
    ++registry.generation;
    if (registry.byName.emplace(name, this).second) {
        registry.byType.emplace(std::type_index(type), this);
    }
}

TStreamableClass::~TStreamableClass() {
    Registry& registry = GetRegistry();
    ++registry.generation;
    auto named = registry.byName.find(name_);
    if (named != registry.byName.end() && named->second == this) {
        registry.byName.erase(named);
        registry.byType.erase(std::type_index(type_));
    }
}

const TStreamableClass* TStreamableClass::Find(std::string_view name) {
    const Registry& registry = GetRegistry();
    auto found = registry.byName.find(std::string(name));
    return found != registry.byName.end() ? found->second : nullptr;
}

const TStreamableClass* TStreamableClass::Find(const std::type_info& type) {
    const Registry& registry = GetRegistry();
    thread_local TypeMemo memo;
    if (memo.generation != registry.generation) {
        memo = TypeMemo();
        memo.generation = registry.generation;
    }
    // Type information is aligned: its low address bits say nothing.
    const auto address = reinterpret_cast<uintptr_t>(&type);
    const size_t slot = ((address >> 4) ^ (address >> 12)) % TypeMemo::Slots;
    if (memo.types[slot] == &type) {
        return memo.classes[slot];
    }
    auto found = registry.byType.find(std::type_index(type));
    const TStreamableClass* registered = found != registry.byType.end() ? found->second : nullptr;
    memo.types[slot] = &type;
    memo.classes[slot] = registered;
    return registered;
}

std::vector<const TStreamableClass*> TStreamableClass::GetAll() {
    std::vector<const TStreamableClass*> all;
    for (const auto& [name, registered] : GetRegistry().byName) {
        all.push_back(registered);
    }
    std::sort(all.begin(), all.end(), [](const TStreamableClass* a, const TStreamableClass* b) {
        return std::strcmp(a->GetName(), b->GetName()) < 0;
    });
    return all;
}

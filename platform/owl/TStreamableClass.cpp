// The stream registry: two indexes over the registered classes. Registering
// a name twice keeps the first registration (and the second one then
// removes nothing when it goes).
#include "platform/owl/TStreamableClass.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace {

struct Registry {
    std::unordered_map<std::string, const TStreamableClass*> byName;
    std::unordered_map<std::type_index, const TStreamableClass*> byType;
};

// Built on first use, so registrations in any translation unit may run first.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

TStreamableClass::TStreamableClass(const char* name, const std::type_info& type, Builder builder)
    : name_(name), type_(type), builder_(builder) {
    Registry& registry = GetRegistry();
    if (registry.byName.emplace(name, this).second) {
        registry.byType.emplace(std::type_index(type), this);
    }
}

TStreamableClass::~TStreamableClass() {
    Registry& registry = GetRegistry();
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
    auto found = registry.byType.find(std::type_index(type));
    return found != registry.byType.end() ? found->second : nullptr;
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

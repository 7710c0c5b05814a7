#include "platform/owl/TOcRegistrar.h"

TRegLink::TRegLink(const TRegList& list, TRegLink*& head) : list_(list) {
    TRegLink** last = &head;
    while (*last != nullptr) {
        last = &(*last)->next_;
    }
    *last = this;
}

std::string_view TRegLink::Lookup(const TRegList& list, std::string_view key) {
    for (const TRegItem& item : list) {
        if (item.Key == key) {
            return item.Value;
        }
    }
    return {};
}

TOcRegistrar::TOcRegistrar(const TRegList& appList, TComponentFactory factory, std::u16string commandLine,
                           TRegLink* docLinks, TModule* module)
    : appList_(appList), factory_(factory), commandLine_(std::move(commandLine)), docLinks_(docLinks),
      module_(module) {}

uint32_t TOcRegistrar::GetOptions() const {
    const bool embedded = commandLine_.find(u"-Embedding") != std::u16string::npos;
    return amRun | (embedded ? amEmbedding : amExeMode);
}

void TOcRegistrar::Run() {
    if (factory_ != nullptr) {
        factory_(nullptr, GetOptions(), 0);
    }
}

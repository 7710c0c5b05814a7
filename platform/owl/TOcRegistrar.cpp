/*
 * Chains registration lists together and starts the application through its factory, with flags
 * worked out from the command line.
 */
#include "platform/owl/TOcRegistrar.h"

TRegLink::TRegLink(const TRegList& list, TRegLink*& head) : list_(list) {
    // Walking the address of each link pointer makes an empty chain the same case as a full one:
    // the new link is written into head or into the last next_.
    TRegLink** last = &head;
    while (*last != nullptr) {
        last = &(*last)->next_;
    }
    *last = this;
}

// The first of duplicate keys wins. The result views the list's own string, so it is valid only
// while that item stays unchanged.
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

// The switch is a word of its own: a page whose name holds it is no switch.
uint32_t TOcRegistrar::GetOptions() const {
    constexpr std::u16string_view Switch = u"-Embedding";
    bool embedded = false;
    for (size_t at = commandLine_.find(Switch); at != std::u16string::npos && !embedded;
         at = commandLine_.find(Switch, at + 1)) {
        const size_t after = at + Switch.size();
        embedded = (at == 0 || commandLine_[at - 1] == u' ') &&
                   (after == commandLine_.size() || commandLine_[after] == u' ');
    }
    // "app -Embedding" gives 0x2008, while "my-Embedding.doc" fails the space test and gives
    // 0x2200.
    return amRun | (embedded ? amEmbedding : amExeMode);
}

void TOcRegistrar::Run() {
    if (factory_ != nullptr) {
        factory_(nullptr, GetOptions(), 0);
    }
}

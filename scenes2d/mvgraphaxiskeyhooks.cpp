// The 2D graph scene's key window is an mvequationlistcontrol, a child of
// the page window over the scene's equation list. The scene reaches it
// through its key hooks, installed here when the library loads.
#include "core/mvstringlocale.h"
#include "expressions/mvequationlist.h"
#include "expressions/mvequationlistcontrol.h"
#include "scenes2d/mvgraphaxis.h"

namespace {

// The key is a child without an id of its own, sized by the first layout.
constexpr int KeyControlId = -1;
constexpr int InitialKeySide = 10;
constexpr int KeyControlFlags = 1;
// Right-to-left layout of the key, not handed on to its children.
constexpr DWORD RightToLeftKeyStyles = WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT;

// A key window needs a page to live in: without a parent there is none.
mvequationlistcontrol* CreateKey(mvequationlist& equations, TWindow* parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    auto* key = new mvequationlistcontrol(&equations, parent, KeyControlId, 0, 0, InitialKeySide,
                                          InitialKeySide, KeyControlFlags);
    if (IsRightToLeft() && IsRightToLeftLocale(GetUserDefaultLCID())) {
        key->Attr.ExStyle |= RightToLeftKeyStyles;
    }
    key->SetBackgroundColor(TColor::White);
    // A page already on the screen does not create its new children itself.
    if (parent->IsWindow()) {
        key->Create();
    }
    return key;
}

void DestroyKey(mvequationlistcontrol* key) {
    delete key;
}

TStreamableBase* KeyRecord(mvequationlistcontrol* key) {
    return key;
}

void RefreshKey(mvequationlistcontrol* key) {
    if (key->IsWindow()) {
        key->Refill();
    }
}

[[maybe_unused]] const mvgraphaxis::TKeyHooks replacedHooks =
    mvgraphaxis::SetKeyHooks({CreateKey, DestroyKey, KeyRecord, RefreshKey});

} // namespace

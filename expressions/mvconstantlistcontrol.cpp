/*
 * Fills a list box from a constant list and ties each line to its constant through the item data,
 * so a selected line leads back to the object. The line texts come from mvconstantlistmodel, and a
 * refill carries the selection over by index, not by constant. Streaming hands the whole record to
 * the base class under a version number of its own.
 */
#include "expressions/mvconstantlistcontrol.h"

#include <vector>

#include "core/mvstreams.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvconstantlistmodel.h"
#include "platform/owl/TStreamableClass.h"

// ---------------------------------------------------------------------------
// Construction.

mvconstantlistcontrol::mvconstantlistcontrol(mvconstantlist* list, TWindow* parent, int resourceId, int flags,
                                             TModule* module)
    : mvdoublelistcontrol(parent, resourceId, list, flags, module) {}

mvconstantlistcontrol::mvconstantlistcontrol(StreamableInit) : mvdoublelistcontrol(streamableInit) {}

// ---------------------------------------------------------------------------
// Overridden operations.

void mvconstantlistcontrol::Refill() {
    // The indexes are taken before ClearList, because emptying a list box drops its selection
    // along with the items.
    const std::vector<int> selected = GetSelIndexes();
    ClearList();
    if (list_ != nullptr) {
        for (const mvconstantlistmodel::Item& item : mvconstantlistmodel::MakeItems(*list_)) {
            const int index = AddString(item.text.GetText());
            if (index >= 0) {
                // The data goes to the index AddString returned, since in a sorted box the new
                // line need not land at the end.
                SetItemData(index, reinterpret_cast<LPARAM>(item.constant));
            }
        }
    }
    if (IsMultipleSel()) {
        SetSelIndexes(selected.data(), static_cast<int>(selected.size()), true);
    } else {
        // With nothing selected before, -1 leaves a single-selection box without a selection.
        SetSelIndex(selected.empty() ? -1 : selected.front());
    }
}

// ---------------------------------------------------------------------------
// Persistence.
//
// Version 1: the object list box's part alone (its class version as a
// word32, then its record). The shown list is not stored.

void mvconstantlistcontrol::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvdoublelistcontrol>(GetObject(), os);
}

int mvconstantlistcontrol::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    return ReadBaseObject<mvdoublelistcontrol>(GetObject(), is);
}

REGISTER_STREAMABLE(mvconstantlistcontrol);

// mvconstantlistcontrol: the list box that shows a constant list, one line
// per constant: its display name, then ": " and its description when it has
// one ("a: 2", "a: Min: 0, Max: 10, Step: 1"), each item carrying its
// mvconstant as the item data. It is the object list box with the constants'
// own lines; the View Constant List dialog refills it after a value changed.
#pragma once

#include "core/mvdoublelistcontrol.h"

class mvconstantlist;

class mvconstantlistcontrol : public mvdoublelistcontrol {
public:
    // A list box bound to a dialog's control; flags as mvdoublelistcontrol's.
    mvconstantlistcontrol(mvconstantlist* list, TWindow* parent, int resourceId, int flags,
                          TModule* module = nullptr);
    explicit mvconstantlistcontrol(StreamableInit);

    // Rebuilds the lines from the shown list, keeping the selection.
    void Refill() override;

    DECLARE_STREAMER(mvconstantlistcontrol, 1);
};

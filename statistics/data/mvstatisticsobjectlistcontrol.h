// mvstatisticsobjectlistcontrol: the right half of the statistics page's
// key, an owner-drawn list over the page's objects (scribbles left out),
// each item a colour swatch (the fill colour of a filled object, else its
// line colour) and the object's name. Clicking an item makes it the
// current object; double-clicking edits it and refreshes its dependants.
#pragma once

#include "statistics/data/mvdatalistcontrol.h"

class mvstatisticsobjectlistcontrol : public mvdatalistcontrol {
public:
    mvstatisticsobjectlistcontrol(mvdoublelist* list, TWindow* parent, int id, int x, int y, int width,
                                  int height, int flags, TModule* module = nullptr);
    explicit mvstatisticsobjectlistcontrol(StreamableInit);
    ~mvstatisticsobjectlistcontrol() override = default;

    void ODADrawEntire(DRAWITEMSTRUCT& drawInfo) override;
    // Every object but the scribbles, keeping the selection.
    void Refill() override;

    DECLARE_STREAMER(mvstatisticsobjectlistcontrol, 1);

protected:
    void EditSelectedItem(mvobject& item) override;
};

// mvaxisobjectlist: the list of drawn objects that a page scene owns. It
// adds the page grid given to every object read into it, the hit test under
// the mouse, selection, show and hide, and its own record.
#pragma once

#include <memory>

#include "core/mvdoublelist.h"

class mvaxisobject;
class mvgrid;
class TPoint;

class mvaxisobjectlist : public mvdoublelist {
public:
    // Flags of HitTest.
    enum : int {
        HIT_SELECT = 0x1,        // select the object hit (exactly 1: deselect the others first)
        HIT_TOGGLE = 0x2,        // deselect the object hit when it is selected
        HIT_SKIP_SELECTED = 0x4, // pass over selected objects; with 0x1 the hit one alone stays selected
    };

    // An empty owning list without a grid.
    mvaxisobjectlist();
    explicit mvaxisobjectlist(StreamableInit);
    ~mvaxisobjectlist() override = default;

    virtual mvgrid* SetContext(mvgrid* grid);
    // Whether some object is shown (true) or hidden (false).
    virtual bool AnyShown(bool shown);
    // Shows (true) or hides (false) every object; 1.
    virtual int ShowAll(bool show);

    // The object under the point, topmost first (the last drawn), or null.
    mvaxisobject* HitTest(TPoint* point, int flags);
    void DeselectAll();
    // A new list with the selected objects (shared), the one at the cursor last.
    std::unique_ptr<mvaxisobjectlist> CopySelected() const;

    mvgrid* GetContext() const { return grid_; }

    DECLARE_STREAMER(mvaxisobjectlist, 1);

private:
    template <class Visit> void ForEachObject(Visit visit) const;

    mvgrid* grid_ = nullptr;
};

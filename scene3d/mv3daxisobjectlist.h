// mv3daxisobjectlist: a list of 3D objects of the 3D page (points, objects,
// text boxes) that knows the page's 3D grid and picks the nearest shown
// object along the ray under a screen point.
#pragma once

#include <memory>

#include "core/mvdoublelist.h"
#include "platform/d3d9/d3d9.h"
#include "scene3d/mv3daxisobject.h"

class mvdirectx3dgrid;
class TPoint;

class mv3daxisobjectlist : public mvdoublelist {
public:
    // Modes of Pick.
    enum : int {
        PICK_ONLY = 0,   // find, change nothing
        PICK_SELECT = 1, // deselect everything, then select the object found
        PICK_TOGGLE = 2, // turn the found object's selection round
    };

    // An empty owning list without a grid.
    mv3daxisobjectlist();
    // Without a store until its record gives it one.
    explicit mv3daxisobjectlist(StreamableInit);
    ~mv3daxisobjectlist() override = default;

    virtual void SetGrid(mvdirectx3dgrid* grid);
    // Whether some 3D object is shown (true) or hidden (false).
    virtual bool AnyShown(bool shown);
    // Shows (true) or hides (false) every 3D object; 1.
    virtual int ShowAll(bool show);

    // The nearest shown object under the client point within maxDistance
    // along the pick ray (the later of equal ones), or null; its distance
    // (-1 for none) goes to `distance` when given.
    mv3daxisobject* Pick(IDirect3DDevice9* device, const TPoint* point, double maxDistance, int mode,
                         double* distance);
    void DeselectAll();
    // The pick ray under a client point in the object space of the device's
    // world transform (the axes cube), its direction not normalised; false
    // without a device, a point or an invertible view and world.
    static bool MakePickRay(IDirect3DDevice9* device, const TPoint* point, D3DXVECTOR3* origin,
                            D3DXVECTOR3* direction);
    // A new list (grid null) sharing the selected objects in list order, the
    // one at this list's cursor last.
    std::unique_ptr<mv3daxisobjectlist> CopySelected() const;

    mvdirectx3dgrid* GetGrid() const { return grid_; }

    DECLARE_STREAMER(mv3daxisobjectlist, 1);

protected:
    // Visits every 3D object in order; the cursor stays where it was.
    template <class Visit> void ForEach3dObject(Visit visit) const;
    // Reads the list record: `make` (null: the 3D factory) gives each new
    // entry's object; `recalculate` recalculates each with its dependants.
    int ReadEntries(ipstream& is, mvaxisobject* (*make)(int32_t typeId), bool recalculate);

    mvdirectx3dgrid* grid_ = nullptr;
};

template <class Visit> void mv3daxisobjectlist::ForEach3dObject(Visit visit) const {
    mvdoublelistinstance* instance = GetInstance();
    if (instance == nullptr) {
        return;
    }
    const int32_t former = instance->GetCurrentIndex();
    for (const mvdoublelistnode* node = instance->GetHead(); node != nullptr; node = node->next) {
        if (auto* object = dynamic_cast<mv3daxisobject*>(node->object)) {
            visit(*object);
        }
    }
    instance->MoveTo(former);
}

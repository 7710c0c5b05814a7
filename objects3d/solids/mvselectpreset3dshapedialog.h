// mvselectpreset3dshapedialog: "Select Shape" (template 5115), the choice
// of a preset solid for the shape dialog: five radio buttons, one per
// regular solid, moved in and out through a transfer record.
#pragma once

#include <cstdint>

#include "platform/win/commctrl.h"
#include "ui/mvdialog.h"

class mvselectpreset3dshapedialog : public mvdialog {
public:
    static constexpr int ResourceId = 5115;
    enum : int {
        TetrahedronId = 7800,
        OctahedronId = 7801,
        CubeId = 7802,
        IcosahedronId = 7803,
        DodecahedronId = 7804,
    };
    static constexpr int Solids = 5;

    // The buttons' states in the order of the ids: Tetrahedron first.
    struct mvtransfer {
        uint16_t checked[Solids] = {BST_CHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED};
        // The first solid ticked (0 Tetrahedron ... 4 Dodecahedron), or -1.
        int Chosen() const;
    };

    mvselectpreset3dshapedialog(TWindow* parent, mvtransfer* transfer, TModule* module = nullptr);
};

/*
 * Creates the radio buttons of the solid choice and finds which one the transfer record has
 * ticked.
 */
#include "objects3d/solids/mvselectpreset3dshapedialog.h"

#include "platform/owl/TRadioButton.h"

int mvselectpreset3dshapedialog::mvtransfer::Chosen() const {
    for (int index = 0; index < Solids; ++index) {
        if (checked[index] == BST_CHECKED) {
            return index;
        }
    }
    return -1;
}

// The buttons in the order of the transfer record.
mvselectpreset3dshapedialog::mvselectpreset3dshapedialog(TWindow* parent, mvtransfer* transfer,
                                                         TModule* module)
    : mvdialog(parent, ResourceId, module) {
    // Creation order decides which entry a button uses: CubeId, created third, goes with
    // checked[2]. The dialog owns the buttons.
    for (int id = TetrahedronId; id <= DodecahedronId; ++id) {
        new TRadioButton(this, id);
    }
    SetTransferBuffer(transfer);
}

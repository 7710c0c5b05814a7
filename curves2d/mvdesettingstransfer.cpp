/*
 * Converts between the start-point mode of the options and the three radio words of a transfer
 * record.
 */
#include "curves2d/mvdesettingstransfer.h"

#include "expressions/mvapplicationlink.h"
#include "expressions/mvdestartupoptions.h"
#include "platform/win/commctrl.h"

// A mode that matches none of the three leaves all words unchecked, and Apply then changes
// nothing.
void mvdestartmodewords::Fill(int32_t mode) {
    manual = mode == mvdestartupoptions::MODE_MANUAL ? BST_CHECKED : BST_UNCHECKED;
    point = mode == mvdestartupoptions::MODE_POINT ? BST_CHECKED : BST_UNCHECKED;
    pointSet = mode == mvdestartupoptions::MODE_POINT_SET ? BST_CHECKED : BST_UNCHECKED;
}

void mvdestartmodewords::Apply(mvdestartupoptions& options) const {
    if (manual == BST_CHECKED) {
        options.startPointMode = mvdestartupoptions::MODE_MANUAL;
        // Without an application link the mode is still stored, and only the tool change is
        // skipped.
        if (mvapplicationlink* application = mvapplicationlink::Get()) {
            application->SetPlacementMode(mvapplicationlink::PlaceStartPoints);
        }
    } else if (point == BST_CHECKED) {
        options.startPointMode = mvdestartupoptions::MODE_POINT;
    } else if (pointSet == BST_CHECKED) {
        options.startPointMode = mvdestartupoptions::MODE_POINT_SET;
    }
}

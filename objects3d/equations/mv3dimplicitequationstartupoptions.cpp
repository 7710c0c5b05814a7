/*
 * Lets the user edit the lattice division counts through a dialog, turns them into usable cube
 * counts and streams them. The divisions stay doubles throughout; only CubesAlong makes whole
 * numbers of them, so a typed 12.9 is kept as 12.9 yet counts as 12. Edit and the reader both work
 * on copies first and store the divisions only once the dialog or the stream has succeeded.
 */
#include "objects3d/equations/mv3dimplicitequationstartupoptions.h"

#include <algorithm>
#include <cmath>

#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "curves2d/mvsettingstransferbuffer.h"
#include "expressions/mvevaluator.h"
#include "objects3d/equations/mv3dimplicitsettingsdialog.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"

// Construction

mv3dimplicitequationstartupoptions::mv3dimplicitequationstartupoptions(StreamableInit)
    : mv3dequationstartupoptions(streamableInit) {}

// Overridden operations

int mv3dimplicitequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    // All changes go to this buffer, so cancelling leaves the fields as they were.
    mvthreesettingstransferbuffer transfer;
    transfer.SetEquationText(text);
    // Pointers in axis order let the loops before and after the dialog reach the same three
    // fields.
    double* divisions[3] = {&xDivisions, &yDivisions, &zDivisions};
    for (int axis = 0; axis < 3; ++axis) {
        transfer.entries[axis] = mvequationstring(mvstring(*divisions[axis]));
    }
    transfer.checked = equalDivisions != 0 ? BST_CHECKED : BST_UNCHECKED;
    mv3dimplicitsettingsdialog dialog(parent, transfer);
    if (!caption.IsEmpty()) {
        dialog.SetCaption(caption.GetText());
    }
    if (dialog.Execute() != IDOK) {
        return IDCANCEL;
    }
    // An entry without a value keeps what the options held.
    for (int axis = 0; axis < 3; ++axis) {
        EvaluateTypedNumber(transfer.entries[axis], *divisions[axis]);
    }
    // Only BST_CHECKED counts as set; another button state gives 0.
    equalDivisions = transfer.checked == BST_CHECKED ? 1 : 0;
    return IDOK;
}

// New operations

int32_t mv3dimplicitequationstartupoptions::CubesAlong(int axis) const {
    const double divisions = axis == 0 ? xDivisions : (axis == 1 ? yDivisions : zDivisions);
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as 1. Thus 0.7, -5 and NaN all give 1.
    if (!(divisions >= MinimumDivisions)) {
        return MinimumDivisions;
    }
    // The limit is applied while the value is still a double: converting a huge or infinite one to
    // int32_t first would be undefined. 45.2 gives 30.
    return static_cast<int32_t>(std::min<double>(std::trunc(divisions), MaximumDivisions));
}

// Persistence
//
// Record, version 1: the mv3dequationstartupoptions part (its version word,
// then its record), the x, y and z divisions as 8-byte doubles, word32
// equal divisions (any value but 0 reads as 1). A division above
// MaximumDivisions (the dialog's limit) or not a number fails the read.

void mv3dimplicitequationstartupoptions::Streamer::Write(opstream& os) const {
    const mv3dimplicitequationstartupoptions& options = *GetObject();
    WriteBaseObject<mv3dequationstartupoptions>(&options, os);
    os.writeDouble(options.xDivisions);
    os.writeDouble(options.yDivisions);
    os.writeDouble(options.zDivisions);
    os.writeWord32(options.equalDivisions);
}

int mv3dimplicitequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mv3dimplicitequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mv3dequationstartupoptions>(&options, is) < 0) {
        return is.result();
    }
    // Separate statements fix the reading order as x, y, z, matching Write. There is no lower
    // limit here; CubesAlong raises small values when they are used.
    const double x = mvReadNumberUpTo(is, MaximumDivisions);
    const double y = mvReadNumberUpTo(is, MaximumDivisions);
    const double z = mvReadNumberUpTo(is, MaximumDivisions);
    const uint32_t equal = is.readWord32();
    // One test covers all four reads, before any of them reaches the object.
    if (!is.good()) {
        return is.result();
    }
    options.xDivisions = x;
    options.yDivisions = y;
    options.zDivisions = z;
    options.equalDivisions = equal != 0 ? 1 : 0;
    return is.result();
}

REGISTER_STREAMABLE(mv3dimplicitequationstartupoptions);

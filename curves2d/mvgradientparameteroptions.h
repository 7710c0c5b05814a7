// What the polar and parametric gradient options share: the settings
// dialog over their parameter range and "Draw Tangent" (the pips and pause
// boxes start unchecked and are not read back), and the record that follows
// their base part.
#pragma once

#include <cstdint>

#include "core/mvstreams.h"
#include "curves2d/mvgradientequationsettingsdialog.h"
#include "curves2d/mvparametricequationstartupoptions.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

namespace mvgradientparameteroptions {

// The dialog of kind (theta or t) over the options: 1 OK, 2 Cancel (at
// once without a page). Nothing is stored unless OK.
template <class Options> int Edit(Options& options, TWindow* parent, mvstring& caption, int32_t kind) {
    using dialog = mvgradientequationsettingsdialog;
    if (options.grid == nullptr) {
        return IDCANCEL;
    }
    dialog::TTransfer transfer;
    transfer.automatic = options.IsAutomatic() ? 1 : 0;
    transfer.manual = options.IsAutomatic() ? 0 : 1;
    const double values[dialog::FieldCount] = {options.start, options.finish, options.step};
    for (int field = 0; field < dialog::FieldCount; ++field) {
        mvstring text;
        transfer.fields[field] =
            mvequationstring(options.grid->FormatCoordinate(text, values[field], mvgrid::KIND_ANGLE));
    }
    transfer.drawTangent = options.drawTangent != 0 ? 1 : 0;
    const int result = dialog::Run(parent, caption, transfer, kind, 0);
    if (result != IDOK) {
        return result;
    }
    options.rangeMode = transfer.IsManual() ? mvparametricequationstartupoptions::RANGE_MANUAL
                                            : mvparametricequationstartupoptions::RANGE_AUTOMATIC;
    transfer.TakeField(0, options.start);
    transfer.TakeField(1, options.finish);
    transfer.TakeField(2, options.step);
    options.drawTangent = transfer.drawTangent == BST_CHECKED ? 1 : 0;
    return result;
}

// Record, version 2: the base part (word32 2, then the range record), then
// word32 draw tangent.
template <class Base, class Options> void Write(const Options& options, opstream& os) {
    WriteBaseObject<Base>(&options, os);
    os.writeWord32(options.drawTangent != 0 ? 1 : 0);
}

template <class Base, class Options> int Read(Options& options, ipstream& is, uint32_t classVersion) {
    if (classVersion != 2) {
        return PS_UNKNOWN_VERSION;
    }
    if (ReadBaseObject<Base>(&options, is) != PS_OK) {
        return is.result();
    }
    const uint32_t tangent = is.readWord32();
    if (is.good()) {
        options.drawTangent = tangent != 0 ? 1 : 0;
    }
    return is.result();
}

} // namespace mvgradientparameteroptions

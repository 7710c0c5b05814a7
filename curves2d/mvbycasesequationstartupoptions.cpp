#include "curves2d/mvbycasesequationstartupoptions.h"

#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "curves2d/mvbycasessettingsdialog.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"

// Construction.

mvpiecewiseequationstartupoptions::mvpiecewiseequationstartupoptions() : boundaryText(u"-6, -2, 2, 6") {
    boundaryText.Replace(mvstring(u","), GetListSeparator(LOCALE_USER_DEFAULT));
}

mvpiecewiseequationstartupoptions::mvpiecewiseequationstartupoptions(StreamableInit)
    : mvequationstartupoptions(streamableInit) {}

// Overridden operations.

int mvpiecewiseequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    mvpiecewisesettingsdialog::TTransfer transfer;
    transfer.Fill(GetEquationText(), boundaryText);
    const int result = mvpiecewisesettingsdialog::Run(parent, caption, transfer);
    if (result == IDOK) {
        boundaryText = static_cast<const mvstring&>(transfer.boundaries);
    }
    return result;
}

// Persistence
//
// Record, version 1: the mvobject part (its version word, no data), then
// the boundary text as an embedded mvstring. The page, equation text and
// code of the base part are not stored: the equation gives them again when
// it applies its options.

void mvpiecewiseequationstartupoptions::Streamer::Write(opstream& os) const {
    const mvpiecewiseequationstartupoptions& options = *GetObject();
    WriteBaseObject<mvobject>(&options, os);
    WriteEmbeddedObject(os, options.boundaryText);
}

int mvpiecewiseequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvpiecewiseequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mvobject>(&options, is) < 0) {
        return is.result();
    }
    mvstring boundaries;
    ReadEmbeddedObject(is, boundaries);
    if (is.good()) {
        options.boundaryText = boundaries;
    }
    return is.result();
}

REGISTER_STREAMABLE(mvpiecewiseequationstartupoptions);
REGISTER_STARTUP_OPTIONS_CLASS(mvpiecewiseequationstartupoptions, PIECEWISE);

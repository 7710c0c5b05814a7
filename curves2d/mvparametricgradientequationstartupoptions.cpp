/*
 * Passes editing, writing and reading of these options on to mvgradientparameteroptions, which
 * works on the object it is given. Write and Read both name mvparametricequationstartupoptions as
 * the template argument; the two must stay the same, or a record would be read back as another
 * kind than it was written.
 */
#include "curves2d/mvparametricgradientequationstartupoptions.h"

#include "curves2d/mvgradientparameteroptions.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvparametricgradientequationstartupoptions::mvparametricgradientequationstartupoptions(StreamableInit)
    : mvparametricequationstartupoptions(streamableInit) {}

// Overridden operations.

int mvparametricgradientequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    return mvgradientparameteroptions::Edit(*this, parent, caption, mvgradientequationsettingsdialog::KIND_T);
}

// Persistence (mvgradientparameteroptions::Write).

void mvparametricgradientequationstartupoptions::Streamer::Write(opstream& os) const {
    mvgradientparameteroptions::Write<mvparametricequationstartupoptions>(*GetObject(), os);
}

int mvparametricgradientequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // The class version is passed on without a test here, and the result goes back to the stream
    // code unchanged.
    return mvgradientparameteroptions::Read<mvparametricequationstartupoptions>(*GetObject(), is,
                                                                                classVersion);
}

REGISTER_STREAMABLE(mvparametricgradientequationstartupoptions);

#include "expressions/mvequationstartupoptions.h"

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvequationstartupoptions::mvequationstartupoptions() = default;

mvequationstartupoptions::mvequationstartupoptions(StreamableInit) : mvobject(streamableInit) {}

mvequationstartupoptions::~mvequationstartupoptions() = default;

// Overridden operations.

int mvequationstartupoptions::Edit(TWindow*, mvstring&) {
    return 1;
}

// New operations.

void mvequationstartupoptions::SetPage(mvgrid* pageGrid, int32_t code) {
    grid = pageGrid;
    SetTrigCode(code);
}

void mvequationstartupoptions::TakeEquationSettings(int32_t, int32_t, mvgrid*) {}

void mvequationstartupoptions::FitRangeToWindow(int32_t) {}

void mvequationstartupoptions::WriteBase(opstream& os) const {
    WriteBaseObject<mvequationstartupoptions>(this, os);
}

int mvequationstartupoptions::ReadBase(ipstream& is) {
    return ReadBaseObject<mvequationstartupoptions>(this, is);
}

// Persistence
//
// Record, version 1: the mvobject part (its version word, no data), the
// equation text as an embedded mvstring, the trigonometric code (word32).
// The page grid is not stored. Derived options write this record as their
// base part (WriteBase: its version word first) and read it with ReadBase.

void mvequationstartupoptions::Streamer::Write(opstream& os) const {
    const mvequationstartupoptions& options = *GetObject();
    WriteBaseObject<mvobject>(&options, os);
    WriteEmbeddedObject(os, options.GetEquationText());
    os.writeWord32(static_cast<uint32_t>(options.GetTrigCode()));
}

int mvequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvequationstartupoptions& options = *GetObject();
    if (ReadBaseObject<mvobject>(&options, is) < 0) {
        return is.result();
    }
    mvstring equationText;
    ReadEmbeddedObject(is, equationText);
    const auto trigCode = static_cast<int32_t>(is.readWord32());
    if (!is.good()) {
        return is.result();
    }
    options.SetEquationText(equationText);
    options.SetTrigCode(trigCode);
    return is.result();
}

REGISTER_STREAMABLE(mvequationstartupoptions);

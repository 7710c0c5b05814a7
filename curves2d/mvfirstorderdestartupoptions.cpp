/*
 * Holds what a first-order plot starts from and brings outside input into a form the plot can use.
 * ParseStartPoints refills the inherited list of points according to the current mode, so the mode
 * must be set before it is called. HeldIterations bounds the step count for the dialog, the reader
 * and the plot alike. The streamer writes the base part and then this class's fields, and Read has
 * to take them in the same order.
 */
#include "curves2d/mvfirstorderdestartupoptions.h"

#include <algorithm>
#include <cmath>

#include "core/mvrecordbounds.h"
#include "core/mvstreams.h"
#include "curves2d/mvfirstorderdesettingsdialog.h"
#include "expressions/mvequation.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/owl/TStreamableClass.h"

// Construction.

mvfirstorderdestartupoptions::mvfirstorderdestartupoptions(StreamableInit)
    : mvdestartupoptions(streamableInit) {}

// Overridden operations.

int mvfirstorderdestartupoptions::Edit(TWindow* parent, mvstring& caption) {
    return mvfirstorderdesettingsdialog::Edit(*this, parent, caption);
}

void mvfirstorderdestartupoptions::TakeEquationSettings(int32_t typeCode, int32_t, mvgrid* pageGrid) {
    grid = pageGrid;
    if (typeCode == mvequation::TYPE_INTEGRAL) {
        flags &= ~FLAG_SLOPE_FIELD;
    }
}

// New operations.

void mvfirstorderdestartupoptions::ParseStartPoints(const mvstring& text) {
    RemoveAllStartPoints();
    if (startPointMode != MODE_POINT_SET) {
        return;
    }
    ForEachPointSetEntry(text, [this](const mvstring& x, const mvstring& y) {
        AppendStartPoint(mvpoint(PointSetValue(x), PointSetValue(y), 0.0));
    });
}

int32_t mvfirstorderdestartupoptions::HeldIterations(double count) {
    // Written as a negated comparison so that NaN, which fails every ordering test, gives 0 as
    // well.
    if (!(count >= 0.0)) {
        return 0;
    }
    // The limit is applied before the cast, since converting a double beyond the range of int32_t
    // is undefined. 12.7 gives 12 and 1e12 gives 10000.
    return static_cast<int32_t>(std::min(std::trunc(count), static_cast<double>(MaxIterations)));
}

// Persistence
//
// Record, version 2: the mvdestartupoptions part (word32 1, then its
// record); x step, y step (8-byte doubles); word32 iterations; word32
// flags. Version 1 has no iterations word (they stay 1000). Iterations
// above 10000 fail the read; below 0 they are held to 0.

void mvfirstorderdestartupoptions::Streamer::Write(opstream& os) const {
    const mvfirstorderdestartupoptions& options = *GetObject();
    WriteBaseObject<mvdestartupoptions>(&options, os);
    os.writeDouble(options.xStep);
    os.writeDouble(options.yStep);
    os.writeWord32(static_cast<uint32_t>(options.iterations));
    os.writeWord32(static_cast<uint32_t>(options.flags));
}

int mvfirstorderdestartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvfirstorderdestartupoptions& options = *GetObject();
    if (ReadBaseObject<mvdestartupoptions>(&options, is) != PS_OK) {
        return is.result();
    }
    const double xStep = is.readDouble();
    const double yStep = is.readDouble();
    // Reading a count from a version 1 record would consume its flags word.
    const int32_t iterations = classVersion >= 2 ? mvReadCountUpTo(is, MaxIterations) : DefaultIterations;
    const auto flags = static_cast<int32_t>(is.readWord32());
    // Tested before the assignments, so a failed read leaves these four fields as they were; the
    // base part has been read by then.
    if (!is.good()) {
        return is.result();
    }
    options.xStep = xStep;
    options.yStep = yStep;
    options.iterations = HeldIterations(iterations);
    options.flags = flags;
    return is.result();
}

REGISTER_STREAMABLE(mvfirstorderdestartupoptions);
REGISTER_STARTUP_OPTIONS_CLASS(mvfirstorderdestartupoptions, FIRST_ORDER_DE);

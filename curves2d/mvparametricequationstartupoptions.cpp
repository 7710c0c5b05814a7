/*
 * Holds the t range of a parametric equation and keeps it in step with the page. SetPage and the
 * dialog both go through SetAutomaticRange while the mode is automatic, so start, finish and step
 * follow the angle unit and the trigonometric code; in manual mode the typed numbers stand. Edit
 * passes its own dialog template to EditRange, and the streamer hands its work to WriteRange and
 * ReadRange. These shared parts let a derived class bring another template or automatic range.
 */
#include "curves2d/mvparametricequationstartupoptions.h"

#include "core/mvstreams.h"
#include "curves2d/mvparametricsettingsdialog.h"
#include "expressions/mvequation.h"
#include "expressions/mvevaluator.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"

// Construction.

mvparametricequationstartupoptions::mvparametricequationstartupoptions(StreamableInit)
    : mvequationstartupoptions(streamableInit) {}

// Overridden operations.

int mvparametricequationstartupoptions::Edit(TWindow* parent, mvstring& caption) {
    return EditRange(parent, caption, mvparametricsettingsdialog::ResourceId);
}

// The base call comes first because SetAutomaticRange reads the page and the trigonometric code
// that it stores. A manual range is left alone.
void mvparametricequationstartupoptions::SetPage(mvgrid* pageGrid, int32_t code) {
    mvequationstartupoptions::SetPage(pageGrid, code);
    if (IsAutomatic()) {
        SetAutomaticRange();
    }
}

// New operations.

void mvparametricequationstartupoptions::SetAutomaticRange() {
    if (grid == nullptr) {
        return;
    }
    // For x=cos(t) on a page in degrees this gives 0 to 360 by 1, on one in radians 0 to 2π by
    // π/180.
    if (GetTrigCode() == mvequation::TRIG_DIRECT || GetTrigCode() == mvequation::TRIG_INVERSE) {
        SetFullTurn();
        return;
    }
    start = PlainStart;
    finish = PlainFinish;
    step = PlainStep;
}

// The trigonometric code counts because it decides whether an automatic range is open. The page
// and the equation text are not compared, so a caller that keeps its samples must take those over
// itself.
bool mvparametricequationstartupoptions::SameRange(const mvparametricequationstartupoptions& other) const {
    return start == other.start && finish == other.finish && step == other.step &&
           rangeMode == other.rangeMode && GetTrigCode() == other.GetTrigCode();
}

bool mvparametricequationstartupoptions::SetFullTurn() {
    if (grid == nullptr) {
        return false;
    }
    const bool radians = grid->angleUnit == mvgrid::RADIANS;
    start = 0.0;
    finish = radians ? FullTurn : FullTurnDegrees;
    step = radians ? OneDegree : OneDegreeStep;
    return true;
}

// The dialog shows the automatic values without storing them: only OK
// changes the options, and Cancel leaves them as they were.
int mvparametricequationstartupoptions::EditRange(TWindow* parent, mvstring& caption, int resourceId) {
    if (grid == nullptr) {
        return IDCANCEL;
    }
    if (IsAutomatic()) {
        SetAutomaticRange();
    }
    mvparametricsettingsdialog::TTransfer transfer;
    transfer.Fill(*this);
    const int result = mvparametricsettingsdialog::Run(resourceId, parent, caption, transfer, *this);
    if (result != IDOK) {
        return result;
    }
    if (transfer.IsManual()) {
        rangeMode = RANGE_MANUAL;
        // A field without a value keeps what the options held.
        EvaluateTypedNumber(transfer.fields[mvparametricsettingsdialog::FIELD_START], start);
        EvaluateTypedNumber(transfer.fields[mvparametricsettingsdialog::FIELD_FINISH], finish);
        EvaluateTypedNumber(transfer.fields[mvparametricsettingsdialog::FIELD_STEP], step);
    } else {
        // Numbers typed before the switch to automatic are dropped. The call is virtual, so a
        // derived class fills in its own range here.
        rangeMode = RANGE_AUTOMATIC;
        SetAutomaticRange();
    }
    return result;
}

// Persistence
//
// Record of both the parametric and the polar options, version 2: the
// mvequationstartupoptions part (its version word, then its record); start,
// finish and step (8-byte doubles); word32 range mode (0 automatic, 1
// manual). No other version is read. The page is not stored.

void mvparametricequationstartupoptions::WriteRange(opstream& os) const {
    // ReadRange takes the fields in this same order, so a change here needs the same change there
    // and a new version.
    WriteBase(os);
    os.writeDouble(start);
    os.writeDouble(finish);
    os.writeDouble(step);
    os.writeWord32(static_cast<uint32_t>(rangeMode));
}

int mvparametricequationstartupoptions::ReadRange(ipstream& is, uint32_t classVersion) {
    if (classVersion != Streamer::Version) {
        return PS_UNKNOWN_VERSION;
    }
    if (ReadBase(is) < 0) {
        return is.result();
    }
    // The values go into locals first, so a stream that ends early leaves the range and the mode
    // as they were.
    const double readStart = is.readDouble();
    const double readFinish = is.readDouble();
    const double readStep = is.readDouble();
    const auto readMode = static_cast<int32_t>(is.readWord32());
    if (!is.good()) {
        return is.result();
    }
    start = readStart;
    finish = readFinish;
    step = readStep;
    // Any mode other than 0 becomes manual, for example 7 becomes 1, so rangeMode holds just the
    // two known values.
    rangeMode = readMode != RANGE_AUTOMATIC ? RANGE_MANUAL : RANGE_AUTOMATIC;
    return is.result();
}

void mvparametricequationstartupoptions::Streamer::Write(opstream& os) const {
    GetObject()->WriteRange(os);
}

int mvparametricequationstartupoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return GetObject()->ReadRange(is, classVersion);
}

REGISTER_STREAMABLE(mvparametricequationstartupoptions);
REGISTER_STARTUP_OPTIONS_CLASS(mvparametricequationstartupoptions, PARAMETRIC);

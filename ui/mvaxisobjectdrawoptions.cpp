/*
 * Lets the user edit an object's look in a dialog and stores that look in streams. Edit copies the
 * options into a transfer record, runs the dialog over it and, after OK, writes the record back
 * field by field, gathering a change bit for each value that differs. The Streamer writes the
 * fields in a fixed order and reads three versions of that layout. A new field therefore needs a
 * place in the comparison and in both stream methods, and a place in both transfer helpers if the
 * user may edit it.
 */
#include "ui/mvaxisobjectdrawoptions.h"

#include <algorithm>
#include <memory>

#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/resource.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"
#include "ui/mvcursordrawoptionsdialog.h"

namespace {

// The names of the point types are strings 15550 to 15555.
constexpr int PointTypeNameId = 15550;
// A point type is its own offset from the first name string, so the strings must stay in the order
// of the type values.
constexpr int PointTypeCount = 6;
constexpr int CapabilityGradient = 0x1;
constexpr int CapabilityTransparency = 0x2;

// "%lG" followed by a suffix, into a text slot.
void WriteText(WCHAR (&slot)[mvdrawoptionstransfer::TextLength], double value, const WCHAR* suffix) {
    const mvstring text = mvstring(value) + mvstring(suffix);
    // The text is cut to leave one place for the terminator, which the copy does not write itself.
    const std::u16string_view view = text.View().substr(0, mvdrawoptionstransfer::TextLength - 1);
    std::copy(view.begin(), view.end(), slot);
    slot[view.size()] = u'\0';
}

// Stores a value that differs and notes its change bit.
template <class T> void Store(T& field, const T& value, uint32_t bit, int& changed) {
    // Field and value must deduce the same T, which is why callers cast or compare to get an
    // int32_t or a bool. An equal value leaves both the field and the bits alone.
    if (!(field == value)) {
        field = value;
        changed |= static_cast<int>(bit);
    }
}

// What the dialogs show of the options.
mvdrawoptionstransfer TransferOf(const mvaxisobjectdrawoptions& options, bool point) {
    // The record is filled in full whatever groups the dialog will show, apart from the point
    // slots, which are filled only for a point.
    mvdrawoptionstransfer transfer;
    transfer.lineColour = options.lineColour;
    transfer.fillColour1 = options.fillColour1;
    transfer.fillColour2 = options.fillColour2;
    mvdrawoptionstransfer::slots& slots = transfer.controls;
    // The record works in points and the options in millimetres: the default 0.08786495 mm divided
    // by 0.3514598 gives 0.25 point.
    slots.thickness = options.lineThickness / mvaxisobjectdrawoptions::MillimetresPerPoint;
    slots.dashStyle = options.dashStyle;
    slots.gradientFill = options.gradientFill ? 1 : 0;
    WriteText(slots.gradientAngle, options.gradientAngle, u"\u00B0");
    // The slider holds whole percentages, so 12.7 puts it at 12 while the text beside it keeps the
    // fraction. TakeTransfer reads the text, not the slider.
    slots.transparency = {0, 100, static_cast<int32_t>(options.transparency)};
    WriteText(slots.transparencyText, options.transparency, u" %");
    if (point) {
        for (int type = 0; type < PointTypeCount; ++type) {
            mvstring name;
            name.LoadString(PointTypeNameId + type, GetLanguageModule());
            // The entry equal to the current type is added as the selected one; a type outside 0
            // to 5 selects none.
            slots.pointTypes.AddString(name.GetText(), type == options.pointType);
        }
        WriteText(slots.pointSize, options.pointSize, u"");
    }
    return transfer;
}

// Plain drawing has no dashes, transparency or gradients; an object that
// cannot show one gets no controls for it.
int AllowedOptions(const mvaxisobjectdrawoptions& options, int asked) {
    // Bits are only ever removed, so a group the caller did not ask for cannot appear. With smooth
    // drawing and capabilities 2, a request for all three groups keeps dash style and transparency
    // and loses the gradient.
    if (options.drawingMode != DrawingModeSmooth) {
        asked &= ~(mvaxisobjectdrawoptionsdialog::OptionDashStyle |
                   mvaxisobjectdrawoptionsdialog::OptionTransparency |
                   mvaxisobjectdrawoptionsdialog::OptionGradient);
    }
    if ((options.capabilities & CapabilityGradient) == 0) {
        asked &= ~mvaxisobjectdrawoptionsdialog::OptionGradient;
    }
    if ((options.capabilities & CapabilityTransparency) == 0) {
        asked &= ~mvaxisobjectdrawoptionsdialog::OptionTransparency;
    }
    return asked;
}

// Stores what the dialog returned; the change bits of the fields that differ.
int TakeTransfer(mvaxisobjectdrawoptions& options, const mvdrawoptionstransfer& transfer, bool point) {
    using Record = mvaxisobjectdrawoptions;
    // The options are changed in place, and the result is the union of the bits. Selected colour,
    // fifth colour and drawing mode are not in the transfer, so their bits are never reported from
    // here.
    const mvdrawoptionstransfer::slots& slots = transfer.controls;
    int bits = 0;
    // Back from points to millimetres, the reverse of TransferOf: 0.5 point is stored as 0.1757299
    // mm.
    Store(options.lineThickness, slots.thickness * Record::MillimetresPerPoint, Record::CHANGE_LINE_THICKNESS,
          bits);
    Store(options.dashStyle, slots.dashStyle, Record::CHANGE_DASH_STYLE, bits);
    Store(options.lineColour, transfer.lineColour, Record::CHANGE_LINE_COLOUR, bits);
    Store(options.fillColour1, transfer.fillColour1, Record::CHANGE_FILL_COLOUR_1, bits);
    Store(options.fillColour2, transfer.fillColour2, Record::CHANGE_FILL_COLOUR_2, bits);
    Store(options.gradientFill, slots.gradientFill != 0, Record::CHANGE_GRADIENT_FILL, bits);
    Store(options.gradientAngle, mvaxisobjectdrawoptionsdialog::NumberOfText(slots.gradientAngle),
          Record::CHANGE_GRADIENT_ANGLE, bits);
    // A percentage outside 0 to 100 has no meaning.
    const double percent =
        std::clamp(mvaxisobjectdrawoptionsdialog::NumberOfText(slots.transparencyText), 0.0, 100.0);
    Store(options.transparency, percent, Record::CHANGE_TRANSPARENCY, bits);
    // The flag follows from the percentage, so the two stay consistent. Going from 0 to 40 sets
    // both bits, 0x400 and 0x200, together 0x600; going from 40 to 60 sets only 0x400.
    Store(options.transparent, percent > 0.0, Record::CHANGE_TRANSPARENT, bits);
    if (point) {
        // A negative index means that nothing is selected; the stored type is then kept.
        if (slots.pointTypes.GetSelIndex() >= 0) {
            Store(options.pointType, static_cast<int32_t>(slots.pointTypes.GetSelIndex()),
                  Record::CHANGE_POINT_TYPE, bits);
        }
        Store(options.pointSize, mvaxisobjectdrawoptionsdialog::NumberOfText(slots.pointSize),
              Record::CHANGE_POINT_SIZE, bits);
    }
    return bits;
}

} // namespace

// Construction.

mvaxisobjectdrawoptions::mvaxisobjectdrawoptions(TColor lineColour, TColor selectedColour, double thickness,
                                                 int transparent, double transparency, int drawingMode)
    : lineColour(lineColour), selectedColour(selectedColour), fillColour1(lineColour),
      fillColour2(lineColour), fifthColour(selectedColour), lineThickness(thickness),
      transparent(transparent != 0), transparency(transparency), drawingMode(drawingMode) {}

// New operations.

bool mvaxisobjectdrawoptions::operator==(const mvaxisobjectdrawoptions& other) const {
    // Doubles are compared exactly, without a tolerance. The capabilities count too, although they
    // are not streamed, so a record read back equals its source only if the reading object already
    // had the same capabilities.
    return lineColour == other.lineColour && selectedColour == other.selectedColour &&
           fillColour1 == other.fillColour1 && fillColour2 == other.fillColour2 &&
           fifthColour == other.fifthColour && lineThickness == other.lineThickness &&
           dashStyle == other.dashStyle && gradientFill == other.gradientFill &&
           gradientAngle == other.gradientAngle && transparent == other.transparent &&
           transparency == other.transparency && pointType == other.pointType &&
           pointSize == other.pointSize && drawingMode == other.drawingMode &&
           capabilities == other.capabilities;
}

// The text parameter is unnamed and has no effect. The point bit decides three things together:
// whether the point slots are filled, which dialog class runs, and whether the point values are
// taken back.
int mvaxisobjectdrawoptions::Edit(TWindow* parent, const mvstring&, int options, int* changed) {
    const bool point = (options & mvaxisobjectdrawoptionsdialog::OptionPoint) != 0;
    mvdrawoptionstransfer transfer = TransferOf(*this, point);
    options = AllowedOptions(*this, options);
    // Declared after transfer, so that on every way out the dialog is destroyed before the record
    // it was built over.
    std::unique_ptr<mvaxisobjectdrawoptionsdialog> dialog;
    if (point) {
        dialog = std::make_unique<mvcursordrawoptionsdialog>(parent, transfer, options);
    } else {
        dialog = std::make_unique<mvaxisobjectdrawoptionsdialog>(parent, transfer, options);
    }
    if (dialog->Execute() != IDOK) {
        // Leaves before anything is stored: the options and the caller's changed value stay as
        // they were.
        return 2;
    }
    dialog.reset();
    const int bits = TakeTransfer(*this, transfer, point);
    if (changed != nullptr) {
        *changed = bits;
    }
    return 1;
}

// Persistence. Record, version 3 (as written): word32 line colour, selected
// colour, fill colour 1, fill colour 2 and fifth colour; double thickness;
// word32 dash style; word32 gradient flag (0 or 1); double gradient angle;
// word32 transparent flag; double transparency; word32 point type; double
// point size; word32 drawing mode. Version 1 lacks the dash style, point
// type and point size; version 2 lacks the point type and point size. Fields
// that a version lacks keep the values of the record read into. The
// capabilities are not stored.
void mvaxisobjectdrawoptions::Streamer::Write(opstream& os) const {
    // The order of these calls is the file format, and Read must follow it step by step. Adding or
    // moving a field needs a higher version in DECLARE_STREAMER and a version test in Read, or
    // existing records would be misread.
    const mvaxisobjectdrawoptions& options = *GetObject();
    for (TColor colour : {options.lineColour, options.selectedColour, options.fillColour1,
                          options.fillColour2, options.fifthColour}) {
        os.writeWord32(colour.GetValue());
    }
    os.writeDouble(options.lineThickness);
    os.writeWord32(static_cast<uint32_t>(options.dashStyle));
    os.writeWord32(options.gradientFill ? 1 : 0);
    os.writeDouble(options.gradientAngle);
    os.writeWord32(options.transparent ? 1 : 0);
    os.writeDouble(options.transparency);
    os.writeWord32(static_cast<uint32_t>(options.pointType));
    os.writeDouble(options.pointSize);
    os.writeWord32(static_cast<uint32_t>(options.drawingMode));
}

int mvaxisobjectdrawoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    // Checked before the first read, so a record of an unknown version leaves the options
    // unchanged.
    if (classVersion < 1 || classVersion > 3) {
        return PS_UNKNOWN_VERSION;
    }
    mvaxisobjectdrawoptions& options = *GetObject();
    for (TColor* colour : {&options.lineColour, &options.selectedColour, &options.fillColour1,
                           &options.fillColour2, &options.fifthColour}) {
        *colour = TColor(is.readWord32());
    }
    options.lineThickness = is.readDouble();
    // In version 1 the gradient flag follows the thickness directly. Reading a dash style there
    // would swallow that flag and shift every later field.
    if (classVersion >= 2) {
        options.dashStyle = static_cast<int32_t>(is.readWord32());
    }
    options.gradientFill = is.readWord32() != 0;
    options.gradientAngle = is.readDouble();
    options.transparent = is.readWord32() != 0;
    options.transparency = is.readDouble();
    // These two fields sit before the drawing mode, so for versions 1 and 2 the next word is
    // already the drawing mode.
    if (classVersion >= 3) {
        options.pointType = static_cast<int32_t>(is.readWord32());
        options.pointSize = is.readDouble();
    }
    options.drawingMode = static_cast<int32_t>(is.readWord32());
    // The fields are assigned as they are read and the stream state is reported only here, so a
    // caller must check the result before relying on the options.
    return is.result();
}

REGISTER_STREAMABLE(mvaxisobjectdrawoptions);

// The statistics scene's model: construction, the key lists, the layout
// beside or below the plot, painting, the axis modes, autoscale, the
// colours of new objects, the colour schemes, preferences and the record.
#include "statistics/data/mvstatisticsaxis.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>
#include <memory>

#include "app/TMVantaApp.h"
#include "app/mvapplicationoptions.h"
#include "core/mvaxisobject.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvnumericutilities.h"
#include "core/mvobjectpalette.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeids.h"
#include "core/mvwholenumbers.h"
#include "objects2d/calculus/mvtextbox.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TScreenDC.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "scenes2d/mvaxistheme.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "scenes2d/mvstatisticsaxisdialog.h"
#include "statistics/data/mvdatalistcontrol.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// The language's axis titles and default ranges (x-minimum, y-minimum,
// x-maximum, y-maximum).
constexpr int XTitleStringId = 15406;
constexpr int YTitleStringId = 15407;
// The first of four consecutive ids, which SetDefaultRanges reads in the order x-minimum,
// y-minimum, x-maximum, y-maximum.
constexpr int FirstRangeStringId = 15429;
constexpr int ProbabilityXTitleStringId = 16253;
// The key lists before the first layout places them.
constexpr int InitialKeySide = 10;
// The list itself is mirrored for right-to-left reading, but windows created inside it do not
// inherit the mirroring.
constexpr DWORD RightToLeftKeyStyles = WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT;
// Logical units added to the key's height: room around its rows; and once
// more with a horizontal scroll bar.
constexpr int KeyHeightAllowance = 200;
constexpr int ScrollBarAllowance = 100;
// The key's width beside the plot, in hundredths of the page's width.
constexpr int KeyRightPercent = 20;

// Pastel colours of new objects, by the number of objects on the page.
constexpr std::array<TColor, 6> PastelColours = {TColor(64, 224, 208),  TColor(255, 255, 0),
                                                 TColor(255, 173, 91),  TColor(60, 179, 113),
                                                 TColor(210, 180, 140), TColor(255, 192, 203)};

// The colour schemes.
constexpr double ThinLine = 0.08786495;
constexpr double ThickLine = 0.5271897;
constexpr int SchemeFontPoints = 8;
constexpr LONG LargeSchemeFontHeight = -457;
constexpr int32_t KeepSubdivisions = -1;
const WCHAR* const KeyFontFace = u"Arial for Mirovanta Uni";

// One row of the scheme table. The plot's font height is in logical units at 2540 to the inch,
// while the key's font is in points, which ApplyColourScheme turns into screen pixels.
struct TColourScheme {
    TColor background;
    TColor axes;
    TColor gridLines;
    TColor text;
    TColor keyBackground;
    TColor keyText;
    TColor keyBorder;
    double axesWidth;
    int32_t subdivisions; // KeepSubdivisions: as it is
    LONG fontHeight;      // 0: 8 points
    int keyFontPoints;
};

// A row's position is the scheme number that ApplyColourScheme takes, so changing the order of the
// rows changes what existing numbers select.
constexpr std::array<TColourScheme, mvstatisticsaxis::ColourSchemeCount> ColourSchemes = {{
    {TColor::White, TColor::Black, TColor(192, 192, 192), TColor::Black, TColor::White, TColor::Black,
     TColor::Black, ThinLine, KeepSubdivisions, 0, SchemeFontPoints},
    {TColor::Black, TColor::White, TColor(128, 128, 128), TColor::White, TColor::Black, TColor::White,
     TColor::White, ThinLine, KeepSubdivisions, 0, SchemeFontPoints},
    {TColor(175, 238, 238), TColor::Black, TColor(128, 128, 128), TColor::Black, TColor(64, 224, 208),
     TColor::Black, TColor(0, 0, 139), ThinLine, KeepSubdivisions, 0, SchemeFontPoints},
    {TColor(255, 215, 0), TColor::Black, TColor(128, 128, 128), TColor::Black, TColor(255, 173, 91),
     TColor::Black, TColor(255, 0, 0), ThinLine, KeepSubdivisions, 0, SchemeFontPoints},
    {TColor(250, 250, 200), TColor(0, 147, 0), TColor(60, 179, 113), TColor::Black, TColor(209, 239, 223),
     TColor::Black, TColor::Black, ThickLine, 5, 0, SchemeFontPoints},
    {TColor::White, TColor::Black, TColor(192, 192, 192), TColor::Black, TColor::White, TColor::Black,
     TColor::Black, ThickLine, KeepSubdivisions, LargeSchemeFontHeight, 13},
}};

enum class TAxisMode { None, Frequency, Probability, Density };

// The axis mode of a page that holds only objects of the type.

TAxisMode AxisModeOfType(int32_t type) {
    // Types not listed give None, which leaves titles and ranges as the fit made them. Cumulative
    // frequency and percentage axes have no type here, so ZoomToFit does not choose them.
    switch (type) {
    case TYPE_HISTOGRAM:
    case TYPE_LINE_GRAPH:
        return TAxisMode::Frequency;
    case TYPE_RECTANGULAR_DISCRETE:
    case TYPE_BINOMIAL:
    case TYPE_POISSON:
    case TYPE_GEOMETRIC:
    case TYPE_USER_DEFINED_DISTRIBUTION:
        return TAxisMode::Probability;
    case TYPE_RECTANGULAR_CONTINUOUS:
    case TYPE_NORMAL:
    case TYPE_F_OF_X_DISTRIBUTION:
        return TAxisMode::Density;
    default:
        return TAxisMode::None;
    }
}

int HeightOf(const TRect& rect) {
    // Logical y grows upwards on the page, so the top is the larger value.
    return rect.top - rect.bottom;
}

// 2 % of an extent, whole hundredths only.
int MarginOf(int extent) {
    // Dividing first drops the remainder: 1999 gives 19 * 2 = 38, and an extent below 100 gives no
    // margin.
    return extent / 100 * 2;
}

bool IsHidden(const mvaxisobject& object) {
    return (object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0;
}

bool IsProgramsOwnApplication() {
    return TMVantaApp::GetApplicationObject() != nullptr;
}

// A key list placed over the rectangle (logical units), visible.
void PlaceKeyList(mvdoublelistcontrol& list, TDC& dc, const TRect& place) {
    if (!list.IsWindow()) {
        return;
    }
    TRect device = place;
    dc.LPtoDP(device);
    // The y axis turns over between logical and device units, so the corners are put in order
    // before the window is moved.
    list.MoveWindow(device.Normalized(), true);
    if (!list.IsWindowVisible()) {
        list.ShowWindow(SW_SHOW);
    }
}

void HideKeyList(mvdoublelistcontrol* list) {
    if (list != nullptr && list->IsWindow()) {
        list->ShowWindow(SW_HIDE);
    }
}

int ScreenPixelsPerInchY() {
    TScreenDC screen;
    return screen.GetDeviceCaps(LOGPIXELSY);
}

} // namespace

// Construction

mvstatisticsaxis::mvstatisticsaxis(TWindow* page) : mvstatisticsaxis() {
    // The delegated constructor has finished by now, so the lists and ranges are ready when the
    // key lists are made with pointers to them.
    BindToPage(page);
}

mvstatisticsaxis::mvstatisticsaxis() {
    SetListContexts();
    SetDefaultLabels();
    // Comes last, so that the ranges kept are the defaults just set.
    KeepPreviousRanges();
}

// Sets neither titles nor ranges, unlike the default constructor; only the link from the lists to
// the grid is made here.
mvstatisticsaxis::mvstatisticsaxis(StreamableInit) : mvaxis(streamableInit) {
    SetListContexts();
}

// The lists go in this order: the selection first, the data sets last.
mvstatisticsaxis::~mvstatisticsaxis() {
    // Assigning an empty list empties the member at this point, instead of leaving it to the
    // reverse order of declaration in which members are destroyed.
    selectedTextBoxes = mvaxisobjectlist();
    textBoxes = mvaxisobjectlist();
    objects = mvaxisobjectlist();
    dataSets = mvdoublelist();
}

mvstatisticsaxis& mvstatisticsaxis::Assign(const mvstatisticsaxis& other) {
    mvaxis::Assign(other);
    std::copy(std::begin(other.fittedRanges_), std::end(other.fittedRanges_), std::begin(fittedRanges_));
    dataSets = other.dataSets;
    objects = other.objects;
    textBoxes = other.textBoxes;
    selectedTextBoxes = other.selectedTextBoxes;
    // Follows the copying of the lists, so that they end up with this scene's grid as their
    // context and not the other's.
    SetListContexts();
    // Only the pointers are copied, so the copy refers to the same two key windows as its source.
    dataSetControl = other.dataSetControl;
    objectControl = other.objectControl;
    keyRows = other.keyRows;
    return *this;
}

// Overridden operations

int mvstatisticsaxis::Edit(TWindow* parent) {
    mvstatisticsaxisdialog sheet(this, parent);
    const int result = sheet.Execute();
    // The sheet works on this scene itself, so after OK the key windows only need to read their
    // lists again.
    if (result == 1) {
        RefillKeyLists();
    }
    return result;
}

mvaxis* mvstatisticsaxis::Clone() const {
    auto* copy = new mvstatisticsaxis();
    // Assign returns the copy itself, so its address is the new object, which the caller then
    // owns.
    return &copy->Assign(*this);
}

void mvstatisticsaxis::Layout(TDC& dc, const TRect& client) {
    grid.xLabel = labels[0];
    grid.yLabel = labels[1];
    CopyRangesToGrid();
    clientRect = client;
    // With an empty client area the titles and ranges have still reached the grid, but nothing is
    // placed.
    if (client.IsNull()) {
        return;
    }
    // The grid is laid out twice. This first pass gives PlaceKey the size of a pixel in logical
    // units; the second, below, fits the grid into what the key or the square leaves of
    // clientRect.
    grid.Layout(dc, clientRect);
    const bool keyPlaced = (options & (OPTION_KEY_BELOW | OPTION_KEY_RIGHT)) != 0;
    if ((options & OPTION_KEY) != 0 && keyPlaced && dataSetControl != nullptr && objectControl != nullptr) {
        PlaceKey(dc, client);
    } else {
        // Squaring is done here only when no key is placed, because PlaceKey squares the area
        // itself after taking its strip away.
        if ((options & OPTION_SQUARE_PLOT) != 0) {
            MakeClientSquare();
        }
        HideKeyList(dataSetControl);
        HideKeyList(objectControl);
    }
    grid.Layout(dc, clientRect);
    gridSnap.SetAxis(&grid);
    gridSnap.SetSnapMode(mvgridsnap::SNAP_CARTESIAN);
    // Taken after the last layout, so that the zoom band starts from the final plot rectangle.
    zoomBand.Assign(mvresizeablerectangle(grid.GetPlotRect()));
}

void mvstatisticsaxis::Paint(TDC& dc, int mode, int drawMode) {
    mvaxis::Paint(dc, mode, drawMode);
    if ((options & OPTION_OBJECTS) != 0) {
        ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
            if (!IsHidden(object)) {
                object.Draw(&dc, 1, drawMode);
            }
        });
    }
    TRegion saved;
    // Text boxes are cut off at the edge of the plot, and the clip region saved here is put back
    // after them. The objects above are drawn before this clipping is set.
    grid.ClipToPlotArea(saved, dc);
    ForEachMember<mvtextbox>(textBoxes, [&](mvtextbox& box) { box.Paint(dc, drawMode); });
    dc.SelectClipRgn(saved);
}

// Draws nothing, because the key is shown by the two list windows that Layout places. GetKeyRect
// reports an empty rectangle to match.
void mvstatisticsaxis::PaintKey(TDC&) {}

TRect& mvstatisticsaxis::GetKeyRect(TRect& out, TDC&) {
    out = TRect(0, 0, 0, 0);
    return out;
}

void mvstatisticsaxis::SetDefaultLabels() {
    labels[0] = LanguageString(XTitleStringId);
    labels[1] = LanguageString(YTitleStringId);
    SetDefaultRanges();
}

// Outside the program (a scene made by a test or a converter) the ranges
// stay as they are.
int mvstatisticsaxis::SetDefaultRanges() {
    int result = 1;
    if (IsProgramsOwnApplication()) {
        mvstring texts[4];
        for (int index = 0; index < 4; ++index) {
            texts[index] = LanguageString(FirstRangeStringId + index);
        }
        SetRangeTexts(texts);
        // The parse result is what the method returns; outside the program it stays 1.
        result = ParseRangeTexts();
    }
    // The fit runs after the defaults are in, so objects on the page can still replace them.
    ZoomToFit();
    CopyRangesToGrid();
    return result;
}

void mvstatisticsaxis::SetAngleMode(int unit, int newPrecision) {
    mvaxis::SetAngleMode(unit, newPrecision);
    for (const mvdoublelist* list : std::initializer_list<const mvdoublelist*>{&objects, &textBoxes}) {
        // Objects and text boxes may hold values that depend on the angle unit, so both are worked
        // out again before the status text is renewed. The data sets are left alone.
        ForEachMember<mvobject>(*list, [](mvobject& object) { object.Recalculate(); });
    }
    UpdateStatusText();
}

void mvstatisticsaxis::ZoomToFit() {
    FitRangesToObjects(objects);
    RememberFittedRanges();
    bool dataSetLabels = false;
    ForEachMember<mvgroupeddatasetobject>(dataSets, [&](mvgroupeddatasetobject& dataSet) {
        dataSetLabels = dataSetLabels || dataSet.labelSources != 0;
    });
    // The titles of a diagram type are used only for exactly one object and when no data set has
    // label sources. The ranges have been fitted and remembered by then in either case.
    if (dataSetLabels || MemberCountOf(objects) != 1) {
        return;
    }
    // The page has an object here, so SetModeRanges keeps the fitted ranges and these set-ups
    // change only the axis titles.
    switch (AxisModeOfType(FirstObject()->GetTypeId())) {
    case TAxisMode::Frequency:
        SetupFrequencyAxes();
        break;
    case TAxisMode::Probability:
        SetupProbabilityAxes();
        break;
    case TAxisMode::Density:
        SetupDensityAxes();
        break;
    case TAxisMode::None:
        break;
    }
}

// Model

void mvstatisticsaxis::BindToPage(TWindow* page) {
    // The old key lists go first, so binding again replaces them and a null page just removes
    // them. The pointers are cleared at once, which Layout and RefillKeyLists rely on when they
    // test for null.
    delete dataSetControl;
    delete objectControl;
    dataSetControl = nullptr;
    objectControl = nullptr;
    if (page == nullptr) {
        return;
    }
    dataSetControl =
        new mvdatalistcontrol(&dataSets, page, DataListControlId, 0, 0, InitialKeySide, InitialKeySide, 0);
    // The callback holds this scene's address, so the control must not report an edit after the
    // scene is gone.
    dataSetControl->onDataSetEdited = [this](mvgroupeddatasetobject& dataSet) { FitXRangeToData(dataSet); };
    objectControl = new mvstatisticsobjectlistcontrol(&objects, page, ObjectListControlId, 0, 0,
                                                      InitialKeySide, InitialKeySide, 0);
    for (mvdoublelistcontrol* list :
         std::initializer_list<mvdoublelistcontrol*>{dataSetControl, objectControl}) {
        // The style has to be in place before Create, which is when the window takes its extended
        // styles. Both the user's locale and the program's own setting must be right-to-left.
        if (IsRightToLeftLocale(GetUserDefaultLCID()) && IsRightToLeft()) {
            list->Attr.ExStyle |= RightToLeftKeyStyles;
        }
        list->SetBackgroundColor(TColor::White);
        list->SetTextColor(TColor::Black);
        list->SetFrameColor(TColor::Black);
        list->SetFrameWidth(1);
        // A page already on the screen does not create its new children itself.
        if (page->IsWindow()) {
            list->Create();
        }
    }
}

mvgroupeddatasetobject* mvstatisticsaxis::GetCurrentDataSet() const {
    // The count is tested first, so an empty list is not asked for its current member. A current
    // member of another type gives null through the cast.
    return MemberCountOf(dataSets) > 0 ? dynamic_cast<mvgroupeddatasetobject*>(dataSets.GetCurrent())
                                       : nullptr;
}

mvaxisobject* mvstatisticsaxis::GetCurrentObject() const {
    return MemberCountOf(objects) > 0 ? dynamic_cast<mvaxisobject*>(objects.GetCurrent()) : nullptr;
}

void mvstatisticsaxis::RefillKeyLists() {
    for (mvdoublelistcontrol* list :
         std::initializer_list<mvdoublelistcontrol*>{dataSetControl, objectControl}) {
        if (list != nullptr && list->IsWindow()) {
            list->Refill();
        }
    }
}

int mvstatisticsaxis::SetupFrequencyAxes() {
    SetAxisTitles(mvstring(u"x"), mvstring(u"f"), mvstring(u"x"), mvstring(u"f"));
    // The arguments run x-minimum, x-maximum, y-minimum, y-maximum, so this is x from 0 to 100 and
    // f from 0 to 50. SetModeRanges applies them only to a page without objects.
    SetModeRanges(0, 100, 0, 50);
    return 1;
}

int mvstatisticsaxis::SetupCumulativeFrequencyAxes() {
    SetAxisTitles(mvstring(u"x"), mvstring(u"F"), mvstring(u"x"), mvstring(u"F"));
    SetModeRanges(0, 100, 0, 100);
    return 1;
}

int mvstatisticsaxis::SetupProbabilityAxes() {
    // The same language string serves as the first and the second x title.
    const mvstring r = LanguageString(ProbabilityXTitleStringId);
    SetAxisTitles(r, mvstring(u"p"), r, mvstring(u"p"));
    SetModeRanges(0, 10, 0, 0.25);
    return 1;
}

int mvstatisticsaxis::SetupDensityAxes() {
    SetAxisTitles(mvstring(u"x"), mvstring(u"f(x)"), mvstring(u"x"), mvstring(u"y"));
    SetModeRanges(-4, 4, 0, 0.5);
    return 1;
}

int mvstatisticsaxis::SetupPercentageAxes() {
    SetAxisTitles(mvstring(u"x"), mvstring(u"%"), mvstring(u"x"), mvstring(u"y"));
    SetModeRanges(0, 100, 0, 100);
    return 1;
}

void mvstatisticsaxis::UpdateAxisTitlesFromDataSet() {
    if (const mvgroupeddatasetobject* dataSet = GetCurrentDataSet()) {
        labels[0] = dataSet->GetXLabel();
        labels[1] = dataSet->GetFrequencyLabel();
    }
    // Runs without a data set too, in which case the grid simply gets the labels the scene already
    // has.
    grid.xLabel = labels[0];
    grid.yLabel = labels[1];
}

void mvstatisticsaxis::NextPaletteColour(TColor& colour, bool pastel) const {
    const auto count = static_cast<size_t>(MemberCountOf(objects));
    // The colour follows the count and not the object, so it should be asked for before the new
    // object is added: with 7 objects on the page 7 % 6 = 1 gives the second pastel. Removing an
    // object makes a colour come up again.
    colour = pastel ? PastelColours[count % PastelColours.size()]
                    : mvobjectpalette::Next(mvobjectpalette::Objects, static_cast<int64_t>(count));
}

int mvstatisticsaxis::ApplyColourScheme(unsigned scheme) {
    // The parameter is unsigned, so a negative number arrives as a large one and is refused here
    // too, before anything has changed.
    if (scheme >= ColourSchemes.size()) {
        return 0;
    }
    const TColourScheme& chosen = ColourSchemes[scheme];
    // Eight points become 8 * 2540 / 72, rounded to 282. The minus sign asks Windows for a
    // character height instead of a cell height.
    const LONG gridFont = chosen.fontHeight != 0 ? chosen.fontHeight : -MulDiv(SchemeFontPoints, 2540, 72);
    // Works on a copy of the grid's options, so that those the scheme does not mention keep their
    // values.
    mvgriddrawoptions drawOptions = grid.drawOptions;
    drawOptions.numbersFont = mvaxistheme::ResizedFont(grid.drawOptions.numbersFont.get(), gridFont);
    drawOptions.labelsFont = mvaxistheme::ResizedFont(grid.drawOptions.labelsFont.get(), gridFont);
    drawOptions.axesColour = chosen.axes;
    drawOptions.gridLineColour = chosen.gridLines;
    drawOptions.numbersColour = chosen.text;
    drawOptions.labelsColour = chosen.text;
    drawOptions.axesThickness = chosen.axesWidth;
    // Grid lines stay thin in every scheme; only the axes take the scheme's width.
    drawOptions.gridLineThickness = ThinLine;
    grid.drawOptions = drawOptions;
    if (chosen.subdivisions != KeepSubdivisions) {
        grid.minorDivisions = chosen.subdivisions;
    }
    backgroundColour = chosen.background;
    if (dataSetControl != nullptr && objectControl != nullptr) {
        // The key is drawn in pixels, so its points go through the screen's resolution: 8 points
        // at 96 dots per inch are 10.67, rounded to 11.
        const LONG keyFont = -MulDiv(chosen.keyFontPoints, ScreenPixelsPerInchY(), 72);
        for (mvdoublelistcontrol* list :
             std::initializer_list<mvdoublelistcontrol*>{dataSetControl, objectControl}) {
            // Both lists derive their font from the data set list's, so the two halves of the key
            // look alike. After release() the font is no longer freed here and belongs to the call
            // it is passed to.
            list->SetFont(mvaxistheme::ResizedFont(dataSetControl->GetFont(), keyFont, KeyFontFace).release(),
                          true);
            list->SetBackgroundColor(chosen.keyBackground);
            list->SetTextColor(chosen.keyText);
            list->SetFrameColor(chosen.keyBorder);
            if (list->IsWindow()) {
                list->Invalidate(true);
            }
        }
    }
    // Comes last, so that the contrast colour is asked for with the new background already set.
    RestyleObjects();
    return 1;
}

void mvstatisticsaxis::RestyleObjects() {
    const TColor contrast = GetContrastColour();
    mvaxisobjectdrawoptions colours;
    colours.selectedColour = contrast;
    colours.fifthColour = contrast;
    // The mask limits the change to these two colours; the other fields of the options object hold
    // defaults that must not reach the objects.
    const int mask =
        mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR | mvaxisobjectdrawoptions::CHANGE_FIFTH_COLOUR;
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) { object.SetDrawOptions(colours, mask); });
}

// The snap step follows the level with flag 0x20; the grid takes the
// plotting mode.
void mvstatisticsaxis::ApplyOutputSettings(const mvapplicationoptions& preferences, int flags) {
    ForEachMember<mvaxisobject>(objects,
                                [&](mvaxisobject& object) { object.ApplyDefaults(preferences, flags); });
    ApplyScenePreferences(preferences, flags);
}

int mvstatisticsaxis::UpdateObjects() {
    int result = 1;
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        result = object.Prepare(0);
        // Asks the walk to stop at the first result that is not positive, so that this result is
        // the one returned. A page without objects gives 1. InvalidateObjects works the same way.
        return result > 0;
    });
    return result;
}

int mvstatisticsaxis::InvalidateObjects() {
    int result = 1;
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        result = object.Invalidate(0);
        return result > 0;
    });
    return result;
}

// Helpers

int32_t mvstatisticsaxis::MemberCountOf(const mvdoublelist& list) {
    return MemberCount(list);
}

mvaxisobject* mvstatisticsaxis::FirstObject() const {
    const std::vector<mvaxisobject*> members = Members(objects);
    return members.empty() ? nullptr : members.front();
}

void mvstatisticsaxis::SetListContexts() {
    for (mvaxisobjectlist* list : {&objects, &textBoxes, &selectedTextBoxes}) {
        // The lists keep the address of this scene's own grid, which is why each constructor and
        // Assign must come through here. The data sets get no such context.
        list->SetContext(&grid);
    }
}

// The key below the plot: two lists side by side, each half the page wide,
// in a strip of the key rows' height; or at the right of the plot: one
// above the other, a fifth of the page wide. A list too narrow for its
// names scrolls, and the strip makes room for the scroll bar.
void mvstatisticsaxis::PlaceKey(TDC& dc, const TRect& given) {
    // Pixels times logical units per pixel, multiplied in 64 bits and then clamped: a row of 16
    // pixels at 26 units each is 416 units high.
    const int rowHeight = mvClampToInt(int64_t{dataSetControl->GetItemHeight()} * grid.GetYPixel());
    const int dataWidthPixels = dataSetControl->GetWidestNameWidth();
    const int objectWidthPixels = objectControl->GetWidestNameWidth();
    const int dataWidth = mvClampToInt(int64_t{dataWidthPixels} * grid.GetXPixel());
    const int objectWidth = mvClampToInt(int64_t{objectWidthPixels} * grid.GetXPixel());
    const int marginX = MarginOf(clientRect.Width());
    const int marginY = MarginOf(HeightOf(clientRect));
    // Kept in 64 bits because keyRows comes from the page and may be huge; the clamp below brings
    // the height back into range. Five rows of 400 units need 2000 + 200 = 2200.
    int64_t keyHeight = int64_t{keyRows} * rowHeight + KeyHeightAllowance;
    const bool below = (options & OPTION_KEY_BELOW) != 0;
    int listWidth = 0;
    if (below) {
        // Two lists and three margins fill the width. At 20000 units the margin is 400 and a list
        // 10000 - 600 = 9400, and 2 * 9400 + 3 * 400 is 20000 again.
        listWidth = static_cast<int>(clientRect.Width() * 0.5 - 1.5 * marginX);
    } else {
        listWidth = clientRect.Width() / 100 * KeyRightPercent;
        const int32_t dataSetCount = MemberCountOf(dataSets);
        // Beside the plot there is height to spare, so the key grows when there are more data sets
        // than key rows. The larger height then holds for the object list as well.
        if (dataSetCount > keyRows) {
            keyHeight = int64_t{dataSetCount} * rowHeight + KeyHeightAllowance;
        }
    }
    const bool dataScrolls = listWidth < dataWidth;
    const bool objectsScroll = listWidth < objectWidth;
    // The comparison is made in logical units, but the extent is given in pixels. An extent of 0
    // takes back an earlier scroll range.
    dataSetControl->SetHorizontalExtent(dataScrolls ? dataWidthPixels : 0);
    objectControl->SetHorizontalExtent(objectsScroll ? objectWidthPixels : 0);
    // One scrolling list is enough to raise the common height, so the two lists stay equally high.
    if (dataScrolls || objectsScroll) {
        keyHeight += int64_t{GetSystemMetrics(SM_CYHSCROLL)} * grid.GetYPixel() + ScrollBarAllowance;
    }
    // The strip takes at most half the area, so that the plot keeps room
    // however many rows a page asks for (a damaged one may ask for
    // billions); a negative count gives none.
    const int64_t tallest = std::max(0, HeightOf(clientRect) / 2);
    const int height = static_cast<int>(std::clamp<int64_t>(keyHeight, 0, tallest));
    const bool square = (options & OPTION_SQUARE_PLOT) != 0;
    TRect dataPlace;
    TRect objectPlace;
    if (below) {
        // Raising the bottom cuts the strip off the plot's area. From -15000, with a height of
        // 1000 and a margin of 300, it moves to -13700; the lists then reach down to -14700 and
        // leave the margin free below them.
        clientRect.bottom += height + marginY;
        // Kept before squaring, which moves the bottom edge again; the key stays at the foot of
        // the page even when the plot above it becomes shorter.
        const int bottom = clientRect.bottom;
        if (square) {
            MakeClientSquare();
        }
        const int left = clientRect.left;
        dataPlace = TRect(left + marginX, bottom, left + marginX + listWidth, bottom - height);
        objectPlace = TRect(left + 2 * marginX + listWidth, bottom, left + 2 * marginX + 2 * listWidth,
                            bottom - height);
    } else {
        clientRect.right -= marginX + listWidth;
        if (square) {
            MakeClientSquare();
        }
        // The lists line up with the top of the plot, so the grid has to be laid out in the
        // narrowed area before its plot rectangle can be read.
        grid.Layout(dc, clientRect);
        const TRect& plot = grid.GetPlotRect();
        // Measured from the full area, so when squaring moves the plot's edge to the left the
        // lists become wider and still end one margin from the page's edge.
        const int right = given.right - marginX;
        // With y growing upwards, the larger value keeps the list from reaching below the plot.
        const int dataBottom = std::max(plot.top - height, plot.bottom);
        dataPlace = TRect(clientRect.right, plot.top, right, dataBottom);
        const int objectTop = dataBottom - marginY;
        objectPlace = TRect(clientRect.right, objectTop, right, std::max(objectTop - height, plot.bottom));
    }
    PlaceKeyList(*dataSetControl, dc, dataPlace);
    PlaceKeyList(*objectControl, dc, objectPlace);
    if (dataSetControl->IsWindow()) {
        // The selection is set again after placing, so that the key shows the current data set
        // and, below, the current object.
        dataSetControl->SetSelIndex(dataSets.GetCurrentIndex());
    }
    if (objectControl->IsWindow() && HasObjects()) {
        objectControl->SelectObject(GetCurrentObject());
    }
}

void mvstatisticsaxis::MakeClientSquare() {
    const int side = std::min(HeightOf(clientRect), clientRect.Width());
    // The top left corner stays fixed and the longer side gives way: 20000 by 15000 becomes 15000
    // by 15000.
    clientRect.right = clientRect.left + side;
    clientRect.bottom = clientRect.top - side;
}

void mvstatisticsaxis::SetAxisTitles(const mvstring& x, const mvstring& y, const mvstring& secondX,
                                     const mvstring& secondY) {
    labels[0] = x;
    labels[1] = y;
    labels[2] = secondX;
    labels[3] = secondY;
    // Only the first pair reaches the grid; the second pair is just kept in the scene's labels.
    grid.xLabel = labels[0];
    grid.yLabel = labels[1];
}

// Data sets alone do not count: a page with data sets but no diagram
// still takes the mode's ranges.
void mvstatisticsaxis::SetModeRanges(double xMin, double xMax, double yMin, double yMax) {
    if (!HasObjects()) {
        // The texts go minimum pair first and then maximum pair, the order of the language's range
        // strings, and not the order of the parameters.
        const mvstring texts[4] = {mvstring(xMin), mvstring(yMin), mvstring(xMax), mvstring(yMax)};
        SetRangeTexts(texts);
        // The numbers are stored next to their texts, so the texts need no parsing here.
        ranges[X_MIN] = xMin;
        ranges[X_MAX] = xMax;
        ranges[Y_MIN] = yMin;
        ranges[Y_MAX] = yMax;
    }
    // Also runs when the page has objects, and the grid then gets the scene's present ranges.
    CopyRangesToGrid();
}

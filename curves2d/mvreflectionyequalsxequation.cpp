/*
 * Derives an equation from another by exchanging x and y in its texts, so that its branches are
 * x=f(y) curves. Everything is pulled from source_: internal form, typed text, constants and
 * sampling range; without a source those steps return early. RebuildDependentBranches repeats the
 * pull after a change, while the range is fitted when options are made or, if automatic, fitted to
 * the window again. A builder registered at start-up lets the equation list make reflections.
 */
#include "curves2d/mvreflectionyequalsxequation.h"

#include <algorithm>
#include <new>
#include <string>

#include "core/mvplotareaclip.h"
#include "core/mvstreams.h"
#include "core/mvstringlocale.h"
#include "core/mvtypeidregistration.h"
#include "curves2d/mvcartesianequationstartupoptions.h"
#include "curves2d/mvreflectionyequalsxequationdialog.h"
#include "curves2d/mvsampledcurve.h"
#include "expressions/mvequationlist.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/owl/TDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgrid.h"
#include "ui/mvgdiplusprintscaler.h"

namespace {

// The language's letters of the two variables.
constexpr int LetterXStringId = 19081;
constexpr int LetterYStringId = 19082;
// The raised x and y of the equation dialog's symbol buttons, each paired
// with the character that stands for its reflection.
constexpr int RaisedXStringId = 19050;
constexpr int RaisedYStringId = 19051;
constexpr char16_t RaisedXPartner = u'\u02B8';
constexpr char16_t RaisedYPartner = u'\uF10F';
constexpr char16_t RaisedXPartnerRightToLeft = u'\uFC0C';
constexpr char16_t RaisedYPartnerRightToLeft = u'\uFC0D';
// The mirror line's GDI+ dash pattern (the line-style code of dashes).
constexpr int MirrorLineDashes = Gdiplus::DashStyleDash;

// Every occurrence of a becomes b and every occurrence of b becomes a, in
// one pass (so that a text holding a placeholder character stays whole).
mvstring Exchange(const mvstring& text, const std::u16string& a, const std::u16string& b) {
    // An empty text would match at each position without moving i on, and the loop would not end.
    // A language text that comes back empty therefore leaves the text unchanged.
    if (a.empty() || b.empty() || a == b) {
        return text;
    }
    const std::u16string_view whole = text.View();
    std::u16string exchanged;
    exchanged.reserve(whole.size());
    for (size_t i = 0; i < whole.size();) {
        // With a "x" and b "y", "y=x+1" becomes "x=y+1"; replacing x by y and then y by x would
        // give "x=x+1". Where both texts match at i, a wins.
        if (whole.compare(i, a.size(), a) == 0) {
            exchanged += b;
            i += a.size();
        } else if (whole.compare(i, b.size(), b) == 0) {
            exchanged += a;
            i += b.size();
        } else {
            exchanged += whole[i++];
        }
    }
    return mvstring(std::u16string_view(exchanged));
}

std::u16string LanguageText(int id) {
    const mvstring text = mvstring::LoadLanguageText(id);
    return std::u16string(text.View());
}

// The derived-equation command of the equation list makes reflections.
mvequation* BuildReflection(mvequation* source) {
    return new (std::nothrow) mvreflectionyequalsxequation(source);
}

// The call runs while statics are initialised; the variable exists only to make it happen, hence
// maybe_unused.
[[maybe_unused]] const mvequationlist::DerivedBuilder reflectionReplacedBuilder =
    mvequationlist::SetDerivedBuilder(mvreflectionyequalsxequation::TypeCode, BuildReflection);

} // namespace

// Construction.

mvreflectionyequalsxequation::mvreflectionyequalsxequation() : mvequation(TypeCode) {
    curveKind_ = CURVE_X_OF_Y;
}

// Only the pointer is stored, and it is not owned; nothing is read from the source yet.
mvreflectionyequalsxequation::mvreflectionyequalsxequation(mvequation* source)
    : mvreflectionyequalsxequation() {
    source_ = source;
}

mvreflectionyequalsxequation::mvreflectionyequalsxequation(StreamableInit) : mvequation(streamableInit) {
    SetTypeCode(TypeCode);
    curveKind_ = CURVE_X_OF_Y;
}

// Overridden operations, in the base's slot order.

int mvreflectionyequalsxequation::Edit(TWindow* parent, mvstring& caption) {
    mvreflectionyequalsxequationdialog::TTransfer transfer;
    transfer.Fill(GetName(), source_ != nullptr ? source_->GetText() : mvstring(), showAxis != 0);
    const int result = mvreflectionyequalsxequationdialog::Run(*this, parent, caption, transfer);
    // Leaving without OK drops the record, but changes made through "Draw Options" have already
    // reached the equation.
    if (result != IDOK) {
        return result;
    }
    SetName(mvstring(transfer.name, mvreflectionyequalsxequationdialog::TTransfer::NameLength));
    RebuildUserText();
    showAxis = transfer.showAxis == BST_CHECKED ? 1 : 0;
    BuildConstants();
    PrepareText(1);
    SetPlotState(PLOT_IDLE);
    return result;
}

void mvreflectionyequalsxequation::SetAxis(mvgrid* grid) {
    // The base joins the page first, because the options made next are cut to grid_ and take it as
    // their page. Options already present are kept with their range.
    mvequation::SetAxis(grid);
    if (GetStartupOptions() == nullptr) {
        CreateStartupOptions();
    }
}

void mvreflectionyequalsxequation::Draw(TDC* dc, int mode, int drawMode) {
    mvequation::Draw(dc, mode, drawMode);
    // The mirror line follows the branches whatever mode and drawMode say. DrawMirrorLine uses
    // grid_ and the device context unchecked, so both are tested here.
    if (grid_ != nullptr && dc != nullptr && showAxis != 0) {
        DrawMirrorLine(*dc);
    }
}

void mvreflectionyequalsxequation::OnConstantChanged(TDC*, const mvstring&, int) {}

void mvreflectionyequalsxequation::SetParent(mvaxisobject* parent, int) {
    // A parent that is no equation, or null, leaves the present source in place; clearing it is
    // RemoveParent's work.
    if (auto* equation = dynamic_cast<mvequation*>(parent)) {
        source_ = equation;
    }
}

void mvreflectionyequalsxequation::RemoveParent(mvaxisobject* parent, int) {
    // The source is not owned, so it must be let go here before it is destroyed. A call for any
    // other object changes nothing.
    if (parent == source_) {
        source_ = nullptr;
    }
}

mvaxisobject* mvreflectionyequalsxequation::GetParent(int) const {
    return source_;
}

int mvreflectionyequalsxequation::CreateStartupOptions() {
    delete GetStartupOptions();
    // The pointer is cleared as soon as the old options are deleted, so that each early return
    // below leaves the equation without options and not with a dangling pointer.
    SetStartupOptions(nullptr);
    if (source_ == nullptr) {
        return 0;
    }
    auto* options = new (std::nothrow) mvcartesianequationstartupoptions();
    if (options == nullptr) {
        return 0;
    }
    // The options must be in place before FitRangeToSource, which finds them through
    // GetStartupOptions.
    SetStartupOptions(options);
    options->SetCurveKind(mvcartesianequationstartupoptions::KIND_X_OF_Y);
    FitRangeToSource();
    options->SetPage(grid_, GetTrigCode());
    options->SetEquationText(GetText());
    return 1;
}

void mvreflectionyequalsxequation::FitStartupRangeToWindow() {
    auto* options = dynamic_cast<mvcartesianequationstartupoptions*>(GetStartupOptions());
    if (options == nullptr) {
        return;
    }
    // A range that is not automatic stays as it was set; only an automatic one follows the source
    // and the window.
    if (options->IsAutomatic()) {
        FitRangeToSource();
    }
    options->SetCurveKind(mvcartesianequationstartupoptions::KIND_X_OF_Y);
}

void mvreflectionyequalsxequation::RebuildDependentBranches() {
    // Constants and internal form are renewed first, since the branches are built from them.
    BuildConstants();
    PrepareText(1);
    BuildBranches();
    PrepareBranches();
    RebuildUserText();
}

int mvreflectionyequalsxequation::PrepareText(int) {
    if (source_ == nullptr) {
        return 0;
    }
    // The internal form is exchanged on the plain letters x and y; the language's own letters
    // matter only to the typed text, in RebuildUserText.
    SetInternalForm(Exchange(source_->GetInternalForm(), u"x", u"y"));
    return 1;
}

int mvreflectionyequalsxequation::BuildConstants() {
    if (source_ == nullptr) {
        return mvconstantlist::NO_CONSTANTS;
    }
    // The list is emptied first so that constants the source no longer has do not linger.
    // NEW_CONSTANTS is returned even when the source has none.
    GetConstantList().GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    source_->GetConstants(GetConstantList());
    return mvconstantlist::NEW_CONSTANTS;
}

// New operations.

// The letters, then the raised letters of the symbol buttons (paired with
// their right-to-left forms in a right-to-left layout).
void mvreflectionyequalsxequation::RebuildUserText() {
    if (source_ == nullptr) {
        return;
    }
    // The right-to-left partners are used only when the user's locale and the layout are both
    // right to left.
    const bool rightToLeft = IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
    const std::u16string raisedXPartner(1, rightToLeft ? RaisedXPartnerRightToLeft : RaisedXPartner);
    const std::u16string raisedYPartner(1, rightToLeft ? RaisedYPartnerRightToLeft : RaisedYPartner);
    // The two letters change places with each other, but each raised letter changes places with
    // its own partner character, not with the other raised letter. Since these are exchanges, a
    // partner character in the source's text turns back into its raised letter, as when the source
    // is itself a reflection.
    mvstring exchanged =
        Exchange(source_->GetText(), LanguageText(LetterXStringId), LanguageText(LetterYStringId));
    exchanged = Exchange(exchanged, LanguageText(RaisedXStringId), raisedXPartner);
    SetText(Exchange(exchanged, LanguageText(RaisedYStringId), raisedYPartner));
}

// Helpers.

void mvreflectionyequalsxequation::DrawMirrorLine(TDC& dc) const {
    // The ends are equal in x and y and reach past both ranges: a window of x -10 to 10 and y -2
    // to 5 gives a line from (-10, -10) to (10, 10), and the clip below cuts it to the plot area.
    const double low = std::min(grid_->xMin, grid_->yMin);
    const double high = std::max(grid_->xMax, grid_->yMax);
    const TPoint from(grid_->WorldToPixelX(low), grid_->WorldToPixelY(low));
    const TPoint to(grid_->WorldToPixelX(high), grid_->WorldToPixelY(high));
    // The thickness is in millimetres and the pen's width in hundredths of one: 0.5 gives 50.
    const double width = drawOptions_.lineThickness * 100.0;
    const mvplotareaclip clip(&dc, grid_);
    if (drawOptions_.drawingMode == mvsampledcurve::SmoothMode) {
        Gdiplus::Graphics graphics(dc.GetHDC());
        ScaleForPrinterDC(graphics, dc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Color colour;
        colour.SetFromCOLORREF(drawOptions_.lineColour);
        Gdiplus::Pen pen(colour, static_cast<Gdiplus::REAL>(width));
        pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(MirrorLineDashes));
        graphics.DrawLine(&pen, from.x, from.y, to.x, to.y);
    } else {
        const TPen pen(drawOptions_.lineColour, static_cast<int>(width), PS_DOT);
        const int saved = dc.SaveDC();
        dc.SelectObject(pen);
        dc.MoveTo(from);
        dc.LineTo(to);
        // Restoring the context deselects the pen before its destructor runs; GDI does not delete
        // a pen that is still selected.
        dc.RestoreDC(saved);
    }
}

void mvreflectionyequalsxequation::FitRangeToSource() {
    auto* options = dynamic_cast<mvcartesianequationstartupoptions*>(GetStartupOptions());
    const auto* sourceOptions =
        source_ != nullptr
            ? dynamic_cast<const mvcartesianequationstartupoptions*>(source_->GetStartupOptions())
            : nullptr;
    // A source without cartesian options leaves the range as it was.
    if (options == nullptr || sourceOptions == nullptr) {
        return;
    }
    options->SetStart(sourceOptions->GetStart());
    options->SetFinish(sourceOptions->GetFinish());
    options->SetStep(sourceOptions->GetStep());
    if (grid_ != nullptr) {
        // The source's x range now runs along y and is only ever narrowed by the window: x from
        // -10 to 10 with a window of y from -2 to 5 gives -2 to 5, while 0 to 3 stays whole. The
        // step is kept as copied.
        options->SetStart(std::max(options->GetStart(), grid_->yMin));
        options->SetFinish(std::min(options->GetFinish(), grid_->yMax));
    }
}

// Persistence
//
// Record, version 1: the mvequation part (its version word, then its
// record), word32 show axis (1 or 0). The source is not written here: it
// comes back as the parent of the mvaxisobject part.

void mvreflectionyequalsxequation::Streamer::Write(opstream& os) const {
    const mvreflectionyequalsxequation& equation = *GetObject();
    WriteBaseObject<mvequation>(&equation, os);
    os.writeWord32(equation.showAxis != 0 ? 1 : 0);
}

int mvreflectionyequalsxequation::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvreflectionyequalsxequation& equation = *GetObject();
    if (ReadBaseObject<mvequation>(&equation, is) != PS_OK) {
        return is.result();
    }
    const uint32_t show = is.readWord32();
    // A record that ends too early leaves showAxis as it was.
    if (is.good()) {
        equation.showAxis = show != 0 ? 1 : 0;
    }
    // Whatever the record says, the class is the reflection: a page that
    // saved another code here could not be opened again.
    equation.SetTypeCode(TypeCode);
    // Set after the base part is read, so that the kind stays x of y whatever that part holds.
    equation.curveKind_ = CURVE_X_OF_Y;
    return is.result();
}

REGISTER_STREAMABLE(mvreflectionyequalsxequation);
REGISTER_OBJECT_TYPE(mvreflectionyequalsxequation, mvreflectionyequalsxequation::TypeCode);

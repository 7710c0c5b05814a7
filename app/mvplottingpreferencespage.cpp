#include "app/mvplottingpreferencespage.h"

#include <cmath>

#include "app/mvapplicationoptions.h"
#include "core/mvstring.h"
#include "core/mvstringlocale.h"
#include "platform/owl/TCheckBox.h"
#include "platform/owl/THSlider.h"
#include "platform/owl/TRadioButton.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "ui/mvlineselectorcombobox.h"

namespace {

constexpr int NormalPlotting = 0;
constexpr int EnhancedPlotting = 2;
constexpr int DefaultSpeed = 5;
constexpr int DefaultThicknessItem = 5; // 2.25 points

// The thicknesses have at most two decimals and the factor seven, so the
// width is exact at nine decimals: rounded there, 2.25 points is the
// record's 0.79078455 itself rather than its neighbour below.
double MillimetresOfPoints(double points) {
    constexpr double Places = 1e9;
    return std::round(points * mvplottingpreferencespage::MillimetresPerPoint * Places) / Places;
}

} // namespace

// Construction

mvplottingpreferencespage::mvplottingpreferencespage(mvapplicationoptions& options, TPropertySheet* sheet,
                                                     TModule* module)
    : mvpreferencespage(options, sheet, ResourceId, module), speed_(new THSlider(this, SpeedId)),
      normal_(new TRadioButton(this, NormalPlottingId)),
      enhanced_(new TRadioButton(this, EnhancedPlottingId)), thickLines_(new TCheckBox(this, ThickLinesId)),
      thickness_(new mvlineselectorcombobox(this, ThicknessId)) {
    mvstring units;
    if (units.LoadString(UnitsStringId, GetLanguageModule()) != mvstring::LoadFailed) {
        thickness_->units = units;
    }
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        thickness_->options = mvlineselectorcombobox::OptionDecimalLabels;
    }
}

mvplottingpreferencespage::~mvplottingpreferencespage() {
    // The window goes first: the thickness list draws with the page's font.
    if (GetHandle() != nullptr) {
        DestroyWindow(GetHandle());
    }
}

// Overridden operations

void mvplottingpreferencespage::SetupWindow() {
    mvpreferencespage::SetupWindow();
    speed_->SetRange(MinSpeed, MaxSpeed);
    speed_->SetRuler(1, true);
    speed_->SetPosition(options_.SlowPlotSpeed);
    normal_->SetCheck(options_.PlottingMode == NormalPlotting ? BST_CHECKED : BST_UNCHECKED);
    enhanced_->SetCheck(options_.PlottingMode == EnhancedPlotting ? BST_CHECKED : BST_UNCHECKED);
    thickLines_->SetCheck(options_.GlobalThickLines != 0 ? BST_CHECKED : BST_UNCHECKED);
    // A width of no entry shows no entry.
    const int item =
        mvlineselectorcombobox::ItemOfThickness(options_.GlobalThickLineThickness / MillimetresPerPoint);
    thickness_->SetSelIndex(item);
}

// The width changes only when another thickness was chosen: a width that
// matches none of the list's selects nothing and is kept as it was, rather
// than becoming the first entry's, and the entry of the stored width keeps
// its exact value.
bool mvplottingpreferencespage::CanClose() {
    if (!mvpreferencespage::CanClose()) {
        return false;
    }
    options_.SlowPlotSpeed = speed_->GetPosition();
    options_.PlottingMode = normal_->IsChecked() ? NormalPlotting : EnhancedPlotting;
    options_.GlobalThickLines = thickLines_->IsChecked() ? 1 : 0;
    const int selected = thickness_->GetSelIndex();
    const double storedPoints = options_.GlobalThickLineThickness / MillimetresPerPoint;
    if (selected >= 0 && selected != mvlineselectorcombobox::ItemOfThickness(storedPoints)) {
        options_.GlobalThickLineThickness = MillimetresOfPoints(thickness_->GetSelectedThickness());
    }
    return true;
}

// New operations

void mvplottingpreferencespage::Reset() {
    speed_->SetPosition(DefaultSpeed);
    normal_->Uncheck();
    enhanced_->Check();
    thickLines_->Check();
    thickness_->SetSelIndex(DefaultThicknessItem);
}

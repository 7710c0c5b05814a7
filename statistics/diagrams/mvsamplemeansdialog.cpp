/*
 * Runs the tool window that fills a sample-means object and shows its statistics. The constructor
 * makes the controls, and SetupWindow fills them once they have windows. Both sample buttons lead
 * to TakeSamples, which copies the edits into the object, lets it draw its samples and then renews
 * the list, the statistics and the page. The window can outlast its object, so the code checks the
 * pointer from Object before using it.
 */
#include "statistics/diagrams/mvsamplemeansdialog.h"

#include <cmath>

#include "app/mvpageclientdc.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvequationeditcontrol.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/win/winuser.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/diagrams/mvsamplemeansobject.h"
#include "ui/mvaxisobjectdrawoptionsdialog.h"

namespace {

// Fractions are cut off, so 12.7 counts as 12. The range is not checked here; the object itself
// takes no samples for a size below 1 and treats a negative count as 0.
int WholeNumberIn(const TEdit& edit) {
    WCHAR text[mvsamplemeansdialog::TextLimit] = {};
    edit.GetWindowText(text, mvsamplemeansdialog::TextLimit);
    return mvTruncateToInt(mvaxisobjectdrawoptionsdialog::NumberOfText(text));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvsamplemeansdialog, mvanimationwindow)
    EV_BN_CLICKED(mvsamplemeansdialog::SingleSampleId, SingleSample),
    EV_BN_CLICKED(mvsamplemeansdialog::ClearSamplesId, ClearSamples),
    EV_BN_CLICKED(mvsamplemeansdialog::SampleId, Sample),
    EV_BN_CLICKED(mvsamplemeansdialog::EditDotPlotId, EditDotPlot),
    EV_EN_KILLFOCUS(mvsamplemeansdialog::SampleSizeId, EnSampleSizeKillFocus),
END_RESPONSE_TABLE;
// clang-format on

mvsamplemeansdialog::mvsamplemeansdialog(mvsamplemeansobject* object, TWindow* parent, TModule* module)
    : mvanimationwindow(object, parent, ResourceId, module) {
    // The controls have this window as their parent, which deletes them along with itself in OWL;
    // hence no delete here.
    means_ = new mvequationeditcontrol(this, MeansId);
    sampleSize_ = new TEdit(this, SampleSizeId, TextLimit);
    sampleSize_->SetValidator(new TRangeValidator(1, MaxSampleSize));
    sampleCount_ = new TEdit(this, SampleCountId, TextLimit);
    sampleCount_->SetValidator(new TRangeValidator(1, MaxSampleCount));
}

void mvsamplemeansdialog::SetupWindow() {
    // The base class creates the controls' windows, so it has to run before any text or focus is
    // set.
    mvanimationwindow::SetupWindow();
    SetRightToLeftControlFonts({StandardErrorLabelId});
    if (const mvsamplemeansobject* object = Object()) {
        sampleSize_->SetWindowText(mvstring(int{object->sampleSize}).GetText());
        sampleCount_->SetWindowText(mvstring(int{object->sampleCount}).GetText());
    }
    ShowMeans();
    means_->SetFocus();
    UpdateInformation();
}

void mvsamplemeansdialog::UpdateInformation() {
    const mvsamplemeansobject* object = Object();
    const mvrawdatasetobject* raw = object != nullptr ? object->GetRawDataSet() : nullptr;
    if (raw == nullptr || GetHandle() == nullptr) {
        return;
    }
    const double sigma = raw->GetStandardDeviation();
    // Keeps the divisor of the standard error at 1 or more. A deviation of 12 with n = 9 gives 12
    // / 3 = 4.
    const double n = object->sampleSize > 0 ? object->sampleSize : 1;
    const struct {
        int id;
        mvstring text;
    } fields[] = {
        {DataSizeId, mvstring(raw->GetValidCount())},
        {DataMeanId, mvstring(raw->GetMean())},
        {DataDeviationId, mvstring(sigma)},
        {StandardErrorId, mvstring(sigma / std::sqrt(n))},
        {MeansCountId, mvstring(static_cast<int>(object->GetMeans().size()))},
        {MeanOfMeansId, mvstring(object->GetMeanOfMeans())},
        {DeviationOfMeansId, mvstring(object->GetStandardDeviationOfMeans())},
    };
    for (const auto& field : fields) {
        SetDlgItemTextW(GetHandle(), field.id, field.text.GetText());
    }
}

// Handlers

void mvsamplemeansdialog::ClearSamples() {
    mvsamplemeansobject* object = Object();
    if (object == nullptr) {
        return;
    }
    // The list is emptied directly; the page and the statistics follow after the object has
    // dropped its means, as both read from it.
    means_->SetWindowText(u"");
    object->ClearSamples();
    NotifyPage();
    UpdateInformation();
}

void mvsamplemeansdialog::EditDotPlot() {
    mvsamplemeansobject* object = Object();
    if (object != nullptr && object->EditDotPlot(this) >= IDOK) {
        NotifyPage();
    }
}

void mvsamplemeansdialog::EnSampleSizeKillFocus() {
    // Takes over n alone as soon as the field is left. The page is told because the object's
    // details text shows n.
    ReadSizes(false);
    NotifyPage();
}

// Helpers

mvsamplemeansobject* mvsamplemeansdialog::Object() const {
    // The constructor accepts no other type of object, which is what makes the static cast valid.
    return static_cast<mvsamplemeansobject*>(GetAnimatedObject());
}

void mvsamplemeansdialog::TakeSamples(bool single) {
    mvsamplemeansobject* object = Object();
    if (object == nullptr) {
        return;
    }
    // A single sample needs n but not the number of samples, so that edit is left unread.
    ReadSizes(!single);
    {
        // The block ends the life of the page's device context before the controls are refreshed
        // and the page is invalidated.
        mvpageclientdc context(GetParentO());
        object->TakeSamples(context.Get(), single);
    }
    ShowMeans();
    UpdateInformation();
    InvalidatePage();
}

void mvsamplemeansdialog::ReadSizes(bool count) {
    mvsamplemeansobject* object = Object();
    if (object == nullptr) {
        return;
    }
    object->sampleSize = WholeNumberIn(*sampleSize_);
    if (count) {
        object->sampleCount = WholeNumberIn(*sampleCount_);
    }
}

void mvsamplemeansdialog::NotifyPage() const {
    // The page may have no window at this moment, in which case there is nobody to tell.
    // SendMessage returns once the page has handled the message.
    if (TWindow* page = GetParentO(); page != nullptr && page->GetHandle() != nullptr) {
        page->SendMessage(PageChangedMessage, 0, 0);
    }
}

void mvsamplemeansdialog::ShowMeans() {
    if (const mvsamplemeansobject* object = Object()) {
        means_->SetWindowText(object->GetMeansText().GetText());
    }
}

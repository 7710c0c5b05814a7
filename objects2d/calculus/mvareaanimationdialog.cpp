/*
 * Lets the user step or type an area's number of divisions and shows the result on the page at
 * once. Clicks, button repeats and the arrow keys end in StepUp or StepDown, and leaving the edit
 * ends in ApplyTypedCount; all three go through ChangeDivisions. That calls the virtual
 * ApplyDivisions, which changes the area and returns the count it really has, and after a step
 * writes this count back to the edit.
 */
#include "objects2d/calculus/mvareaanimationdialog.h"

#include "app/TMVantaApp.h"
#include "app/mvpageclientdc.h"
#include "core/mvwholenumbers.h"
#include "expressions/mvequationeditcontrol.h"
#include "expressions/mvtoolbuttonicons.h"
#include "objects2d/calculus/mvareaobject.h"
#include "platform/owl/TRangeValidator.h"
#include "platform/win/winkeys.h"
#include "ui/mvbutton.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(mvareaanimationdialog, mvanimationwindow)
    EV_BN_CLICKED(StepUpId, StepUp),
    EV_BN_CLICKED(StepDownId, StepDown),
    EV_EN_KILLFOCUS(DivisionsId, ApplyTypedCount),
    EV_MESSAGE(mvbutton::RepeatMessage, EvRepeatStep),
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvareaanimationdialog::mvareaanimationdialog(mvaxisobject* area, TWindow* parent,
                                             mvequationstring* divisionsText, TResId resId, TModule* module)
    : mvanimationwindow(area, parent, resId, module),
      divisionsEdit_(new mvequationeditcontrol(this, DivisionsId, TextLimit)),
      stepUpButton_(new mvbutton(this, StepUpId)), stepDownButton_(new mvbutton(this, StepDownId)) {
    divisionsEdit_->SetValidator(
        new TRangeValidator(mvareaobject::FewestDivisions, mvareaobject::MostDivisions));
    stepUpButton_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    stepDownButton_->SetRepeatTimes(mvbutton::DefaultPeriod, mvbutton::DefaultDelay);
    SetEntryEdits(divisionsEdit_, nullptr);
    if (divisionsText != nullptr) {
        SetTransferBuffer(divisionsText);
    }
}

// Overridden operations

void mvareaanimationdialog::SetupWindow() {
    mvdialog::SetupWindow();
    // The control has a window handle only after the base has set up the window.
    SetControlFont(divisionsEdit_->GetHandle());
    if (TMVantaApp::GetApplicationObject() != nullptr) {
        SetButtonIcon(StepUpId, mvtoolbuttonicons::TriangleUp);
        SetButtonIcon(StepDownId, mvtoolbuttonicons::TriangleDown);
    }
}

bool mvareaanimationdialog::PreProcessMsg(MSG& msg) {
    if (IsOwnKeyDown(msg) && (msg.wParam == VK_UP || msg.wParam == VK_DOWN)) {
        const bool up = msg.wParam == VK_UP;
        // The focus moves before the step on purpose: if the edit had it, losing it runs
        // ApplyTypedCount first, so typing 20 and pressing Up steps from 20 and not from the old
        // count.
        SetControlFocus((up ? stepUpButton_ : stepDownButton_)->GetHandle());
        if (up) {
            StepUp();
        } else {
            StepDown();
        }
        return true;
    }
    return mvdialog::PreProcessMsg(msg);
}

// New operations

void mvareaanimationdialog::StepUp() {
    ChangeDivisions(mvareaobject::DIVISIONS_UP, 0);
}

void mvareaanimationdialog::StepDown() {
    ChangeDivisions(mvareaobject::DIVISIONS_DOWN, 0);
}

void mvareaanimationdialog::ApplyTypedCount() {
    int count = 0;
    // 0, 1001 or text that is no whole number leaves the area as it was; 1 and 1000 still pass.
    if (object_ == nullptr || !mvReadWholeNumber(divisionsEdit_->GetText(), count) ||
        count < mvareaobject::FewestDivisions || count > mvareaobject::MostDivisions) {
        return;
    }
    ChangeDivisions(mvareaobject::DIVISIONS_SET, count);
}

// Helpers

void mvareaanimationdialog::ChangeDivisions(int mode, int value) {
    if (object_ == nullptr) {
        return;
    }
    const int32_t count = ApplyDivisions(mode, value);
    // A typed count already stands in the edit, and without a window there is nothing to write to.
    if (mode != mvareaobject::DIVISIONS_SET && GetHandle() != nullptr) {
        divisionsEdit_->SetWindowText(mvstring(static_cast<double>(count)).GetText());
    }
}

// On a client context of the page, which then repaints.
int32_t mvareaanimationdialog::ApplyDivisions(int mode, int value) {
    // The cast is unchecked, so a dialog for another type of object must override this method.
    auto* area = static_cast<mvareaobject*>(object_);
    mvpageclientdc page(GetParentO());
    area->ChangeDivisions(page.Get(), mode, value);
    InvalidatePage();
    return area->GetDivisions();
}

// Handlers

LRESULT mvareaanimationdialog::EvRepeatStep(WPARAM id, LPARAM) {
    if (id == static_cast<WPARAM>(StepUpId)) {
        StepUp();
    } else if (id == static_cast<WPARAM>(StepDownId)) {
        StepDown();
    }
    return 0;
}

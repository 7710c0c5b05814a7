#include "ui/mvcursordrawoptionsdialog.h"

#include "platform/owl/TComboBox.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TUpDown.h"

namespace {

constexpr int MinPointSize = 1;
constexpr int MaxPointSize = 100;

} // namespace

// Construction

mvcursordrawoptionsdialog::mvcursordrawoptionsdialog(TWindow* parent, mvdrawoptionstransfer& transfer,
                                                     int options, TModule* module)
    : mvaxisobjectdrawoptionsdialog(parent, transfer, options, TemplateId, module),
      pointType_(new TComboBox(this, IdPointType)),
      pointSize_(new TEdit(this, IdPointSize, mvdrawoptionstransfer::TextLength)),
      pointSizeUpDown_(new TUpDown(this, IdPointSizeUpDown)) {}

// Overridden operations

void mvcursordrawoptionsdialog::SetupWindow() {
    mvaxisobjectdrawoptionsdialog::SetupWindow();
    // The up-down keeps its position in the size's text and reads it from there.
    pointSizeUpDown_->SetRange(MinPointSize, MaxPointSize);
}

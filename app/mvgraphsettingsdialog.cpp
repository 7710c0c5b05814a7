#include "app/mvgraphsettingsdialog.h"

#include <array>
#include <string>

#include "core/mvstring.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TOpenSaveDialog.h"
#include "platform/owl/TRadioButton.h"
#include "platform/owl/TUpDown.h"
#include "platform/win/resource.h"

namespace {

// One entry of the Browse filter: its description (a string of the
// language module, else the text given) and its patterns.
struct mvfiltertype {
    int stringId;
    const char16_t* fallback;
    const char16_t* patterns;
};

constexpr std::array<mvfiltertype, 4> FilterTypes = {{
    {16242, u"", u" (*.rtf)|*.rtf|"},
    {16255, u"HTML", u" (*.htm;*.html)|*.htm;*.html|"},
    {16243, u"", u" (*.chm)|*.chm|"},
    {16234, u"", u" (*.*)|*.*|"},
}};
constexpr const char16_t* DefaultExtension = u"*.rtf";

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvgraphsettingsdialog, mvdialog)
    EV_BN_CLICKED(mvgraphsettingsdialog::BrowseId, CmBrowse),
END_RESPONSE_TABLE;
// clang-format on

// Construction

// The controls in the order of the transfer record; the spin buttons take no part in it.
mvgraphsettingsdialog::mvgraphsettingsdialog(TWindow* parent, TTransfer& transfer, TResId resId,
                                             TModule* module)
    : mvdialog(parent, resId, module) {
    new TEdit(this, NameId, PathLength);
    instructions_ = new TEdit(this, InstructionsId, PathLength);
    new TEdit(this, FiguresId, FiguresLength);
    new TRadioButton(this, DegreesId);
    new TRadioButton(this, RadiansId);
    figuresUpDown_ = new TUpDown(this, FiguresUpDownId);
    SetTransferBuffer(&transfer, sizeof transfer);
}

// Overridden operations

void mvgraphsettingsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    figuresUpDown_->SetRange(MinFigures, MaxFigures);
    if (standardLevel_) {
        ::EnableWindow(GetDlgItem(RadiansId), FALSE);
    }
}

// New operations

std::u16string mvgraphsettingsdialog::BrowseFilter() {
    std::u16string filter;
    for (const mvfiltertype& type : FilterTypes) {
        mvstring description(type.fallback);
        description.LoadString(type.stringId, GetLanguageModule());
        filter += description.View();
        filter += type.patterns;
    }
    return filter;
}

// Handlers

void mvgraphsettingsdialog::CmBrowse() {
    const std::u16string filter = BrowseFilter();
    TOpenSaveDialog::TData data(BrowseFlags, filter.c_str(), nullptr, u"", DefaultExtension);
    data.FilterIndex = 1;
    if (TFileOpenDialog(this, data).Execute() == IDOK) {
        instructions_->SetText(data.FileName.c_str());
    }
}

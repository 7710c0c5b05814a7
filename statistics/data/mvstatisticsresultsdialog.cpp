/*
 * Shows results in a dialog of two forms and turns them into tabbed text lines. One flag set in
 * the constructor picks the template, and ShowUnknown and TransferText both use it to pass over
 * the labels that the smaller form lacks. A value's id is its label's plus LabelToValue, so label
 * 7161 goes with 7170. TransferText reads labels and values back from the controls, so the window
 * has to exist by then.
 */
#include "statistics/data/mvstatisticsresultsdialog.h"

#include <algorithm>
#include <iterator>

#include "app/TMVantaApp.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"

namespace {

constexpr int UnknownStringId = 16220;
constexpr int XLetterStringId = 19081;
constexpr int YLetterStringId = 19082;
// What a label or value is read with: 49 characters.
constexpr int TextRoom = 50;
// The labels of the standard form; the others are the advanced form's too.
constexpr int StandardLabels[] = {7160, 7161, 7162, 7167};
// Labels followed by a second tab (the line's label only in the standard form).
constexpr int MeanLabels[] = {7161, 7162};
constexpr int LineLabel = 7167;
constexpr int LastLabel = 7168;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvstatisticsresultsdialog, mvdialog)
    EV_BN_CLICKED(mvstatisticsresultsdialog::TransferId, TransferToResultsBox),
END_RESPONSE_TABLE;
// clang-format on

mvstatisticsresultsdialog::mvstatisticsresultsdialog(TWindow* parent, bool advanced, TModule* module)
    : mvdialog(parent, advanced ? AdvancedResourceId : StandardResourceId, module),
      xName(mvstring::LoadLanguageText(XLetterStringId)), yName(mvstring::LoadLanguageText(YLetterStringId)),
      advanced_(advanced) {}

mvstatisticsresultsdialog::~mvstatisticsresultsdialog() {
    // Writes to the holder's pointer, so a holder that goes first has to call DetachOwner.
    if (owner_ != nullptr) {
        *owner_ = nullptr;
    }
}

void mvstatisticsresultsdialog::SetupWindow() {
    mvdialog::SetupWindow();
    ShowUnknown();
}

void mvstatisticsresultsdialog::ShowUnknown() {
    const mvstring unknown = mvstring::LoadLanguageText(UnknownStringId);
    for (int label = FirstLabelId; label <= LastLabel; ++label) {
        if (advanced_ || std::find(std::begin(StandardLabels), std::end(StandardLabels), label) !=
                             std::end(StandardLabels)) {
            SetValueText(label + LabelToValue, unknown);
        }
    }
}

void mvstatisticsresultsdialog::SetValueText(int id, const mvstring& text) {
    // Before the window is created the text is dropped, not kept for later. SetupWindow then
    // writes "Unknown" everywhere, so values have to be set after it.
    if (GetHandle() != nullptr) {
        SetDlgItemTextW(GetHandle(), id, text.GetText());
    }
}

void mvstatisticsresultsdialog::TransferToResultsBox() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->AddToResultsBox(TransferText());
    }
}

mvstring mvstatisticsresultsdialog::TransferText() const {
    const auto itemText = [this](int id) {
        char16_t text[TextRoom] = {};
        GetDlgItemTextW(GetHandle(), id, text, TextRoom);
        return mvstring(text);
    };
    const mvstring newLine(u"\r\n");
    const mvstring tab(u"\t");
    mvstring text;
    // A name still equal to the language's own letter, as the constructor set it, tells the reader
    // nothing and gets no line.
    if (xName != mvstring::LoadLanguageText(XLetterStringId)) {
        text += mvstring(u"x:\t\t") + xName + newLine;
    }
    if (yName != mvstring::LoadLanguageText(YLetterStringId)) {
        text += mvstring(u"y:\t\t") + yName + newLine;
    }
    for (int label = FirstLabelId; label <= LastLabel; ++label) {
        const bool standard = std::find(std::begin(StandardLabels), std::end(StandardLabels), label) !=
                              std::end(StandardLabels);
        if (!advanced_ && !standard) {
            continue;
        }
        // In the standard form 7161, 7162 and 7167 get two tabs and 7160 one; in the advanced form
        // 7167 has one as well.
        const bool twoTabs =
            std::find(std::begin(MeanLabels), std::end(MeanLabels), label) != std::end(MeanLabels) ||
            (!advanced_ && label == LineLabel);
        text +=
            itemText(label) + tab + (twoTabs ? tab : mvstring()) + itemText(label + LabelToValue) + newLine;
    }
    // Takes off the last line's carriage return and line feed, so a text of 20 characters keeps
    // 18. The test keeps a length below 2 from wrapping round as size_t.
    if (text.GetLength() >= 2) {
        text = mvstring(text.View().substr(0, static_cast<size_t>(text.GetLength()) - 2));
    }
    return text;
}

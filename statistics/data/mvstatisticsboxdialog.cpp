/*
 * Fills a dialog with sixteen numbered values and builds a tabbed text copy of them. Each value's
 * control id is FirstValueId plus its index, and its label sits ValueCount ids lower, so label
 * 7490 belongs to value 7506. SetValue writes straight to the controls and TransferText reads them
 * back from there, so the copy holds what is on screen, not the original numbers. The window has
 * to exist before either is used.
 */
#include "statistics/data/mvstatisticsboxdialog.h"

#include <string>

#include "app/TMVantaApp.h"
#include "platform/win/commctrl.h"
#include "platform/win/windialog.h"

namespace {

constexpr int UnknownStringId = 16220;
constexpr int StatisticsForId = 16329;
constexpr int RawStatisticsId = 16330;
constexpr int GroupedStatisticsId = 16331;
// What a label or value is read with.
constexpr int TextRoom = 50;
// Labels followed by one tab; the others take two.
constexpr int OneTabLabels[] = {7490, 7492, 7497, 7498, 7500, 7505};
// The eighth label, 7490 + 7; the heading of the grouped part follows its line.
constexpr int LastRawLabel = 7497;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvstatisticsboxdialog, mvdialog)
    EV_BN_CLICKED(mvstatisticsboxdialog::TransferId, TransferToResultsBox),
END_RESPONSE_TABLE;
// clang-format on

mvstatisticsboxdialog::mvstatisticsboxdialog(TWindow* parent, TModule* module)
    : mvdialog(parent, ResourceId, module) {}

mvstatisticsboxdialog::~mvstatisticsboxdialog() {
    // The holder's pointer is nulled so that it does not dangle. A holder that goes first has to
    // call DetachOwner, or this writes to memory that is gone.
    if (owner_ != nullptr) {
        *owner_ = nullptr;
    }
}

void mvstatisticsboxdialog::SetupWindow() {
    mvdialog::SetupWindow();
    Clear();
}

void mvstatisticsboxdialog::Clear() {
    const mvstring unknown = mvstring::LoadLanguageText(UnknownStringId);
    for (int k = 0; k < ValueCount; ++k) {
        SetDlgItemTextW(GetHandle(), FirstValueId + k, unknown.GetText());
    }
}

void mvstatisticsboxdialog::SetValue(int k, double value) {
    // An index outside 0..15 would address an id past the value controls, 16 for example giving
    // 7522, so it is ignored.
    if (k < 0 || k >= ValueCount) {
        return;
    }
    mvstring text(value);
    if (k == ModalClass) {
        text += mvstring(u"-");
    }
    SetDlgItemTextW(GetHandle(), FirstValueId + k, text.GetText());
}

void mvstatisticsboxdialog::TransferToResultsBox() {
    if (TMVantaApp* application = TMVantaApp::GetApplicationObject()) {
        application->AddToResultsBox(TransferText());
    }
}

mvstring mvstatisticsboxdialog::TransferText() const {
    const std::u16string title = Title;
    // Takes the text between the first [ and the next ] of the title: "Box [ab]" has them at 4 and
    // 7, so substr(5, 2) gives "ab". Without a ] the rest of the title is taken, without a [
    // nothing.
    const size_t open = title.find(u'[');
    const size_t close = open != std::u16string::npos ? title.find(u']', open + 1) : std::u16string::npos;
    const std::u16string name =
        open != std::u16string::npos
            ? title.substr(open + 1, close == std::u16string::npos ? close : close - open - 1)
            : std::u16string();
    const auto itemText = [this](int id) {
        // Zeroed, so a failed read gives an empty text; a longer one is cut to 49 characters.
        char16_t text[TextRoom] = {};
        GetDlgItemTextW(GetHandle(), id, text, TextRoom);
        return mvstring(text);
    };
    mvstring text = mvstring::LoadLanguageText(StatisticsForId) + mvstring(u" ") +
                    mvstring(std::u16string_view(name)) + mvstring(u"\r\n\r\n");
    if (!(variableLabel == u"x")) {
        text += mvstring(u"x:\t\t") + variableLabel + mvstring(u"\r\n\r\n");
    }
    text += mvstring::LoadLanguageText(RawStatisticsId) + mvstring(u":\r\n");
    for (int id = FirstLabelId; id < FirstLabelId + ValueCount; ++id) {
        text += itemText(id) + mvstring(u"\t");
        if (std::find(std::begin(OneTabLabels), std::end(OneTabLabels), id) == std::end(OneTabLabels)) {
            text += mvstring(u"\t");
        }
        text += itemText(id + ValueCount) + mvstring(u"\r\n");
        if (id == LastRawLabel) {
            text += mvstring(u"\r\n") + mvstring::LoadLanguageText(GroupedStatisticsId) + mvstring(u":\r\n");
        }
    }
    return text.Mid(0, text.GetLength() - 3);
}

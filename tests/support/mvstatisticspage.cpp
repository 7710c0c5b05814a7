/*
 * Drives a statistics page through its menu commands, with scripted answers for the dialogs they
 * open. Both builders start with EnterGroupedData and then add their diagrams with Run, checking
 * the scene's list counts to learn whether objects were made. The caller's pause runs between
 * steps but not after the last one.
 */
#include "support/mvstatisticspage.h"

#include "app/TMVantaMDIStatisticsChild.h"
#include "core/mvaxisobject.h"
#include "core/mvdoublelistinstance.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "statistics/data/mvrawdatasetdialog.h"

namespace {

constexpr const char16_t* RawValues =
    u"12\r\n17\r\n23\r\n30\r\n34\r\n41\r\n45\r\n45\r\n52\r\n60\r\n66\r\n71\r\n87";
// Has to equal the number of lines in RawValues, since it sets how many cells the text is put
// into.
constexpr int RawRows = 13;

enum : UINT {
    CmEnterRawData = 2238,
    CmGroupDataSet = 2239,
    CmHistogram = 2210,
    CmCumulativeFrequency = 2211,
    CmBoxAndWhisker = 2212,
    CmMeanThreeDeviations = 2223,
    CmTextBox = 2107,
};

int32_t CountOf(const mvdoublelist& list) {
    // A list that has no instance yet counts as empty.
    return list.GetInstance() != nullptr ? list.GetInstance()->GetCount() : 0;
}

// The command, with its dialog (if any) answered by OK.
void Run(TMVantaMDIStatisticsChild& page, UINT command, bool dialog) {
    // SendMessageW returns only when the command is done, so this local script lives for as long
    // as the dialog needs it.
    mvscripteddialogs user;
    if (dialog) {
        user.Press(IDOK);
    }
    SendMessageW(page.GetHandle(), WM_COMMAND, command, 0);
    mvmessagepump::PumpPending();
}

// The raw data typed into its dialog and grouped: false when either step
// added nothing.
bool EnterGroupedData(TMVantaMDIStatisticsChild& page, const std::function<void()>& pause) {
    mvstatisticsaxis& scene = page.GetScene();
    {
        // The inner block ends this script before Run makes its own for the next command.
        mvscripteddialogs user;
        user.Act([](HWND dialog) {
            SSSetRangeText(GetDlgItem(dialog, mvrawdatasetdialog::GridId), 1, 1, 1, RawRows, RawValues, -1);
        });
        user.Press(IDOK);
        SendMessageW(page.GetHandle(), WM_COMMAND, CmEnterRawData, 0);
        mvmessagepump::PumpPending();
    }
    if (CountOf(scene.dataSets) != 1) {
        return false;
    }
    pause();
    Run(page, CmGroupDataSet, true);
    pause();
    return true;
}

} // namespace

bool BuildCumulativeFrequencyPage(TMVantaMDIStatisticsChild& page, const std::function<void()>& pause) {
    if (!EnterGroupedData(page, pause)) {
        return false;
    }
    Run(page, CmCumulativeFrequency, true);
    return CountOf(page.GetScene().objects) == 1;
}

bool BuildStatisticsPage(TMVantaMDIStatisticsChild& page, const std::function<void()>& pause) {
    mvstatisticsaxis& scene = page.GetScene();
    if (!EnterGroupedData(page, pause)) {
        return false;
    }
    Run(page, CmHistogram, true);
    pause();
    Run(page, CmBoxAndWhisker, true);
    pause();
    Run(page, CmMeanThreeDeviations, false);
    // Histogram, box-and-whisker diagram and mean with deviations make three. The check also
    // ensures that item 0 exists before it is used.
    if (CountOf(scene.objects) != 3) {
        return false;
    }
    pause();
    // The histogram was added first, so it is item 0. The list position and the selection are both
    // put on it before the text box command, because the box is to follow it; the selection is
    // taken back afterwards.
    mvaxisobject* histogram = dynamic_cast<mvaxisobject*>(scene.objects.GetInstance()->GetAt(0));
    scene.objects.GetInstance()->MoveTo(0);
    histogram->SetSelected(1);
    Run(page, CmTextBox, true);
    histogram->SetSelected(0);
    return CountOf(scene.textBoxes) == 1;
}

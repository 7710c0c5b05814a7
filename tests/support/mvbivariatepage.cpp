/*
 * Builds two pages of statistics objects from typed data. EnterDataSet scripts the data set
 * dialog, lets the scene open it and returns the new data set. Build then selects either that
 * set's points or the set itself, and has the scene make one object from the selection. Both page
 * builders need the data set first, and stop at the first step that fails.
 */
#include "support/mvbivariatepage.h"

#include "app/TMVantaMDIGraphChild.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/spread.h"
#include "platform/win/windialog.h"
#include "statistics/data/mvdatasetgroupobject.h"
#include "statistics/data/mvdatasetgroupobjectdialog.h"
#include "statistics/data/mvquadrantstestobject.h"
#include "statistics/data/mvregressionlineobject.h"
#include "statistics/data/mvxyattributeplotobject.h"

namespace {

constexpr int QuadrantsKindWord = 255;

// Hours of revision and marks out of 80 of twenty students.
constexpr const char16_t* RegressionPairs =
    u"1\t12\r\n2\t15\r\n3\t17\r\n4\t22\r\n5\t24\r\n6\t25\r\n7\t31\r\n8\t33\r\n9\t34\r\n10\t40\r\n"
    u"11\t41\r\n12\t45\r\n13\t46\r\n14\t51\r\n15\t55\r\n16\t56\r\n17\t60\r\n18\t63\r\n19\t66\r\n20\t70";
// Must equal the number of lines in RegressionPairs, as it sets the last row of the grid range
// that takes them.
constexpr int RegressionRows = 20;

// The object of the type from the data set's points, or from the data set.
bool Build(TMVantaMDIGraphChild& page, mvdatasetgroupobject& data, bool points, int typeId, int variant) {
    mvgraphaxis& scene = page.GetScene();
    scene.ClearSelection();
    if (points) {
        for (const mvdoublelistnode* node = data.GetVertices().GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            scene.selectedPoints.GetInstance()->Append(node->object);
        }
        // Makes the first point the current one again after the appends.
        scene.selectedPoints.GetInstance()->MoveTo(0);
    } else {
        scene.selectedObjects.GetInstance()->Append(&data);
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    const int added = scene.AddObjectFromSelection(&page, dc, typeId, variant);
    scene.ClearSelection();
    mvmessagepump::PumpPending();
    // Exactly one object must have been added; any other answer counts as a failure.
    return added == 1;
}

// The data set typed into its dialog's grid (pairs of x and y, a row each),
// autoscaled or not; null when the dialog added nothing.
mvdatasetgroupobject* EnterDataSet(TMVantaMDIGraphChild& page, const char16_t* pairs, int rows,
                                   bool autoscale) {
    mvscripteddialogs script;
    // The captures are by value, because the action runs later, when AddDataSet opens the dialog.
    script.Act([pairs, rows, autoscale](HWND dialog) {
        // The range runs from column 1, row 1 to column 2, last row: a tab moves to the y column
        // and a line break to the next row. Four pairs fill rows 1 to 4.
        SSSetRangeText(GetDlgItem(dialog, mvdatasetgroupobjectdialog::GridId), 1, 1, 2, rows, pairs, -1);
        CheckDlgButton(dialog, mvdatasetgroupobjectdialog::AutoscaleId,
                       autoscale ? BST_CHECKED : BST_UNCHECKED);
    });
    script.Press(IDOK);
    mvgraphaxis& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    if (scene.AddDataSet(&page, dc) != 1) {
        return nullptr;
    }
    scene.ClearSelection();
    mvdoublelistinstance& objects = *scene.objects.GetInstance();
    // AddDataSet reported one new object, so the list is not empty and its last entry is taken as
    // the data set.
    return dynamic_cast<mvdatasetgroupobject*>(objects.GetAt(objects.GetCount() - 1));
}

} // namespace

bool BuildRegressionPage(TMVantaMDIGraphChild& page) {
    mvdatasetgroupobject* data = EnterDataSet(page, RegressionPairs, RegressionRows, true);
    return data != nullptr &&
           Build(page, *data, true, mvregressionlineobject::TypeId, mvregressionlineobject::KIND_Y_ON_X);
}

bool BuildBivariatePage(TMVantaMDIGraphChild& page) {
    mvdatasetgroupobject* data = EnterDataSet(page, u"1\t2\r\n2\t4\r\n3\t6\r\n4\t1", 4, false);
    if (data == nullptr) {
        return false;
    }
    mvscripteddialogs script;
    script.Press(IDOK); // the attribute plot's dialog
    // The plot comes last and has to use up the queued OK. Unused() is therefore asked after it:
    // an answer left over means that its dialog did not take it, and the build fails.
    return Build(page, *data, true, mvregressionlineobject::TypeId, mvregressionlineobject::KIND_Y_ON_X) &&
           Build(page, *data, true, mvquadrantstestobject::TypeId, QuadrantsKindWord) &&
           Build(page, *data, false, mvxyattributeplotobject::TypeId, 0) && script.Unused() == 0;
}

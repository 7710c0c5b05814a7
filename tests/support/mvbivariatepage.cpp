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

// The object of the type from the data set's points, or from the data set.
bool Build(TMVantaMDIGraphChild& page, mvdatasetgroupobject& data, bool points, int typeId, int variant) {
    mvgraphaxis& scene = page.GetScene();
    scene.ClearSelection();
    if (points) {
        for (const mvdoublelistnode* node = data.GetVertices().GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            scene.selectedPoints.GetInstance()->Append(node->object);
        }
        scene.selectedPoints.GetInstance()->MoveTo(0);
    } else {
        scene.selectedObjects.GetInstance()->Append(&data);
    }
    TClientDC dc(page.GetHandle());
    page.PrepareDC(dc);
    const int added = scene.AddObjectFromSelection(&page, dc, typeId, variant);
    scene.ClearSelection();
    mvmessagepump::PumpPending();
    return added == 1;
}

} // namespace

bool BuildBivariatePage(TMVantaMDIGraphChild& page) {
    mvscripteddialogs script;
    script.Act([](HWND dialog) {
        SSSetRangeText(GetDlgItem(dialog, mvdatasetgroupobjectdialog::GridId), 1, 1, 2, 4,
                       u"1\t2\r\n2\t4\r\n3\t6\r\n4\t1", -1);
        CheckDlgButton(dialog, mvdatasetgroupobjectdialog::AutoscaleId, BST_UNCHECKED);
    });
    script.Press(IDOK);
    mvgraphaxis& scene = page.GetScene();
    {
        TClientDC dc(page.GetHandle());
        page.PrepareDC(dc);
        if (scene.AddDataSet(&page, dc) != 1) {
            return false;
        }
    }
    scene.ClearSelection();
    mvdoublelistinstance& objects = *scene.objects.GetInstance();
    auto* data = dynamic_cast<mvdatasetgroupobject*>(objects.GetAt(objects.GetCount() - 1));
    if (data == nullptr) {
        return false;
    }
    script.Press(IDOK); // the attribute plot's dialog
    return Build(page, *data, true, mvregressionlineobject::TypeId, mvregressionlineobject::KIND_Y_ON_X) &&
           Build(page, *data, true, mvquadrantstestobject::TypeId, QuadrantsKindWord) &&
           Build(page, *data, false, mvxyattributeplotobject::TypeId, 0) && script.Unused() == 0;
}

/*
 * Makes curves and areas by driving the page through its commands and dialogs. FindArea fills the
 * scene's selection, queues the dialog's answers, sends the command and recognises success by the
 * growth of the object list. The small helpers act on the dialog's controls and are meant to be
 * called from the answer given to FindArea.
 */
#include "support/mvareapage.h"

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "expressions/mvexpression.h"
#include "objects2d/calculus/mvareaobject.h"
#include "objects2d/calculus/mvareaobjectdialog.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/winmessages.h"
#include "support/mvtypedequation.h"

mvaxisobject* TypeCurve(TMVantaMDIGraphChild& page, std::u16string_view text) {
    if (EnterEquation(page.GetHandle(), text) != 0) {
        return nullptr;
    }
    mvequation* equation = page.GetScene().GetCurrentEquation();
    return equation != nullptr ? equation->GetBranch(0) : nullptr;
}

mvareaobject* FindArea(TMVantaMDIGraphChild& page, std::initializer_list<mvaxisobject*> curves,
                       std::initializer_list<mvaxisobject*> points, const std::function<void(HWND)>& answer) {
    mvgraphaxis& scene = page.GetScene();
    scene.ClearSelection();
    for (mvaxisobject* curve : curves) {
        scene.selectedObjects.GetInstance()->Append(curve);
    }
    for (mvaxisobject* point : points) {
        scene.selectedPoints.GetInstance()->Append(point);
    }
    scene.selectedPoints.GetInstance()->MoveTo(0);
    const int before = scene.objects.GetInstance()->GetCount();
    {
        // The answers are queued before the command is sent, because SendMessageW returns only
        // once the command has been handled.
        mvscripteddialogs script;
        script.Act(answer).Press(IDOK);
        SendMessageW(page.GetHandle(), WM_COMMAND, CmFindAreaId, 0);
        mvmessagepump::PumpPending();
    }
    scene.ClearSelection();
    const int count = scene.objects.GetInstance()->GetCount();
    // A new object is looked for at the end of the list; one of another class gives null, like
    // none at all.
    return count > before ? dynamic_cast<mvareaobject*>(scene.objects.GetInstance()->GetAt(count - 1))
                          : nullptr;
}

void ChooseAreaMethod(HWND dialog, int method) {
    SendMessageW(GetDlgItem(dialog, mvareaobjectdialog::MethodIds[method]), BM_CLICK, 0, 0);
}

void TypeIntoAreaBox(HWND dialog, int id, std::u16string_view text) {
    // SetDlgItemTextW needs a terminated string, which a string_view does not promise.
    const std::u16string terminated(text);
    SetDlgItemTextW(dialog, id, terminated.c_str());
}

void TickShowCentroid(HWND dialog) {
    SendMessageW(GetDlgItem(dialog, mvareaobjectdialog::CentroidId), BM_CLICK, 0, 0);
}

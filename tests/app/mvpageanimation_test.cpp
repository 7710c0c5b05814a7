// Animation windows stored with their objects in a 2D page: a page saved
// while an object's animation runs reopens with the window, which runs
// again from its start as soon as it is shown; an undo snapshot keeps the
// window too.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "mvtestfiles.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "support/mvanimatedtestobject.h"
#include "support/mvgraphpagetest.h"

namespace {

class PageAnimation : public mvgraphpagetest {
protected:
    // The caller owns the page. Messages left by its creation are handled before it is returned,
    // so a test starts with none of them waiting.
    std::unique_ptr<TTopLevelPage> OpenPage() {
        auto page = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
        EXPECT_TRUE(page->Create());
        mvmessagepump::PumpPending();
        return page;
    }
    // Null when the first object is not the animated test object; the undo test counts on null for
    // an emptied page too.
    static mvanimatedtestobject* ObjectOf(TTopLevelPage& page) {
        return dynamic_cast<mvanimatedtestobject*>(page.GetScene().objects.GetInstance()->GetAt(0));
    }
    // An object of the page whose window repeats 0 to 100 by 5, started.
    static mvanimatedtestobject& Animated(TTopLevelPage& page) {
        auto* object = new mvanimatedtestobject;
        object->SetAxis(&page.GetScene().grid);
        page.GetScene().objects.GetInstance()->Append(object);
        mvstring caption;
        // This must come before GetWindow is dereferenced below: the window is there once the
        // animation has been edited.
        EXPECT_EQ(object->EditAnimation(&page, caption), 1);
        mvparameteranimationdialog& window = *object->GetWindow();
        window.range.flags = mvanimationrange::REPEAT | mvanimationrange::BY_STEP;
        window.range.SetValues(0, 100, 5);
        // The range has to be set by now, since this click starts the run. SendMessage returns
        // only after the window has handled it.
        window.SendMessage(
            WM_COMMAND, MAKEWPARAM(mvparameteranimationdialog::StepDownId, BN_CLICKED),
            reinterpret_cast<LPARAM>(window.GetDlgItem(mvparameteranimationdialog::StepDownId)));
        return *object;
    }

    // Held for the whole test, so the object's type is registered before a page file is read or an
    // undo state restored.
    const mvanimatedtestobject::TypeRegistration type_;
    mvtestfolder folder_;
};

TEST_F(PageAnimation, APageSavedWhileAnimatingReopensRunning) {
    auto page = OpenPage();
    mvanimatedtestobject& object = Animated(*page);
    mvmessagepump::RunFor(300);
    // Three steps of 5 from 0 in 300 ms, so one step takes 100 ms.
    ASSERT_EQ(object.GetValue(0), 15.0);
    const mvstring path = mvstring::FromUtf8((folder_ / "animated.mvg").string());
    page->PageFilePath = path;
    ASSERT_EQ(page->SavePageFile(), 1);

    auto reopened = OpenPage();
    ASSERT_EQ(reopened->ReadPageFile(path), 1);
    mvanimatedtestobject* read = ObjectOf(*reopened);
    ASSERT_NE(read, nullptr);
    mvparameteranimationdialog* window = read->GetWindow();
    ASSERT_NE(window, nullptr);
    // The run state comes back from the file although no window handle exists yet.
    EXPECT_EQ(window->running, 1);
    EXPECT_EQ(window->range.step, 5.0);
    EXPECT_EQ(window->GetHandle(), nullptr) << "shown only when asked for";

    mvstring caption;
    ASSERT_EQ(read->EditAnimation(reopened.get(), caption), 1);
    EXPECT_TRUE(window->IsWindowVisible());
    mvmessagepump::RunFor(200);
    // The start value counts as well: 0 on showing, then two steps in 200 ms.
    EXPECT_EQ(read->ValuesOf(0), (std::vector<double>{0, 5, 10})) << "running again from the start";
}

TEST_F(PageAnimation, AnUndoSnapshotKeepsTheWindowWithItsObject) {
    auto page = OpenPage();
    // The state without the object, which Undo has to return to.
    page->SaveUndoState(false);
    // A name set by hand tells the restored window from a newly made one.
    Animated(*page).GetWindow()->parameterName = mvstring(u"Radius");
    clock_.Advance(1000);
    page->SaveUndoState(true);
    ASSERT_EQ(page->Undo(), 1);
    EXPECT_EQ(ObjectOf(*page), nullptr);
    ASSERT_EQ(page->Redo(), 1);
    mvanimatedtestobject* restored = ObjectOf(*page);
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->GetWindow(), nullptr);
    EXPECT_EQ(restored->GetWindow()->parameterName, u"Radius");
    // The window must point at the restored object, not at the one it was copied from.
    EXPECT_EQ(restored->GetWindow()->GetAnimatedObject(), restored);
}

} // namespace

// Points on a 2D page window, worked as a user works them: placed with the
// point tool and snapped, moved by the arrow keys and dragged with the
// mouse, the mean and the mid-point built from selected points, and a page
// of points saved, reopened and saved again, and a page of points built
// on objects likewise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "expressions/mvequation.h"
#include "mvtestfiles.h"
#include "objects2d/constructions/mvcentroidcursor.h"
#include "objects2d/constructions/mvcirclecentrecursor.h"
#include "objects2d/constructions/mvcirclecentreobject.h"
#include "objects2d/constructions/mvclosestpointonlinecursor.h"
#include "objects2d/constructions/mvclosestpointonlineobject.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvintersectioncursor.h"
#include "objects2d/constructions/mvmidpointcursor.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvgraphpagetest.h"
#include "support/mvpointsonobjectspage.h"
#include "support/mvpointspage.h"
#include "support/mvpointstates.h"
#include "support/mvtypedequation.h"
#include "ui/mvparameteranimationdialog.h"

namespace {

constexpr int PointTool = 1;
constexpr int SelectTool = 0;

class TPointsPage : public mvgraphpagetest::TTopLevelPage {
public:
    TPointsPage() : TTopLevelPage(20, 20, 480, 400) {}
};

class PagePoints : public mvgraphpagetest {
protected:
    std::unique_ptr<TPointsPage> OpenPage() {
        auto page = std::make_unique<TPointsPage>();
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        return page;
    }
    static mvcursor* PointAt(TMVantaMDIGraphChild& page, int index) {
        return dynamic_cast<mvcursor*>(page.GetScene().points.GetInstance()->GetAt(index));
    }
    static int PointCount(TMVantaMDIGraphChild& page) { return MemberCount(page.GetScene().points); }
    mvcursor* Create(TMVantaMDIGraphChild& page, double x, double y, int state = FreePoint,
                     mvaxisobject* parent = nullptr) {
        TClientDC dc(page.GetHandle());
        page.PrepareDC(dc);
        return dynamic_cast<mvcursor*>(page.GetScene().CreatePoint(dc, state, parent, x, y, 0));
    }
    void ClickAt(TMVantaMDIGraphChild& page, double x, double y, UINT keys = 0) {
        if ((keys & MK_SHIFT) != 0) {
            mvuserinput::KeyDown(VK_SHIFT);
        }
        mvuserinput::Click(page.GetHandle(), PixelOf(page, x, y));
        if ((keys & MK_SHIFT) != 0) {
            mvuserinput::KeyUp(VK_SHIFT);
        }
        clock_.Advance(1000);
        Pump();
    }
    void DragFrom(TMVantaMDIGraphChild& page, double fromX, double fromY, double toX, double toY) {
        mvuserinput::MoveMouseTo(page.GetHandle(), PixelOf(page, fromX, fromY));
        mvuserinput::PressButton(VK_LBUTTON);
        Pump();
        for (int step = 1; step <= 4; ++step) {
            const double t = step / 4.0;
            mvuserinput::MoveMouseTo(page.GetHandle(),
                                     PixelOf(page, fromX + (toX - fromX) * t, fromY + (toY - fromY) * t));
            Pump();
        }
        mvuserinput::ReleaseButton(VK_LBUTTON);
        clock_.Advance(1000);
        Pump();
    }
    void Press(UINT key, UINT modifier = 0) {
        if (modifier != 0) {
            mvuserinput::KeyDown(modifier);
        }
        mvuserinput::PressKey(key);
        if (modifier != 0) {
            mvuserinput::KeyUp(modifier);
        }
        Pump();
    }
    // A reference to a copy of the point met for the first time, as the
    // object of the given id.
    static std::string PointReference(const mvcursor& point, uint32_t id) {
        std::stringbuf buffer(std::ios::out);
        {
            mvmemoryoutstream os(&buffer, false);
            WriteObjectReference(os, &point);
        }
        std::string reference = buffer.str();
        std::memcpy(reference.data(), &id, 4);
        return reference;
    }
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static void ExpectSameBytes(const std::filesystem::path& first, const std::filesystem::path& second) {
        const std::string before = Bytes(first);
        const std::string after = Bytes(second);
        EXPECT_EQ(before.size(), after.size());
        const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        EXPECT_TRUE(differ.first == before.end())
            << "first difference at byte " << (differ.first - before.begin());
    }

    mvtestfolder folder_;
};

// The point tool places points on the snap lattice (0.1 apart on a new
// page); with that spacing Shift and an arrow move a point 1 and Ctrl and
// an arrow 0.01.
TEST_F(PagePoints, ThePointToolSnapsAndTheArrowsStep) {
    auto page = OpenPage();
    application_.MouseMode = PointTool;
    ClickAt(*page, 0.26, 0.24);
    ASSERT_EQ(PointCount(*page), 1);
    mvcursor& point = *PointAt(*page, 0);
    EXPECT_NEAR(point.GetX(), 0.3, 1e-9);
    EXPECT_NEAR(point.GetY(), 0.2, 1e-9);
    ClickAt(*page, 1.02, 0.97);
    ASSERT_EQ(PointCount(*page), 2);
    mvcursor& second = *PointAt(*page, 1);
    EXPECT_NEAR(second.GetX(), 1, 1e-9);
    application_.MouseMode = SelectTool;
    ASSERT_EQ(page->GetScene().GetSelectedPoint(), &second);
    Press(VK_RIGHT, VK_SHIFT);
    EXPECT_NEAR(second.GetX(), 2, 1e-9);
    Press(VK_RIGHT, VK_CONTROL);
    EXPECT_NEAR(second.GetX(), 2.01, 1e-9);
    Press(VK_UP);
    EXPECT_NEAR(second.GetY(), 1.1, 1e-9);
}

// A drag stops at the plot's edge; a fixed point takes neither the mouse
// nor the keys.
TEST_F(PagePoints, DragsStopAtTheEdgeAndFixedPointsStay) {
    auto page = OpenPage();
    const mvgrid& grid = page->GetScene().grid;
    const double x = (grid.xMin + grid.xMax) / 2 + 0.5;
    mvcursor* point = Create(*page, x, grid.yMax - 1);
    ASSERT_NE(point, nullptr);
    DragFrom(*page, x, grid.yMax - 1, x, grid.yMax + 3);
    EXPECT_LE(point->GetY(), grid.yMax);
    EXPECT_GT(point->GetY(), grid.yMax - 0.5);
    mvcursor* fixed = Create(*page, x - 2, grid.yMax - 2, FreePoint | mvcursor::STATE_FIXED);
    DragFrom(*page, x - 2, grid.yMax - 2, x - 1, grid.yMax - 3);
    EXPECT_EQ(fixed->GetX(), x - 2);
    page->GetScene().SetCurrentSelectedPoint(fixed);
    Press(VK_LEFT);
    EXPECT_EQ(fixed->GetX(), x - 2);
}

// Two points at one place are flagged; on a page of 51 points none is.
TEST_F(PagePoints, CoincidentFlagsOnlyOnSmallPages) {
    auto page = OpenPage();
    mvcursor* first = Create(*page, 1, 1);
    mvcursor* second = Create(*page, 2, 2);
    TClientDC dc(page->GetHandle());
    page->PrepareDC(dc);
    second->MoveTo(&dc, 1, 1, 0);
    EXPECT_NE(second->GetDisplayFlags() & mvcursor::DISPLAY_COINCIDENT, 0);
    for (int i = 0; i < 49; ++i) {
        Create(*page, -2, -2 + 0.05 * i);
    }
    ASSERT_EQ(PointCount(*page), 51);
    first->MoveTo(&dc, 3, 3, 0);
    for (int i = 1; i < PointCount(*page); ++i) {
        mvcursor* point = PointAt(*page, i);
        point->MoveTo(&dc, 3, 3, 0);
        EXPECT_EQ(point->GetDisplayFlags() & mvcursor::DISPLAY_COINCIDENT, 0) << i;
    }
}

// The mean of (0, 0), (3, 0), (0, 3) is (1, 1) and follows a drag of one
// of them; "Mid-Point on Curve" of the points at x = -1 and 3 on y=x² is
// (1, 1).
TEST_F(PagePoints, TheMeanFollowsADragAndTheMidPointLiesOnTheCurve) {
    auto page = OpenPage();
    mvcursor* a = Create(*page, 0, 0);
    mvcursor* b = Create(*page, 3, 0);
    mvcursor* c = Create(*page, 0, 3);
    ASSERT_EQ(AddFromSelectedPoints(*page, {a, b, c}, mvcentroidcursor::TypeId, -1), 1);
    auto* mean = dynamic_cast<mvcentroidcursor*>(PointAt(*page, 3));
    ASSERT_NE(mean, nullptr);
    EXPECT_DOUBLE_EQ(mean->GetX(), 1);
    EXPECT_DOUBLE_EQ(mean->GetY(), 1);
    page->GetScene().ClearSelection();
    application_.MouseMode = SelectTool;
    b->SetSnapping(1);
    DragFrom(*page, 3, 0, 3, 3);
    EXPECT_NEAR(b->GetY(), 3, 1e-9);
    EXPECT_NEAR(mean->GetY(), 2, 1e-9);
    // The selection of a shape's corner gives the mean of the whole shape.
    ASSERT_EQ(EnterEquation(page->GetHandle(), u"y=x^2"), 0u);
    mvaxisobject* curve = page->GetScene().GetCurrentEquation()->GetBranch(0);
    mvcursor* left = Create(*page, -1, 0, PointOnObject, curve);
    mvcursor* right = Create(*page, 3, 0, PointOnObject, curve);
    ASSERT_EQ(AddFromSelectedPoints(*page, {left, right}, mvmidpointcursor::TypeId,
                                    mvmidpointcursor::VARIANT_ON_CURVE),
              1);
    auto* mid = dynamic_cast<mvmidpointcursor*>(PointAt(*page, PointCount(*page) - 1));
    ASSERT_NE(mid, nullptr);
    EXPECT_DOUBLE_EQ(mid->GetX(), 1);
    EXPECT_DOUBLE_EQ(mid->GetY(), 1);
    EXPECT_EQ(mid->GetParent(0), left);
    EXPECT_EQ(mid->GetParent(1), right);
    // A selection that does not fit adds nothing; a class to come, nothing.
    EXPECT_EQ(AddFromSelectedPoints(*page, {left}, mvmidpointcursor::TypeId, 0), 0);
    EXPECT_EQ(AddFromSelectedPoints(*page, {left, right}, 231, 0), 0); // the ellipse
}

// A point on a curve of x steps along x in its "Adjust Position" window
// (by the snap's spacing) and takes a typed x in its dialog, on the curve.
TEST_F(PagePoints, AdjustPositionAndTheDialogMoveAPointAlongItsCurve) {
    auto page = OpenPage();
    ASSERT_EQ(EnterEquation(page->GetHandle(), u"y=x^2"), 0u);
    mvaxisobject* curve = page->GetScene().GetCurrentEquation()->GetBranch(0);
    mvcursor* point = Create(*page, 1, 0, PointOnObject, curve);
    ASSERT_NE(point, nullptr);
    EXPECT_DOUBLE_EQ(point->GetY(), 1);
    mvstring caption;
    ASSERT_EQ(point->EditAnimation(page.get(), caption), 1);
    mvparameteranimationdialog* window = point->GetAnimationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(std::u16string(window->GetCaption()), u"Adjust Position");
    window->SendMessage(WM_COMMAND, MAKEWPARAM(mvparameteranimationdialog::StepUpId, BN_CLICKED),
                        reinterpret_cast<LPARAM>(window->GetDlgItem(mvparameteranimationdialog::StepUpId)));
    Pump();
    EXPECT_NEAR(point->GetX(), 1.1, 1e-9);
    EXPECT_NEAR(point->GetY(), 1.21, 1e-9);
    mvscripteddialogs script;
    char16_t shown[64] = {};
    script
        .Act([&shown](HWND dialog) {
            GetWindowTextW(dialog, shown, 64);
            SetDlgItemTextW(dialog, 5940, u"2");
        })
        .Press(IDOK);
    EXPECT_EQ(point->Edit(page.get(), caption), IDOK);
    EXPECT_DOUBLE_EQ(point->GetX(), 2);
    EXPECT_DOUBLE_EQ(point->GetY(), 4);
    EXPECT_EQ(std::u16string(shown), u"Enter Co-ordinate");
}

// A page of points, a shape, a mean, a mid-point and two "Adjust Position"
// windows (opened and closed again: a window read with its page is shown
// only when asked for) saves, opens and saves to the same bytes.
TEST_F(PagePoints, APageOfPointsSavesOpensAndSavesTheSame) {
    const std::filesystem::path first = folder_ / "points.mvg";
    const std::filesystem::path second = folder_ / "points-again.mvg";
    {
        auto page = OpenPage();
        ASSERT_TRUE(BuildPointsPage(*page));
        page->PageFilePath = mvstring::FromUtf8(first.string());
        ASSERT_EQ(page->SavePageFile(), 1);
    }
    Pump();
    auto reopened = std::make_unique<TPointsPage>();
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    mvgraphaxis& scene = reopened->GetScene();
    int windows = 0;
    int means = 0;
    ForEachMember<mvcursor>(scene.points, [&](mvcursor& point) {
        windows += point.GetAnimationWindow() != nullptr ? 1 : 0;
        means += point.GetTypeId() == mvcentroidcursor::TypeId ? 1 : 0;
    });
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(means, 1);
    EXPECT_EQ(MemberCount(scene.points), 4 + 4 + 2);
    reopened->PageFilePath = mvstring::FromUtf8(second.string());
    ASSERT_EQ(reopened->SavePageFile(), 1);
    ExpectSameBytes(first, second);
}

// A page of circle centres, closest points and intersection points saves,
// opens and saves to the same bytes; the points read are where they were.
TEST_F(PagePoints, APageOfPointsOnObjectsSavesOpensAndSavesTheSame) {
    const std::filesystem::path first = folder_ / "on-objects.mvg";
    const std::filesystem::path second = folder_ / "on-objects-again.mvg";
    std::vector<std::pair<double, double>> places;
    {
        auto page = OpenPage();
        ASSERT_TRUE(BuildPointsOnObjectsPage(*page));
        ForEachMember<mvcursor>(page->GetScene().points,
                                [&](mvcursor& point) { places.emplace_back(point.GetX(), point.GetY()); });
        page->PageFilePath = mvstring::FromUtf8(first.string());
        ASSERT_EQ(page->SavePageFile(), 1);
    }
    Pump();
    auto reopened = std::make_unique<TPointsPage>();
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    mvgraphaxis& scene = reopened->GetScene();
    std::map<int, int> types;
    size_t index = 0;
    ForEachMember<mvaxisobject>(scene.points, [&](mvaxisobject& point) {
        ++types[point.GetTypeId()];
        double x = 0;
        double y = 0;
        point.GetPosition(&x, &y);
        ASSERT_LT(index, places.size());
        EXPECT_NEAR(x, places[index].first, 1e-9) << point.GetTypeId();
        EXPECT_NEAR(y, places[index].second, 1e-9) << point.GetTypeId();
        ++index;
    });
    ForEachMember<mvaxisobject>(scene.objects, [&](mvaxisobject& object) { ++types[object.GetTypeId()]; });
    EXPECT_EQ(types[mvintersectioncursor::TypeId], 4);
    EXPECT_EQ(types[mvcirclecentrecursor::TypeId], 1);
    EXPECT_EQ(types[mvcirclecentreobject::TypeId], 1);
    EXPECT_EQ(types[mvclosestpointonlinecursor::TypeId], 1);
    EXPECT_EQ(types[mvclosestpointonlineobject::TypeId], 1);
    reopened->PageFilePath = mvstring::FromUtf8(second.string());
    ASSERT_EQ(reopened->SavePageFile(), 1);
    ExpectSameBytes(first, second);
}

// A point whose owning shape is stored as another class fails the page's
// reading with the unknown-type result; the open page keeps what it held.
TEST_F(PagePoints, AnOwningShapeOfAnotherClassLeavesTheOpenPage) {
    const std::filesystem::path good = folder_ / "good.mvg";
    const std::filesystem::path bad = folder_ / "bad.mvg";
    auto page = OpenPage();
    ASSERT_EQ(EnterEquation(page->GetHandle(), u"y=x"), 0u);
    ASSERT_NE(Create(*page, 1, 2), nullptr);
    const mvcursor* other = Create(*page, 2, 3);
    page->PageFilePath = mvstring::FromUtf8(good.string());
    ASSERT_EQ(page->SavePageFile(), 1);
    // The first point's frame (after its id and type id): its owning-shape
    // reference (4 zero bytes) becomes a reference to a point met for the
    // first time (the next id), and the lengths of its frame and of the
    // scene's frame grow by the reference's size.
    std::string bytes = Bytes(good);
    const std::string pointFrame = std::string("\x08\0\0\0mvcursor", 12);
    const std::string sceneFrame = std::string("\x0b\0\0\0mvgraphaxis", 15);
    const size_t scene = bytes.find(sceneFrame);
    const size_t frame = bytes.find(pointFrame);
    ASSERT_NE(scene, std::string::npos);
    ASSERT_NE(frame, std::string::npos);
    uint32_t pointId = 0;
    std::memcpy(&pointId, bytes.data() + frame - 8, 4);
    const std::string reference = PointReference(*other, pointId + 1);
    const auto grow = [&](size_t at) {
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at, 4);
        length += static_cast<uint32_t>(reference.size() - 4);
        std::memcpy(bytes.data() + at, &length, 4);
    };
    grow(scene + sceneFrame.size() + 4);
    grow(frame + pointFrame.size() + 4);
    const size_t body = frame + pointFrame.size() + 8;
    ASSERT_EQ(bytes.substr(body, 4), std::string(4, '\0'));
    bytes.replace(body, 4, reference);
    std::ofstream(bad, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    mvscripteddialogs script;
    script.Press(IDOK);
    EXPECT_EQ(page->ReadPageFile(mvstring::FromUtf8(bad.string())), MV_UNKNOWN_OBJECT_TYPE);
    EXPECT_EQ(script.Unused(), 0u) << "the error is shown";
    EXPECT_EQ(page->GetScene().GetEquationCount(), 1);
    ASSERT_EQ(PointCount(*page), 2);
    EXPECT_EQ(PointAt(*page, 0)->GetY(), 2);
    EXPECT_EQ(PointAt(*page, 1)->GetY(), 3);
}

} // namespace

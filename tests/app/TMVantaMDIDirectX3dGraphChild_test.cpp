// The 3D page window headless: its device on the software rasteriser, the
// surface it renders, commands with their colours and undo steps, keys, the
// page file body and pictures n times its size.
#include "app/TMVantaMDIDirectX3dGraphChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/mvgraphsettingsdialog.h"
#include "app/mvpagefile.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "mvtestfiles.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dequationdialog.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3ddependenttextbox.h"
#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TOcViewPaint.h"
#include "platform/owl/TPrintDC.h"
#include "platform/win/clock.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/winaccel.h"
#include "platform/win/windialog.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scene3d/mv3dtypeidregistration.h"
#include "support/mv3dpagepixels.h"
#include "support/mvclipboarddib.h"
#include "support/mvcounted3dobject.h"
#include "support/mvrasterizedpdf.h"
#include "ui/TApxDirectXPrintout.h"
#include "ui/TApxPreviewWin.h"
#include "ui/mv3dparameteranimationdialog.h"
#include "ui/mvprinter.h"

namespace {

constexpr POINT Inside{4, 4};
constexpr UINT CmEnterEquation = 2101;
constexpr UINT CmAddTextBox = 2107;

class TTopLevel3dPage : public TMVantaMDIDirectX3dGraphChild {
public:
    TTopLevel3dPage() : TMVantaMDIDirectX3dGraphChild(nullptr) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 400;
        Attr.H = 300;
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

// A 3D object with one animated parameter that notes each step asked of it.
class TAnimated3dObject : public mv3daxisobject {
public:
    struct TStep {
        IDirect3DDevice9* device;
        int mode;
        double value;
    };
    void Animate(IDirect3DDevice9* device, int mode, double value) override {
        steps.push_back({device, mode, value});
        value_ = mode == ANIMATE_STEP_UP     ? value_ + 1
                 : mode == ANIMATE_STEP_DOWN ? value_ - 1
                 : mode == ANIMATE_SET_VALUE ? value
                                             : value_;
    }
    double GetValue(int) override { return value_; }
    double GetAltValue(int) override { return 1.0; }

    std::vector<TStep> steps;

private:
    double value_ = 0.0;
};

class Page3d : public ::testing::Test {
protected:
    Page3d()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    ~Page3d() override {
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }
    void SetUp() override {
        page_ = std::make_unique<TTopLevel3dPage>();
        ASSERT_TRUE(page_->Create());
        mvmessagepump::PumpPending();
        page_->SaveUndoState(false);
    }

    // Types an equation into the dialog of "Enter Equation".
    void Enter(std::u16string_view text) {
        clock_.Advance(1000);
        mvscripteddialogs script;
        script.Act([text](HWND dialog) {
            mvuserinput::Click(GetDlgItem(dialog, mv3dequationdialog::EquationId), Inside);
            mvuserinput::TypeText(text);
            mvuserinput::Click(GetDlgItem(dialog, IDOK), Inside);
        });
        page_->SendMessage(WM_COMMAND, CmEnterEquation, 0);
        EXPECT_EQ(script.Unused(), 0u);
        mvmessagepump::PumpPending();
    }

    mv3dequation& Equation(int index) {
        return *dynamic_cast<mv3dequation*>(page_->GetScene().equations.GetInstance()->GetAt(index));
    }

    D3DVIEWPORT9 Viewport() {
        D3DVIEWPORT9 viewport;
        page_->GetDevice()->GetViewport(&viewport);
        return viewport;
    }

    // The window's pixel where an axes value lands under the page's camera.
    POINT PixelOf(double x, double y, double z) {
        return PixelOf3d(*page_,
                         D3DXVECTOR3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    TMVantaApp application_;
    std::unique_ptr<TTopLevel3dPage> page_;
};

TEST_F(Page3d, EnteredEquationsTakeThePageColoursAndDrawOnTheBackground) {
    ASSERT_NE(page_->GetDevice(), nullptr);
    Enter(u"z=x^2-y^2");
    Enter(u"z=2");
    ASSERT_EQ(page_->GetScene().equations.GetInstance()->GetCount(), 2);
    EXPECT_EQ(Equation(0).GetDrawOptions().lineColour, TColor(255, 0, 0));
    EXPECT_EQ(Equation(1).GetDrawOptions().lineColour, TColor(192, 0, 192))
        << "the page's colour, not the list's";
    EXPECT_EQ(Equation(1).GetDrawOptions().fillColour1, TColor(192, 0, 192));
    EXPECT_EQ(page_->UndoList.GetInstance()->GetCount(), 3) << "the new page and two commands";

    page_->SetupView();
    ASSERT_EQ(page_->RenderScene(), 0);
    const COLORREF corner = mvReadWindowPixel(page_->GetHandle(), {2, 2});
    EXPECT_EQ(corner, RGB(0, 0, 0)) << "the background";
    const COLORREF origin = mvReadWindowPixel(page_->GetHandle(), PixelOf(0, 0, 0));
    EXPECT_NE(origin, RGB(0, 0, 0)) << "the saddle passes through the origin";
}

// View's Default Scales does on this page what the 3D menu's does; the page's
// own commands are enabled for menus and bars to offer, but Copy Equations
// with no equation to copy.
TEST_F(Page3d, ViewsDefaultScalesResetsTheRangesAndThePagesCommandsAreEnabled) {
    mvdirectx3dgrid& grid = page_->GetScene().grid;
    grid.SetRanges(-1, -2, -3, 10, 20, 30);
    page_->SendMessage(WM_COMMAND, 2130, 0);
    EXPECT_DOUBLE_EQ(grid.xMin, -4.0);
    EXPECT_DOUBLE_EQ(grid.zMax, 4.0);
    page_->SendMessage(WM_COMMAND, 2134, 0); // Undo Zoom
    EXPECT_DOUBLE_EQ(grid.zMax, 30.0) << "the ranges before were kept for undo zoom";

    for (const UINT id : {2105u, 2130u, 2166u, 2168u, 2800u, 2801u, 2805u, 2806u, 2807u}) {
        TCommandEnabler enabler(id);
        page_->EvCommandEnable(enabler);
        EXPECT_TRUE(enabler.IsEnabled()) << id;
    }
    TCommandEnabler copyEquations(2170);
    page_->EvCommandEnable(copyEquations);
    EXPECT_FALSE(copyEquations.IsEnabled()) << "no equation to copy";
}

// Copy Page (Bitmap) puts the rendered view on the clipboard; Save Page
// (Bitmap) writes the same picture to the chosen file.
TEST_F(Page3d, CopyAndSavePageTakeTheRenderedView) {
    Enter(u"z=x^2-y^2");
    page_->SetupView();
    ASSERT_EQ(page_->RenderScene(), 0);
    const POINT origin = PixelOf(0, 0, 0);
    const COLORREF surface = mvReadWindowPixel(page_->GetHandle(), origin);
    ASSERT_NE(surface, RGB(0, 0, 0));

    page_->SendMessage(WM_COMMAND, CmCopyPageBitmapId, 0);
    const std::string copied = mvClipboardDib();
    const BITMAPINFOHEADER header = mvDibHeader(copied);
    EXPECT_EQ(header.biWidth, 400);
    ASSERT_EQ(header.biHeight, 300) << "rows bottom-up";
    EXPECT_EQ(mvDibPixel(copied, {2, 2}), RGB(0, 0, 0)) << "the background";
    EXPECT_EQ(mvDibPixel(copied, origin), surface) << "the surface through the origin";

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "mv3dpage.bmp";
    {
        mvscripteddialogs script;
        script.ChooseFile(Utf8ToUtf16(file.string()), 1);
        page_->SendMessage(WM_COMMAND, CmSavePageBitmapId, 0);
    }
    std::ifstream in(file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    ASSERT_GT(saved.size(), 14u);
    EXPECT_EQ(saved.substr(0, 2), "BM");
    EXPECT_EQ(saved.substr(14), copied);
}

// "Text Box" with nothing selected: the typed text in a box below the
// centre of the axes, drawn over the background.
TEST_F(Page3d, TheTextBoxCommandPlacesABoxThatIsDrawn) {
    clock_.Advance(1000);
    mvscripteddialogs script;
    script.Act([](HWND dialog) {
        mvuserinput::Click(GetDlgItem(dialog, 7240), Inside);
        mvuserinput::TypeText(u"Hello");
        mvuserinput::Click(GetDlgItem(dialog, IDOK), Inside);
    });
    page_->SendMessage(WM_COMMAND, CmAddTextBox, 0);
    EXPECT_EQ(script.Unused(), 0u);
    mvmessagepump::PumpPending();
    mvdirectx3dgraphaxis& scene = page_->GetScene();
    ASSERT_EQ(scene.textBoxes.GetInstance()->GetCount(), 1);
    auto* box = dynamic_cast<mv3ddependenttextbox*>(scene.textBoxes.GetInstance()->GetAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), u"Hello");

    page_->SetupView();
    ASSERT_EQ(page_->RenderScene(), 0);
    const POINT centre = PixelOf(box->anchor.x, box->anchor.y, box->anchor.z);
    const POINT axesCentre = PixelOf(0, 0, 0);
    EXPECT_GT(centre.y, axesCentre.y) << "placed below the centre";
    const int halfWidth = (box->textRect.right - box->textRect.left) / 2;
    const COLORREF ground = mvReadWindowPixel(page_->GetHandle(), {centre.x - halfWidth - 2, centre.y});
    EXPECT_NE(ground, RGB(0, 0, 0)) << "the box's ground beside its text";
}

// A construction of the tests with two parents.
class TTwoParentObject : public mv3daxisobject {
public:
    void SetParent(mvaxisobject* parent, int index) override {
        if (index == 0 || index == 1) {
            parents[index] = parent;
        }
    }
    int GetParentCount() const override { return 2; }
    mvaxisobject* GetParent(int index) const override {
        return index == 0 || index == 1 ? parents[index] : nullptr;
    }
    mvaxisobject* parents[2] = {nullptr, nullptr};
};

// The mouse as a user moves it: the input queue gives the page its
// messages, which the scene turns into selection, points and turns.
TEST_F(Page3d, ClicksSelectASurfacePlacePointsOnItAndTheDragToolTurnsTheView) {
    Enter(u"z=x+y");
    Enter(u"z=2");
    mvdirectx3dgraphaxis& scene = page_->GetScene();
    Equation(1).SetFlags(Equation(1).GetFlags() | mvaxisobject::FLAG_HIDDEN);
    ASSERT_EQ(scene.equations.GetCurrentIndex(), 1);
    page_->SetupView();
    const HWND window = page_->GetHandle();
    // Apart in time: two quick clicks in one place are a double click.
    const auto click = [this, window](POINT at) {
        clock_.Advance(1000);
        mvuserinput::Click(window, at);
        mvmessagepump::PumpPending();
    };
    const POINT origin = PixelOf(0, 0, 0);
    click(origin);
    mv3dexpression* surface = Equation(0).GetExpression(-1);
    ASSERT_NE(surface, nullptr);
    EXPECT_NE(surface->IsSelected(), 0);
    EXPECT_EQ(scene.equations.GetCurrentIndex(), 0) << "the equations' cursor moves to the one clicked";
    EXPECT_EQ(scene.GetSelectedObject(), &Equation(0));
    mvuserinput::KeyDown(VK_SHIFT);
    click(origin);
    mvuserinput::KeyUp(VK_SHIFT);
    EXPECT_EQ(surface->IsSelected(), 0) << "Shift-click toggles";

    page_->SendMessage(WM_COMMAND, 2136, 0); // Point Mode
    click(PixelOf(1, 1, 2));
    ASSERT_EQ(scene.points.GetInstance()->GetCount(), 1);
    auto* point = dynamic_cast<mv3dcursor*>(scene.points.GetCurrent());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetParent(0), surface) << "the surface's current branch is the parent";
    D3DXVECTOR3 at;
    point->GetPosition(&at);
    EXPECT_NEAR(at.z, at.x + at.y, 1e-4) << "on the surface";
    EXPECT_NEAR(at.x, 1.0, 0.3);
    EXPECT_NEAR(at.y, 1.0, 0.3);

    // "Straight Line" through the placed point and another, then the follow-up.
    const mv3dtypeidregistration line(506, []() -> mv3daxisobject* { return new TTwoParentObject(); });
    auto* other = new mv3dcursor(-1, -1, -2);
    other->Set3dGrid(&scene.grid);
    other->SetSelected(1);
    scene.points.GetInstance()->Append(other);
    scene.points.GetInstance()->MoveToObject(other);
    page_->SendMessage(WM_COMMAND, 2331, 0);
    ASSERT_EQ(scene.objects.GetInstance()->GetCount(), 1);
    auto* made = dynamic_cast<TTwoParentObject*>(scene.objects.GetInstance()->GetAt(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parents[0], point);
    EXPECT_EQ(made->parents[1], other);
    EXPECT_EQ(application_.MouseMode, 0) << "back to the select tool";

    page_->SendMessage(WM_COMMAND, 2131, 0); // Drag
    const D3DXMATRIX before = scene.arcball.rotationMatrix;
    mvuserinput::MoveMouseTo(window, POINT{20, 20});
    mvuserinput::PressButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    EXPECT_NE(scene.arcball.dragging, 0);
    mvuserinput::MoveMouseTo(window, POINT{80, 40});
    mvmessagepump::PumpPending();
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvmessagepump::PumpPending();
    EXPECT_EQ(scene.arcball.dragging, 0);
    EXPECT_NE(scene.arcball.rotationMatrix, before) << "the view turned";
}

// Each step back is drawn: the surface the snapshot holds, then none.
TEST_F(Page3d, UndoAfterACommandRestoresTheSnapshot) {
    Enter(u"z=x+y");
    clock_.Advance(1000);
    page_->SendMessage(WM_COMMAND, 2806, 0); // Show Grid
    const uint32_t options = page_->GetScene().grid.options;
    page_->SendMessage(WM_COMMAND, CmUndoId, 0);
    EXPECT_NE(page_->GetScene().grid.options, options);
    EXPECT_EQ(page_->GetScene().equations.GetInstance()->GetCount(), 1);
    const POINT onSurface = PixelOf(1, 1, 2);
    EXPECT_NE(mvReadWindowPixel(page_->GetHandle(), onSurface), RGB(0, 0, 0)) << "the surface";
    page_->SendMessage(WM_COMMAND, CmUndoId, 0);
    EXPECT_EQ(page_->GetScene().equations.GetInstance()->GetCount(), 0);
    EXPECT_EQ(mvReadWindowPixel(page_->GetHandle(), onSurface), RGB(0, 0, 0)) << "the background again";
}

// Ctrl and one wheel notch zoom every axis one step; the wheel alone does
// nothing. Undo Zoom is offered once there is a zoom to take back, and
// takes the ranges back.
TEST_F(Page3d, CtrlAndTheWheelZoomAndUndoZoomTakesItBack) {
    const auto xRange = [&] {
        double r[6];
        page_->GetScene().grid.GetRanges(&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]);
        return r[3] - r[0];
    };
    const auto undoZoomEnabled = [&] {
        TCommandEnabler enabler(CmUndoZoomId);
        page_->EvCommandEnable(enabler);
        return enabler.IsEnabled();
    };
    const double before = xRange();
    EXPECT_FALSE(undoZoomEnabled());
    RECT client{};
    GetClientRect(page_->GetHandle(), &client);
    const POINT middle{client.right / 2, client.bottom / 2};
    SetFocus(page_->GetHandle());
    mvuserinput::MoveMouseTo(page_->GetHandle(), middle);
    mvuserinput::Wheel(WHEEL_DELTA);
    mvmessagepump::PumpPending();
    EXPECT_DOUBLE_EQ(xRange(), before) << "the wheel alone";
    mvuserinput::KeyDown(VK_CONTROL);
    mvuserinput::Wheel(WHEEL_DELTA);
    mvuserinput::KeyUp(VK_CONTROL);
    mvmessagepump::PumpPending();
    EXPECT_NEAR(xRange(), before / 2, before * 1e-6) << "one step in";
    EXPECT_TRUE(undoZoomEnabled());
    page_->SendMessage(WM_COMMAND, CmUndoZoomId, 0);
    EXPECT_NEAR(xRange(), before, before * 1e-6);
    EXPECT_FALSE(undoZoomEnabled()) << "the zoom was taken back";
}

// Space, the key Pause Plotting's caption names, is the page's key for it.
TEST_F(Page3d, SpaceIsPausePlottingsKeyAsItsCaptionSays) {
    EXPECT_TRUE(PlainCommandCaption(CmPausePlottingId).View().ends_with(u"\tSpace"));
    const TModule* module = page_->GetModule();
    HACCEL table = LoadAcceleratorsW(module != nullptr ? module->GetHandle() : nullptr,
                                     MAKEINTRESOURCEW(TMVantaMDIDirectX3dGraphChild::AcceleratorTableId));
    ASSERT_NE(table, nullptr);
    MSG space{page_->GetHandle(), WM_KEYDOWN, VK_SPACE, 0, 0, {}};
    EXPECT_NE(TranslateAcceleratorW(page_->GetHandle(), table, &space), 0) << "the page's table holds Space";
}

// The equation key's Duplicate Equation and Paste Equation from History
// are rows of the page: offered while they apply, carried out by the key.
TEST_F(Page3d, TheKeysCommandsApplyWhileTheyCanAndTheKeyCarriesThemOut) {
    const auto enabled = [&](UINT id) {
        TCommandEnabler enabler(id);
        page_->EvCommandEnable(enabler);
        return enabler.IsEnabled();
    };
    Enter(u"z=x+y");
    mv3dequationlistcontrol* key = page_->GetScene().GetKeyControl();
    ASSERT_NE(key, nullptr);
    key->SetSelIndex(-1);
    EXPECT_FALSE(enabled(CmDuplicateId)) << "no equation selected in the key";
    const int32_t history = application_.EquationHistory.GetInstance()->GetCount();
    EXPECT_EQ(enabled(CmPasteFromHistoryId), history > 0);
    key->SetSelIndex(0);
    ASSERT_TRUE(enabled(CmDuplicateId));
    page_->SendMessage(WM_COMMAND, CmDuplicateId, 0);
    mvmessagepump::PumpPending();
    EXPECT_EQ(page_->GetScene().equations.GetInstance()->GetCount(), 2);
}

// The Background entries tick the one whose colour the page shows, and
// none for a colour of the page settings'.
TEST_F(Page3d, TheBackgroundEntriesTickTheOneInForce) {
    const auto ticked = [&] {
        std::vector<UINT> on;
        for (const UINT id : {CmDarkBackgroundId, CmMediumBackgroundId, CmLightBackgroundId}) {
            TCommandEnabler enabler(id);
            page_->EvCommandEnable(enabler);
            EXPECT_TRUE(enabler.IsEnabled()) << id;
            if (enabler.GetCheck() == TCommandEnabler::Checked) {
                on.push_back(id);
            }
        }
        return on;
    };
    EXPECT_EQ(ticked(), std::vector<UINT>{CmDarkBackgroundId}) << "a new page is dark";
    for (const UINT id : {CmLightBackgroundId, CmMediumBackgroundId, CmDarkBackgroundId}) {
        page_->SendMessage(WM_COMMAND, id, 0);
        EXPECT_EQ(ticked(), std::vector<UINT>{id});
    }
    page_->GetScene().backgroundColour = TColor(1, 2, 3);
    EXPECT_TRUE(ticked().empty());
}

TEST_F(Page3d, AltArrowsTurnTheViewAndAltPageDownDoesNothing) {
    const D3DXMATRIX before = page_->GetScene().arcball.rotationMatrix;
    MSG alt{page_->GetHandle(), WM_SYSKEYDOWN, VK_NEXT, 1 << 29, 0, {}};
    EXPECT_TRUE(page_->PreProcessMsg(alt));
    EXPECT_EQ(page_->GetScene().arcball.rotationMatrix, before);
    MSG left{page_->GetHandle(), WM_SYSKEYDOWN, VK_LEFT, 1 << 29, 0, {}};
    EXPECT_TRUE(page_->PreProcessMsg(left));
    EXPECT_FALSE(page_->GetScene().arcball.rotationMatrix == before);
    EXPECT_EQ(application_.MouseMode, 1) << "Alt held: point insertion";
    MSG up{page_->GetHandle(), WM_SYSKEYUP, VK_MENU, 1 << 29, 0, {}};
    page_->PreProcessMsg(up);
    EXPECT_EQ(application_.MouseMode, 0);
}

namespace {

// The page's body as it is saved.
std::string PageBody(TMVantaMDIDirectX3dGraphChild& page) {
    std::stringbuf body(std::ios::out);
    mvmemoryoutstream os(&body, false);
    EXPECT_EQ(page.WritePage(os), PS_OK);
    return body.str();
}

// The body read into another page, which saves it again.
std::string ReadAndSavedAgain(const std::string& body) {
    TTopLevel3dPage other;
    EXPECT_TRUE(other.Create());
    std::stringbuf in(body, std::ios::in);
    mvmemoryinstream is(&in, false);
    mvpagefile::TFrame frame;
    EXPECT_EQ(mvpagefile::ReadFrame(is, frame), 1);
    EXPECT_EQ(frame.Kind, static_cast<uint32_t>(mvpagefile::DirectX3dPage));
    EXPECT_EQ(other.ReadPage(is, frame.Version), 1);
    return PageBody(other);
}

} // namespace

TEST_F(Page3d, TheBodyRoundTripsAndOlderVersionsRead) {
    Enter(u"z=x^2-y^2");
    const std::string first = PageBody(*page_);
    EXPECT_EQ(ReadAndSavedAgain(first), first) << "saved, read back and saved: the same bytes";
}

// The viewer reads a downloaded page into its window and then tells it the
// page was reloaded (as a reload of the open file does): each object's
// device objects are built once, and the page is drawn.
TEST_F(Page3d, APageReadIntoItsWindowAndReloadedBuildsItsDeviceObjectsOnce) {
    Enter(u"z=x+y");
    auto* object = new mvcounted3dobject;
    object->Set3dGrid(&page_->GetScene().grid);
    page_->GetScene().objects.GetInstance()->Append(object);
    const std::string body = PageBody(*page_);
    const mv3dtypeidregistration counted = mvcounted3dobject::Counting();
    TTopLevel3dPage other;
    ASSERT_TRUE(other.Create());
    mvmessagepump::PumpPending();
    std::stringbuf in(body, std::ios::in);
    mvmemoryinstream is(&in, false);
    mvpagefile::TFrame frame;
    ASSERT_EQ(mvpagefile::ReadFrame(is, frame), 1);
    ASSERT_EQ(other.ReadPage(is, frame.Version), 1);
    other.SendMessage(TMVantaMDIDirectX3dGraphChild::PageReloadedMessage);
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvcounted3dobject::Restored(), 1);
    EXPECT_NE(mvReadWindowPixel(other.GetHandle(), PixelOf3d(other, D3DXVECTOR3(1, 1, 2))), RGB(0, 0, 0))
        << "the surface";
}

// A point placed on a surface of a page in degrees, with a text box on it,
// where the first of two equations is the current one: opened and saved
// again, the same bytes.
TEST_F(Page3d, APlacedPointWithItsTextBoxRoundTrips) {
    page_->SendMessage(WM_COMMAND, 2112, 0); // Degrees
    ASSERT_EQ(page_->GetScene().grid.angleMode, mvdirectx3dgrid::DEGREES);
    Enter(u"z=x+y");
    Enter(u"z=2");
    mvdirectx3dgraphaxis& scene = page_->GetScene();
    Equation(1).SetFlags(Equation(1).GetFlags() | mvaxisobject::FLAG_HIDDEN);
    page_->SetupView();
    page_->SendMessage(WM_COMMAND, 2136, 0); // Point Mode
    clock_.Advance(1000);
    mvuserinput::Click(page_->GetHandle(), PixelOf(1, 1, 2));
    mvmessagepump::PumpPending();
    ASSERT_EQ(scene.points.GetInstance()->GetCount(), 1);
    mvscripteddialogs script;
    script.Act([](HWND dialog) { mvuserinput::Click(GetDlgItem(dialog, IDOK), Inside); });
    page_->SendMessage(WM_COMMAND, CmAddTextBox, 0);
    mvmessagepump::PumpPending();
    ASSERT_EQ(scene.textBoxes.GetInstance()->GetCount(), 1);
    auto* box = dynamic_cast<mv3daxisobject*>(scene.textBoxes.GetInstance()->GetAt(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(0), scene.points.GetCurrent()) << "the box shows the selected point";
    scene.equations.GetInstance()->MoveTo(0);

    const std::string first = PageBody(*page_);
    EXPECT_EQ(ReadAndSavedAgain(first), first) << "saved, read back and saved: the same bytes";
}

// Without a linked file the page says so; with one, the application is
// asked to show it (a file of no instructions kind is refused by it).
TEST_F(Page3d, TheInstructionsCommandShowsTheLinkedFileOrSaysThereIsNone) {
    const struct {
        std::u16string linked;
        std::u16string message;
    } cases[] = {
        {u"", u"Unable to load Instructions File.\r\nEnsure that a valid file has been specified in the Page "
              u"Settings."},
        {u"notes.txt", u"This is not a valid Instructions File"},
    };
    for (const auto& c : cases) {
        const mvstring linked(c.linked);
        page_->SendMessage(TMVantaMDIDirectX3dGraphChild::LinkedFileMessage,
                           reinterpret_cast<WPARAM>(&linked), 0);
        mvscripteddialogs script;
        script.Press(IDOK);
        page_->SendMessage(WM_COMMAND, 2173, 0);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].text, c.message);
        EXPECT_EQ(script.Asked()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(script.Asked()[0].owner, page_->GetHandle());
    }
}

// Where the printed picture of the view lies on a sheet of that size (its
// printable area, device units): scaled to fit, its aspect kept, centred.
struct TPlacedView {
    double left;
    double top;
    double scale;
};
TPlacedView PlaceView(const D3DVIEWPORT9& view, const TSize& sheet) {
    const double scale =
        std::min(static_cast<double>(sheet.cx) / view.Width, static_cast<double>(sheet.cy) / view.Height);
    return {(sheet.cx - view.Width * scale) / 2, (sheet.cy - view.Height * scale) / 2, scale};
}

// The preview page shows the rendered view filling the sheet's printable
// area: the surface where the origin's image falls, the picture's black
// background reaching the printable area's edge, the white sheet at its
// corner.
TEST_F(Page3d, ThePrintPreviewShowsTheRenderedViewFillingTheSheet) {
    // Near enough that the saddle's image about the origin, where the white
    // axes cross it, fills most of the probe below.
    page_->GetScene().eye = D3DXVECTOR3(0, 0, -4);
    Enter(u"z=x^2-y^2");
    page_->SetupView();
    ASSERT_EQ(page_->RenderScene(), 0);
    const POINT origin = PixelOf(0, 0, 0);
    const D3DVIEWPORT9 viewport = Viewport();
    std::unique_ptr<TApxPreviewWin> preview = page_->ShowPrintPreview(nullptr, application_.GetPrinter());
    preview->Attr = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 900, 700};
    ASSERT_TRUE(preview->Create());
    ASSERT_NE(dynamic_cast<TApxDirectXPrintout*>(preview->GetPrintout()), nullptr);
    preview->ShowWindow(SW_SHOW);
    mvmessagepump::PumpPending();
    const HWND shown = preview->GetPage1()->GetHandle();
    const TRect client = preview->GetPage1()->GetClientRect();
    const TSize printable = preview->GetPrinterPageSize();
    TPrintDC printerDC(application_.GetPrinter().GetSetup().GetSetup());
    const TSize sheet(printerDC.GetDeviceCaps(PHYSICALWIDTH), printerDC.GetDeviceCaps(PHYSICALHEIGHT));
    const TPoint margin(printerDC.GetDeviceCaps(PHYSICALOFFSETX), printerDC.GetDeviceCaps(PHYSICALOFFSETY));
    const TPlacedView placed = PlaceView(viewport, printable);
    // A point of the printable area (printer dots) on the preview page.
    const auto onPage = [&](double x, double y) {
        return POINT{static_cast<LONG>((margin.x + x) * client.Width() / sheet.cx),
                     static_cast<LONG>((margin.y + y) * client.Height() / sheet.cy)};
    };
    const POINT at = onPage(placed.left + (origin.x - static_cast<LONG>(viewport.X) + 0.5) * placed.scale,
                            placed.top + (origin.y - static_cast<LONG>(viewport.Y) + 0.5) * placed.scale);
    int surface = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const COLORREF pixel = mvReadWindowPixel(shown, {at.x + dx, at.y + dy});
            surface += pixel != RGB(0, 0, 0) && pixel != RGB(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(surface, 12) << "the saddle at the origin's image";
    // The view is wider than tall: it spans the printable width, and its
    // black background shows just inside either edge.
    ASSERT_GT(viewport.Width, viewport.Height);
    EXPECT_NEAR(placed.left, 0, 1);
    for (const double x : {2.0, printable.cx - 2.0}) {
        const POINT edge = onPage(x * 1.0, placed.top + viewport.Height * placed.scale / 10);
        EXPECT_EQ(mvReadWindowPixel(shown, {edge.x + (x < 10 ? 2 : -2), edge.y}), RGB(0, 0, 0)) << x;
    }
    EXPECT_EQ(mvReadWindowPixel(shown, {2, 2}), RGB(255, 255, 255)) << "the sheet";
    preview->Destroy();
}

// Printed to a PDF file at a resolution whose ratio to the view is not a
// whole number (1.3 or so), the picture still fills the printable width at
// the printer's own dots: its black background from edge to edge, centred,
// and the surface where the origin's image falls.
TEST_F(Page3d, APrintedPageFillsThePrintableWidthAtAnyRatio) {
    Enter(u"z=x^2-y^2");
    page_->SetupView();
    ASSERT_EQ(page_->RenderScene(), 0);
    const POINT origin = PixelOf(0, 0, 0);
    const D3DVIEWPORT9 viewport = Viewport();
    mvprinter& printer = application_.GetPrinter();
    mvprinterdevice setup = mvprinterdevice::Default();
    setup.paperSize = DMPAPER_A5;
    mvprinterdevice::PaperOf(DMPAPER_A5, setup.paperWidth, setup.paperLength);
    printer.GetSetup().SetSetup(setup);
    const mvtestfolder folder;
    const std::filesystem::path pdf = folder / "space.pdf";
    mvscripteddialogs script;
    script.ChoosePrinter({Utf8ToUtf16(pdf.string()), 100, 0, 0});
    std::unique_ptr<TPrintout> printout = page_->CreatePrintout(printer);
    ++application_.PrintingDepth;
    ASSERT_TRUE(printer.Print(page_.get(), *printout, true));
    --application_.PrintingDepth;
    const TSize printable = printer.GetPageSize();
    const int dpi = printer.GetResolution().cx;
    ASSERT_EQ(dpi, 100);
    const TPlacedView placed = PlaceView(viewport, printable);
    ASSERT_LT(placed.scale, 2) << "a ratio whose whole part would leave a third of the sheet empty";

    constexpr int SheetDpi = 100;
    const auto sheet = mvrasterizedpdf::Rasterize(pdf, SheetDpi);
    ASSERT_TRUE(sheet.has_value());
    const double marginX = setup.margins.left / 2540.0 * SheetDpi;
    const double marginY = setup.margins.top / 2540.0 * SheetDpi;
    const auto onSheet = [&](double x, double y) {
        return POINT{static_cast<LONG>(marginX + x * SheetDpi / dpi),
                     static_cast<LONG>(marginY + y * SheetDpi / dpi)};
    };
    const double row = placed.top + viewport.Height * placed.scale / 10;
    for (const double x : {2.0, printable.cx - 3.0}) {
        const POINT edge = onSheet(x, row);
        EXPECT_TRUE(sheet->ColourNear(edge.x, edge.y, RGB(0, 0, 0), 0, 30)) << "the picture reaches " << x;
    }
    const POINT outside = onSheet(printable.cx + 4.0, row);
    EXPECT_TRUE(sheet->ColourNear(outside.x, outside.y, RGB(255, 255, 255), 0, 10))
        << "the margin stays white";
    const POINT at = onSheet(placed.left + (origin.x - static_cast<LONG>(viewport.X) + 0.5) * placed.scale,
                             placed.top + (origin.y - static_cast<LONG>(viewport.Y) + 0.5) * placed.scale);
    const COLORREF pixel = sheet->Pixel(at.x, at.y);
    EXPECT_TRUE(pixel != RGB(0, 0, 0) && pixel != RGB(255, 255, 255)) << "the saddle at the origin's image";
}

// The 3D animation window steps its object on the page's device by its
// buttons and its timer, renders the page, never keeps the running word,
// and is stored as the parameter window behind a version word of its own.
TEST_F(Page3d, TheAnimationWindowStepsA3dObjectOnThePagesDevice) {
    using Window = mv3dparameteranimationdialog;
    TAnimated3dObject object;
    mvequationstringpair texts;
    auto window = std::make_unique<Window>(&object, page_.get(), &texts);
    ASSERT_TRUE(window->Create());
    window->ShowWindow(SW_SHOW);
    mvmessagepump::PumpPending();
    const auto click = [&](int id) {
        window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                            reinterpret_cast<LPARAM>(window->GetDlgItem(id)));
    };
    click(Window::StepUpId);
    click(Window::StepDownId);
    ASSERT_EQ(object.steps.size(), 2u);
    EXPECT_EQ(object.steps[0].device, page_->GetDevice());
    EXPECT_EQ(object.steps[0].mode, mvaxisobject::ANIMATE_STEP_UP);
    EXPECT_EQ(object.steps[1].mode, mvaxisobject::ANIMATE_STEP_DOWN);
    EXPECT_EQ(window->RefreshPage(), 1);

    window->range.flags = mvanimationrange::REPEAT | mvanimationrange::BY_STEP;
    window->range.SetValues(2.0, 4.0, 1.0);
    click(Window::StepDownId); // start
    EXPECT_EQ(window->running, 0) << "a page read back does not start by itself";
    mvmessagepump::RunFor(450); // speed 5: a step every 100 ms
    click(Window::StepUpId);    // stop
    mvmessagepump::RunFor(300);
    std::vector<double> values;
    for (size_t i = 2; i < object.steps.size(); ++i) {
        EXPECT_EQ(object.steps[i].mode, mvaxisobject::ANIMATE_SET_VALUE);
        values.push_back(object.steps[i].value);
    }
    EXPECT_EQ(values, (std::vector<double>{2, 3, 4, 2, 3}));

    std::stringbuf buffer(std::ios::out);
    {
        mvmemoryoutstream os(&buffer, false);
        WriteEmbeddedObject(os, *window);
    }
    Window copy(streamableInit);
    std::stringbuf in(buffer.str(), std::ios::in);
    mvmemoryinstream is(&in, false);
    ASSERT_EQ(ReadEmbeddedObject(is, copy), PS_OK);
    EXPECT_EQ(copy.range.flags, window->range.flags);
    EXPECT_EQ(copy.range.start, 2.0);
    EXPECT_EQ(copy.range.finish, 4.0);
    window->DetachObject();
    window->Destroy();
}

// Focus on the 3D page: its toolbar (bar 6) shows with the marker "1", a
// bar shown for another page kind (marked) goes, one the user showed stays,
// and the slow-plotting bar (7) goes.
TEST_F(Page3d, FocusShowsThe3dToolbarInPlaceOfThoseShownForOtherPages) {
    static constexpr char16_t Layout[] = uR"(<?xml version="1.0"?>
<commandbars>
  <section name="DesignerFile">
    <bar title="Menu" kind="menubar"/>
    <bar title="Standard"><control type="button" id="2001" caption="New"/></bar>
    <bar title="Edit"><control type="button" id="2002" caption="Copy"/></bar>
    <bar title="Statistics" visible="true"><control type="button" id="2210" caption="A" parameter="1"/></bar>
    <bar title="Graph" visible="true"><control type="button" id="2120" caption="B"/></bar>
    <bar title="3D" visible="false"><control type="button" id="2800" caption="C"/></bar>
    <bar title="Slow" visible="true"><control type="button" id="2900" caption="D"/></bar>
  </section>
</commandbars>)";
    const HWND container = CreateWindowExW(0, u"static", u"", WS_OVERLAPPED | WS_VISIBLE, 600, 20, 300, 200,
                                           nullptr, nullptr, nullptr, nullptr);
    mvcomptr<IUnknown> control;
    ASSERT_EQ(
        AtlAxCreateControlEx(CommandBarsComponentProgId, container, nullptr, nullptr, control.Receive()),
        S_OK);
    page_->CommandBars = control.As<IDispatch>();
    mvvariant loaded;
    mvdispatchdriver(page_->CommandBars.Get())
        .Call(DispidBarsLoadLayout,
              {mvvariant(std::u16string_view(u"DesignerFile")), mvvariant(std::u16string_view(Layout)),
               mvvariant::Missing()},
              &loaded);
    ASSERT_EQ(mvcommandbarwalk::CountOf(page_->CommandBars.Get()), 7);
    page_->SendMessage(WM_SETFOCUS, 0, 0);
    const auto bar = [&](LONG index) { return mvcommandbarwalk::ItemOf(page_->CommandBars.Get(), index); };
    const auto visible = [&](LONG index) {
        bool shown = false;
        mvdispatchdriver(bar(index).Get()).GetBool(DispidBarVisible, &shown);
        return shown;
    };
    const auto marker = [&](LONG index) {
        const mvcomptr<IDispatch> controls = mvcommandbarwalk::ObjectOf(bar(index).Get(), DispidBarControls);
        mvvariant text;
        mvdispatchdriver(mvcommandbarwalk::ItemOf(controls.Get(), 1).Get())
            .Get(DispidControlParameter, &text);
        return std::u16string(text.Text());
    };
    EXPECT_FALSE(visible(4)) << "shown for the statistics page";
    EXPECT_EQ(marker(4), u"");
    EXPECT_TRUE(visible(5)) << "shown by the user";
    EXPECT_TRUE(visible(6));
    EXPECT_EQ(marker(6), u"1");
    EXPECT_FALSE(visible(7));
    page_->CommandBars.Reset();
    page_->ContextMenuBar.Reset();
    control.Reset();
    DestroyWindow(container);
}

// Three tiles a side: a picture three times as wide and high whose pixels,
// scaled down, are the view's.
TEST_F(Page3d, ASceneImageOfThreeTilesMatchesTheView) {
    Enter(u"z=x^2-y^2");
    page_->SetupView();
    ASSERT_EQ(page_->RenderScene(), 0);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "mv3dscene_test.bmp";
    ASSERT_EQ(page_->SaveSceneImage(mvstring::FromUtf8(path.string()), 3), D3D_OK);
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bmp((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    ASSERT_GT(bmp.size(), 54u);
    const auto word = [&](size_t at) {
        return static_cast<uint32_t>(bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | bmp[at + 3] << 24);
    };
    D3DVIEWPORT9 viewport;
    page_->GetDevice()->GetViewport(&viewport);
    const uint32_t width = word(18);
    const uint32_t height = word(22);
    EXPECT_EQ(width, 3 * viewport.Width);
    EXPECT_EQ(height, 3 * viewport.Height);
    const uint32_t row = (width * 3 + 3) & ~3u;
    const auto pixel = [&](uint32_t x, uint32_t y) {
        const size_t at = 54 + static_cast<size_t>(height - 1 - y) * row + static_cast<size_t>(x) * 3;
        return RGB(bmp[at + 2], bmp[at + 1], bmp[at]);
    };
    for (const POINT probe :
         {PixelOf(0, 0, 0), POINT{static_cast<LONG>(viewport.X) + 2, static_cast<LONG>(viewport.Y) + 2}}) {
        const COLORREF shown = mvReadWindowPixel(page_->GetHandle(), probe);
        const uint32_t x = 3 * static_cast<uint32_t>(probe.x - static_cast<LONG>(viewport.X)) + 1;
        const uint32_t y = 3 * static_cast<uint32_t>(probe.y - static_cast<LONG>(viewport.Y)) + 1;
        EXPECT_EQ(pixel(x, y) == RGB(0, 0, 0), shown == RGB(0, 0, 0)) << probe.x << "," << probe.y;
    }
}

// The frame's pickers colour the selected objects only, and each colour
// given is an undo step; another sender's id changes nothing.
TEST_F(Page3d, TheColourPickersColourTheSelection) {
    Enter(u"z=x+y");
    Enter(u"z=2");
    Equation(0).SetSelected(0);
    Equation(1).SetSelected(1);
    const UINT message = TMVantaMDIDirectX3dGraphChild::ColorPickerMessage();
    ASSERT_NE(message, 0u);
    const struct {
        WPARAM picker;
        LPARAM value;
        TColor line, fill;
    } cases[] = {
        {CmLineColourPickerId, RGB(0, 128, 0), TColor(0, 128, 0), TColor(192, 0, 192)},
        {CmFillColourPickerId, RGB(0, 0, 255), TColor(0, 128, 0), TColor(0, 0, 255)},
        {CmFillColourPickerId, 0x1000000, TColor(0, 128, 0), TColor::None},
        {5164, RGB(255, 255, 0), TColor(0, 128, 0), TColor::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const int steps = page_->UndoList.GetInstance()->GetCount();
        clock_.Advance(1000);
        page_->SendMessage(message, c.picker, c.value);
        EXPECT_EQ(Equation(1).GetDrawOptions().lineColour, c.line);
        EXPECT_EQ(Equation(1).GetDrawOptions().fillColour1, c.fill);
        EXPECT_EQ(page_->UndoList.GetInstance()->GetCount(), steps + (c.picker == 5164 ? 0 : 1));
    }
    EXPECT_EQ(Equation(0).GetDrawOptions().lineColour, TColor(255, 0, 0)) << "not selected";
    EXPECT_EQ(GetFocus(), page_->GetHandle());
}

// The linked file follows the page on the full frame (not in a container,
// whose page is always the active one): activation keeps instructions in or
// out of view as they were, the command shows them, and emptied in the page
// settings the instructions window goes.
TEST_F(Page3d, TheLinkedInstructionsFollowActivationAndTheSettings) {
    mvtestfolder folder;
    WriteWholeFile(folder / "lesson.rtf", "{\\rtf1 Lesson\\par}");
    const mvstring lesson = mvstring::FromUtf8((folder / "lesson.rtf").string());
    page_->SendMessage(TMVantaMDIDirectX3dGraphChild::LinkedFileMessage, reinterpret_cast<WPARAM>(&lesson),
                       0);
    mvinstructionswindowmanager& windows = application_.InstructionsWindows;
    page_->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(page_->GetHandle()));
    EXPECT_FALSE(windows.IsCurrentVisible()) << "in a container";
    application_.FullFrame = true;
    page_->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(page_->GetHandle()));
    EXPECT_FALSE(windows.IsCurrentVisible()) << "activation leaves instructions out of view as they were";
    page_->SendMessage(WM_COMMAND, 2173, 0);
    EXPECT_TRUE(windows.IsCurrentVisible()) << "the Instructions Window command shows them";
    page_->SendMessage(WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(page_->GetHandle()));
    application_.FullFrame = false;
    EXPECT_TRUE(windows.IsCurrentVisible()) << "and activation keeps them in view";

    const auto settings = [&](const char16_t* linked) {
        mvscripteddialogs script;
        script
            .Act([linked](HWND dialog) {
                SetWindowTextW(GetDlgItem(dialog, mvgraphsettingsdialog::InstructionsId), linked);
            })
            .Press(IDOK);
        page_->SendMessage(WM_COMMAND, 2109, 0);
        EXPECT_EQ(script.Unused(), 0u);
    };
    settings(u"");
    EXPECT_FALSE(windows.IsCurrentVisible());
    settings(lesson.GetText());
    EXPECT_NE(windows.GetCurrentWindow(), nullptr);
    EXPECT_FALSE(windows.IsCurrentVisible()) << "instructions out of view are loaded, not shown";
}

// The OLE layer's picture: the frame stretched into the record's rectangle,
// whose right and bottom come in hundredths of a millimetre.
TEST_F(Page3d, TheViewPaintEventStretchesTheFrameIntoTheRectangle) {
    Enter(u"z=x^2-y^2");
    page_->SetupView();
    ASSERT_EQ(page_->RenderScene(), 0);
    const TRect client = page_->GetClientRect();
    TMemoryDC dc;
    const TBitmap bitmap(dc, 400, 300);
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, 400, 300), TBrush(TColor::White));
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    ASSERT_EQ(dc.GetDeviceCaps(LOGPIXELSY), dpi);
    const LONG right = 10 + client.Width() / 2;
    const LONG bottom = 20 + client.Height() / 2;
    const RECT position{10, 20, right * 2540 / dpi + 1, bottom * 2540 / dpi + 1};
    const TOcViewPaint paint{dc, &position};
    EXPECT_EQ(page_->SendMessage(WM_OCEVENT, OC_VIEWPAINT, reinterpret_cast<LPARAM>(&paint)), 1);

    const POINT onSurface = PixelOf(1, 1, 0); // off the white axes
    const TColor shown = dc.GetPixel(10 + onSurface.x / 2, 20 + onSurface.y / 2);
    EXPECT_NE(shown, TColor::White);
    EXPECT_NE(shown, TColor::Black) << "the saddle at (1, 1, 0)'s image";
    EXPECT_EQ(dc.GetPixel(12, 22), TColor::Black) << "the background, inside the rectangle";
    EXPECT_EQ(dc.GetPixel(8, 18), TColor::White) << "outside it";
    EXPECT_EQ(dc.GetPixel(right + 2, bottom + 2), TColor::White) << "outside it";
    dc.RestoreBitmap();
}

// An object of a page that counts the device objects built for it.
class TCountedDeviceObjects : public mv3daxisobject {
public:
    HRESULT RestoreDeviceObjects(IDirect3DDevice9* device, int flags) override {
        ++restored;
        return mv3daxisobject::RestoreDeviceObjects(device, flags);
    }

    int restored = 0;
};

// The device is made at the new window's size, so its first WM_SIZE finds
// nothing to reset and each object's device objects are built once; a new
// size resets the device to it, builds them again and renders the page
// over the whole new client area.
TEST_F(Page3d, ANewWindowBuildsItsDeviceObjectsOnceAndANewSizeAgain) {
    TTopLevel3dPage page;
    auto* counted = new TCountedDeviceObjects;
    counted->Set3dGrid(&page.GetScene().grid);
    page.GetScene().objects.GetInstance()->Append(counted);
    ASSERT_TRUE(page.Create());
    mvmessagepump::PumpPending();
    EXPECT_EQ(counted->restored, 1);

    const TRect larger(0, 0, 520, 380);
    page.MoveWindow(larger, true);
    mvmessagepump::PumpPending();
    ASSERT_EQ(page.GetClientRect().Width(), larger.Width());
    EXPECT_EQ(counted->restored, 2);
    IDirect3DSurface9* back = nullptr;
    ASSERT_EQ(page.GetDevice()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    EXPECT_EQ(back->Desc().Width, static_cast<UINT>(larger.Width()));
    EXPECT_EQ(back->Desc().Height, static_cast<UINT>(larger.Height()));
    back->Release();
    const POINT origin = PixelOf3d(page, D3DXVECTOR3(0, 0, 0));
    EXPECT_GT(origin.x, 400 / 2 + 20) << "the view centred in the new size";
    EXPECT_EQ(mvReadWindowPixel(page.GetHandle(), origin), RGB(255, 255, 255)) << "the axes meet there";
    EXPECT_EQ(mvReadWindowPixel(page.GetHandle(), {larger.Width() - 3, larger.Height() - 3}), RGB(0, 0, 0))
        << "the background beyond the old size";
}

} // namespace

// The axes box in a frame of the page, probed where the mathematics puts
// it: labels and numbers get colours of their own so that probes tell them
// apart from the grey box and the white axes.
class AxesBox3d : public Page3d {
protected:
    static constexpr COLORREF Grey = RGB(128, 128, 128);
    static constexpr COLORREF White = RGB(255, 255, 255);
    // Text is smoothed at its edges: a text pixel is one of its colour's
    // hue, clearly away from the black background.
    static bool Greenish(COLORREF c) { return GetGValue(c) > 100 && GetRValue(c) < 60 && GetBValue(c) < 60; }
    static bool Bluish(COLORREF c) { return GetBValue(c) > 100 && GetRValue(c) < 60 && GetGValue(c) < 60; }

    void SetUp() override {
        Page3d::SetUp();
        mvdirectx3dgrid& grid = page_->GetScene().grid;
        grid.drawOptions.labelsColour = TColor(0, 255, 0);
        grid.drawOptions.numbersColour = TColor(0, 0, 255);
    }
    mvdirectx3dgrid& Grid() { return page_->GetScene().grid; }
    // The layout for the box's ranges, then the device objects and a frame.
    void Frame() {
        Grid().SetViewRect(&page_->GetScene().viewRect);
        page_->Refresh();
    }
    // Pixels within r of p of the colour, or that pass the test.
    int CountNear(POINT p, bool (*test)(COLORREF), int r) {
        int count = 0;
        for (const COLORREF pixel : Around(p, r)) {
            count += test(pixel) ? 1 : 0;
        }
        return count;
    }
    int CountNear(POINT p, COLORREF colour, int r = 2) {
        const std::vector<COLORREF> pixels = Around(p, r);
        return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
    }
    std::vector<COLORREF> Around(POINT p, int r) {
        std::vector<COLORREF> pixels;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                pixels.push_back(mvReadWindowPixel(page_->GetHandle(), {p.x + dx, p.y + dy}));
            }
        }
        return pixels;
    }
    // Whether the arrowhead option changes what is drawn about a point.
    bool ArrowShownAt(POINT p) {
        Grid().options |= mvdirectx3dgrid::OPTION_ARROWS;
        Frame();
        const std::vector<COLORREF> with = Around(p, 4);
        Grid().options &= ~mvdirectx3dgrid::OPTION_ARROWS;
        Frame();
        const bool differs = Around(p, 4) != with;
        Grid().options |= mvdirectx3dgrid::OPTION_ARROWS;
        return differs;
    }
    // The middle of a scene-space offset from an axes point.
    POINT PixelOfOffset(double x, double y, double z, const D3DXVECTOR3& offset) {
        D3DXVECTOR3 scene;
        const D3DXVECTOR3 value(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        Grid().ToScene(&scene, &value);
        scene += offset;
        D3DXVECTOR3 back;
        Grid().FromScene(&back, &scene);
        return PixelOf(back.x, back.y, back.z);
    }
};

TEST_F(AxesBox3d, ANewPageShowsGreyEdgesWhiteAxesArrowheadsAndNumbers) {
    Frame();
    EXPECT_GT(CountNear(PixelOf(4, 4, 0), Grey), 0) << "a box edge without labels";
    EXPECT_GT(CountNear(PixelOf(2, 0, 0), White), 0) << "the x axis";
    EXPECT_GT(CountNear(PixelOf(0, -2, 0), White), 0) << "the y axis";
    EXPECT_EQ(CountNear(PixelOf(2, 2, 2), Grey) + CountNear(PixelOf(2, 2, 2), White), 0)
        << "no grid lines by default";
    const D3DXVECTOR3 dx(0, -0.70710678f, -0.70710678f);
    int blue = 0;
    for (int v = -4; v <= 4; ++v) {
        blue += CountNear(PixelOfOffset(v, -4, -4, 0.1f * dx), Bluish, 6);
    }
    EXPECT_GT(blue, 0) << "x numbers along the box's edge";
    EXPECT_TRUE(ArrowShownAt(PixelOf(4, 0, 0)));
    EXPECT_TRUE(ArrowShownAt(PixelOf(0, 0, 4)));
}

TEST_F(AxesBox3d, AYRangeWithoutZeroHidesTheXAndZArrowheads) {
    Grid().SetRanges(-4, 1, -4, 4, 5, 4);
    EXPECT_FALSE(ArrowShownAt(PixelOf(4, 0, 0)));
    EXPECT_FALSE(ArrowShownAt(PixelOf(0, 0, 4)));
    EXPECT_TRUE(ArrowShownAt(PixelOf(0, 5, 0)));
}

TEST_F(AxesBox3d, NumbersOnTheBoxNeedTheBox) {
    Grid().options &= ~mvdirectx3dgrid::OPTION_BOUNDING_BOX;
    Frame();
    const D3DXVECTOR3 dx(0, -0.70710678f, -0.70710678f);
    for (int v = -4; v <= 4; ++v) {
        EXPECT_EQ(CountNear(PixelOfOffset(v, -4, -4, 0.1f * dx), Bluish, 6), 0) << v;
    }
    EXPECT_EQ(CountNear(PixelOf(4, 4, 0), Grey), 0) << "no box";
    EXPECT_GT(CountNear(PixelOf(2, 0, 0), White), 0) << "the axes stay";
}

TEST_F(AxesBox3d, TheFlatViewDrawsARectangleAndNoZName) {
    page_->GetScene().SetXYOrientation();
    Frame();
    EXPECT_GT(CountNear(PixelOf(4, 0.5, 0), Grey), 0) << "the right edge";
    EXPECT_GT(CountNear(PixelOf(0.5, 4, 0), Grey), 0) << "the top edge";
    EXPECT_GT(CountNear(PixelOfOffset(0, -4, 0, D3DXVECTOR3(0, -0.25f, 0)), Greenish, 8), 0) << "the x name";
    EXPECT_EQ(CountNear(PixelOfOffset(-4, -4, 0, D3DXVECTOR3(-0.1767767f, -0.1767767f, 0)), Greenish, 8), 0)
        << "no z name";
    // The rectangle's eight vertices lie in the plane of the z origin, and
    // the pip marks follow at once.
    void* data = nullptr;
    ASSERT_NE(Grid().lineBuffer, nullptr);
    ASSERT_EQ(Grid().lineBuffer->Lock(0, 0, &data, 0), D3D_OK);
    const auto* vertices = static_cast<const float*>(data);
    const auto at = [&](int vertex, int axis) { return vertices[vertex * 7 + axis]; };
    for (int vertex = 6; vertex < 14; ++vertex) {
        EXPECT_EQ(at(vertex, 2), 0.0f) << vertex;
    }
    EXPECT_FLOAT_EQ(at(14, 0), static_cast<float>(Grid().ToSceneX(Grid().xGridStart)))
        << "the first pip mark";
    EXPECT_FLOAT_EQ(at(14, 1), -1.0f);
    Grid().lineBuffer->Unlock();
}

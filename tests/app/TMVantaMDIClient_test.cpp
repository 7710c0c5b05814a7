// The full application's main window driven as a user would, headless:
// the frame made by the application's full-frame start, new pages, opening
// and saving page files through the file dialogs, the Window list on the
// command bars and the status bar's page gadgets.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/TMVantaAboutDlg.h"
#include "app/TMVantaApp.h"
#include "app/TMVantaMDI3dGraphChild.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIShockwaveChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvappresults.h"
#include "app/mvframewindow.h"
#include "app/mvlinethicknesslistboxhost.h"
#include "app/mvslowplotslider.h"
#include "app/mvslowplotsliderhost.h"
#include "app/mvwindowsdialog.h"
#include "app/mvxtremecommandbarstoolenabler.h"
#include "core/mvstringlocale.h"
#include "core/mvundolist.h"
#include "mvtestfiles.h"
#include "mvtestpaths.h"
#include "objects2d/constructions/mvcursor.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarpopup.h"
#include "platform/commandbars/mvcommandbars.h"
#include "platform/commandbars/mvcommandbarwalk.h"
#include "platform/commandbars/mvtabworkspace.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/owl/TMDIChild.h"
#include "platform/owl/TModule.h"
#include "platform/owl/TRecentFiles.h"
#include "platform/owl/TStatusBar.h"
#include "platform/win/clock.h"
#include "platform/win/commctrl.h"
#include "platform/win/ctlshared.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvshell.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/registry.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mv3dpagepixels.h"
#include "support/mvapplicationpump.h"
#include "support/mvcounted3dobject.h"
#include "support/mvfullframestart.h"
#include "support/mvrunprogram.h"
#include "support/mvtypedequation.h"
#include "tests/ui/mvuitesting.h"
#include "ui/mvlineselectorlistbox.h"

namespace {

// Whether two icons show the same pixels.
bool SameIcons(HICON a, HICON b) {
    cairo_surface_t* first = mvIconPixels(a);
    cairo_surface_t* second = mvIconPixels(b);
    bool same = first != nullptr && second != nullptr;
    if (same) {
        const int height = cairo_image_surface_get_height(first);
        const int stride = cairo_image_surface_get_stride(first);
        same = cairo_image_surface_get_width(first) == cairo_image_surface_get_width(second) &&
               height == cairo_image_surface_get_height(second) &&
               std::equal(cairo_image_surface_get_data(first),
                          cairo_image_surface_get_data(first) + height * stride,
                          cairo_image_surface_get_data(second));
    }
    for (cairo_surface_t* pixels : {first, second}) {
        if (pixels != nullptr) {
            cairo_surface_destroy(pixels);
        }
    }
    return same;
}

class TMVantaMDIClientTest : public ::testing::Test {
protected:
    TMVantaMDIClientTest()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {
        StartFullFrameQuietly(application_);
        Pump();
    }
    ~TMVantaMDIClientTest() override {
        application_.TermInstance(0);
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    void Pump() { PumpApplication(application_); }

    TMVantaMDIClient& Client() { return *application_.MdiClient; }
    mvframewindow& Frame() { return *application_.Frame; }
    void Command(UINT id) {
        Frame().PostMessage(WM_COMMAND, id, 0);
        Pump();
    }
    std::vector<std::u16string> Titles() {
        std::vector<std::u16string> titles;
        for (TMDIChild* child : Client().GetMDIChildren()) {
            titles.push_back(child->GetWindowText());
        }
        return titles;
    }
    mvcommandbars& Bars() {
        return *static_cast<mvcommandbars*>(static_cast<ICommandBars*>(Frame().CommandBars.Get()));
    }
    // The Window popup's entries: (caption, visible).
    std::vector<std::pair<std::u16string, bool>> WindowEntries() {
        std::vector<std::pair<std::u16string, bool>> entries;
        mvcommandbarcontrol* popup =
            Bars().BarAt(0).Controls().FindControl(ControlTypePopup, TMVantaMDIClient::WindowPopupId);
        for (size_t i = 0; popup != nullptr && i < popup->PopupBar()->Controls().Count(); ++i) {
            mvcommandbarcontrol* entry = popup->PopupBar()->Controls().At(i);
            if (entry->Category() == TMVantaMDIClient::WindowListCategory) {
                entries.emplace_back(entry->Caption(), entry->Visible());
            }
        }
        return entries;
    }
    // Executes a control of the layout as a click would.
    void Execute(LONG id) {
        mvcommandbarcontrol* control = Bars().BarAt(0).Controls().FindControl(0, id, false, true);
        ASSERT_NE(control, nullptr) << id;
        Bars().FireExecute(*control);
        Pump();
    }
    // A point of the active 2D page, selected; null without such a page.
    mvcursor* AddSelectedPoint() {
        auto* page = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
        if (page == nullptr) {
            return nullptr;
        }
        mvgraphaxis& scene = page->GetScene();
        auto* point = new mvcursor();
        point->SetAxis(&scene.grid);
        point->MoveTo(nullptr, 1.0, 2.0, mvcursor::MOVE_OUTSIDE_AXES);
        scene.points.GetInstance()->Append(point);
        scene.selectedPoints.GetInstance()->Append(point);
        return point;
    }
    // Asks a control's state as the command bars do before showing it.
    mvcommandbarcontrol& Updated(LONG id) {
        mvcommandbarcontrol* control = Bars().BarAt(0).Controls().FindControl(0, id, false, true);
        EXPECT_NE(control, nullptr) << id;
        Bars().FireUpdate(*control);
        return *control;
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    mvscripteddialogs dialogs_;
    TMVantaApp application_;
    mvtestfolder folder_;
};

TEST_F(TMVantaMDIClientTest, StartsWithOnePageAndNumbersNewPagesAcrossOpens) {
    ASSERT_NE(application_.Frame, nullptr);
    EXPECT_EQ(Titles(), std::vector<std::u16string>{u"Page - 1"});
    dialogs_.ChooseFile(Utf8ToUtf16((folder_ / "first.mvg").string()), 1);
    Command(TMVantaMDIClient::CmSaveAsId);
    std::filesystem::copy_file(folder_ / "first.mvg", folder_ / "second.mvg");
    const mvstring path = mvstring::FromUtf8((folder_ / "second.mvg").string());
    EXPECT_EQ(Client().OpenPage(&path), 1);
    Command(CmNew2dGraphPageId);
    Command(CmNew2dGraphPageId);
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"first", u"second", u"Page - 2", u"Page - 3"}));
    TMVantaMDIBaseChild* opened = TMVantaMDIClient::PageOf(Client().GetMDIChildren()[1]);
    EXPECT_EQ(opened->Modified, 0);
    EXPECT_EQ(opened->PageFilePath, path);
}

TEST_F(TMVantaMDIClientTest, SaveOfANewPageAsksForANameAndSaveAsRetitles) {
    const std::string first = (folder_ / "mine.mvg").string();
    dialogs_.ChooseFile(Utf8ToUtf16(first), 1);
    Command(TMVantaMDIClient::CmSaveId);
    EXPECT_TRUE(std::filesystem::exists(first));
    EXPECT_EQ(Titles(), std::vector<std::u16string>{u"mine"});
    EXPECT_EQ(WindowEntries().front().first, u"mine");

    // Save writes the same file again and keeps the title; Save As under
    // "All Files" writes the page file too.
    std::filesystem::remove(first);
    Command(TMVantaMDIClient::CmSaveId);
    EXPECT_TRUE(std::filesystem::exists(first));
    const std::string embedded = (folder_ / "web.mvg2d").string();
    dialogs_.ChooseFile(Utf8ToUtf16(embedded), 2);
    Command(TMVantaMDIClient::CmSaveAsId);
    EXPECT_EQ(ReadWholeFile(embedded), ReadWholeFile(first));
    EXPECT_EQ(Titles(), std::vector<std::u16string>{u"web"});
}

// A page named without an extension is saved under its kind's, the one the
// desktop knows it by, which the Save As dialog offers; File > Open offers
// every page file the program reads.
TEST_F(TMVantaMDIClientTest, APageIsSavedUnderItsKindsExtensionAndOpenOffersEveryPageFile) {
    const struct {
        UINT newPage;
        const char* extension;
    } kinds[] = {
        {CmNew2dGraphPageId, "mvg2d"},
        {CmNew1dStatisticsPageId, "mvg1d"},
        {CmNewDirectX3dGraphPageId, "mvg3d"},
        {CmNewComplexNumbersPageId, "mvgcn"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.extension);
        Command(kind.newPage);
        const std::filesystem::path named = folder_ / (std::string("lesson ") + kind.extension);
        dialogs_.ChooseFile(Utf8ToUtf16(named.string()), 1);
        Command(TMVantaMDIClient::CmSaveId);
        const std::u16string extension = Utf8ToUtf16(kind.extension);
        ASSERT_FALSE(dialogs_.Asked().empty());
        EXPECT_EQ(dialogs_.Asked().back().text.rfind(u"All Mirovanta Files (*." + extension + u")|*." +
                                                         extension + u"|All Files (*.*)|*.*",
                                                     0),
                  0u);
        EXPECT_TRUE(std::filesystem::exists(named.string() + "." + kind.extension));
        EXPECT_EQ(Client().GetActivePage()->PageFilePath,
                  mvstring::FromUtf8(named.string() + "." + kind.extension));
    }
    dialogs_.Cancel();
    Command(TMVantaMDIClient::CmOpenId);
    ASSERT_FALSE(dialogs_.Asked().empty());
    EXPECT_EQ(dialogs_.Asked().back().text.rfind(
                  u"All Mirovanta Files (*.mvg2d;*.mvg1d;*.mvg3d;*.mvgcn;*.mvg;*.mvs)|", 0),
              0u);
}

// Keys as a user presses them on the page: the page's own (Ctrl+A selects
// everything on it) and the frame's (Ctrl+S saves the page).
TEST_F(TMVantaMDIClientTest, ThePagesKeysAndTheFramesKeysReachTheirCommands) {
    auto* page = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
    ASSERT_NE(page, nullptr);
    mvgraphaxis& scene = page->GetScene();
    auto* point = new mvcursor();
    point->SetAxis(&scene.grid);
    point->MoveTo(nullptr, 1.0, 2.0, mvcursor::MOVE_OUTSIDE_AXES);
    scene.points.GetInstance()->Append(point);
    ASSERT_EQ(scene.selectedPoints.GetInstance()->GetCount(), 0);
    page->SetFocus();
    Pump();
    const auto chord = [&](UINT key) {
        mvuserinput::KeyDown(VK_CONTROL);
        mvuserinput::PressKey(key);
        mvuserinput::KeyUp(VK_CONTROL);
        Pump();
    };
    chord('A');
    EXPECT_EQ(scene.selectedPoints.GetInstance()->GetCount(), 1) << "Ctrl+A: Select All";

    const std::string file = (folder_ / "keyed.mvg").string();
    dialogs_.ChooseFile(Utf8ToUtf16(file), 1);
    chord('S');
    EXPECT_TRUE(std::filesystem::exists(file)) << "Ctrl+S: Save";
    EXPECT_EQ(Titles(), std::vector<std::u16string>{u"keyed"});
}

// The export command works on the active page only; the page generated
// into a file of the user's opens in the container program.
TEST_F(TMVantaMDIClientTest, ExportWebPageGeneratesAPageTheHostShows) {
    const mvstring sample =
        mvstring::FromUtf8(std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d");
    ASSERT_EQ(Client().OpenPage(&sample), 1);
    TMVantaMDIBaseChild* page = Client().GetActivePage();
    ASSERT_NE(page, nullptr);
    TCommandEnabler enabler(TMVantaMDIClient::CmExportWebPageId);
    Client().EvCommandEnable(enabler);
    EXPECT_TRUE(enabler.IsEnabled());
    std::vector<std::string> opened;
    mvscopedwebaddresslauncher launcher([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    const std::filesystem::path html = folder_ / "Demo.htm";
    dialogs_.Act([](HWND sheet) { SendMessageW(sheet, WM_COMMAND, IDOK, 0); })
        .ChooseFile(Utf8ToUtf16(html.string()))
        .Cancel();
    Command(TMVantaMDIClient::CmExportWebPageId);
    EXPECT_EQ(dialogs_.Unused(), 0u);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"Demo.htm", "Demo.mvg"}));
    EXPECT_EQ(opened, std::vector<std::string>{"file://" + html.string()});
    EXPECT_EQ(page->PageFilePath, sample) << "the page keeps its own file";
    EXPECT_EQ(page->Modified, 0);

    const std::string picture = (folder_ / "shown.png").string();
    ASSERT_TRUE(RunProgram({MV_BINARY_DIR "/mvantaview", "--screenshot", picture, html.string()}));
    SIZE size{};
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(mvReadPngPixels(picture.c_str(), &size, &pixels));
    // Rows above the middle cross both arms of the curve.
    int coloured = 0;
    for (const int y : {size.cy * 3 / 8, size.cy / 4}) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF colour = pixels[static_cast<size_t>(y * size.cx + x)];
            const int high = std::max({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
            const int low = std::min({GetRValue(colour), GetGValue(colour), GetBValue(colour)});
            coloured += high - low > 80 ? 1 : 0;
        }
    }
    EXPECT_GE(coloured, 4) << "the parabola is drawn on the page";
}

TEST_F(TMVantaMDIClientTest, ExportWebPageDoesNothingWithoutAPage) {
    Command(TMVantaMDIClient::CmCloseId);
    ASSERT_EQ(Client().GetActivePage(), nullptr);
    TCommandEnabler enabler(TMVantaMDIClient::CmExportWebPageId);
    Client().EvCommandEnable(enabler);
    EXPECT_FALSE(enabler.IsEnabled());
    const size_t asked = dialogs_.Asked().size();
    Command(TMVantaMDIClient::CmExportWebPageId);
    EXPECT_EQ(dialogs_.Asked().size(), asked) << "nothing is shown";
}

TEST_F(TMVantaMDIClientTest, AComplexNumbersPageOpensNewAndFromItsFile) {
    Command(CmNewComplexNumbersPageId);
    ASSERT_EQ(Titles().size(), 2U);
    auto* page =
        dynamic_cast<TMVantaMDIComplexNumbersChild*>(TMVantaMDIClient::PageOf(Client().GetMDIChildren()[1]));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageKind(), 3);
    page->GetScene().SetSquareLock(1);
    const std::string file = (folder_ / "argand.mvg").string();
    page->PageFilePath = mvstring::FromUtf8(file);
    ASSERT_EQ(page->SavePageFile(), 1);

    // A copy: the saved file itself is open already.
    std::filesystem::copy_file(file, folder_ / "copy.mvg");
    const mvstring path = mvstring::FromUtf8((folder_ / "copy.mvg").string());
    EXPECT_EQ(Client().OpenPage(&path), 1);
    ASSERT_EQ(Titles().size(), 3U);
    auto* opened =
        dynamic_cast<TMVantaMDIComplexNumbersChild*>(TMVantaMDIClient::PageOf(Client().GetMDIChildren()[2]));
    ASSERT_NE(opened, nullptr) << "a page of kind 3 opens as a complex-numbers page";
    EXPECT_EQ(opened->GetScene().squareLock, 1);
    EXPECT_EQ(opened->Modified, 0);
}

TEST_F(TMVantaMDIClientTest, A3dGraphPageOpensNewAndFromItsFileAndTheOlderOneNewOnly) {
    Command(CmNewDirectX3dGraphPageId);
    ASSERT_EQ(Titles(), (std::vector<std::u16string>{u"Page - 1", u"Page - 2"}));
    auto* page =
        dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(TMVantaMDIClient::PageOf(Client().GetMDIChildren()[1]));
    ASSERT_NE(page, nullptr);
    mvdirectx3dgraphaxis& scene = page->GetScene();
    auto* object = new mvcounted3dobject;
    object->Set3dGrid(&scene.grid);
    scene.objects.GetInstance()->Append(object);
    const std::string file = (folder_ / "space.mvg").string();
    page->PageFilePath = mvstring::FromUtf8(file);
    ASSERT_EQ(page->SavePageFile(), 1);

    // Opened, the page takes the preferences before its window builds the
    // device objects, once.
    const mv3dtypeidregistration counted = mvcounted3dobject::Counting();
    std::filesystem::copy_file(file, folder_ / "copy.mvg");
    const mvstring path = mvstring::FromUtf8((folder_ / "copy.mvg").string());
    EXPECT_EQ(Client().OpenPage(&path), 1);
    ASSERT_EQ(Titles().size(), 3U);
    auto* opened =
        dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(TMVantaMDIClient::PageOf(Client().GetMDIChildren()[2]));
    ASSERT_NE(opened, nullptr) << "kind 2 is the 3D page";
    EXPECT_EQ(opened->Modified, 0);
    mvmessagepump::PumpPending();
    EXPECT_EQ(mvcounted3dobject::Restored(), 1);
    EXPECT_EQ(mvReadWindowPixel(opened->GetHandle(), PixelOf3d(*opened, D3DXVECTOR3(0, 0, 0))),
              RGB(255, 255, 255))
        << "the axes meet there";

    Command(CmNewGdi3dGraphPageId);
    ASSERT_EQ(Titles().size(), 4U);
    EXPECT_EQ(Titles().back(), u"Page - 3");
    EXPECT_NE(dynamic_cast<TMVantaMDI3dGraphChild*>(Client().GetActivePage()), nullptr);
}

// A page opened from its file offers Undo only for a step its saved history
// holds (the page itself is that history's newest entry): none for the
// saddle, saved as made; for a page saved after an equation was entered,
// the equation's, which Undo takes away.
TEST_F(TMVantaMDIClientTest, AnOpenedPageOffersUndoOnlyForTheStepsItsFileHolds) {
    const auto undoOffered = [this] {
        TCommandEnabler enabler(CmUndoId);
        Frame().EvCommandEnable(enabler);
        return enabler.IsEnabled();
    };
    const mvstring saddle = mvstring::FromUtf8(std::string(MV_FIXTURES_DIR) + "/../../examples/saddle.mvg3d");
    ASSERT_EQ(Client().OpenPage(&saddle), 1);
    Pump();
    EXPECT_FALSE(undoOffered()) << "the saddle's file holds no step before the page";
    EXPECT_EQ(Client().GetActivePage()->Modified, 0);

    Command(CmNew2dGraphPageId);
    auto* page = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
    ASSERT_NE(page, nullptr);
    clock_.Advance(mvundolist::PageInterval + 1);
    ASSERT_EQ(EnterEquation(page->GetHandle(), u"y=x^2"), 0U);
    page->PageFilePath = mvstring::FromUtf8((folder_ / "parabola.mvg").string());
    ASSERT_EQ(page->SavePageFile(), 1);
    std::filesystem::copy_file(folder_ / "parabola.mvg", folder_ / "copy.mvg");
    const mvstring path = mvstring::FromUtf8((folder_ / "copy.mvg").string());
    ASSERT_EQ(Client().OpenPage(&path), 1);
    Pump();
    auto* opened = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
    ASSERT_NE(opened, page);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetScene().equations.GetInstance()->GetCount(), 1);
    EXPECT_TRUE(undoOffered()) << "the step that entered the equation";
    Command(CmUndoId);
    EXPECT_EQ(opened->GetScene().equations.GetInstance()->GetCount(), 0);
    EXPECT_FALSE(undoOffered());
}

// A file opened is listed among the recent files. A file already open,
// from File > Open or from that list, brings its page to the front instead
// of a second page of the same name.
TEST_F(TMVantaMDIClientTest, AnOpenedFileIsListedBeforeExitAndAFileOpenAlreadyShowsItsPage) {
    const std::string file = (folder_ / "recent.mvg2d").string();
    dialogs_.ChooseFile(Utf8ToUtf16(file), 1);
    Command(TMVantaMDIClient::CmSaveAsId);
    Command(CmNew2dGraphPageId);
    ASSERT_EQ(Titles(), (std::vector<std::u16string>{u"recent", u"Page - 2"}));
    // The same file by another road to it.
    dialogs_.ChooseFile(Utf8ToUtf16((folder_ / "." / "recent.mvg2d").string()), 1);
    Command(TMVantaMDIClient::CmOpenId);
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"recent", u"Page - 2"}));
    EXPECT_EQ(Client().GetActiveMDIChild(), Client().GetMDIChildren().front());

    mvcommandbarcontrol& exit = Updated(mvframewindow::CmExitId);
    EXPECT_TRUE(exit.Enabled());
    mvcommandbarcontrols& fileMenu = *exit.Collection();
    const LONG at = fileMenu.IndexOf(&exit);
    // Files opened before (in this settings store) follow the newest.
    mvcommandbarcontrol* newest = fileMenu.FindControl(ControlTypeButton, TRecentFiles::MruFirstId);
    ASSERT_NE(newest, nullptr);
    EXPECT_LT(fileMenu.IndexOf(newest), at);
    EXPECT_EQ(newest->Caption().substr(0, 3), u"&1 ");
    EXPECT_TRUE(newest->Caption().ends_with(u"recent.mvg2d")) << "cut from the front";
    EXPECT_TRUE(newest->BeginGroup());
    EXPECT_GE(fileMenu.At(static_cast<size_t>(at - 1))->Id(), static_cast<LONG>(TRecentFiles::MruFirstId));
    Updated(mvframewindow::CmExitId);
    EXPECT_EQ(fileMenu.IndexOf(&exit), at) << "the list is not added twice";

    Command(CmNew2dGraphPageId);
    Execute(TRecentFiles::MruFirstId);
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"recent", u"Page - 2", u"Page - 3"}));
    EXPECT_EQ(Client().GetActiveMDIChild(), Client().GetMDIChildren().front());

    // Closed, it opens again from the list.
    Client().DestroyChild(Client().GetMDIChildren().front());
    Pump();
    Execute(TRecentFiles::MruFirstId);
    EXPECT_EQ(Titles(), (std::vector<std::u16string>{u"Page - 2", u"Page - 3", u"recent"}));
}

TEST_F(TMVantaMDIClientTest, DisplaySymbolicFormIsOfferedOnlyWithSymbolicCalculations) {
    mvcommandbarcontrol* control =
        Bars().BarAt(0).Controls().Insert(0, ControlTypeButton, CmDisplaySymbolicFormId, u"Symbolic");
    application_.Preferences.UseSymbolicCalculations = 0;
    Bars().FireUpdate(*control);
    EXPECT_FALSE(control->Enabled());
    application_.Preferences.UseSymbolicCalculations = 1;
    Bars().FireUpdate(*control);
    EXPECT_TRUE(control->Enabled());
    EXPECT_EQ(control->Caption(), u"Display Symbolic Form");
}

TEST_F(TMVantaMDIClientTest, FilesThatAreNoPagesOpenNothingAndSayWhy) {
    const std::string other = (folder_ / "other.mvg").string();
    std::ofstream(other) << "GIF89a and the rest of a picture";
    const struct {
        std::string path;
        const char16_t* message;
    } cases[] = {
        {other, u"This is not a Mirovanta page file."},
        {(folder_ / "missing.mvg").string(), u"The page file could not be found."},
    };
    for (const auto& test : cases) {
        dialogs_.Press(IDOK);
        const mvstring path = mvstring::FromUtf8(test.path);
        EXPECT_LT(Client().OpenPage(&path), 1);
        ASSERT_FALSE(dialogs_.Asked().empty());
        EXPECT_EQ(dialogs_.Asked().back().text, test.message) << test.path;
        EXPECT_EQ(Titles().size(), 1U) << test.path;
    }
}

TEST_F(TMVantaMDIClientTest, AFileWithTheGraphHeaderFollowedByOtherTextStillOpens) {
    const std::string saved = (folder_ / "saved.mvg").string();
    dialogs_.ChooseFile(Utf8ToUtf16(saved), 1);
    Command(TMVantaMDIClient::CmSaveAsId);
    std::string bytes = ReadWholeFile(saved);
    // The header is a text after its 32-bit length: it grows by a tail.
    const std::string header = "Mirovanta Graph Page File";
    const size_t at = bytes.find(header);
    ASSERT_NE(at, std::string::npos);
    ASSERT_GE(at, 4U);
    const std::string tail = ", written by another build";
    bytes.insert(at + header.size(), tail);
    bytes[at - 4] = static_cast<char>(header.size() + tail.size());
    const std::string changed = (folder_ / "changed.mvg").string();
    WriteWholeFile(changed, bytes);
    const mvstring path = mvstring::FromUtf8(changed);
    EXPECT_EQ(Client().OpenPage(&path), 1);
    EXPECT_EQ(Titles().back(), u"changed");
}

TEST_F(TMVantaMDIClientTest, ReloadingAPageWhoseFileWentKeepsThePage) {
    const std::string saved = (folder_ / "gone.mvg").string();
    dialogs_.ChooseFile(Utf8ToUtf16(saved), 1);
    Command(TMVantaMDIClient::CmSaveAsId);
    TMVantaMDIBaseChild* page = Client().GetActivePage();
    EXPECT_TRUE(Updated(CmRefreshCurrentPageId).Enabled());
    std::filesystem::remove(saved);
    dialogs_.Press(IDOK);
    Command(CmRefreshCurrentPageId);
    ASSERT_FALSE(dialogs_.Asked().empty());
    EXPECT_EQ(dialogs_.Asked().back().caption, u"Mirovanta Error");
    EXPECT_EQ(Client().GetActivePage(), page);
}

TEST_F(TMVantaMDIClientTest, TheWindowListShowsTenPagesThenHidesTheRestBehindWindows) {
    for (int i = 2; i <= 12; ++i) {
        Command(CmNew2dGraphPageId);
    }
    std::vector<std::pair<std::u16string, bool>> entries = WindowEntries();
    ASSERT_EQ(entries.size(), 13U);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(entries[i].second) << i;
    }
    EXPECT_FALSE(entries[10].second);
    EXPECT_FALSE(entries[11].second);
    EXPECT_EQ(entries[12].first, u"&Windows...");

    // Closing the first page shows the first hidden one; closing one more
    // leaves no hidden page, so "&Windows..." goes.
    Client().ActivateChild(Client().GetMDIChildren().front());
    Command(TMVantaMDIClient::CmCloseId);
    entries = WindowEntries();
    ASSERT_EQ(entries.size(), 12U);
    EXPECT_TRUE(entries[9].second);
    EXPECT_EQ(entries[9].first, u"Page - 11");
    Command(TMVantaMDIClient::CmCloseId);
    entries = WindowEntries();
    EXPECT_EQ(entries.size(), 10U);
    for (const auto& entry : entries) {
        EXPECT_TRUE(entry.second);
        EXPECT_NE(entry.first, u"&Windows...");
    }
}

// Settings saved with pages open and loaded again list each page once.
TEST_F(TMVantaMDIClientTest, LoadedSettingsListTheOpenPagesOnce) {
    Command(CmNew2dGraphPageId);
    ASSERT_EQ(WindowEntries().size(), 2U);
    EXPECT_GE(Frame().SaveSettings(mvstring()), 1);
    Client().ActivateChild(Client().GetMDIChildren().front());
    Command(TMVantaMDIClient::CmCloseId);
    EXPECT_GE(Frame().LoadSettings(mvstring()), 1);
    const std::vector<std::pair<std::u16string, bool>> entries = WindowEntries();
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].first, Titles().front());
}

// "&Windows..." lists every page; OK activates the chosen one, Cancel nothing.
TEST_F(TMVantaMDIClientTest, TheWindowsDialogListsEveryPageAndActivatesTheChosenOne) {
    for (int i = 2; i <= 12; ++i) {
        Command(CmNew2dGraphPageId);
    }
    TMDIChild* active = Client().GetActiveMDIChild();
    dialogs_.Cancel();
    Execute(TMVantaMDIClient::WindowsDialogId);
    EXPECT_EQ(Client().GetActiveMDIChild(), active);
    int listed = 0;
    dialogs_.Act([&listed](HWND dialog) {
        HWND list = GetDlgItem(dialog, mvwindowsdialog::PageListId);
        listed = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        SendMessageW(list, LB_SETCURSEL, 10, 0);
    });
    dialogs_.Press(IDOK);
    Execute(TMVantaMDIClient::WindowsDialogId);
    EXPECT_EQ(listed, 12);
    EXPECT_EQ(Client().GetActiveMDIChild()->GetWindowText(), u"Page - 11");
}

TEST_F(TMVantaMDIClientTest, WindowListEntriesActivateTheirPage) {
    Command(CmNew2dGraphPageId);
    ASSERT_EQ(Client().GetMDIChildren().size(), 2U);
    TMDIChild* first = Client().GetMDIChildren().front();
    EXPECT_EQ(Client().GetActiveMDIChild(), Client().GetMDIChildren().back());
    Execute(TMVantaMDIClient::WindowListId(*first));
    EXPECT_EQ(Client().GetActiveMDIChild(), first);
    EXPECT_TRUE(Updated(TMVantaMDIClient::WindowListId(*first)).Checked());
    EXPECT_FALSE(Updated(TMVantaMDIClient::WindowListId(*Client().GetMDIChildren().back())).Checked());
}

TEST_F(TMVantaMDIClientTest, TheLastPageTakesTheStatusGadgetsWithItAndTheNextBringsThem) {
    const size_t gadgets = application_.StatusBar->GetGadgets().size();
    EXPECT_NE(Client().AngleGadget, nullptr);
    Command(TMVantaMDIClient::CmCloseId);
    EXPECT_TRUE(Client().GetMDIChildren().empty());
    EXPECT_EQ(Client().AngleGadget, nullptr);
    EXPECT_EQ(application_.StatusBar->GetGadgets().size(), gadgets - 2);
    EXPECT_FALSE(Updated(TMVantaMDIClient::CmSaveId).Enabled());
    Execute(CmNew2dGraphPageId);
    EXPECT_EQ(application_.StatusBar->GetGadgets().size(), gadgets);
    EXPECT_EQ(Titles(), std::vector<std::u16string>{u"Page - 2"});
    EXPECT_TRUE(Updated(TMVantaMDIClient::CmSaveId).Enabled());
}

// Delete Objects is offered only with something selected; Close All while
// a page is open, and it closes untouched pages without asking to save
// (an unscripted question would fail the test).
TEST_F(TMVantaMDIClientTest, DeleteObjectsFollowsTheSelectionAndCloseAllThePages) {
    constexpr LONG CmDeleteObjects = 2300;
    Command(CmNew2dGraphPageId);
    EXPECT_FALSE(Updated(CmDeleteObjects).Enabled()) << "nothing selected";
    ASSERT_NE(AddSelectedPoint(), nullptr);
    EXPECT_TRUE(Updated(CmDeleteObjects).Enabled());
    EXPECT_TRUE(Updated(TMDIClient::CmCloseChildrenId).Enabled());
    EXPECT_TRUE(Client().GetActiveMDIChild()->CanClose()) << "an untouched page closes without a question";
    Execute(TMDIClient::CmCloseChildrenId);
    EXPECT_TRUE(Client().GetMDIChildren().empty());
    EXPECT_FALSE(Updated(TMDIClient::CmCloseChildrenId).Enabled());
}

// Add Equation opened, OK with nothing typed ("Please enter an equation"),
// then Cancel: the page has nothing to save, and Close All asks nothing.
TEST_F(TMVantaMDIClientTest, ACancelledAddEquationLeavesNothingToSave) {
    constexpr UINT CmAddEquation = 2101;
    Command(CmNew2dGraphPageId);
    TMVantaMDIBaseChild* page = Client().GetActivePage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Modified, 0);
    // The desktop gives the main window another size (as it maximises it).
    RECT frame{};
    GetWindowRect(Frame().GetHandle(), &frame);
    SetWindowPos(Frame().GetHandle(), nullptr, 0, 0, frame.right - frame.left + 200,
                 frame.bottom - frame.top + 150, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(page->Modified, 0);
    {
        mvscripteddialogs script;
        script.Press(IDOK).Press(IDOK).Cancel();
        Command(CmAddEquation);
        EXPECT_EQ(script.Unused(), 0u);
        ASSERT_EQ(script.Asked().size(), 2u) << "the equation's dialog, then the message over it";
        EXPECT_EQ(script.Asked()[1].text, u"Please enter an equation");
    }
    EXPECT_EQ(page->Modified, 0);
    Execute(TMDIClient::CmCloseChildrenId);
    EXPECT_TRUE(Client().GetMDIChildren().empty()) << "closed without a question";
}

// The frame hands the wheel to the active page before the page sees it:
// one notch with Ctrl is still one zoom step (the range halves once).
TEST_F(TMVantaMDIClientTest, OneWheelNotchWithCtrlIsOneZoomStep) {
    auto* page = dynamic_cast<TMVantaMDIGraphChild*>(Client().GetActivePage());
    ASSERT_NE(page, nullptr);
    const mvgrid& grid = page->GetScene().grid;
    const double before = grid.xMax - grid.xMin;
    RECT client{};
    GetClientRect(page->GetHandle(), &client);
    page->SetFocus();
    mvuserinput::MoveMouseTo(page->GetHandle(), {client.right / 2, client.bottom / 2});
    mvuserinput::KeyDown(VK_CONTROL);
    mvuserinput::Wheel(WHEEL_DELTA);
    mvuserinput::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_NEAR(grid.xMax - grid.xMin, before / 2, before * 1e-9);
}

TEST_F(TMVantaMDIClientTest, NewPagesOpenMaximisedInATabbedWorkspace) {
    application_.Preferences.TabbedWorkspace = 1;
    Command(CmNew2dGraphPageId);
    EXPECT_TRUE(Client().GetActiveMDIChild()->IsMaximized());
    EXPECT_EQ(Client().GetActiveMDIChild()->GetClientWindow()->GetClientRect().Width(),
              Client().GetClientRect().Width());
    application_.Preferences.TabbedWorkspace = 0;
    Client().GetActiveMDIChild()->Restore();
    Command(CmNew2dGraphPageId);
    EXPECT_FALSE(Client().GetActiveMDIChild()->IsMaximized());
}

// The workspace is tabbed from the start (the default preferences): a strip
// above the pages holds a tab for each, in the order they came, the active
// one drawn in the page's white; a click on a tab shows its page. Tabbed
// Workspace takes the strip away and brings it back.
TEST_F(TMVantaMDIClientTest, TheTabbedWorkspaceShowsATabPerPageAndAClickActivatesIt) {
    Command(CmNew2dGraphPageId);
    // The strip looks at the pages a few times a second.
    clock_.Advance(mvtabworkspace::RefreshPeriod);
    Pump();
    const mvtabworkspace* tabs = Bars().TabWorkspace();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->Client(), Client().GetHandle());
    const auto titles = [&] {
        std::vector<std::u16string> shown;
        for (const mvtabworkspace::mvtab& tab : tabs->Tabs()) {
            shown.push_back(tab.title);
        }
        return shown;
    };
    ASSERT_EQ(titles(), (std::vector<std::u16string>{u"Page - 1", u"Page - 2"}));
    EXPECT_EQ(tabs->ActiveWindow(), Client().GetMDIChildren().back()->GetHandle());
    // The strip lies above the client area, which the maximised page fills.
    const TRect window = Client().GetWindowRect();
    const TRect client = Client().GetClientRect();
    TPoint origin(0, 0);
    Client().ClientToScreen(origin);
    EXPECT_GE(origin.y - window.top, mvtabworkspace::StripHeight);
    EXPECT_EQ(Client().GetActiveMDIChild()->GetClientWindow()->GetClientRect().Height(), client.Height());

    // The active tab is white, the other the bars' face.
    const auto tabColour = [&](size_t index) {
        const RECT& rect = tabs->Tabs()[index].rect;
        TPoint inFrame(window.left + rect.left + 3, window.top + rect.bottom - 3);
        Frame().ScreenToClient(inFrame);
        return mvReadWindowPixel(Frame().GetHandle(), inFrame);
    };
    Frame().UpdateWindow();
    EXPECT_EQ(tabColour(1), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(tabColour(0), GetSysColor(COLOR_BTNFACE));

    // A click on the first tab shows Page - 1.
    const RECT first = tabs->Tabs()[0].rect;
    mvuserinput::MoveMouse(
        {window.left + (first.left + first.right) / 2, window.top + (first.top + first.bottom) / 2});
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    Pump();
    EXPECT_EQ(Client().GetActiveMDIChild(), Client().GetMDIChildren().front());
    EXPECT_EQ(Frame().GetWindowText(), u"Mirovanta - [Page - 1]");
    EXPECT_EQ(tabs->ActiveWindow(), Client().GetMDIChildren().front()->GetHandle());
    Frame().UpdateWindow();
    EXPECT_EQ(tabColour(0), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(tabColour(1), GetSysColor(COLOR_BTNFACE));

    // Off: no strip, the page fills the whole client; on again: the strip.
    Command(CmTabbedWorkspaceId);
    EXPECT_EQ(application_.Preferences.TabbedWorkspace, 0);
    EXPECT_EQ(Bars().TabWorkspace(), nullptr);
    Client().ClientToScreen(origin = TPoint(0, 0));
    EXPECT_LT(origin.y - window.top, mvtabworkspace::StripHeight);
    EXPECT_EQ(Client().GetActiveMDIChild()->GetClientWindow()->GetClientRect().Height(),
              Client().GetClientRect().Height());
    Command(CmTabbedWorkspaceId);
    ASSERT_NE(Bars().TabWorkspace(), nullptr);
    EXPECT_EQ(Bars().TabWorkspace()->Tabs().size(), 2U);
    EXPECT_TRUE(Client().GetActiveMDIChild()->IsMaximized());
}

// A page opened as the program starts and one handed over by another start
// the moment after, both before the strip looked again, take their tabs in
// the order they came, though the one handed over was brought up last.
TEST_F(TMVantaMDIClientTest, PagesMadeBetweenTwoLooksOfTheStripTakeTheOrderTheyCame) {
    dialogs_.ChooseFile(Utf8ToUtf16((folder_ / "first.mvg2d").string()), 1);
    Command(TMVantaMDIClient::CmSaveAsId);
    for (const char* copy : {"own.mvg2d", "handed.mvg2d"}) {
        std::filesystem::copy_file(folder_ / "first.mvg2d", folder_ / copy);
    }
    clock_.Advance(mvtabworkspace::RefreshPeriod);
    Pump();
    const mvtabworkspace* tabs = Bars().TabWorkspace();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->Tabs().size(), 1U);

    const mvstring own = mvstring::FromUtf8((folder_ / "own.mvg2d").string());
    ASSERT_EQ(Client().OpenPage(&own), 1);
    const std::u16string handed = u"[open(\"" + Utf8ToUtf16((folder_ / "handed.mvg2d").string()) + u"\")]";
    application_.EvDdeCommand(reinterpret_cast<WPARAM>(handed.c_str()), 0);
    ASSERT_EQ(Client().GetMDIChildren().size(), 3U);
    clock_.Advance(mvtabworkspace::RefreshPeriod);
    Pump();
    std::vector<std::u16string> titles;
    for (const mvtabworkspace::mvtab& tab : tabs->Tabs()) {
        titles.push_back(tab.title);
    }
    EXPECT_EQ(titles, (std::vector<std::u16string>{u"first", u"own", u"handed"}));
    EXPECT_EQ(tabs->ActiveWindow(), Client().GetMDIChildren().back()->GetHandle());
}

// In a right-to-left interface (locale and language) the tabbed workspace
// says so, and its tabs run leftwards from the strip's right end; turned
// on again in a left-to-right one, they run from the left.
TEST_F(TMVantaMDIClientTest, InARightToLeftInterfaceTheTabsRunFromTheRight) {
    Command(CmNew2dGraphPageId);
    const auto showAgain = [&] {
        Command(CmTabbedWorkspaceId);
        Command(CmTabbedWorkspaceId);
        ASSERT_NE(Bars().TabWorkspace(), nullptr);
    };
    const auto rightToLeft = [&] {
        const mvcomptr<IDispatch> tabs =
            mvcommandbarwalk::ObjectOf(Frame().CommandBars.Get(), DispidBarsTabWorkspace);
        bool value = false;
        EXPECT_TRUE(tabs &&
                    SUCCEEDED(mvdispatchdriver(tabs.Get()).GetBool(DispidTabWorkspaceRightToLeft, &value)));
        return value;
    };
    const auto stripRight = [&] {
        return Client().GetWindowRect().Width() -
               (Client().GetWindowRect().Width() - Client().GetClientRect().Width()) / 2;
    };
    {
        const mvscopedlocale arabic(0x0401);
        mvtestuilanguage language(mvtestuilanguage::Arabic());
        ASSERT_TRUE(IsRightToLeftInterface());
        ASSERT_NO_FATAL_FAILURE(showAgain());
        EXPECT_TRUE(rightToLeft());
        const std::vector<mvtabworkspace::mvtab>& tabs = Bars().TabWorkspace()->Tabs();
        ASSERT_EQ(tabs.size(), 2U);
        EXPECT_GT(tabs[0].rect.right, stripRight() - 8) << "the first tab at the right end";
        EXPECT_EQ(tabs[1].rect.right, tabs[0].rect.left) << "the second beside it, to its left";
    }
    ASSERT_NO_FATAL_FAILURE(showAgain());
    EXPECT_FALSE(rightToLeft());
    const std::vector<mvtabworkspace::mvtab>& tabs = Bars().TabWorkspace()->Tabs();
    ASSERT_EQ(tabs.size(), 2U);
    EXPECT_LT(tabs[0].rect.left, 8) << "the first tab at the left end";
    EXPECT_EQ(tabs[1].rect.left, tabs[0].rect.right);
}

// New 1D Statistics Page makes a statistics page, which is saved and opened
// again as one.
TEST_F(TMVantaMDIClientTest, StatisticsPagesAreMadeSavedAndOpened) {
    Command(CmNew1dStatisticsPageId);
    ASSERT_NE(
        dynamic_cast<TMVantaMDIStatisticsChild*>(TMVantaMDIClient::PageOf(Client().GetActiveMDIChild())),
        nullptr);
    EXPECT_EQ(Client().GetActiveMDIChild()->GetWindowText(), u"Page - 2");
    dialogs_.ChooseFile(Utf8ToUtf16((folder_ / "data.mvg").string()), 1);
    Command(TMVantaMDIClient::CmSaveAsId);
    const mvstring path = mvstring::FromUtf8((folder_ / "data.mvg").string());
    EXPECT_EQ(Client().OpenPage(&path), 1);
    auto* opened =
        dynamic_cast<TMVantaMDIStatisticsChild*>(TMVantaMDIClient::PageOf(Client().GetActiveMDIChild()));
    ASSERT_NE(opened, nullptr) << "a file of the statistics kind opens as a statistics page";
    EXPECT_EQ(opened->PageFilePath, path);
}

// The main window shows the program's icon; each page's window the icon of
// its kind.
TEST_F(TMVantaMDIClientTest, TheMainWindowAndEachKindOfPageShowTheirIcons) {
    auto iconOf = [](const TWindow& window, WPARAM which) {
        return reinterpret_cast<HICON>(window.SendMessage(WM_GETICON, which, 0));
    };
    SIZE big{};
    SIZE small{};
    ASSERT_TRUE(mvIconSize(iconOf(Frame(), ICON_BIG), &big));
    ASSERT_TRUE(mvIconSize(iconOf(Frame(), ICON_SMALL), &small));
    EXPECT_EQ(big.cx, 32);
    EXPECT_EQ(small.cx, 16);
    const struct {
        int command;
        int icon;
    } kinds[] = {
        {CmNew2dGraphPageId, 2097}, {CmNew1dStatisticsPageId, 2098}, {CmNewComplexNumbersPageId, 2096}};
    for (const auto& kind : kinds) {
        Command(kind.command);
        HICON shown = iconOf(*Client().GetActiveMDIChild(), ICON_SMALL);
        HICON expected = TModule(u"", GetLanguageModule()).LoadIcon(kind.icon, 16);
        EXPECT_TRUE(SameIcons(shown, expected)) << "icon " << kind.icon;
        EXPECT_FALSE(SameIcons(shown, iconOf(Frame(), ICON_SMALL))) << "not the program's own";
        DestroyIcon(expected);
    }
}

TEST_F(TMVantaMDIClientTest, NextAndPreviousPageCycleThroughThePages) {
    Command(CmNew2dGraphPageId);
    Command(CmNew2dGraphPageId);
    const std::vector<TMDIChild*> children = Client().GetMDIChildren();
    Command(CmNextPageId);
    EXPECT_EQ(Client().GetActiveMDIChild(), children[0]);
    Command(CmPreviousPageId);
    EXPECT_EQ(Client().GetActiveMDIChild(), children[2]);
}

TEST_F(TMVantaMDIClientTest, ReleasingTheMouseOnTheEmptyClientEndsThePageTool) {
    application_.Preferences.TabbedWorkspace = 0;
    Client().GetActiveMDIChild()->Restore();
    application_.MouseMode = 1;
    const TRect page = Client().GetActiveMDIChild()->GetWindowRect();
    TPoint outside(page.right + 5, page.bottom + 5);
    Client().ScreenToClient(outside);
    ASSERT_TRUE(Client().GetClientRect().Contains(outside));
    Client().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(outside.x, outside.y));
    EXPECT_EQ(application_.MouseMode, 0);
}

// No Flash player is registered here: the Extras page says a component is
// missing and stays open, empty, in the Window list.
TEST_F(TMVantaMDIClientTest, AnExtrasPageWithoutAPlayerSaysSoAndStaysOpen) {
    dialogs_.Press(IDOK);
    Command(CmFirstExtrasId + 2);
    ASSERT_FALSE(dialogs_.Asked().empty());
    EXPECT_EQ(dialogs_.Asked().back().text, u"A component required for Mirovanta cannot be found.\r\nPlease "
                                            u"re-run the installer and select 'Repair'.");
    auto* movie = dynamic_cast<TMVantaMDIShockwaveChild*>(Client().GetActiveMDIChild());
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(movie->GetWindowText(), u"Monte Carlo");
    EXPECT_EQ(movie->GetMoviePath(), application_.GetDataFolder() + u"Extras/Monte Carlo.swf");
    EXPECT_NE(movie->GetPlayerWindow(), nullptr);
    MSG rightClick{};
    rightClick.hwnd = movie->GetPlayerWindow();
    rightClick.message = WM_RBUTTONDOWN;
    EXPECT_TRUE(movie->PreProcessMsg(rightClick));
    EXPECT_EQ(WindowEntries().back().first, u"Monte Carlo");
    EXPECT_FALSE(Updated(TMVantaMDIClient::CmSaveId).Enabled()) << "not a page window";
    Command(TMVantaMDIClient::CmCloseId);
    EXPECT_EQ(WindowEntries().size(), 1U);
}

// Command-bar layouts: toolbar layout files, designer files, the user's
// own state and the toolbar switches.
using mvframewindowTest = TMVantaMDIClientTest;

TEST_F(mvframewindowTest, ALayoutFileNamesItsTwoFilesBesideItAndLoadsBack) {
    const std::string layout = (folder_ / "Class 1.mvc").string();
    EXPECT_EQ(Frame().SaveSettings(mvstring::FromUtf8(layout)), 1);
    EXPECT_EQ(folder_.Names(),
              (std::vector<std::string>{"Class 1.mvc", "Class 1.xml", "Class 1_layout.xml"}));
    const std::string ini = ReadWholeFile(layout);
    EXPECT_NE(ini.find("ConfigFile=Class 1.xml"), std::string::npos);
    EXPECT_NE(ini.find("ConfigFile=Class 1_layout.xml"), std::string::npos);
    EXPECT_EQ(ini.find(folder_.Path().string()), std::string::npos) << "only the names are recorded";
    // Categories are stored as the English keys.
    EXPECT_NE(ReadWholeFile(folder_ / "Class 1.xml").find("category=\"File\""), std::string::npos);

    Bars().BarAt(1).SetVisible(false);
    EXPECT_EQ(Frame().LoadSettings(mvstring::FromUtf8(layout)), 1);
    EXPECT_TRUE(Bars().BarAt(1).Visible());
    EXPECT_EQ(Titles(), std::vector<std::u16string>{u"Page - 1"});
    EXPECT_EQ(WindowEntries().size(), 1U) << "the Window list is rebuilt after a load";
}

// A designer file keeps the Window list it was saved with; loaded after a
// page has closed, it lists only the pages that are open.
TEST_F(mvframewindowTest, ALoadedDesignerFileListsOnlyTheOpenPages) {
    Command(CmNew2dGraphPageId);
    const std::string layout = (folder_ / "two pages.mvc").string();
    ASSERT_EQ(Frame().SaveSettings(mvstring::FromUtf8(layout)), 1);
    Command(TMVantaMDIClient::CmCloseId);
    ASSERT_EQ(Titles(), std::vector<std::u16string>{u"Page - 1"});
    EXPECT_EQ(Frame().LoadSettings(mvstring::FromUtf8(layout)), 1);
    EXPECT_EQ(WindowEntries(), (std::vector<std::pair<std::u16string, bool>>{{u"Page - 1", true}}));
}

TEST_F(mvframewindowTest, AMaximisedFrameSavesOnlyItsShowCommand) {
    Frame().ModifyStyle(0, WS_MAXIMIZE);
    const std::string layout = (folder_ / "big.mvc").string();
    Frame().SaveSettings(mvstring::FromUtf8(layout));
    const std::string ini = ReadWholeFile(layout);
    EXPECT_NE(ini.find("CmdShow=3"), std::string::npos);
    EXPECT_EQ(ini.find("Left="), std::string::npos);
}

TEST_F(mvframewindowTest, LayoutFilesThatCannotBeReadChangeNothing) {
    const std::string broken = (folder_ / "broken.xml").string();
    WriteWholeFile(broken, "<commandbars><section name=\"DesignerFile\"><bar kind=\"nonsense\"/>");
    const size_t bars = Bars().BarCount();
    EXPECT_EQ(Frame().LoadDesignerFile(mvstring::FromUtf8(broken)), MV_LAYOUT_NOT_OPENED);
    EXPECT_EQ(Frame().LoadDesignerFile(mvstring::FromUtf8((folder_ / "none.xml").string())),
              MV_LAYOUT_NOT_OPENED);
    EXPECT_EQ(Bars().BarCount(), bars);
    // A layout file naming no designer file loads nothing.
    const std::string empty = (folder_ / "empty.mvc").string();
    WriteWholeFile(empty, "[MainWindow]\nVersion=1\n");
    EXPECT_EQ(Frame().LoadSettings(mvstring::FromUtf8(empty)), 0);
    // A designer file that cannot be written leaves nothing behind.
    const std::string unwritable = (folder_ / "no-such-folder" / "x.xml").string();
    EXPECT_EQ(Frame().SaveDesignerFile(mvstring::FromUtf8(unwritable)), MV_LAYOUT_NOT_OPENED);
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

TEST_F(mvframewindowTest, AppPathLoadsADesignerFileBesideTheLibrary) {
    EXPECT_EQ(Frame().LoadDesignerFile(mvstring(u"$APPPATH/advanced.xml")), 1);
    EXPECT_EQ(Frame().LoadDesignerFile(mvstring(u"$APPPATH/missing.xml")), MV_LAYOUT_NOT_OPENED);
}

// A designer file saved with the slow-plot bar it was given gets no second one.
TEST_F(mvframewindowTest, ADesignerFileSavedAndLoadedAgainKeepsOneSlowPlotBar) {
    mvtestfolder folder;
    const mvstring file = mvstring::FromUtf8((folder / "saved.xml").string());
    const size_t bars = Bars().BarCount();
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Frame().SaveDesignerFile(file), 1);
        ASSERT_EQ(Frame().LoadDesignerFile(file), 1);
        EXPECT_EQ(Bars().BarCount(), bars);
    }
}

TEST_F(mvframewindowTest, TheUsersStateKeepsTheBarsAndColoursAndTheFillColoursWin) {
    Bars().BarAt(2).SetVisible(false);
    mvframewindow::CustomColours[0] = 0x123456;
    EXPECT_EQ(Frame().SaveSettings(mvstring()), 1);
    EXPECT_TRUE(std::filesystem::exists(Frame().UserDesignerFile().ToUtf8()));
    HKEY fill = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER,
                            (std::u16string(application_.SettingsKey.View()) + u"\\FillColorPicker").c_str(),
                            0, KEY_ALL_ACCESS, &fill),
              ERROR_SUCCESS);
    const DWORD other = 0x654321;
    RegSetValueExW(fill, u"1", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&other), sizeof other);
    RegCloseKey(fill);

    mvframewindow::CustomColours[0] = 0;
    Bars().BarAt(2).SetVisible(true);
    EXPECT_EQ(Frame().LoadSettings(mvstring()), 1);
    EXPECT_FALSE(Bars().BarAt(2).Visible());
    EXPECT_EQ(mvframewindow::CustomColours[0], 0x654321U);
    EXPECT_EQ(mvframewindow::CustomColours[5], 0xFF000000U);
    // The next test starts from the defaults again.
    std::filesystem::remove(Frame().UserDesignerFile().ToUtf8());
    for (const char16_t* key : {u"\\MainWindow", u"\\Toolbars", u"\\ColorPicker", u"\\FillColorPicker"}) {
        RegDeleteTreeW(HKEY_CURRENT_USER, (std::u16string(application_.SettingsKey.View()) + key).c_str());
    }
    std::fill(std::begin(mvframewindow::CustomColours), std::end(mvframewindow::CustomColours), 0xFF000000U);
}

TEST_F(mvframewindowTest, ToolbarEntriesSwitchTheirBarAndSendNoCommand) {
    Frame().ShowWindow(SW_SHOW);
    ASSERT_GE(Bars().BarCount(), 3U);
    mvcommandbarcontrol* toggle =
        Bars().BarAt(0).Controls().Insert(0, ControlTypeButton, mvframewindow::ToggleBarFirstId + 2, u"Main");
    Bars().FireExecute(*toggle);
    Pump();
    EXPECT_FALSE(Bars().BarAt(1).Visible());
    Bars().FireExecute(*toggle);
    Pump();
    EXPECT_TRUE(Bars().BarAt(1).Visible());
    // The Modes Tools command shows and hides the third bar, ticked while shown.
    EXPECT_TRUE(Updated(CmToggleModesBarId).Checked());
    Execute(CmToggleModesBarId);
    EXPECT_FALSE(Bars().BarAt(2).Visible());
    EXPECT_FALSE(Updated(CmToggleModesBarId).Checked());
}

TEST_F(mvframewindowTest, TheToolbarsThicknessGoesToTheActivePageAndTheSpeedToThePreferences) {
    Frame().ShowWindow(SW_SHOW);
    ASSERT_NE(Frame().ThicknessHost, nullptr);
    ASSERT_NE(Frame().SlowPlotHost, nullptr);
    EXPECT_TRUE(Frame().ThicknessHost->IsWindow());
    EXPECT_FALSE(Frame().ThicknessHost->IsWindowVisible()) << "until a toolbar places it";

    // A selected point of the active page takes the chosen thickness.
    mvcursor* point = AddSelectedPoint();
    ASSERT_NE(point, nullptr);
    mvlineselectorlistbox& list = Frame().ThicknessHost->GetListBox();
    list.SelectThickness(2);
    Frame().ThicknessHost->SendMessage(WM_COMMAND, MAKEWPARAM(CmLineThicknessListId, LBN_SELCHANGE),
                                       reinterpret_cast<LPARAM>(list.GetHandle()));
    Pump();
    EXPECT_NEAR(point->GetDrawOptions().lineThickness, list.GetSelectedThickness() * 0.3514598, 1e-12);
    EXPECT_GT(list.GetSelectedThickness(), 0);

    mvslowplotslider& slider = Frame().SlowPlotHost->GetSlider();
    slider.SetPosition(3);
    Frame().SlowPlotHost->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3),
                                      reinterpret_cast<LPARAM>(slider.GetHandle()));
    EXPECT_EQ(application_.Preferences.SlowPlotSpeed, 3);
    slider.SetPosition(9);
    Frame().SlowPlotHost->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL + 1, 9),
                                      reinterpret_cast<LPARAM>(slider.GetHandle()));
    EXPECT_EQ(application_.Preferences.SlowPlotSpeed, 3) << "no scroll code, no change";
    mvapplicationoptions preferences = application_.Preferences;
    preferences.SlowPlotSpeed = 6;
    Frame().ApplyPreferences(preferences, 0);
    EXPECT_EQ(slider.GetPosition(), 9) << "the slider follows only when asked";
    Frame().ApplyPreferences(preferences, 1);
    EXPECT_EQ(slider.GetPosition(), 6);
}

// A colour of the toolbars' colour controls reaches the selected objects
// of the active page; one with a negative id reaches nothing.
TEST_F(mvframewindowTest, AToolbarColourGoesToTheActivePageUnlessItsIdIsNegative) {
    Frame().ShowWindow(SW_SHOW);
    mvcursor* point = AddSelectedPoint();
    ASSERT_NE(point, nullptr);
    const TColor before = point->GetDrawOptions().lineColour;
    Frame().SendMessage(TMVantaApp::ColorPickerMessage(), static_cast<WPARAM>(-1), RGB(0, 128, 0));
    Pump();
    EXPECT_EQ(point->GetDrawOptions().lineColour, before);
    Frame().SendMessage(TMVantaApp::ColorPickerMessage(), 5162, RGB(0, 128, 0));
    Pump();
    EXPECT_EQ(point->GetDrawOptions().lineColour, TColor(RGB(0, 128, 0)));
}

// The colour controls of the main toolbar open a grid of colours and "More
// Colors..."; a colour picked in either reaches the selected objects of the
// active page, and a cancelled colour dialog changes nothing.
TEST_F(mvframewindowTest, TheColourPopupsGiveTheirColourToTheActivePage) {
    Frame().ShowWindow(SW_SHOW);
    for (const mvframewindow::TColourPopup& colours : mvframewindow::ColourPopups) {
        mvcommandbarcontrol* control =
            Bars().BarAt(1).Controls().FindControl(0, colours.selectorId, false, false);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->PopupBar(), nullptr);
        const mvcommandbar& popup = *control->PopupBar();
        EXPECT_EQ(popup.Title(), colours.title);
        ASSERT_EQ(popup.Controls().Count(), 2U);
        EXPECT_EQ(popup.Controls().At(0)->Type(), ControlTypeColourSelector);
        EXPECT_EQ(popup.Controls().At(0)->Id(), colours.selectorId);
        EXPECT_EQ(popup.Controls().At(1)->Id(), colours.moreId);
        EXPECT_EQ(popup.Controls().At(1)->Caption(), u"More Colors...");
    }
    mvcursor* point = AddSelectedPoint();
    ASSERT_NE(point, nullptr);
    mvcommandbar& line = *Bars().BarAt(1).Controls().FindControl(0, 2163, false, false)->PopupBar();
    // Queued before the popup runs at (300, 300): a click on the grid's red
    // (third row, first column).
    mvuserinput::MoveMouse({300 + 12, 300 + 48});
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvcomptr<mvcommandbarcontrol> chosen = mvcommandbarpopup::Run(line, {300, 300}, Frame().GetHandle());
    ASSERT_NE(chosen, nullptr);
    Bars().FireExecute(*chosen);
    Pump();
    EXPECT_EQ(point->GetDrawOptions().lineColour, TColor(RGB(255, 0, 0)));

    dialogs_.ChooseColor(RGB(0, 0, 200));
    Bars().FireExecute(*line.Controls().At(1));
    Pump();
    EXPECT_EQ(point->GetDrawOptions().lineColour, TColor(RGB(0, 0, 200)));
    dialogs_.Cancel();
    Bars().FireExecute(*line.Controls().At(1));
    Pump();
    EXPECT_EQ(point->GetDrawOptions().lineColour, TColor(RGB(0, 0, 200))) << "Cancel changes nothing";
}

// Whatever designer file is loaded, the slow-plot bar is hidden and holds
// exactly the speed's label and the slider; shown, it holds the slider in
// its row, where a click moves the speed kept in the preferences.
TEST_F(mvframewindowTest, TheSlowPlotBarHoldsTheSliderInItsRow) {
    Frame().ShowWindow(SW_SHOW);
    // The designer file's seventh bar, after the three page toolbars.
    constexpr size_t SlowPlotBar = TMVantaMDIBaseChild::SlowPlotToolbar - 1;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        ASSERT_EQ(Frame().LoadDesignerFile(mvstring()), 1);
        ASSERT_EQ(Bars().BarCount(), SlowPlotBar + 1) << "the file's own bar, never a new one";
        const mvcommandbar& bar = Bars().BarAt(SlowPlotBar);
        EXPECT_EQ(bar.Title(), u"Slow Plot Speed");
        EXPECT_FALSE(bar.Visible());
        ASSERT_EQ(bar.Controls().Count(), 2U);
        EXPECT_EQ(bar.Controls().At(0)->Id(), SlowPlotLabelId);
        EXPECT_EQ(bar.Controls().At(0)->Type(), ControlTypeLabel);
        EXPECT_EQ(bar.Controls().At(0)->Caption(), u"Slow Plot Speed:");
        EXPECT_EQ(bar.Controls().At(1)->Id(), SlowPlotSliderControlId);
        EXPECT_EQ(bar.Controls().At(1)->Window(), Frame().SlowPlotHost->GetHandle());
    }
    mvslowplotsliderhost& host = *Frame().SlowPlotHost;
    EXPECT_FALSE(host.IsWindowVisible());
    // The page shows the bar exactly while it plots slowly.
    application_.FastPlotting = 0;
    Bars().BarAt(SlowPlotBar).SetVisible(true);
    Pump();
    ASSERT_EQ(GetParent(host.GetHandle()), Bars().DockWindow());
    EXPECT_TRUE(host.IsWindowVisible());
    EXPECT_EQ(host.GetWindowRect().Width(), mvslowplotsliderhost::SliderWidth);

    const int speed = application_.Preferences.SlowPlotSpeed;
    mvslowplotslider& slider = host.GetSlider();
    const TRect track = slider.GetClientRect();
    ASSERT_NE(Client().GetActiveMDIChild(), nullptr);
    Client().GetActiveMDIChild()->SetFocus();
    const HWND focus = GetFocus();
    mvuserinput::Click(slider.GetHandle(), {track.right - 3, track.Height() / 2});
    Pump();
    EXPECT_NE(slider.GetPosition(), speed);
    EXPECT_EQ(application_.Preferences.SlowPlotSpeed, slider.GetPosition());
    EXPECT_EQ(GetFocus(), focus) << "the page keeps the keyboard";

    Bars().BarAt(SlowPlotBar).SetVisible(false);
    Pump();
    EXPECT_EQ(GetParent(host.GetHandle()), Frame().GetHandle()) << "back with the frame";
    EXPECT_FALSE(host.IsWindowVisible());
}

// Thick Line on the main toolbar opens the thickness list; a thickness
// picked there goes to the active page, and the popup closes.
TEST_F(mvframewindowTest, TheThicknessPopupShowsTheListAndClosesOnAChoice) {
    Frame().ShowWindow(SW_SHOW);
    mvcommandbarcontrol* thick =
        Bars().BarAt(1).Controls().FindControl(0, mvframewindow::ThickLineId, false, false);
    ASSERT_NE(thick, nullptr);
    ASSERT_NE(thick->PopupBar(), nullptr);
    EXPECT_EQ(thick->PopupBar()->Title(), mvframewindow::ThicknessPopupTitle);
    mvlineselectorlistbox& list = Frame().ThicknessHost->GetListBox();
    list.SelectThickness(0);
    const double before = list.GetSelectedThickness();
    HWND listSeen = nullptr;
    // Queued before the popup runs at (300, 300): a click low in the list.
    mvuserinput::MoveMouse({300 + 30, 300 + 100});
    mvuserinput::PressButton(VK_LBUTTON);
    mvuserinput::ReleaseButton(VK_LBUTTON);
    mvcomptr<mvcommandbarcontrol> chosen =
        mvcommandbarpopup::Run(*thick->PopupBar(), {300, 300}, Frame().GetHandle());
    listSeen = GetParent(list.GetHandle());
    Pump();
    EXPECT_EQ(chosen, nullptr) << "the list is no entry";
    EXPECT_EQ(list.options & 1, 1) << "drawn in the bars' colours";
    EXPECT_EQ(list.GetBkgndColor(), TColor(GetSysColor(COLOR_MENU))) << "on the popups' ground";
    ASSERT_EQ(thick->PopupBar()->Controls().Count(), 1U);
    EXPECT_EQ(thick->PopupBar()->Controls().At(0)->Window(), list.GetHandle());
    EXPECT_NE(list.GetSelectedThickness(), before) << "the click reached the list";
    EXPECT_EQ(listSeen, Frame().ThicknessHost->GetHandle()) << "given back when the popup closed";
    EXPECT_FALSE(list.IsWindowVisible());
    TMDIChild* active = Client().GetActiveMDIChild();
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(GetFocus() == active->GetHandle() || IsChild(active->GetHandle(), GetFocus()))
        << "the page has the keyboard again";
}

// The View menu's "&Toolbars" lists every toolbar once, however often it
// opens, above its own entries; an entry shows or hides its bar.
TEST_F(mvframewindowTest, TheToolbarsPopupListsEachToolbarOnceAndSwitchesIt) {
    Frame().ShowWindow(SW_SHOW);
    mvcommandbarcontrol* toolbars =
        Bars().BarAt(0).Controls().FindControl(ControlTypePopup, 2069, false, true);
    ASSERT_NE(toolbars, nullptr);
    mvcommandbar& popup = *toolbars->PopupBar();
    Bars().FireInitPopup(popup);
    Bars().FireInitPopup(popup);
    std::vector<std::u16string> captions;
    for (size_t i = 0; i < popup.Controls().Count(); ++i) {
        captions.push_back(popup.Controls().At(i)->Caption());
    }
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"Main", u"Modes", u"1D Statistics", u"2D Graph",
                                                     u"3D Graph", u"Slow Plot Speed", u"&Load Toolbars...",
                                                     u"Save &Toolbars...", u"&Reset"}));
    ASSERT_EQ(popup.Controls().Count(), 9U);
    EXPECT_EQ(popup.Controls().At(0)->Id(), mvframewindow::ToggleBarFirstId + 2);
    EXPECT_TRUE(popup.Controls().At(1)->Checked()) << "Modes shows";
    constexpr size_t SlowPlotEntry = 5;
    EXPECT_FALSE(popup.Controls().At(SlowPlotEntry)->Checked()) << "the slow-plot bar does not";
    EXPECT_TRUE(popup.Controls().At(SlowPlotEntry + 1)->BeginGroup());
    Bars().FireExecute(*popup.Controls().At(SlowPlotEntry));
    Pump();
    EXPECT_TRUE(Bars().BarAt(TMVantaMDIBaseChild::SlowPlotToolbar - 1).Visible());
    EXPECT_TRUE(Frame().SlowPlotHost->IsWindowVisible()) << "the slider shows in its bar";
}

// The mode buttons show one of them down; the command still reaches the page.
TEST_F(mvframewindowTest, AModeButtonIsShownDownInItsGroup) {
    const auto selected = [this] {
        std::vector<LONG> down;
        for (const LONG id : mvframewindow::ModeIds) {
            mvcommandbarcontrol* mode = Bars().BarAt(2).Controls().FindControl(0, id, false, false);
            EXPECT_NE(mode, nullptr) << id;
            if (mode != nullptr && mode->Selected()) {
                down.push_back(id);
            }
        }
        return down;
    };
    EXPECT_EQ(selected(), std::vector<LONG>{2136}) << "point mode after a load";
    mvcommandbarcontrol* segment = Bars().BarAt(2).Controls().FindControl(0, 2707, false, false);
    ASSERT_NE(segment, nullptr);
    Bars().FireExecute(*segment);
    Pump();
    EXPECT_EQ(selected(), std::vector<LONG>{2707});
    EXPECT_EQ(application_.MouseMode, 2) << "the line segment tool";
}

TEST_F(mvframewindowTest, TheEnablerSetsOnlyWhatChanges) {
    mvcomptr<mvcommandbarcontrol> control = mvcommandbarcontrol::Create(ControlTypeButton, 2184, u"Undo");
    IDispatch* dispatch = static_cast<ICommandBarControl*>(control.Get());
    {
        mvxtremecommandbarstoolenabler enabler(dispatch, 2184, nullptr);
        enabler.SetText(u"&Undo\tCtrl+Z");
    }
    EXPECT_EQ(control->Caption(), u"&Undo");
    EXPECT_EQ(control->Shortcut(), u"Ctrl+Z");
    control->put_Checked(VARIANT_TRUE);
    mvxtremecommandbarstoolenabler(dispatch, 2184, nullptr).Enable(false);
    EXPECT_FALSE(control->Enabled());
    EXPECT_FALSE(control->Checked()) << "a disabled control loses its check mark";
    mvxtremecommandbarstoolenabler(dispatch, 2184, nullptr).SetCheck(TCommandEnabler::Checked);
    EXPECT_FALSE(control->Checked()) << "a disabled control takes none";
    mvcomptr<mvcommandbarcontrol> popup = mvcommandbarcontrol::Create(ControlTypePopup, 2040, u"Zoom");
    mvxtremecommandbarstoolenabler(static_cast<ICommandBarControl*>(popup.Get()), 2040, nullptr)
        .SetCheck(TCommandEnabler::Checked);
    EXPECT_FALSE(popup->Checked()) << "only buttons take a check mark";
}

// The About dialog shows the version block of the language module; the
// main window is titled with its product name.
TEST_F(TMVantaMDIClientTest, TheAboutDialogShowsTheProductsVersionAndNotice) {
    std::u16string version;
    std::u16string notice;
    dialogs_.Act([&](HWND dialog) {
        WCHAR text[300];
        GetDlgItemTextW(dialog, TMVantaAboutDlg::VersionId, text, 300);
        version = text;
        GetDlgItemTextW(dialog, TMVantaAboutDlg::LegalNoticeId, text, 300);
        notice = text;
        const LRESULT product =
            SendDlgItemMessageW(dialog, TMVantaAboutDlg::ProductIconId, STM_GETIMAGE, IMAGE_ICON, 0);
        const LRESULT maker =
            SendDlgItemMessageW(dialog, TMVantaAboutDlg::MakerIconId, STM_GETIMAGE, IMAGE_ICON, 0);
        EXPECT_NE(product, 0) << "the product's icon";
        EXPECT_NE(maker, 0) << "the maker's icon";
        EXPECT_FALSE(SameIcons(reinterpret_cast<HICON>(product), reinterpret_cast<HICON>(maker)));
    });
    dialogs_.Press(IDOK);
    Command(2009);
    EXPECT_EQ(version, u"Mirovanta 4.0");
    EXPECT_EQ(notice, u"Copyright \u00A9 Tarnwick Rareruzedi Ltd. All rights reserved.");
    EXPECT_TRUE(Frame().GetWindowText().starts_with(u"Mirovanta"));
}

// Whether a page draws any of its objects selected (a 3D equation also
// through its surfaces).
bool DrawsAnythingSelected(TMVantaMDIBaseChild* page) {
    std::vector<const mvdoublelist*> lists;
    if (auto* graph = dynamic_cast<TMVantaMDIGraphChild*>(page)) {
        lists = {&graph->GetScene().points, &graph->GetScene().objects, &graph->GetScene().equations};
    } else if (auto* complex = dynamic_cast<TMVantaMDIComplexNumbersChild*>(page)) {
        lists = {&complex->GetScene().points, &complex->GetScene().objects};
    } else if (auto* statistics = dynamic_cast<TMVantaMDIStatisticsChild*>(page)) {
        lists = {&statistics->GetScene().objects};
    } else if (auto* space = dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(page)) {
        lists = {&space->GetScene().points, &space->GetScene().objects, &space->GetScene().equations};
    }
    bool selected = false;
    for (const mvdoublelist* list : lists) {
        ForEachMember<mvaxisobject>(*list, [&](mvaxisobject& object) {
            selected = selected || object.IsSelected() != 0;
            if (auto* equation = dynamic_cast<mv3dequation*>(&object)) {
                for (int index = 0; index < equation->GetExpressionCount(); ++index) {
                    selected = selected || equation->GetExpression(index)->IsSelected() != 0;
                }
            }
        });
    }
    return selected;
}

// Each example page, of every kind, opened from its file describes in the
// status bar only what it draws selected, so that the object commands
// take what shows.
TEST_F(TMVantaMDIClientTest, AnOpenedPageDescribesOnlyWhatItDrawsSelected) {
    const std::filesystem::path examples = std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "examples";
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples)) {
        if (entry.path().extension() == ".html") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        application_.SetStatusText(mvstring());
        const mvstring path = mvstring::FromUtf8(entry.path().string());
        ASSERT_EQ(Client().OpenPage(&path), 1);
        Pump();
        ++pages;
        const std::u16string described(application_.StatusBar->GetText());
        EXPECT_TRUE(described.empty() || DrawsAnythingSelected(Client().GetActivePage()))
            << Utf16ToUtf8(described);
    }
    EXPECT_GE(pages, 4);
}

} // namespace

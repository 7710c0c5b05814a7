// The program's dialogs and tool windows on the GTK display of an X server
// of the test's own, each opened by its command and worked with real
// clicks and keys (xdotool through the server): a value changed and OK
// reaches the page, the same change cancelled leaves it as it was. The
// statistics axes sheet, the cumulative-frequency diagram and its
// readings, the 3D matrix transformation, the web-page export with GTK's
// save dialog, the function calculator against Yacas, and the on-screen
// keyboard typing into the equation dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIClient.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvcalculatorrichedit.h"
#include "app/mvframewindow.h"
#include "app/mvfunctioncalculatorwindow.h"
#include "app/mvhtmlexportercontentpage.h"
#include "app/mvhtmlexporterdialog.h"
#include "app/mvkeyboard.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvvalidatedtriplevalues.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationentrydialog.h"
#include "mvtestfiles.h"
#include "mvtestyacasserver.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/lines/mv3dmatrixtransformationdialog.h"
#include "objects3d/lines/mv3dmatrixtransformationobject.h"
#include "platform/owl/TPropertySheet.h"
#include "platform/win/locale.h"
#include "platform/win/mvshell.h"
#include "platform/win/unicode.h"
#include "scenes2d/mvaxisdialog.h"
#include "scenes2d/mvaxisrangespage.h"
#include "statistics/data/mvcumulativefrequencydialog.h"
#include "statistics/data/mvcumulativefrequencyobject.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/diagrams/mvcumfreqmeasurementsdialog.h"
#include "statistics/diagrams/mvcumfreqmeasurementsobject.h"
#include "support/mvlivedesktop.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

// The tests send these as the wParam of WM_COMMAND. They are plain numbers here, so the compiler
// does not notice when the program's own numbering moves away from them.
constexpr UINT CmAddEquation = 2101;
constexpr UINT CmAxesSettings = 2110;
constexpr UINT CmFunctionCalculator = 2175;
constexpr UINT CmKeyboard = 2191;
constexpr UINT CmCumulativeFrequency = 2211;
constexpr UINT CmCumFreqReadings = 2218;
constexpr UINT CmMatrixTransformation = 2377;

using mvstep = mvlivehand::mvstep;

// A page window as a top-level window at a place of the screen.
template <class Page> class TPlacedPage : public Page {
public:
    // A null parent makes the page a top-level window. The attributes are set in the constructor
    // because Create() reads them later. Style is assigned outright, so it replaces whatever style
    // the page class chose for itself, and WS_VISIBLE shows the window as soon as it is created.
    TPlacedPage() : Page(nullptr) {
        this->Attr.X = 20;
        this->Attr.Y = 20;
        this->Attr.W = 520;
        this->Attr.H = 420;
        this->Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

// New objects are appended, so the last entry is the one a command has just made. An empty list
// and a last entry of another type both give null, which is why callers assert on the result
// before they use it.
template <class Object> Object* LastOf(mvdoublelistinstance* list) {
    const int32_t count = list->GetCount();
    return count > 0 ? dynamic_cast<Object*>(list->GetAt(count - 1)) : nullptr;
}

class LiveDialogs : public mvlivedesktoptest {
protected:
    // The body runs after the members are built, so application_ is complete when its address is
    // handed to the pump.
    LiveDialogs() { PumpThrough(&application_); }

    // The pages go first, while the application and the base class's desktop are still there. Left
    // to the member destructors, they would outlive the base TearDown().
    void TearDown() override {
        pages_.clear();
        mvlivedesktoptest::TearDown();
    }

    // Builds the page, shows it and hands it to pages_, which owns it until TearDown(). The
    // reference is taken before the move and stays good, because moving the pointer does not move
    // the page. A failed Create() is recorded without stopping the test, since ASSERT cannot be
    // used in a function that returns a value.
    template <class Page> Page& ShowPage() {
        auto page = std::make_unique<TPlacedPage<Page>>();
        Page& shown = *page;
        EXPECT_TRUE(shown.Create());
        pages_.push_back(std::move(page));
        Pump();
        return shown;
    }

    // Sends the command (its modal dialog runs inside) while the hand works the dialog.
    void CommandWithHand(TWindow& page, UINT command, std::vector<mvstep> steps) {
        // The hand has to exist before the message is sent: SendMessage does not return until the
        // modal dialog has closed, so nothing after it could work the dialog. Finished() is asked
        // afterwards, which turns a dialog that closed with steps still open into a failure naming
        // the command.
        mvlivehand hand(std::move(steps));
        page.SendMessage(WM_COMMAND, command, 0);
        Pump();
        EXPECT_TRUE(hand.Finished()) << "command " << command;
    }

    // The steps that finish a dialog with one of its buttons, found on the dialog.
    static mvstep Press(const std::u16string& caption, int button) {
        // The button is looked up when the step runs, not when it is built, because the dialog
        // does not exist yet at that time. The step counts as done when no active dialog has the
        // caption, so a dialog that refuses OK and stays open leaves it undone.
        return mvlivehand::Click(
            button == IDOK ? "OK" : "Cancel", [caption, button] { return ButtonOf(caption, button); },
            [caption] { return mvlivehand::ActiveDialog(caption) == nullptr; });
    }
    // Null means that the dialog is not up yet, which a step that looks for its window has to
    // allow for.
    static HWND ButtonOf(const std::u16string& caption, int button) {
        HWND dialog = mvlivehand::ActiveDialog(caption);
        return dialog != nullptr ? GetDlgItem(dialog, button) : nullptr;
    }
    // A control of the modal dialog shown under the caption.
    static std::function<HWND()> ControlOf(const std::u16string& caption, int id) {
        // The caption and id are captured by value because the returned function is called long
        // after this one has returned.
        return [caption, id] {
            HWND dialog = mvlivehand::ActiveDialog(caption);
            return dialog != nullptr ? GetDlgItem(dialog, id) : nullptr;
        };
    }
    // Clicks the window until done holds (a click can come before the window takes input).
    bool ClickUntil(HWND window, const std::function<bool()>& done) {
        // There are two time limits: Patience for the whole attempt and three seconds for one
        // click. If a click at 0 s is lost, the next comes at about 3 s. The outer limit is tested
        // between clicks, so the last wait can run past it.
        const auto deadline = std::chrono::steady_clock::now() + Patience;
        while (std::chrono::steady_clock::now() < deadline) {
            ClickOn(window);
            const auto retry = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            // The inner condition also turns true when the three seconds are over, to end the wait
            // early. That is why done() is asked again: without it a timeout would be taken for
            // success.
            if (PumpUntil([&] { return done() || std::chrono::steady_clock::now() > retry; }) && done()) {
                return true;
            }
        }
        return false;
    }
    // The whole text has to match. With "70" being typed, a field that shows "7", or one that
    // still holds part of its old value, does not count as finished.
    static std::function<bool()> Reads(std::function<HWND()> control, std::u16string text) {
        return [control, text] {
            HWND window = control();
            return window != nullptr && WindowTextOf(window) == text;
        };
    }
    // Asks the button itself for its state, so a click that arrived but did not select the radio
    // button is not taken as done.
    static std::function<bool()> Checked(std::function<HWND()> control) {
        return [control] {
            HWND window = control();
            return window != nullptr && SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
        };
    }
    // Types the text into the dialog's field, then presses the button.
    static std::vector<mvstep> TypeAndPress(const std::u16string& caption, std::function<HWND()> field,
                                            const std::u16string& text, int button) {
        // The field function serves twice, to find the window to type into and to read the text
        // back. The button's step is added last, so the dialog is closed after the field shows the
        // full text.
        std::vector<mvstep> steps =
            mvlivehand::TypeInto(Utf16ToUtf8(caption), field, Utf16ToUtf8(text), Reads(field, text));
        steps.push_back(Press(caption, button));
        return steps;
    }
    // Clicks the dialog's radio button, then presses the button.
    static std::vector<mvstep> ChooseAndPress(const std::u16string& caption, int radio, int button) {
        // The first step ends when the radio button is checked, which keeps the closing button
        // from being pressed before the choice has taken effect.
        return {mvlivehand::Click("a click on " + std::to_string(radio), ControlOf(caption, radio),
                                  Checked(ControlOf(caption, radio))),
                Press(caption, button)};
    }

    // A statistics page with one grouped data set of ten values, current.
    TMVantaMDIStatisticsChild& StatisticsPageWithData() {
        // Fills the data set completely before appending it to the scene's list, so the scene does
        // not meet it half built. The list is dataSets, not objects, and a test can therefore
        // still expect objects to be empty at its start.
        auto& page = ShowPage<TMVantaMDIStatisticsChild>();
        mvstatisticsaxis& scene = page.GetScene();
        auto* dataSet = new mvgroupeddatasetobject(mvgroupeddatasetobject::SOURCE_RAW_DATA);
        dataSet->SetAxis(&scene.grid);
        mvrawdatasetobject& raw = *dataSet->GetRawDataSet();
        const double values[] = {12, 18, 25, 31, 33, 40, 47, 52, 60, 75};
        // The count is set first because SetEntry() writes by index into entries that must already
        // be there.
        raw.SetCount(static_cast<int>(std::size(values)));
        for (size_t i = 0; i < std::size(values); ++i) {
            raw.SetEntry(static_cast<int>(i), values[i], 0);
        }
        raw.grouped = true;
        // The classes are derived from the raw values, so the ten entries have to be in place.
        // Recalculate() comes after that, when there are classes to work from.
        dataSet->SetDefaultClassesFromRawData();
        dataSet->Recalculate();
        scene.dataSets.GetInstance()->Append(dataSet);
        return page;
    }

    // Declared before application_, so the English locale is in force while the application is
    // constructed and is given up after it is destroyed. The tests find dialogs by their English
    // captions and depend on this. pages_ comes last and is destroyed first, ahead of the
    // application.
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    std::vector<std::unique_ptr<TWindow>> pages_;
};

TEST_F(LiveDialogs, TheStatisticsAxesSheetTakesATypedMaximum) {
    auto& page = ShowPage<TMVantaMDIStatisticsChild>();
    mvstatisticsaxis& scene = page.GetScene();
    const std::u16string caption = u"Edit Axes Settings";
    // The maximum is a control of the ranges page, which is a window of its own inside the sheet,
    // so it is reached through the sheet object and not by GetDlgItem on the dialog. The lambda
    // gives null while the sheet is not up or its page has no window yet.
    const auto field = [caption] {
        auto* sheet = dynamic_cast<mvaxisdialog*>(TWindow::GetWindowPtr(mvlivehand::ActiveDialog(caption)));
        return sheet != nullptr && sheet->GetRangesPage()->GetHandle() != nullptr
                   ? sheet->GetRangesPage()->GetDlgItem(mvaxisrangespage::RangeIds[mvaxis::X_MAX])
                   : nullptr;
    };
    // The old value is read from the scene, so the cancelled round does not depend on what the
    // default maximum is. Exact comparison of doubles is right here, because a cancelled edit must
    // leave the very same value.
    const double before = scene.ranges[mvaxis::X_MAX];
    CommandWithHand(page, CmAxesSettings, TypeAndPress(caption, field, u"70", IDCANCEL));
    EXPECT_EQ(scene.ranges[mvaxis::X_MAX], before) << "Cancel leaves the axes";

    CommandWithHand(page, CmAxesSettings, TypeAndPress(caption, field, u"70", IDOK));
    EXPECT_EQ(scene.ranges[mvaxis::X_MAX], 70);
    // The grid holds a maximum of its own beside the scene's ranges, so the two are checked
    // separately.
    EXPECT_EQ(scene.grid.xMax, 70) << "the page's grid follows";
}

TEST_F(LiveDialogs, TheCumulativeFrequencyDialogAndItsReadingsTakeClickedChoices) {
    auto& page = StatisticsPageWithData();
    mvstatisticsaxis& scene = page.GetScene();
    mvdoublelistinstance* objects = scene.objects.GetInstance();
    const std::u16string diagram = u"Edit Cumulative Frequency Diagram Options";
    // The cancelled round comes first, while the scene's object list is empty. The radio button is
    // really chosen before Cancel, so the count of 0 shows that a changed dialog was discarded,
    // not an untouched one.
    CommandWithHand(page, CmCumulativeFrequency,
                    ChooseAndPress(diagram, mvcumulativefrequencydialog::PercentilesId, IDCANCEL));
    EXPECT_EQ(objects->GetCount(), 0) << "a cancelled diagram is not added";

    CommandWithHand(page, CmCumulativeFrequency,
                    ChooseAndPress(diagram, mvcumulativefrequencydialog::PercentilesId, IDOK));
    auto* made = LastOf<mvcumulativefrequencyobject>(objects);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->percentiles, 1);

    const std::u16string readings = u"Edit Cumulative Frequency Diagram Measurements";
    // From here the list holds the diagram just made, so a cancelled reading must leave the count
    // at 1 and an accepted one becomes the new last entry.
    CommandWithHand(page, CmCumFreqReadings,
                    ChooseAndPress(readings, mvcumfreqmeasurementsdialog::UpperQuartileId, IDCANCEL));
    EXPECT_EQ(objects->GetCount(), 1) << "cancelled readings are not added";
    CommandWithHand(page, CmCumFreqReadings,
                    ChooseAndPress(readings, mvcumfreqmeasurementsdialog::UpperQuartileId, IDOK));
    auto* reading = LastOf<mvcumfreqmeasurementsobject>(objects);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->kind, mvcumfreqmeasurementsobject::KIND_UPPER_QUARTILE);
    // Three quarters of the percentile scale's 100 is 75. The largest data value is also 75, but
    // that is a coincidence: the reading is a height on the diagram's scale, not a value from the
    // data.
    EXPECT_EQ(reading->fValue, 75) << "the upper quartile of the percentiles";
}

TEST_F(LiveDialogs, TheMatrixTransformationTakesATypedEntry) {
    auto& page = ShowPage<TMVantaMDIDirectX3dGraphChild>();
    mvdirectx3dgraphaxis& scene = page.GetScene();
    // Three corners of a triangle in the plane z = 1. Each point gets the scene's grid and snap
    // and is selected before it is appended, because the grouping below works on the selected
    // points.
    for (const auto& [x, y, z] : {std::array{1.0, 0.0, 1.0}, {0.0, 1.0, 1.0}, {0.0, 0.0, 1.0}}) {
        auto* point = new mv3dcursor(x, y, z);
        point->Set3dGrid(&scene.grid);
        point->SetGridSnap(&scene.gridSnap);
        point->SetSelected(1);
        scene.points.GetInstance()->Append(point);
    }
    ASSERT_EQ(scene.GroupOrUngroupShape(false), 1);
    mvdoublelistinstance* objects = scene.objects.GetInstance();
    auto* shape = LastOf<mv3daxisobject>(objects);
    ASSERT_NE(shape, nullptr);
    // Makes the shape alone the selection and the list's current object. It runs before both
    // commands, so the accepted round starts from the same state as the cancelled one. The
    // static_cast relies on the points list holding nothing but axis objects, which is true of the
    // three appended above.
    const auto select = [&] {
        for (int index = 0; index < scene.points.GetInstance()->GetCount(); ++index) {
            static_cast<mv3daxisobject*>(scene.points.GetInstance()->GetAt(index))->SetSelected(0);
        }
        shape->SetSelected(1);
        objects->MoveToObject(shape);
    };
    const std::u16string caption = u"Edit Matrix Transformation";
    const auto entry = ControlOf(caption, mv3dmatrixtransformationdialog::EntryIds[0]);
    select();
    // The count already includes the grouped shape, so it is compared with itself and not with 0.
    const int32_t before = objects->GetCount();
    CommandWithHand(page, CmMatrixTransformation, TypeAndPress(caption, entry, u"3", IDCANCEL));
    EXPECT_EQ(objects->GetCount(), before) << "a cancelled transformation is not added";

    select();
    CommandWithHand(page, CmMatrixTransformation, TypeAndPress(caption, entry, u"3", IDOK));
    auto* image = LastOf<mv3dmatrixtransformationobject>(objects);
    ASSERT_NE(image, nullptr);
    // The first vertex is the image of the first point. With 3 as the typed first entry and 0
    // elsewhere, (1, 0, 1) gives 3*1 + 0*0 + 0*1 = 3 for x and 0 for y and z.
    const auto* first = dynamic_cast<mvvalidatedtriplevalues*>(image->GetVertices().GetInstance()->GetAt(0));
    ASSERT_NE(first, nullptr);
    // The other entries of a new matrix are 0.
    EXPECT_EQ(first->first, 3) << "(1, 0, 1) taken to (3, 0, 0)";
    EXPECT_EQ(first->second, 0);
    EXPECT_EQ(first->third, 0);
}

TEST_F(LiveDialogs, TheWebExportGeneratesThroughGtksSaveDialogWithATypedTitle) {
    // Straight to the main window: no splash, no opening-mode question.
    application_.FullFrame = true;
    application_.Configuration.ConfigurationFlags &= ~TMVantaApp::ShowSplashScreen;
    application_.OfferOpeningMode = false;
    application_.InitInstance();
    Pump();
    TMVantaMDIBaseChild* page = application_.MdiClient->GetActivePage();
    ASSERT_NE(page, nullptr);
    std::vector<std::string> opened;
    // Records the addresses and answers true, as a successful launch would. The lambda holds
    // opened by reference, so opened is declared first and outlives the launcher.
    const mvscopedwebaddresslauncher launcher([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    mvtestfolder folder;
    const std::u16string caption = u"Export to Web Page";
    // The title belongs to the sheet's first page, so it is looked up on that page once the page
    // has a window. Until then the result is null and the step has nothing to type into.
    const auto title = [caption] {
        auto* sheet =
            dynamic_cast<mvhtmlexporterdialog*>(TWindow::GetWindowPtr(mvlivehand::ActiveDialog(caption)));
        TPropertyPage* content = sheet != nullptr ? sheet->GetPage(0) : nullptr;
        return content != nullptr && content->GetHandle() != nullptr
                   ? content->GetDlgItem(mvhtmlexportercontentpage::TitleId)
                   : nullptr;
    };

    CommandWithHand(*application_.Frame, TMVantaMDIClient::CmExportWebPageId,
                    TypeAndPress(caption, title, u"Never", IDCANCEL));
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(opened.empty()) << "Cancel writes and shows nothing";

    const std::filesystem::path html = folder / "Demo.htm";
    // Set up before the command is sent, because the save dialog opens while that command is still
    // running.
    mvfilechooserhand save("Save As", html.string());
    std::vector<mvstep> steps =
        mvlivehand::TypeInto(Utf16ToUtf8(caption), title, "Live lesson", Reads(title, u"Live lesson"));
    // This step cannot use Press(), which waits for the dialog to close: the exporter stays open
    // after generating. The file's appearance on disk marks the step as done.
    steps.push_back(mvlivehand::Click(
        "Generate", [caption] { return ButtonOf(caption, IDOK); },
        [html] { return std::filesystem::exists(html); }));
    // Closes the exporter after the file exists, so here Cancel ends the dialog without undoing
    // the export.
    steps.push_back(Press(caption, IDCANCEL));
    CommandWithHand(*application_.Frame, TMVantaMDIClient::CmExportWebPageId, std::move(steps));
    EXPECT_TRUE(save.Finished()) << "GTK's save dialog took the file's name";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"Demo.htm", "Demo.mvg"}));
    EXPECT_NE(ReadWholeFile(html).find("Live lesson"), std::string::npos);
    EXPECT_EQ(opened, std::vector<std::string>{"file://" + html.string()});
    EXPECT_EQ(page->Modified, 0) << "the page keeps its own state";
    // This test started the application with InitInstance(), so it also ends it, while the
    // launcher and the folder are still in place.
    application_.TermInstance(0);
    Pump();
}

TEST_F(LiveDialogs, TheFunctionCalculatorAnswersTypedLines) {
    mvtestyacasserver server;
    const int port = mvtestyacasserver::UnusedPort();
    ASSERT_TRUE(server.Start(port));
    ASSERT_TRUE(server.WaitUntilReady()) << "yacas does not answer: is it installed?";
    // The port is set before the command opens the calculator, so its first question already goes
    // to the test's own server.
    application_.FunctionCalculator.SetPort(port);
    auto& page = ShowPage<TMVantaMDIGraphChild>();
    // No hand is needed: the calculator is not modal, so SendMessage returns and the test goes on
    // to work the window itself.
    page.SendMessage(WM_COMMAND, CmFunctionCalculator, 0);
    ASSERT_TRUE(WaitShown("Function Calculator"));
    mvcalculatorrichedit* editor = application_.FunctionCalculator.GetWindow()->GetEditor();
    // Keys go to the window with the focus, so typing waits until the editor has it.
    ASSERT_TRUE(ClickUntil(editor->GetHandle(), [&] { return GetFocus() == editor->GetHandle(); }));
    Type("Function Calculator", "x+x");
    Keys("Function Calculator", "Return");
    // The answer comes from another process, so the text is waited for. The editor must hold the
    // typed line and then the answer, both ended by a line break: x+x is answered by 2*x.
    EXPECT_TRUE(PumpUntil([&] { return WindowTextOf(editor->GetHandle()) == u"x+x\r\n2*x\r\n"; }))
        << Utf16ToUtf8(WindowTextOf(editor->GetHandle()));
}

TEST_F(LiveDialogs, TheKeyboardTypesIntoTheEquationDialogWhichKeepsTheFocus) {
    auto& page = ShowPage<TMVantaMDIGraphChild>();
    page.SendMessage(WM_COMMAND, CmKeyboard, 0);
    mvkeyboard* keyboard = application_.Keyboard;
    ASSERT_NE(keyboard, nullptr);
    ASSERT_TRUE(WaitShown("Keyboard"));
    // Moved by the user over the right of where the dialog comes up, clear
    // of its equation and buttons: the keys over the dialog stay on top.
    ::SetWindowPos(keyboard->GetHandle(), nullptr, 400, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::u16string caption = u"Add Equation";
    const auto edit = ControlOf(caption, mvequationentrydialog::EquationId);
    // Builds a step that clicks the middle of the named key and is done when the equation field
    // has length characters and still has the focus. A keyboard that took the focus would fail
    // here even if its character arrived. A caption that matches no key clicks nothing, so the
    // step stays undone.
    const auto keyClick = [&](const std::u16string& key, size_t length) {
        return mvstep{
            "a click on the key " + Utf16ToUtf8(key),
            [keyboard, key] {
                for (const mvkeyboard::TKey& candidate : keyboard->GetKeys()) {
                    if (candidate.caption == key) {
                        ClickAt(keyboard->GetHandle(), {(candidate.place.left + candidate.place.right) / 2,
                                                        (candidate.place.top + candidate.place.bottom) / 2});
                    }
                }
                return true;
            },
            [edit, length] {
                return edit() != nullptr && GetFocus() == edit() && WindowTextOf(edit()).size() == length;
            }};
    };
    // Builds a new list of steps for each round, since CommandWithHand() takes them over.
    const auto typing = [&](int button) {
        std::vector<mvstep> steps = {
            mvlivehand::Click("a click into the equation", edit, [edit] { return GetFocus() == edit(); })};
        size_t length = 0;
        // The expected length grows with the keys, from 1 after "y" to 5 after "x". The
        // multiplication sign is one UTF-16 unit, so it adds 1 like the others. The step checks
        // the length alone; the characters are compared at the end of the test.
        for (const char16_t* key : {u"y", u"=", u"2", u"\u00D7", u"x"}) {
            steps.push_back(keyClick(key, ++length));
        }
        steps.push_back(Press(caption, button));
        return steps;
    };
    mvdoublelistinstance* equations = page.GetScene().equations.GetInstance();
    CommandWithHand(page, CmAddEquation, typing(IDCANCEL));
    EXPECT_EQ(equations->GetCount(), 0) << "a cancelled equation is not added";

    CommandWithHand(page, CmAddEquation, typing(IDOK));
    auto* equation = LastOf<mvequation>(equations);
    ASSERT_NE(equation, nullptr);
    EXPECT_EQ(equation->transferText, u"y=2\u00D7x");
    EXPECT_TRUE(keyboard->IsWindowVisible()) << "the keyboard stays";
}

} // namespace

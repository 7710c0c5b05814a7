// The pages' commands reached as a user reaches them. A straight line
// through two points from the 2D page's context menu; a surface entered from
// the 3D page's toolbar; a complex number and a calculation on it from the
// complex-numbers page's context menu; the preferences and the function
// calculator from the Tools menu, which with no server running starts its
// own, answers a typed line, starts another for the next line when that one
// was killed, and ends it with the application (last: the
// calculator's window may cover the menu bar, and the application ends
// there). Then, each on a start of its own: the Results Box's right-button
// menu; raw data typed into a new statistics page, with a box plot from the
// toolbar and a histogram; an empty data set's diagrams greyed, and the x
// axis brought to the values it is then given; keys that still type after a
// shortcut's GTK dialog; the Constant Controller stepping a constant of
// y=ax; the context menu of two selected points captioned for them, each
// entry doing what it says; Reflection greyed for a shape alone and
// reflecting it in a selected line.
#include <csignal>

#include "mvlivecommands.h"
#include "support/mv3dpagepixels.h"

namespace {

TEST_F(LiveCommands, PagesOfEveryKindAnswerTheirMenusToolbarsAndContextMenus) {
    // Two points placed with the point tool of the Modes bar, both selected
    // from the Edit menu; the context menu's Straight Line draws the line.
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    mvgraphaxis& scene = graph->GetScene();
    const double firstX = -2.3, firstY = -1.1, secondX = 1.7, secondY = 2.9;
    ASSERT_TRUE(Hand({ClickDocked(ModesBar, CmPointMode, [&] { return application_->MouseMode != 0; })}))
        << "Point Mode";
    for (const auto& [x, y] : {std::pair{firstX, firstY}, std::pair{secondX, secondY}}) {
        const int32_t before = MemberCount(scene.points);
        ClickAt(graph->GetHandle(), mvgraphpagetest::PixelOnGrid(graph->GetHandle(), scene.grid, x, y));
        ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.points) == before + 1; })) << "a point placed";
    }
    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmSelectAllPoints)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedPoints) == 2; })) << "both selected";
    const int32_t objects = MemberCount(scene.objects);
    const POINT empty = mvgraphpagetest::PixelOnGrid(graph->GetHandle(), scene.grid, 3.3, -3.3);
    EXPECT_TRUE(Hand(FromContextMenu(*graph, empty, CmStraightLine)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == objects + 1; })) << "the line is made";
    // Beyond the second point, on the line and clear of both points.
    const double beyondX = secondX + (secondX - firstX) / 4, beyondY = secondY + (secondY - firstY) / 4;
    auto* line = dynamic_cast<mvaxisobject*>(scene.objects.GetInstance()->GetAt(objects));
    ASSERT_NE(line, nullptr);
    const COLORREF colour = line->GetDrawOptions().lineColour;
    EXPECT_TRUE(PumpUntil([&] {
        return mvgraphpagetest::ColourNearOnGrid(graph->GetHandle(), scene.grid, beyondX, beyondY, colour);
    })) << "the line is drawn";

    // A complex-numbers page; its context menu enters 3+4i, and with the
    // number selected offers the conjugate.
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNewComplexNumbersPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIComplexNumbersChild>() != nullptr; }));
    auto* complex = ActivePage<TMVantaMDIComplexNumbersChild>();
    const std::u16string number = u"Edit Complex Number";
    const POINT corner{40, 60};
    EXPECT_TRUE(Hand(Join(FromContextMenu(*complex, corner, CmEnterComplexNumber),
                          TypeInto(number, ComplexRealId, u"3"), TypeInto(number, ComplexImaginaryId, u"4"),
                          std::vector<mvstep>{Press(number, IDOK)})));
    mvcomplexnumbersaxis& plane = complex->GetScene();
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(plane.points) == 1; })) << "3+4i is entered";
    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmSelectAllPoints)));
    const int32_t calculations = MemberCount(plane.objects);
    EXPECT_TRUE(Hand(FromContextMenu(*complex, corner, CmComplexConjugate)));
    EXPECT_TRUE(PumpUntil([&] {
        return MemberCount(plane.objects) + MemberCount(plane.points) > calculations + 1;
    })) << "the conjugate is made";

    // A 3D page from the File menu; the 3D toolbar's Enter Equation adds
    // z=x^2-y^2, which is drawn.
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNewDirectX3dGraphPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIDirectX3dGraphChild>() != nullptr; }));
    auto* space = ActivePage<TMVantaMDIDirectX3dGraphChild>();
    // A point of the surface away from the axes and the box's edges.
    const POINT onSurface = PixelOf3d(*space, D3DXVECTOR3(2, 1, 3));
    const COLORREF blank = mvReadWindowPixel(space->GetHandle(), onSurface);
    EXPECT_TRUE(Hand(EnterEquationFrom(Graph3dBar, u"z=x^2-y^2")));
    EXPECT_TRUE(PumpUntil([&] { return space->GetScene().equations.GetInstance()->GetCount() == 1; }))
        << "the surface is entered";
    EXPECT_TRUE(PumpUntil([&] { return mvReadWindowPixel(space->GetHandle(), onSurface) != blank; }))
        << "and drawn";

    // The Tools menu opens the preferences and the function calculator.
    const std::u16string preferences = u"Preferences";
    EXPECT_TRUE(
        Hand(Join(FromMenu(ToolsMenuId, CmPreferences),
                  std::vector<mvstep>{Shows("the preferences",
                                            [&] { return mvlivehand::ActiveDialog(preferences) != nullptr; }),
                                      Press(preferences, IDCANCEL)})));
    // With nothing answering on its port, the calculator starts Yacas as the
    // application's own private server, which answers what is typed, listens
    // on no address and ends with the application.
    const int port = mvtestyacasserver::UnusedPort();
    application_->FunctionCalculator.SetPort(port);
    EXPECT_TRUE(Hand(FromMenu(ToolsMenuId, CmFunctionCalculator)));
    ASSERT_TRUE(PumpUntil([&] { return application_->FunctionCalculator.IsShown(); }))
        << "the function calculator";
    ASSERT_TRUE(application_->FunctionCalculator.GetServer().IsRunning()) << "its own server";
    const int first = application_->FunctionCalculator.GetServer().GetProcessId();
    const std::string calculator = "Function Calculator";
    ASSERT_TRUE(WaitShown(calculator));
    const HWND editor = application_->FunctionCalculator.GetWindow()->GetEditor()->GetHandle();
    Type(calculator, "D(x) x^3+x");
    Keys(calculator, "Return");
    EXPECT_TRUE(PumpUntil([&] { return WindowTextOf(editor) == u"D(x) x^3+x\r\n3*x^2+1\r\n"; }))
        << Utf16ToUtf8(WindowTextOf(editor));
    // Its server killed, the next line starts another, which answers it.
    ASSERT_EQ(kill(first, SIGKILL), 0);
    Type(calculator, "x+x");
    Keys(calculator, "Return");
    EXPECT_TRUE(PumpUntil([&] { return WindowTextOf(editor) == u"D(x) x^3+x\r\n3*x^2+1\r\nx+x\r\n2*x\r\n"; }))
        << Utf16ToUtf8(WindowTextOf(editor));
    ASSERT_TRUE(application_->FunctionCalculator.GetServer().IsRunning()) << "a new server";
    const int server = application_->FunctionCalculator.GetServer().GetProcessId();
    EXPECT_NE(server, first);
    EXPECT_FALSE(mvtestyacasserver::ListensOnNetwork(server)) << "the server listens on no address";
    EXPECT_FALSE(mvtestyacasserver::ListensOnNetwork(getpid())) << "nor does the application";
    EXPECT_FALSE(mvtestyacasserver::PortListened(port));
    application_->TermInstance(0);
    Pump();
    PumpThrough(nullptr);
    application_.reset();
    EXPECT_FALSE(mvtestyacasserver::ProcessExists(server)) << "the server ended with the application";
}

// The Results Box from the Tools menu; its right-button menu selects all
// and copies (Copy is greyed until something is selected).
TEST_F(LiveCommands, TheResultsBoxCopiesFromItsRightButtonMenu) {
    application_->AddToResultsBox(mvstring(u"Gradient = 0.75"));
    mvSetClipboardText(nullptr, u"before");
    ASSERT_TRUE(Hand(FromMenu(ToolsMenuId, CmResultsBox)));
    ASSERT_TRUE(PumpUntil([&] {
        return application_->ResultsBox.Window != nullptr &&
               IsWindowVisible(application_->ResultsBox.Window->GetHandle());
    })) << "the Results Box shows";
    const auto text = [this] { return application_->ResultsBox.Window->GetRichEdit()->GetHandle(); };
    // Protected: Copy, a separator, Select All.
    EXPECT_TRUE(Hand({RightClick(text, {40, 20}), ChooseRow(1, 1)}));
    ASSERT_TRUE(PumpUntil([&] {
        int start = 0;
        int end = 0;
        application_->ResultsBox.Window->GetRichEdit()->GetSelection(start, end);
        return start == 0 && end > 0;
    })) << "Select All";
    EXPECT_TRUE(Hand({RightClick(text, {40, 20}), ChooseRow(0, 0)}));
    EXPECT_TRUE(PumpUntil([] {
        const std::optional<std::u16string> copied = mvGetClipboardText(nullptr);
        return copied.has_value() && copied->find(u"Gradient = 0.75") != std::u16string::npos;
    })) << "Copy puts the results on the clipboard";
}

// A statistics page from the File menu; its toolbar's Enter Raw Data takes
// a dozen values typed into the grid, then a histogram and a box plot of
// them are drawn.
TEST_F(LiveCommands, RawDataTypedIntoTheGridMakesAHistogramAndABoxPlot) {
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNew1dStatisticsPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIStatisticsChild>() != nullptr; }));
    auto* page = ActivePage<TMVantaMDIStatisticsChild>();
    EXPECT_TRUE(
        EnterRawData("3 Return 5 Return 5 Return 6 Return 7 Return 7 Return 7 Return 8 Return 9 Return 9 "
                     "Return 1 1 Return 1 2 Return",
                     12, u"12"));
    ASSERT_TRUE(PumpUntil([&] { return page->GetScene().dataSets.GetInstance()->GetCount() == 1; }))
        << "the data set is made";
    const int32_t objects = ObjectCount(*page);
    // A box plot of the raw values from the toolbar (through its overflow
    // button when past the window's edge); the histogram from the
    // Statistics menu once the values are grouped, which gives them classes.
    const std::u16string box = u"Edit Box and Whisker Diagram";
    const std::u16string histogram = u"Edit Histogram Options";
    EXPECT_TRUE(Hand(Join(
        FromToolbar(StatisticsBar, CmBoxAndWhisker, [&] { return mvlivehand::ActiveDialog(box) != nullptr; }),
        std::vector<mvstep>{PressOk(box)})))
        << "a box plot";
    EXPECT_TRUE(Hand(Join(FromMenu(StatisticsMenuId, CmGroupDataSet),
                          std::vector<mvstep>{PressOk(u"Edit Grouped Data Set")},
                          FromMenu(StatisticsMenuId, CmHistogram), std::vector<mvstep>{PressOk(histogram)})))
        << "a histogram of the grouped values";
    EXPECT_TRUE(PumpUntil([&] { return ObjectCount(*page) == objects + 2; })) << "a histogram and a box plot";
    // Drawn where their own numbers put them: the box's median line at its
    // height, the histogram's bar over 7 (fills are part transparent).
    mvstatisticsaxis& scene = page->GetScene();
    for (int32_t i = 0; i < scene.objects.GetInstance()->GetCount(); ++i) {
        auto* diagram = dynamic_cast<mvaxisobject*>(scene.objects.GetInstance()->GetAt(i));
        ASSERT_NE(diagram, nullptr);
        const COLORREF fill = diagram->GetDrawOptions().fillColour1;
        if (auto* box = dynamic_cast<mvboxandwhiskerobject*>(diagram)) {
            const COLORREF line = diagram->GetDrawOptions().lineColour;
            EXPECT_TRUE(PumpUntil([&] {
                return mvgraphpagetest::ColourNearOnGrid(page->GetHandle(), scene.grid, box->median,
                                                         box->position, line);
            })) << "the box plot is drawn";
        } else {
            EXPECT_NE(dynamic_cast<mvhistogramobject*>(diagram), nullptr);
            EXPECT_TRUE(PumpUntil([&] { return FilledAt(page->GetHandle(), scene.grid, 7, 0.5, fill); }))
                << "the histogram is drawn";
        }
    }
}

// An empty data set from the toolbar's Enter Raw Data: the Statistics
// menu greys Box and Whisker and Dot Plot. Twenty values from 3 to 12 typed
// through Edit Data Set bring the x axis to them, the data over at least
// half of it, and the diagrams come.
TEST_F(LiveCommands, AnEmptyDataSetGreysItsDiagramsAndDataGivenItFitTheXAxis) {
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNew1dStatisticsPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIStatisticsChild>() != nullptr; }));
    auto* page = ActivePage<TMVantaMDIStatisticsChild>();
    mvstatisticsaxis& scene = page->GetScene();
    const std::u16string rawData = u"Edit Raw Data Set";
    EXPECT_TRUE(Hand({ClickDocked(
                          StatisticsBar, CmEnterRawData,
                          [&] { return mvlivehand::ActiveDialog(rawData) != nullptr; }, true),
                      PressOk(rawData)}));
    ASSERT_TRUE(PumpUntil([&] { return scene.dataSets.GetInstance()->GetCount() == 1; }))
        << "the empty data set is made";

    // The entries as the open menu shows them.
    const auto menuEntry = [this](LONG id) {
        return Bars().BarAt(MenuBar).Controls().FindControl(0, id, false, true);
    };
    const auto greyed = [&](LONG id) { return menuEntry(id) != nullptr && !menuEntry(id)->Enabled(); };
    // From the same open menu, Edit Data Set on the empty set.
    EXPECT_TRUE(
        Hand(Join(std::vector<mvstep>{OpenMenu(StatisticsMenuId),
                                      Shows("Box and Whisker and Dot Plot greyed",
                                            [&] { return greyed(CmBoxAndWhisker) && greyed(CmDotPlot); }),
                                      Choose(CmEditDataSet)},
                  TypeRawData("3 Return 4 Return 4 Return 5 Return 5 Return 5 Return 6 Return 6 Return "
                              "6 Return 6 Return 7 Return 7 Return 7 Return 8 Return 8 Return 9 Return "
                              "1 0 Return 1 1 Return 1 2 Return 1 2 Return",
                              20, u"12"))));
    EXPECT_EQ(scene.objects.GetInstance()->GetCount(), 0);
    EXPECT_TRUE(PumpUntil([&] {
        return scene.grid.xMin < 3 && scene.grid.xMax > 12 &&
               12 - 3 >= 0.5 * (scene.grid.xMax - scene.grid.xMin);
    })) << "the x axis from "
        << scene.grid.xMin << " to " << scene.grid.xMax;
    EXPECT_TRUE(Hand({OpenMenu(StatisticsMenuId),
                      Shows("Box and Whisker and Dot Plot offered",
                            [&] { return !greyed(CmBoxAndWhisker) && !greyed(CmDotPlot); }),
                      Choose(CmBoxAndWhisker), PressOk(u"Edit Box and Whisker Diagram")}))
        << "with the values";
    EXPECT_TRUE(PumpUntil([&] { return scene.objects.GetInstance()->GetCount() == 1; }));
}

// Ctrl+O, Ctrl+S on an untitled page and Ctrl+P open GTK's own dialogs,
// which take the release of Ctrl (the keys stay down until the dialog has
// shown); after Cancel or Escape there, the next keys still type: twenty
// values typed into Enter Raw Data are all stored, and an equation typed
// into Add Equation on a new page is drawn.
TEST_F(LiveCommands, KeysStillTypeAfterAShortcutsGtkDialog) {
    struct mvshortcut {
        const char* key;
        const char* dialog; // the start of its title
        const char* answer; // Cancel by its mnemonic, or Escape
    };
    const std::string values =
        "3 Return 4 Return 4 Return 5 Return 5 Return 5 Return 6 Return 6 Return 6 Return "
        "6 Return 7 Return 7 Return 7 Return 8 Return 8 Return 9 Return 1 0 Return "
        "1 1 Return 1 2 Return 1 2 Return";
    for (const mvshortcut& c : {mvshortcut{"o", "Open", "alt+c"}, mvshortcut{"s", "Save", "Escape"},
                                mvshortcut{"p", "Print", "Escape"}}) {
        SCOPED_TRACE(std::string("Ctrl+") + c.key);
        TMVantaMDIBaseChild* before = Client().GetActivePage();
        ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNew1dStatisticsPageId)));
        ASSERT_TRUE(PumpUntil([&] {
            return Client().GetActivePage() != before && ActivePage<TMVantaMDIStatisticsChild>() != nullptr;
        }));
        auto* page = ActivePage<TMVantaMDIStatisticsChild>();

        // Ctrl goes down on the main window and up in GTK's dialog, which
        // runs a loop of its own until its answer.
        {
            mvlateranswer answer(c.dialog, {"keyup ctrl", std::string("key ") + c.answer});
            mvxdotool("search --onlyvisible --name '^Mirovanta - ' windowfocus keydown ctrl key " +
                      std::string(c.key));
            EXPECT_TRUE(PumpUntil([&] { return answer.Ended(); }));
            EXPECT_TRUE(answer.Finished()) << "GTK's dialog showed and took the keys";
        }
        EXPECT_TRUE(PumpUntil([&] { return !Shown(c.dialog); })) << "and closed";

        EXPECT_TRUE(EnterRawData(values, 20, u"12"));
        ASSERT_TRUE(PumpUntil([&] { return page->GetScene().dataSets.GetInstance()->GetCount() == 1; }));
        auto* dataSet =
            dynamic_cast<mvgroupeddatasetobject*>(page->GetScene().dataSets.GetInstance()->GetAt(0));
        ASSERT_NE(dataSet, nullptr);
        ASSERT_NE(dataSet->GetRawDataSet(), nullptr);
        EXPECT_EQ(dataSet->GetRawDataSet()->GetCount(), 20);
        EXPECT_NEAR(dataSet->GetRawDataSet()->GetMean(), 7.05, 1e-9);

        TMVantaMDIBaseChild* statistics = Client().GetActivePage();
        ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNew2dGraphPageId)));
        ASSERT_TRUE(PumpUntil([&] {
            return Client().GetActivePage() != statistics && ActivePage<TMVantaMDIGraphChild>() != nullptr;
        }));
        auto* graph = ActivePage<TMVantaMDIGraphChild>();
        EXPECT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=x^2")));
        mvgraphaxis& scene = graph->GetScene();
        ASSERT_TRUE(PumpUntil([&] { return scene.GetCurrentEquation() != nullptr; })) << "y=x^2 is entered";
        const COLORREF colour = scene.GetCurrentEquation()->GetDrawOptions().lineColour;
        EXPECT_TRUE(PumpUntil([&] {
            return mvgraphpagetest::ColourNearOnGrid(graph->GetHandle(), scene.grid, 1.5, 2.25, colour);
        })) << "and drawn";
    }
}

// y=ax from the 2D toolbar, then the Constant Controller from the Page menu:
// its increase button steps a up, and the page follows.
TEST_F(LiveCommands, TheConstantControllerFromThePageMenuChangesAConstant) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(Hand(EnterEquationFrom(GraphBar, u"y=ax")));
    mvgraphaxis& scene = graph->GetScene();
    const auto a = [&scene] { return LetterValue(scene, u"a"); };
    ASSERT_TRUE(PumpUntil([&] { return !std::isnan(a()); })) << "y=ax is entered";
    const double before = a();
    ASSERT_NE(scene.GetCurrentEquation(), nullptr);
    const COLORREF colour = scene.GetCurrentEquation()->GetDrawOptions().lineColour;
    // The line y=ax over x = 1, where a puts it.
    const auto lineAt = [&](double value) {
        return mvgraphpagetest::ColourNearOnGrid(graph->GetHandle(), scene.grid, 1, value, colour);
    };
    EXPECT_TRUE(PumpUntil([&] { return lineAt(before); })) << "y=ax is drawn";
    // Found through the page, not as the active window: on a loaded machine
    // the frame's focus, back from the closed menu, can arrive after the
    // controller is shown and take the activation from it; a click on it
    // still works it, as a user's does.
    const auto controller = [graph]() -> HWND {
        mvconstantcontrollerview* view = graph->GetConstantController().GetView();
        TWindow* window = view != nullptr ? view->GetWindow() : nullptr;
        HWND handle = window != nullptr ? window->GetHandle() : nullptr;
        return handle != nullptr && IsWindowVisible(handle) ? handle : nullptr;
    };
    EXPECT_TRUE(Hand(
        Join(FromMenu(PageMenuId, CmConstantController),
             std::vector<mvstep>{Shows("the Constant Controller",
                                       [&] { return controller() != nullptr && ShownInPlace(controller()); }),
                                 mvlivehand::Click(
                                     "a click on the increase button",
                                     [&] {
                                         HWND window = controller();
                                         return window != nullptr
                                                    ? GetDlgItem(window,
                                                                 mvconstantcontrollerdialog::PlayOrIncreaseId)
                                                    : nullptr;
                                     },
                                     [&] { return a() > before; })})));
    EXPECT_GT(a(), before) << "a is stepped up";
    // Where the column through x = 1 shows the line's colour, for a
    // failure's message, beside the rows of a and of the value before.
    const auto column = [&] {
        HWND page = graph->GetHandle();
        const POINT at = mvgraphpagetest::PixelOnGrid(page, scene.grid, 1, a());
        std::string text = "a = " + std::to_string(a()) + " at row " + std::to_string(at.y) + ", " +
                           std::to_string(before) + " at row " +
                           std::to_string(mvgraphpagetest::PixelOnGrid(page, scene.grid, 1, before).y) +
                           "; the line's colour at rows";
        RECT client{};
        GetClientRect(page, &client);
        for (LONG y = 0; y < client.bottom; ++y) {
            text += mvReadWindowPixel(page, {at.x, y}) == colour ? " " + std::to_string(y) : "";
        }
        RECT frame{};
        GetClientRect(Frame().GetHandle(), &frame);
        return text + "; the page " + std::to_string(client.right) + " by " + std::to_string(client.bottom) +
               ", the frame " + std::to_string(frame.right) + " by " + std::to_string(frame.bottom) +
               (application_->Preferences.TabbedWorkspace != 0 ? ", tabbed" : ", not tabbed");
    };
    EXPECT_TRUE(PumpUntil([&] { return lineAt(a()) && !lineAt(before); }))
        << "the line follows a: " << column();
}

// With two points selected the context menu says what each entry gives
// them ("Hide Points", "Circle (2 pts)", "Quadratic (2 pts + gradient)...")
// and each does what it says: a circle through both, the quadratic after
// its gradient is asked for, both points hidden.
TEST_F(LiveCommands, TheContextMenuOfTwoPointsSaysWhatEachEntryGivesThem) {
    application_->Preferences.ComplexityMode = 1;
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    mvgraphaxis& scene = graph->GetScene();
    PlacePoints(*graph, {{-2.3, -1.1}, {1.7, 2.9}});
    const POINT empty = mvgraphpagetest::PixelOnGrid(graph->GetHandle(), scene.grid, 3.3, -3.3);
    const auto selectBoth = [&] {
        return Hand(FromMenu(EditMenuId, CmSelectAllPoints)) &&
               PumpUntil([&] { return MemberCount(scene.selectedPoints) == 2; });
    };
    ASSERT_TRUE(selectBoth());
    // The captions as the running menu shows them, read while it runs.
    const LONG entries[] = {CmHideObjectsId, CmCircleRadiusId, CmQuadraticId, CmDeleteObjectsId};
    std::map<LONG, std::u16string> offered;
    const std::vector<mvaxisobject*> points = Members(scene.points);
    int32_t objects = MemberCount(scene.objects);
    // Circle (2 pts): centred on one, through the other.
    ASSERT_TRUE(Hand({RightClick([graph] { return graph->GetHandle(); }, empty),
                      Shows("the captions",
                            [&] {
                                for (const LONG id : entries) {
                                    offered[id] = OfferedCaption(*graph, id);
                                }
                                return true;
                            }),
                      Choose(CmCircleRadiusId)}));
    EXPECT_EQ(offered[CmHideObjectsId], u"Hide Points");
    EXPECT_EQ(offered[CmCircleRadiusId], u"Circle (2 pts)");
    EXPECT_EQ(offered[CmQuadraticId], u"Quadratic (2 pts + gradient)...");
    EXPECT_EQ(offered[CmDeleteObjectsId], u"&Delete Points");
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == objects + 1; })) << "the circle is made";
    mvaxisobject* circle = NewestObject(scene);
    EXPECT_EQ(circle->GetTypeId(), TYPE_CIRCLE);
    EXPECT_EQ((std::set<mvobject*>{circle->GetParent(0), circle->GetParent(1)}),
              (std::set<mvobject*>{points[0], points[1]}))
        << "through both points";

    // Quadratic (2 pts + gradient)...: the gradient is asked for first.
    ASSERT_TRUE(selectBoth());
    objects = MemberCount(scene.objects);
    const std::u16string gradient = u"Enter Gradient";
    constexpr int GradientEditId = 5940;
    EXPECT_TRUE(
        Hand(Join(FromContextMenu(*graph, empty, CmQuadraticId), TypeInto(gradient, GradientEditId, u"1"),
                  std::vector<mvstep>{Press(gradient, IDOK)})));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == objects + 1; }))
        << "the quadratic is made";
    EXPECT_EQ(NewestObject(scene)->GetTypeId(), TYPE_QUADRATIC);

    // Hide Points hides both.
    ASSERT_TRUE(selectBoth());
    EXPECT_TRUE(Hand(FromContextMenu(*graph, empty, CmHideObjectsId)));
    EXPECT_TRUE(PumpUntil([&] {
        return (points[0]->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0 &&
               (points[1]->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0;
    })) << "both points hidden";
}

// A shape selected alone is no mirror: Constructions > Transformations >
// Reflection is greyed and choosing it makes nothing. With a straight line
// selected too, Reflection reflects the shape in the line.
TEST_F(LiveCommands, AShapeIsReflectedOnlyInASelectedLine) {
    auto* graph = ActivePage<TMVantaMDIGraphChild>();
    ASSERT_NE(graph, nullptr);
    mvgraphaxis& scene = graph->GetScene();
    const HWND page = graph->GetHandle();
    const auto pixel = [&](double x, double y) {
        return mvgraphpagetest::PixelOnGrid(page, scene.grid, x, y);
    };
    // The mirror: the straight line y = 3 through two points.
    PlacePoints(*graph, {{-3, 3}, {-1, 3}});
    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmSelectAllPoints)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedPoints) == 2; }));
    const POINT empty = pixel(3.5, -3.5);
    ASSERT_TRUE(Hand(FromContextMenu(*graph, empty, CmStraightLine)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == 1; })) << "the line is made";
    mvaxisobject* line = NewestObject(scene);

    // A triangle grouped from three points, selected by a band around them.
    PlacePoints(*graph, {{1, -1}, {3, -1}, {2, 1}});
    ASSERT_TRUE(Hand({ClickDocked(ModesBar, CmSelectModeId, [&] { return application_->MouseMode == 0; })}));
    POINT from = pixel(0.5, 1.5);
    POINT to = pixel(3.5, -1.5);
    ClientToScreen(page, &from);
    ClientToScreen(page, &to);
    mvxdotool("mousemove --sync " + std::to_string(from.x) + " " + std::to_string(from.y) +
              " mousedown 1 mousemove --sync " + std::to_string(to.x) + " " + std::to_string(to.y) +
              " mouseup 1");
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedPoints) == 3; })) << "the three selected";
    ASSERT_TRUE(Hand(FromContextMenu(*graph, empty, CmGroupToShapeId)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == 2; })) << "the shape is made";
    mvaxisobject* shape = NewestObject(scene);
    ASSERT_EQ(shape->GetTypeId(), TYPE_SHAPE);

    // The shape alone: Reflection greyed, and a click on it makes nothing.
    constexpr LONG ConstructionsPopup = 2057;
    constexpr LONG TransformationsPopup = 2077;
    bool greyed = false;
    ASSERT_NE(MenuEntry(CmReflectionId), nullptr);
    ASSERT_TRUE(
        Hand({OpenMenu(ConstructionsPopup), OpenSubmenu(TransformationsPopup, CmReflectionId),
              Shows("Reflection greyed, clicked",
                    [&] {
                        greyed = !MenuEntry(CmReflectionId)->Enabled();
                        RECT place{};
                        HWND popup = OpenPopup();
                        if (mvcommandbarpopup::EntryPlace(popup, CmReflectionId, place)) {
                            ClickAt(popup, {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
                        }
                        return true;
                    }),
              CloseMenus()}));
    EXPECT_TRUE(greyed) << "greyed with the shape alone";
    PumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(MemberCount(scene.objects), 2) << "no image";

    // Shift and a click on the line add it: Reflection reflects the shape in it.
    POINT onLine = pixel(0, 3);
    ClientToScreen(page, &onLine);
    mvxdotool("mousemove --sync " + std::to_string(onLine.x) + " " + std::to_string(onLine.y) +
              " keydown shift click 1 keyup shift");
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedObjects) == 2; }))
        << "shape and line selected";
    bool enabled = false;
    ASSERT_TRUE(Hand({OpenMenu(ConstructionsPopup), OpenSubmenu(TransformationsPopup, CmReflectionId),
                      Shows("Reflection enabled",
                            [&] {
                                enabled = MenuEntry(CmReflectionId)->Enabled();
                                return true;
                            }),
                      Choose(CmReflectionId)}));
    EXPECT_TRUE(enabled);
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == 3; })) << "the image is made";
    mvaxisobject* image = NewestObject(scene);
    EXPECT_EQ(image->GetTypeId(), TYPE_REFLECTION);
    EXPECT_EQ(image->GetParent(0), shape) << "the source";
    EXPECT_EQ(image->GetParent(1), line) << "the mirror";
}

} // namespace

// The keys of every kind of page reach it once a teacher has clicked the
// middle of its graph: on the page the application starts with, on each
// kind made from the File menu and on each kind opened from a file. Each
// key of the page's accelerator table does what its menu entry does
// (Return and Insert open their dialogs, Ctrl+A selects everything, Delete
// and Backspace delete the selection, Ctrl+Z and Ctrl+Y take it back and
// again, Ctrl+C puts the page on the desktop's clipboard, keypad + and -
// and Ctrl+I and Ctrl+U zoom about the pointer, Space pauses a slow plot),
// and so do the scene's keys (Escape leaves Point Mode or, on a 3D page,
// the selection; Tab selects a point, the arrows move it). One start of the application serves every
// page of the table.
#include "core/mvundolist.h"
#include "mvlivecommands.h"
#include "mvtestpaths.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"

namespace {

constexpr LONG OpenCommand = TMVantaMDIClient::CmOpenId;
constexpr LONG CmNewPage3d = CmNewDirectX3dGraphPageId;

// What a page's keys are tried on: its kind's keys, and how it comes.
enum class mvpagekind { Graph, Statistics, ComplexNumbers, Graph3d };
struct mvpagecase {
    const char* what;
    mvpagekind kind;
    LONG newCommand;  // 0: the page the application starts with, or a file's
    const char* file; // an example page opened through File > Open
};

// The members of the lists that a user made, and of those the selected.
struct mvmade {
    int total = 0;
    int selected = 0;
};

class LivePageKeys : public LiveCommands {
protected:
    mvmade Made(TMVantaMDIBaseChild& page) {
        mvmade made;
        const auto count = [&made](const mvdoublelist& list) {
            ForEachMember<mvobject>(list, [&made](mvobject& member) {
                ++made.total;
                made.selected += member.IsSelected() != 0 ? 1 : 0;
            });
        };
        if (auto* graph = dynamic_cast<TMVantaMDIGraphChild*>(&page)) {
            // The page selects an equation's branches, not the equation.
            mvgraphaxis& scene = graph->GetScene();
            made.total =
                MemberCount(scene.equations) + MemberCount(scene.objects) + MemberCount(scene.points);
            made.selected = MemberCount(scene.selectedObjects) + MemberCount(scene.selectedPoints);
        } else if (auto* statistics = dynamic_cast<TMVantaMDIStatisticsChild*>(&page)) {
            count(statistics->GetScene().dataSets);
            count(statistics->GetScene().objects);
        } else if (auto* complex = dynamic_cast<TMVantaMDIComplexNumbersChild*>(&page)) {
            count(complex->GetScene().objects);
            count(complex->GetScene().points);
        } else if (auto* space = dynamic_cast<TMVantaMDIDirectX3dGraphChild*>(&page)) {
            // The page selects an equation's expressions, not the equation.
            ForEachMember<mv3dequation>(space->GetScene().equations, [&made](mv3dequation& equation) {
                ++made.total;
                bool selected = false;
                for (int index = 0; index < equation.GetExpressionCount(); ++index) {
                    selected = selected || equation.GetExpression(index)->IsSelected() != 0;
                }
                made.selected += selected ? 1 : 0;
            });
            count(space->GetScene().objects);
            count(space->GetScene().points);
        }
        return made;
    }
    // How wide the page shows its x axis (the 2D kinds that zoom).
    static double Width(TMVantaMDIBaseChild& page) {
        if (auto* graph = dynamic_cast<TMVantaMDIGraphChild*>(&page)) {
            return graph->GetScene().grid.xMax - graph->GetScene().grid.xMin;
        }
        if (auto* complex = dynamic_cast<TMVantaMDIComplexNumbersChild*>(&page)) {
            return complex->GetScene().grid.xMax - complex->GetScene().grid.xMin;
        }
        return 0;
    }

    // Keys pressed on the main window, as the desktop hands them to it.
    static void PressKeys(const std::string& keys) { Keys("Mirovanta - ", keys); }

    // The page the case is about, made, opened or as the application started.
    TMVantaMDIBaseChild* Open(const mvpagecase& c) {
        TMVantaMDIBaseChild* before = Client().GetActivePage();
        if (c.newCommand != 0) {
            EXPECT_TRUE(Hand(FromMenu(FileMenuId, c.newCommand)));
        } else if (c.file != nullptr) {
            const std::filesystem::path path =
                std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "examples" / c.file;
            mvfilechooserhand open("Open", std::filesystem::canonical(path).string());
            EXPECT_TRUE(Hand(FromMenu(FileMenuId, OpenCommand)));
            EXPECT_TRUE(PumpUntil([&] { return open.Finished(); })) << "the file is chosen";
        } else {
            return before;
        }
        EXPECT_TRUE(PumpUntil([&] {
            return Client().GetActivePage() != nullptr && Client().GetActivePage() != before;
        })) << "the page shows";
        return Client().GetActivePage();
    }

    // A click in the middle of the page's graph, as a teacher gives it; on a
    // page with nothing under the pointer it changes nothing.
    void ClickGraph(TMVantaMDIBaseChild& page) {
        RECT client{};
        GetClientRect(page.GetHandle(), &client);
        ASSERT_TRUE(PumpUntil([&] { return ShownInPlace(page.GetHandle()); }));
        ClickAt(page.GetHandle(), {client.right / 2, client.bottom / 2});
        Pump();
    }

    // Keys pressed once on the main window, from inside whatever loop runs
    // then, until done holds.
    static mvstep PressOnce(const std::string& keys, std::function<bool()> done) {
        auto pressed = std::make_shared<bool>(false);
        return {"the keys " + keys,
                [keys, pressed] {
                    if (!*pressed) {
                        PressKeys(keys);
                        *pressed = true;
                    }
                    return true;
                },
                std::move(done)};
    }
    static std::function<bool()> DialogShown(const std::u16string& caption) {
        return [caption] { return mvlivehand::ActiveDialog(caption) != nullptr; };
    }

    // The dialog a key opens, closed again by Escape.
    bool DialogOpensAndCloses(const std::string& keys, const std::u16string& caption) {
        const std::string name = Utf16ToUtf8(caption);
        return Hand({PressOnce(keys, DialogShown(caption)),
                     {"Escape",
                      [name] {
                          Keys(name, "Escape");
                          return true;
                      },
                      [name] { return !Shown(name); }}});
    }

    // An equation typed into Add Equation, which Return on the page opens.
    bool EnterEquation(const std::u16string& equation) {
        const std::u16string dialog = u"Add Equation";
        return Hand(Join(std::vector<mvstep>{PressOnce("Return", DialogShown(dialog))},
                         TypeInto(dialog, mvequationentrydialog::EquationId, equation, false),
                         std::vector<mvstep>{Press(dialog, IDOK)}));
    }

    // Something the user made on the page: on a 2D or 3D page an equation
    // (Return), on the others what its own dialogs make.
    void MakeSomething(TMVantaMDIBaseChild& page, mvpagekind kind) {
        const int before = Made(page).total;
        switch (kind) {
        case mvpagekind::Graph:
            ASSERT_TRUE(EnterEquation(u"y=x"));
            break;
        case mvpagekind::Graph3d:
            ASSERT_TRUE(EnterEquation(u"z=x+y"));
            break;
        case mvpagekind::Statistics:
            // Values from the toolbar's Enter Raw Data, then a box plot of
            // them (the page selects its diagrams, not its data).
            ASSERT_TRUE(EnterRawData("3 Return 5 Return 8 Return", 3, u"8"));
            ASSERT_TRUE(Hand({OpenMenu(StatisticsMenuId), Choose(CmBoxAndWhisker),
                              PressOk(u"Edit Box and Whisker Diagram")}));
            break;
        case mvpagekind::ComplexNumbers:
            ASSERT_TRUE(AddComplexNumbers(*dynamic_cast<TMVantaMDIComplexNumbersChild*>(&page), 2));
            break;
        }
        ASSERT_TRUE(PumpUntil([&] { return Made(page).total > before; })) << "something is made";
    }

    // Steps of the page's undo list apart, as a user's would be.
    void AwaitUndoStep() { PumpFor(std::chrono::milliseconds(mvundolist::PageInterval + 100)); }

    // Ctrl+A selects everything shown (or the selection Ctrl+Z brought back
    // is taken as it shows), the key deletes the selection, Ctrl+Z brings it
    // back and Ctrl+Y deletes it again; Ctrl+Z then leaves the page as it
    // was, its selection shown and held.
    void DeleteWith(TMVantaMDIBaseChild& page, const std::string& key, bool selectAll) {
        SCOPED_TRACE(key);
        const int total = Made(page).total;
        ASSERT_GT(total, 0);
        if (selectAll) {
            AwaitUndoStep();
            PressKeys("ctrl+a");
            ASSERT_TRUE(PumpUntil([&] { return Made(page).selected > 0; })) << "Ctrl+A selects";
        } else {
            ASSERT_GT(Made(page).selected, 0) << "Ctrl+Z brought the selection back";
        }
        AwaitUndoStep();
        // Objects that depend on the selection go too, once the question
        // about them is answered Yes.
        const std::u16string question = u"Mirovanta Warning";
        const auto deleted = [&] { return Made(page).total < total; };
        ASSERT_TRUE(
            Hand({PressOnce(key, [&] { return deleted() || mvlivehand::ActiveDialog(question) != nullptr; }),
                  {"Yes to the question",
                   [&] {
                       if (mvlivehand::ActiveDialog(question) != nullptr) {
                           Keys(Utf16ToUtf8(question), "Return");
                       }
                       return true;
                   },
                   deleted}}))
            << key << " deletes the selection";
        PumpFor(std::chrono::milliseconds(100));
        const int left = Made(page).total;
        AwaitUndoStep();
        PressKeys("ctrl+z");
        ASSERT_TRUE(PumpUntil([&] { return Made(page).total == total; })) << "Ctrl+Z brings it back";
        AwaitUndoStep();
        PressKeys("ctrl+y");
        ASSERT_TRUE(PumpUntil([&] { return Made(page).total == left; })) << "Ctrl+Y deletes it again";
        AwaitUndoStep();
        PressKeys("ctrl+z");
        ASSERT_TRUE(PumpUntil([&] { return Made(page).total == total; }));
    }

    // Ctrl+C: another program pastes the page as a picture.
    void CopiesThePage() {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        CloseClipboard();
        PressKeys("ctrl+c");
        ASSERT_TRUE(PumpUntil([] { return !mvClipboardDib().empty(); })) << "Ctrl+C copies the page";
        GetDisplay().WaitForEvents(0);
        EXPECT_EQ(PastedElsewhere("image/png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8))
            << "another program pastes it";
    }

    // Each zoom key halves or doubles the width shown.
    void ZoomKeys(TMVantaMDIBaseChild& page) {
        for (const auto& [in, out] : {std::pair{"KP_Add", "KP_Subtract"}, std::pair{"ctrl+i", "ctrl+u"}}) {
            const double width = Width(page);
            ASSERT_GT(width, 0);
            PressKeys(in);
            EXPECT_TRUE(PumpUntil([&] { return std::abs(Width(page) - width / 2) < width * 1e-6; }))
                << in << " zooms in: " << width << " then " << Width(page);
            PressKeys(out);
            EXPECT_TRUE(PumpUntil([&] { return std::abs(Width(page) - width) < width * 1e-6; }))
                << out << " zooms out: " << Width(page);
        }
    }

    // Point Mode from the Modes bar places a point; Escape leaves the mode
    // (a click then places nothing); Tab selects the point and the arrows
    // move it.
    void SceneKeys(TMVantaMDIGraphChild& graph) {
        mvgraphaxis& scene = graph.GetScene();
        // Places a quarter and three quarters of the way across what the page shows.
        const auto across = [&scene](double x, double y) {
            return std::pair{scene.grid.xMin + x * (scene.grid.xMax - scene.grid.xMin),
                             scene.grid.yMin + y * (scene.grid.yMax - scene.grid.yMin)};
        };
        PlacePoints(graph, {across(0.75, 0.75)});
        PressKeys("Escape");
        ASSERT_TRUE(PumpUntil([&] { return application_->MouseMode == 0; })) << "Escape leaves Point Mode";
        const int32_t points = MemberCount(scene.points);
        const auto [emptyX, emptyY] = across(0.25, 0.25);
        ClickAt(graph.GetHandle(),
                mvgraphpagetest::PixelOnGrid(graph.GetHandle(), scene.grid, emptyX, emptyY));
        PumpFor(std::chrono::milliseconds(200));
        EXPECT_EQ(MemberCount(scene.points), points) << "a click places no point after Escape";
        ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedPoints) == 0; }));
        PressKeys("Tab");
        ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.selectedPoints) == 1; }))
            << "Tab selects a point";
        auto* point = Members(scene.selectedPoints).front();
        double x = 0;
        double y = 0;
        point->GetPosition(&x, &y);
        const auto position = [point] {
            std::pair<double, double> at;
            point->GetPosition(&at.first, &at.second);
            return at;
        };
        PressKeys("Right");
        EXPECT_TRUE(PumpUntil([&] { return position().first > x; })) << "Right moves the point right";
        PressKeys("Up");
        EXPECT_TRUE(PumpUntil([&] { return position().second > y; })) << "Up moves it up";
    }

    // Space pauses the slow plot of a new curve and goes on with it.
    void SpacePausesASlowPlot(TMVantaMDIGraphChild& graph) {
        application_->FastPlotting = 0;
        ASSERT_TRUE(EnterEquation(u"y=sin(x)"));
        const auto state = [&graph] {
            const mvequation* equation = graph.GetScene().GetCurrentEquation();
            return equation != nullptr ? equation->GetPlotState() : -1;
        };
        ASSERT_TRUE(PumpUntil([&] { return state() == PLOT_PLOTTING; })) << "the curve plots slowly";
        PressKeys("space");
        EXPECT_TRUE(PumpUntil([&] { return state() == PLOT_PAUSED; })) << "Space pauses it";
        PressKeys("space");
        EXPECT_TRUE(PumpUntil([&] { return state() != PLOT_PAUSED; })) << "and Space goes on";
        application_->FastPlotting = 1;
    }
};

TEST_F(LivePageKeys, EveryPageTakesItsKeysOnceItsGraphIsClicked) {
    const mvpagecase cases[] = {
        {"the page the application starts with", mvpagekind::Graph, 0, nullptr},
        {"a 2D page from the File menu", mvpagekind::Graph, CmNew2dGraphPageId, nullptr},
        {"a statistics page from the File menu", mvpagekind::Statistics, CmNew1dStatisticsPageId, nullptr},
        {"a complex-numbers page from the File menu", mvpagekind::ComplexNumbers, CmNewComplexNumbersPageId,
         nullptr},
        {"a 3D page from the File menu", mvpagekind::Graph3d, CmNewPage3d, nullptr},
        {"a 2D page from a file", mvpagekind::Graph, 0, "parabola.mvg2d"},
        {"a statistics page from a file", mvpagekind::Statistics, 0, "statistics.mvg1d"},
        {"a complex-numbers page from a file", mvpagekind::ComplexNumbers, 0, "complexnumbers.mvgcn"},
        {"a 3D page from a file", mvpagekind::Graph3d, 0, "saddle.mvg3d"},
    };
    for (const mvpagecase& c : cases) {
        SCOPED_TRACE(c.what);
        TMVantaMDIBaseChild* page = Open(c);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(ClickGraph(*page));
        if (c.kind == mvpagekind::Graph) {
            EXPECT_TRUE(DialogOpensAndCloses("Insert", u"Edit Data Set")) << "Insert: Enter XY Data Set";
        }
        // Return on the pages it enters equations on; the other kinds
        // have something made when they hold nothing.
        if (c.kind == mvpagekind::Graph || c.kind == mvpagekind::Graph3d || Made(*page).total == 0) {
            ASSERT_NO_FATAL_FAILURE(MakeSomething(*page, c.kind));
        }
        ASSERT_NO_FATAL_FAILURE(DeleteWith(*page, "Delete", true));
        ASSERT_NO_FATAL_FAILURE(DeleteWith(*page, "BackSpace", false));
        ASSERT_NO_FATAL_FAILURE(CopiesThePage());
        if (c.kind == mvpagekind::Graph || c.kind == mvpagekind::ComplexNumbers) {
            ASSERT_NO_FATAL_FAILURE(ZoomKeys(*page));
        }
        if (c.kind == mvpagekind::Graph3d) {
            PressKeys("ctrl+a");
            ASSERT_TRUE(PumpUntil([&] { return Made(*page).selected > 0; }));
            PressKeys("Escape");
            EXPECT_TRUE(PumpUntil([&] { return Made(*page).selected == 0; }))
                << "Escape lets the selection go";
        }
        if (c.kind == mvpagekind::ComplexNumbers) {
            ASSERT_TRUE(
                Hand({ClickDocked(ModesBar, CmPointMode, [&] { return application_->MouseMode != 0; })}));
            PressKeys("Escape");
            EXPECT_TRUE(PumpUntil([&] { return application_->MouseMode == 0; }))
                << "Escape leaves Point Mode";
        }
        if (auto* graph = dynamic_cast<TMVantaMDIGraphChild*>(page)) {
            ASSERT_NO_FATAL_FAILURE(SceneKeys(*graph));
            if (c.newCommand != 0) {
                ASSERT_NO_FATAL_FAILURE(SpacePausesASlowPlot(*graph));
            }
        }
    }
}

} // namespace

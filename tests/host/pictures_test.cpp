// The pictures a user sees: every page in examples/ as both shipped
// programs draw it (mvantaview and mirovanta, run with --screenshot), each
// object checked where its own numbers put it. The page file is opened
// here in a page window of the size the program's page has; each object
// says from its own numbers where it lies (mvobjectprobes.h), and the
// program's picture must show the object's colours there, and the
// background or the grid where no object lies. No stored pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIDirectX3dGraphChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "app/mvhtmlexportsettings.h"
#include "mvtestpaths.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "platform/d3d9/d3dx9math.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvgraphpagetest.h"
#include "support/mvscopedenvironment.h"
#include "tests/app/mvtestfiles.h"
#include "tests/host/mvinstallation.h"
#include "tests/host/mvpagepicture.h"

namespace {

std::filesystem::path ExamplesFolder() {
    return std::filesystem::path(MV_FIXTURES_DIR).parent_path().parent_path() / "examples";
}

// A page window of a kind, shown as a top-level window of the given client size.
template <class Page> class TProbePage : public Page {
public:
    explicit TProbePage(SIZE client) : Page(nullptr) {
        this->Attr.W = client.cx;
        this->Attr.H = client.cy;
        this->Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

// Windows over the page (tool windows, the key): nothing under them is probed.
BOOL CALLBACK CoverChildWindow(HWND child, LPARAM data) {
    RECT area{};
    GetWindowRect(child, &area);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&area), 2);
    reinterpret_cast<mvpageprober*>(data)->Cover(area);
    return TRUE;
}

struct mvpageprobes {
    std::vector<mvobjectprobe> objects;
    std::vector<POINT> free;
    TColor background;
    std::vector<TColor> gridColours;
};

// The page's lists, each probed by its members' kinds.
template <class Page>
mvpageprobes ProbePage(Page& page, SIZE client,
                       std::initializer_list<std::pair<const mvdoublelist*, const char*>> lists) {
    auto& scene = page.GetScene();
    TClientDC dc(page.GetHandle());
    mvpageprober prober(scene.grid, dc, client, scene.backgroundColour);
    EnumChildWindows(page.GetHandle(), &CoverChildWindow, reinterpret_cast<LPARAM>(&prober));
    for (const auto& [list, kind] : lists) {
        prober.Add(*list, kind);
    }
    return {prober.Objects(), prober.FreePoints(), prober.Background(), prober.GridColours()};
}

// A 3D page's objects, each at points of its own (a surface's values over
// the x, y ranges, a plane's points from its equation, a solid's middle and
// the points half way to its extent's faces) that the page's own picking
// finds frontmost; and the points of a lattice where picking finds nothing,
// which show the black background or the grey and white of the axes box.
constexpr int SurfaceSamples = 7;
constexpr LONG FreeStep3d = 32;

class mv3dprober {
public:
    mv3dprober(TMVantaMDIDirectX3dGraphChild& page, SIZE client)
        : page_(page), scene_(page.GetScene()), client_(client) {}

    mvpageprobes Probe() {
        mvpageprobes probes;
        probes.background = TColor(0, 0, 0);
        probes.gridColours = {TColor(255, 255, 255)}; // the axes box, its arrows and numbers
        ForEachMember<mv3dequation>(scene_.equations, [&](mv3dequation& equation) {
            mv3daxisobject* surface = equation.GetExpression(-1);
            if (surface == nullptr) {
                return;
            }
            mvobjectprobe probe = Start(*surface, "equation " + std::string(equation.text.ToUtf8()));
            const mvdirectx3dgrid& grid = scene_.grid;
            for (int i = 0; i < SurfaceSamples; ++i) {
                for (int j = 0; j < SurfaceSamples; ++j) {
                    const double x = grid.xMin + (grid.xMax - grid.xMin) * (i + 0.5) / SurfaceSamples;
                    const double y = grid.yMin + (grid.yMax - grid.yMin) * (j + 0.5) / SurfaceSamples;
                    double z = 0;
                    if (surface->EvaluateAt(&z, x, y) == 0) {
                        AddIfFront(probe, *surface, x, y, z);
                    }
                }
            }
            probes.objects.push_back(std::move(probe));
        });
        ForEachMember<mv3daxisobject>(scene_.objects, [&](mv3daxisobject& object) {
            mvobjectprobe probe = Start(object, "object " + std::string(object.GetName().ToUtf8()));
            double a = 0, b = 0, c = 0, d = 0;
            if (object.GetPlane(&a, &b, &c, &d) && c != 0) {
                const mvdirectx3dgrid& grid = scene_.grid;
                for (int i = 0; i < SurfaceSamples; ++i) {
                    for (int j = 0; j < SurfaceSamples; ++j) {
                        const double x = grid.xMin + (grid.xMax - grid.xMin) * (i + 0.5) / SurfaceSamples;
                        const double y = grid.yMin + (grid.yMax - grid.yMin) * (j + 0.5) / SurfaceSamples;
                        AddIfFront(probe, object, x, y, (d - a * x - b * y) / c);
                    }
                }
            } else {
                double box[6] = {};
                object.GetExtent3d(&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]);
                const double middle[3] = {(box[0] + box[1]) / 2, (box[2] + box[3]) / 2,
                                          (box[4] + box[5]) / 2};
                AddIfFront(probe, object, middle[0], middle[1], middle[2]);
                for (int axis = 0; axis < 3; ++axis) {
                    for (int side = 0; side < 2; ++side) {
                        double at[3] = {middle[0], middle[1], middle[2]};
                        at[axis] = (at[axis] + box[2 * axis + side]) / 2;
                        AddIfFront(probe, object, at[0], at[1], at[2]);
                    }
                }
            }
            probes.objects.push_back(std::move(probe));
        });
        for (LONG y = FreeStep3d / 2; y < client_.cy; y += FreeStep3d) {
            for (LONG x = FreeStep3d / 2; x < client_.cx; x += FreeStep3d) {
                TPoint at(x, y);
                if (scene_.PickObject(page_.GetDevice(), &at) == nullptr) {
                    probes.free.push_back({x, y});
                }
            }
        }
        return probes;
    }

private:
    mvobjectprobe Start(mv3daxisobject& object, const std::string& what) {
        const mvaxisobjectdrawoptions options = object.GetDrawOptions();
        mvobjectprobe probe{what, {}, {options.fillColour1, options.lineColour}};
        probe.shaded = true;
        return probe;
    }

    void AddIfFront(mvobjectprobe& probe, mv3daxisobject& object, double x, double y, double z) {
        D3DXVECTOR3 value(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        D3DXVECTOR3 scene;
        scene_.grid.ToScene(&scene, &value);
        IDirect3DDevice9* device = page_.GetDevice();
        D3DVIEWPORT9 viewport{};
        D3DXMATRIX world, view, projection;
        device->GetViewport(&viewport);
        device->GetTransform(D3DTS_WORLD, &world);
        device->GetTransform(D3DTS_VIEW, &view);
        device->GetTransform(D3DTS_PROJECTION, &projection);
        D3DXVECTOR3 screen;
        D3DXVec3Project(&screen, &scene, &viewport, &projection, &view, &world);
        TPoint at(std::lround(screen.x), std::lround(screen.y));
        if (scene_.PickObject(device, &at) == &object) {
            probe.points.push_back({at.x, at.y});
        }
    }

    TMVantaMDIDirectX3dGraphChild& page_;
    mvdirectx3dgraphaxis& scene_;
    SIZE client_;
};

class Pictures : public mvgraphpagetest {
protected:
    // The page opened here at the size it has in the picture, painted once
    // (objects keep what they last drew for their hit tests).
    template <class Page>
    static std::unique_ptr<TProbePage<Page>> Open(const std::string& file, SIZE client) {
        auto page = std::make_unique<TProbePage<Page>>(client);
        if (!page->Create() || page->ReadPageFile(mvstring::FromUtf8(file)) != 1) {
            ADD_FAILURE() << "the page opens here";
            return nullptr;
        }
        page->SendMessage(TMVantaMDIGraphChild::PageReloadedMessage);
        const TRect area = page->GetClientRect();
        EXPECT_EQ(area.Width(), client.cx);
        EXPECT_EQ(area.Height(), client.cy);
        page->Invalidate(true);
        page->UpdateWindow();
        mvmessagepump::PumpPending();
        return page;
    }

    static mvpageprobes ProbesOf(TMVantaMDIGraphChild& page, SIZE client) {
        mvgraphaxis& scene = page.GetScene();
        return ProbePage(page, client,
                         {{&scene.images, "picture"},
                          {&scene.equations, "equation"},
                          {&scene.objects, "object"},
                          {&scene.points, "point"},
                          {&scene.textBoxes, "text box"}});
    }
    static mvpageprobes ProbesOf(TMVantaMDIStatisticsChild& page, SIZE client) {
        mvstatisticsaxis& scene = page.GetScene();
        return ProbePage(page, client, {{&scene.objects, "diagram"}, {&scene.textBoxes, "text box"}});
    }
    static mvpageprobes ProbesOf(TMVantaMDIComplexNumbersChild& page, SIZE client) {
        mvcomplexnumbersaxis& scene = page.GetScene();
        return ProbePage(
            page, client,
            {{&scene.objects, "object"}, {&scene.points, "number"}, {&scene.textBoxes, "text box"}});
    }

    static mvpageprobes ProbesOf(TMVantaMDIDirectX3dGraphChild& page, SIZE client) {
        return mv3dprober(page, client).Probe();
    }

    // The page in each program's picture, checked against its probes; the
    // programs are given the page file, or a web page that shows it.
    template <class Page>
    void ExpectPicturesShowThePage(const std::string& file,
                                   const std::vector<std::pair<std::string, std::string>>& programs,
                                   const std::string& wrapper = "", const std::string& shown = "") {
        const std::vector<mvpagepicture> pictures =
            TakePictures(shown.empty() ? file : shown, programs, wrapper);
        for (size_t i = 0; i < pictures.size(); ++i) {
            const mvpagepicture& picture = pictures[i];
            SCOPED_TRACE(programs[i].first);
            ASSERT_EQ(picture.status, 0) << picture.output;
            const SIZE client{picture.page.right - picture.page.left, picture.page.bottom - picture.page.top};
            ASSERT_GT(client.cx, 0) << "where the page shows: " << picture.output;
            ASSERT_FALSE(picture.image.pixels.empty());
            auto page = Open<Page>(file, client);
            ASSERT_NE(page, nullptr);
            const mvpageprobes probes = ProbesOf(*page, client);
            // Most of the page's objects are in view and not hidden by others
            // (the images of a shape share its corners' points).
            const auto inView =
                std::count_if(probes.objects.begin(), probes.objects.end(),
                              [](const mvobjectprobe& object) { return !object.points.empty(); });
            EXPECT_GE(2 * inView, static_cast<std::ptrdiff_t>(probes.objects.size()));
            EXPECT_FALSE(probes.objects.empty());
            for (const std::string& failure :
                 CheckPicture(picture, probes.objects, probes.free, probes.background, probes.gridColours)) {
                ADD_FAILURE() << failure;
            }
        }
    }
};

std::vector<std::pair<std::string, std::string>> BothPrograms(const char* pageType) {
    return {{"mvantaview", std::string("--page-type ") + pageType}, {"mirovanta", ""}};
}

std::vector<std::string> ExamplesEndingIn(const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesFolder())) {
        if (entry.path().extension() == extension) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(Pictures, EveryGraphExampleShowsItsObjectsInBothPrograms) {
    for (const std::string& file : ExamplesEndingIn(".mvg2d")) {
        SCOPED_TRACE(file);
        ExpectPicturesShowThePage<TMVantaMDIGraphChild>(file, BothPrograms("2D"));
    }
}

TEST_F(Pictures, EveryStatisticsExampleShowsItsDiagramsInBothPrograms) {
    for (const std::string& file : ExamplesEndingIn(".mvg1d")) {
        SCOPED_TRACE(file);
        ExpectPicturesShowThePage<TMVantaMDIStatisticsChild>(file, BothPrograms("1D"));
    }
}

// The statistics example whose key asks for the most rows an int holds
// (a page fuzz finding: the key's height, clamped to the largest int, was
// added to the plot's bottom): the key takes at most half the page, and
// the diagrams show where their numbers put them.
TEST_F(Pictures, AStatisticsPageWhoseKeyAsksForEveryRowStillShowsItsDiagrams) {
    const std::filesystem::path page =
        ExamplesFolder().parent_path() / "tests/fuzz/corpus/page/regress-statistics-key-rows-beyond-int";
    ExpectPicturesShowThePage<TMVantaMDIStatisticsChild>(page.string(), BothPrograms("1D"));
}

TEST_F(Pictures, Every3dExampleShowsItsSurfacesAndSolidsInBothPrograms) {
    for (const std::string& file : ExamplesEndingIn(".mvg3d")) {
        SCOPED_TRACE(file);
        ExpectPicturesShowThePage<TMVantaMDIDirectX3dGraphChild>(file, BothPrograms("3D"));
    }
}

// The viewer shows no complex-numbers page: the full application does.
TEST_F(Pictures, EveryComplexNumbersExampleShowsItsNumbersInTheFullApplication) {
    for (const std::string& file : ExamplesEndingIn(".mvgcn")) {
        SCOPED_TRACE(file);
        ExpectPicturesShowThePage<TMVantaMDIComplexNumbersChild>(file, {{"mirovanta", ""}});
    }
}

// A complex-numbers page exported as a web page names the page type the
// control reads ("CN"), so the viewer shows the page through it.
TEST_F(Pictures, AComplexNumbersPageExportedAsAWebPageShowsItsNumbersInTheViewer) {
    const mvtestfolder folder;
    const std::filesystem::path html = folder / "lesson.html";
    {
        auto page = Open<TMVantaMDIComplexNumbersChild>(ExamplesEndingIn(".mvgcn").front(), {640, 480});
        ASSERT_NE(page, nullptr);
        mvhtmlexportsettings settings(page.get());
        settings.FileBaseName = mvstring(u"lesson");
        ASSERT_EQ(settings.LoadTemplate(), 1);
        ASSERT_EQ(settings.WriteExportFiles(mvstring::FromUtf8(html.string())), 1);
    }
    ExpectPicturesShowThePage<TMVantaMDIComplexNumbersChild>((folder / "lesson.mvg").string(),
                                                             {{"mvantaview", ""}}, "", html.string());
}

// The installed programs, run from a folder of their own, show an
// installed example of each page kind as the build's do, and touch nothing
// of the source or build folders on the way (libraries, designer files,
// fonts, help and examples all come from the installation).
TEST_F(Pictures, InstalledProgramsShowInstalledExamplesWithoutTheSourceOrBuild) {
    const mvinstallation& installation = mvinstallation::Get();
    ASSERT_FALSE(installation.Prefix().empty()) << "cmake --install into a temporary prefix";
    const std::string mirovanta = installation.Program("mirovanta").string();
    const std::string viewer = installation.Program("mvantaview").string();
    const auto both = [&](const char* pageType) {
        return std::vector<std::pair<std::string, std::string>>{
            {viewer, std::string("--page-type ") + pageType}, {mirovanta, ""}};
    };
    const std::filesystem::path examples = installation.Data() / "examples";
    const std::string wrapper = installation.TracedRun();
    // As a new user's: the settings of the tests before remember the source
    // tree's examples as the last folder of pages, which a start looks at.
    const mvtestfolder settings;
    const mvscopedenvironment newUser("MV_SETTINGS_DIR", settings.Path().string());
    ExpectPicturesShowThePage<TMVantaMDIGraphChild>((examples / "cubic.mvg2d").string(), both("2D"), wrapper);
    ExpectPicturesShowThePage<TMVantaMDIStatisticsChild>((examples / "statistics.mvg1d").string(), both("1D"),
                                                         wrapper);
    ExpectPicturesShowThePage<TMVantaMDIDirectX3dGraphChild>((examples / "saddle.mvg3d").string(), both("3D"),
                                                             wrapper);
    ExpectPicturesShowThePage<TMVantaMDIComplexNumbersChild>((examples / "complexnumbers.mvgcn").string(),
                                                             {{mirovanta, ""}}, wrapper);
    for (const std::string& touched : installation.TakeForbiddenPaths()) {
        ADD_FAILURE() << "an installed program touched the source or build: " << touched;
    }
}

} // namespace

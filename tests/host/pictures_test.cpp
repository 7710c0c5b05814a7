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
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "support/mvgraphpagetest.h"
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

    // The page in each program's picture, checked against its probes.
    template <class Page>
    void ExpectPicturesShowThePage(const std::string& file,
                                   const std::vector<std::pair<std::string, std::string>>& programs) {
        const std::vector<mvpagepicture> pictures = TakePictures(file, programs);
        for (size_t i = 0; i < pictures.size(); ++i) {
            const mvpagepicture& picture = pictures[i];
            SCOPED_TRACE(programs[i].first);
            ASSERT_EQ(picture.status, 0) << picture.output;
            const SIZE client{picture.page.right - picture.page.left, picture.page.bottom - picture.page.top};
            ASSERT_GT(client.cx, 0) << "where the page shows: " << picture.output;
            ASSERT_FALSE(picture.pixels.empty());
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

// The viewer shows no complex-numbers page: the full application does.
TEST_F(Pictures, EveryComplexNumbersExampleShowsItsNumbersInTheFullApplication) {
    for (const std::string& file : ExamplesEndingIn(".mvgcn")) {
        SCOPED_TRACE(file);
        ExpectPicturesShowThePage<TMVantaMDIComplexNumbersChild>(file, {{"mirovanta", ""}});
    }
}

} // namespace

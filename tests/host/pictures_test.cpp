// The pictures a user sees: every page in examples/ as both shipped
// programs draw it (mvantaview and mirovanta, run with --screenshot), each
// object checked where its own numbers put it. The page file is opened
// here in a page window of the size the program's page has; each object's
// own hit test names the pixels where it lies, and the program's picture
// must show the object's colour there, and the background or the grid
// where no object lies. No stored pictures.
//
// Not yet run by default: the probes are still being matched to both
// programs' pictures, and the hit tests over the lattice take minutes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaMDIComplexNumbersChild.h"
#include "app/TMVantaMDIGraphChild.h"
#include "app/TMVantaMDIStatisticsChild.h"
#include "core/mvaxisobject.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/calculus/mvtextbox.h"
#include "objects2d/constructions/mvanglemeasureobject.h"
#include "objects2d/constructions/mvlabelledaxisobject.h"
#include "platform/owl/TClientDC.h"
#include "platform/win/mvmessagepump.h"
#include "scenes2d/mvgraphaxiswalk.h"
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

// The colours an object may be drawn in: its own, not the background's.
std::vector<TColor> ColoursOf(mvaxisobject& object, TColor background) {
    std::vector<TColor> colours;
    const auto add = [&](TColor colour) {
        if (!colour.IsNone() && !(colour == background)) {
            colours.push_back(colour);
        }
    };
    if (auto* box = dynamic_cast<mvtextbox*>(&object)) {
        add(box->GetStyle().textColour);
        add(box->GetStyle().fillColour);
        if (box->GetStyle().frameShown != 0) {
            add(box->GetStyle().frameColour);
        }
        return colours;
    }
    const mvaxisobjectdrawoptions options = object.GetDrawOptions();
    add(options.lineColour);
    add(options.fillColour1);
    if (object.IsSelected() != 0) {
        add(options.selectedColour);
        add(options.fifthColour);
    }
    return colours;
}

// The label an object draws with itself, when it shows one.
mvtextbox* LabelOf(mvaxisobject& object) {
    if (auto* labelled = dynamic_cast<mvlabelledaxisobject*>(&object)) {
        return labelled->GetLabel();
    }
    if (auto* angle = dynamic_cast<mvanglemeasureobject*>(&object)) {
        return angle->GetLabel();
    }
    return nullptr;
}

struct mvpageprobes {
    std::vector<mvobjectprobe> objects;
    std::vector<POINT> free;
    TColor background;
    std::vector<TColor> gridColours;
};

// The probes of a page's objects on the lattice over its client area;
// the free points lie away from every object, label and child window.
class mvprober {
public:
    mvprober(HWND page, SIZE client, TColor background) : dc_(page), lattice_(Lattice(client)) {
        probes_.background = background;
        taken_.assign(lattice_.size(), false);
        EnumChildWindows(page, &TakeChildWindow, reinterpret_cast<LPARAM>(this));
    }

    void Add(const mvdoublelist& list, const std::string& kind) {
        ForEachMember<mvaxisobject>(list, [&](mvaxisobject& object) {
            if ((object.GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0) {
                return;
            }
            const std::string what = kind + " " + std::string(object.GetName().ToUtf8());
            Probe(object, what, true);
            if (mvtextbox* label = LabelOf(object)) {
                Probe(*label, what + " (label)", false);
            }
        });
    }

    mvpageprobes Finish(const mvgrid& grid) {
        for (size_t i = 0; i < lattice_.size(); ++i) {
            if (!taken_[i]) {
                probes_.free.push_back(lattice_[i]);
            }
        }
        const mvgriddrawoptions& options = grid.drawOptions;
        probes_.gridColours = {options.axesColour, options.gridLineColour, options.numbersColour,
                               options.labelsColour};
        return probes_;
    }

private:
    static BOOL CALLBACK TakeChildWindow(HWND child, LPARAM data) {
        auto* self = reinterpret_cast<mvprober*>(data);
        RECT area{};
        GetWindowRect(child, &area);
        MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&area), 2);
        self->TakeArea(area);
        return TRUE;
    }

    void TakeArea(const RECT& area) {
        for (size_t i = 0; i < lattice_.size(); ++i) {
            const POINT& p = lattice_[i];
            taken_[i] =
                taken_[i] || (p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom);
        }
    }

    // Points near the object's own are not free either: markers and
    // arrowheads reach a little beyond the hit test's band.
    void Probe(mvaxisobject& object, const std::string& what, bool mustShow) {
        std::vector<POINT> points = PointsOf(object, dc_, lattice_);
        for (const POINT& point : points) {
            TakeArea(RECT{point.x - Reach, point.y - Reach, point.x + Reach + 1, point.y + Reach + 1});
        }
        if (mustShow && !points.empty()) {
            probes_.objects.push_back({what, std::move(points), ColoursOf(object, probes_.background)});
        }
    }

    static constexpr LONG Reach = 4;
    TClientDC dc_;
    std::vector<POINT> lattice_;
    std::vector<bool> taken_;
    mvpageprobes probes_;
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
        mvprober prober(page.GetHandle(), client, scene.backgroundColour);
        prober.Add(scene.equations, "equation");
        prober.Add(scene.objects, "object");
        prober.Add(scene.points, "point");
        prober.Add(scene.textBoxes, "text box");
        return prober.Finish(scene.grid);
    }
    static mvpageprobes ProbesOf(TMVantaMDIStatisticsChild& page, SIZE client) {
        mvstatisticsaxis& scene = page.GetScene();
        mvprober prober(page.GetHandle(), client, scene.backgroundColour);
        prober.Add(scene.objects, "diagram");
        prober.Add(scene.textBoxes, "text box");
        return prober.Finish(scene.grid);
    }
    static mvpageprobes ProbesOf(TMVantaMDIComplexNumbersChild& page, SIZE client) {
        mvcomplexnumbersaxis& scene = page.GetScene();
        mvprober prober(page.GetHandle(), client, scene.backgroundColour);
        prober.Add(scene.objects, "object");
        prober.Add(scene.points, "number");
        prober.Add(scene.textBoxes, "text box");
        return prober.Finish(scene.grid);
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
            EXPECT_FALSE(probes.objects.empty());
            for (const std::string& failure :
                 CheckPicture(picture, probes.objects, probes.free, probes.background, probes.gridColours)) {
                ADD_FAILURE() << failure;
            }
        }
    }
};

const std::vector<std::pair<std::string, std::string>> BothPrograms(const char* pageType) {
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

TEST_F(Pictures, DISABLED_EveryGraphExampleShowsItsObjectsInBothPrograms) {
    for (const std::string& file : ExamplesEndingIn(".mvg2d")) {
        SCOPED_TRACE(file);
        ExpectPicturesShowThePage<TMVantaMDIGraphChild>(file, BothPrograms("2D"));
    }
}

TEST_F(Pictures, DISABLED_EveryStatisticsExampleShowsItsDiagramsInBothPrograms) {
    for (const std::string& file : ExamplesEndingIn(".mvg1d")) {
        SCOPED_TRACE(file);
        ExpectPicturesShowThePage<TMVantaMDIStatisticsChild>(file, BothPrograms("1D"));
    }
}

// The viewer shows no complex-numbers page: the full application does.
TEST_F(Pictures, DISABLED_EveryComplexNumbersExampleShowsItsNumbersInTheFullApplication) {
    for (const std::string& file : ExamplesEndingIn(".mvgcn")) {
        SCOPED_TRACE(file);
        ExpectPicturesShowThePage<TMVantaMDIComplexNumbersChild>(file, {{"mirovanta", ""}});
    }
}

} // namespace

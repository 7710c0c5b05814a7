// The 2D graph page as an enhanced metafile: Copy Graph (Metafile) puts y=x²
// on the clipboard on white and Save Graph (Metafile) writes it to the
// chosen file with a clear background; another program (emf2svg-conv) turns them into an SVG whose
// path in the curve's colour runs through the places of (1, 1), (-1, 1) and
// (2, 4) on the page, in the screen's pen width, with the screen's own points
// between pixels (smooth at the vertex at any size), and our own reader plays
// them back with the curve there too.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "mvtestfiles.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvmetafile.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/winmessages.h"
#include "support/mvgraphpagetest.h"
#include "support/mvgraphsvg.h"
#include "support/mvmetafilefixtures.h"
#include "support/mvtypedequation.h"

namespace {

// The opacity of the played picture at a device pixel: 0 where nothing was
// drawn, -1 when the bytes are no metafile.
int PlayedAlpha(const std::string& bytes, int x, int y) {
    const std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(bytes.data(), bytes.size());
    if (metafile == nullptr) {
        return -1;
    }
    cairo_surface_t* played =
        metafile->Render(0, 0, metafile->Width(), metafile->Height(), metafile->Width(), metafile->Height());
    if (played == nullptr) {
        return -1;
    }
    cairo_surface_flush(played);
    uint32_t argb = 0;
    std::memcpy(&argb,
                cairo_image_surface_get_data(played) +
                    static_cast<size_t>(y) * cairo_image_surface_get_stride(played) +
                    static_cast<size_t>(x) * 4,
                sizeof(argb));
    cairo_surface_destroy(played);
    return static_cast<int>(argb >> 24);
}

class GraphPageMetafile : public mvgraphpagetest {
protected:
    // A page showing y=x².
    std::unique_ptr<TTopLevelPage> OpenParabola() {
        auto page = std::make_unique<TTopLevelPage>(20, 20, 420, 320);
        EXPECT_TRUE(page->Create());
        mvmessagepump::PumpPending();
        EXPECT_EQ(EnterEquation(page->GetHandle(), u"y=x^2"), 0u);
        mvmessagepump::PumpPending();
        return page;
    }

    static void Command(TMVantaMDIGraphChild& page, UINT id) {
        SendMessageW(page.GetHandle(), WM_COMMAND, id, 0);
    }

    static std::string ClipboardMetafile() {
        EXPECT_TRUE(OpenClipboard(nullptr));
        auto data = static_cast<HGLOBAL>(GetClipboardData(CF_ENHMETAFILE));
        std::string bytes;
        if (data != nullptr) {
            bytes.assign(static_cast<const char*>(GlobalLock(data)), GlobalSize(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return bytes;
    }

    mvtestfolder folder_;
};

TEST_F(GraphPageMetafile, TheParabolaGoesOutAsAVectorPathThroughItsPoints) {
    if (!mvCanConvertMetafiles()) {
        GTEST_SKIP() << "emf2svg-conv is missing: scripts/setup-deps installs it";
    }
    auto page = OpenParabola();
    Command(*page, CmCopyGraphMetafileId);
    const std::string copied = ClipboardMetafile();
    ASSERT_GT(copied.size(), 108u);

    const std::filesystem::path emf = folder_ / "parabola.emf";
    {
        mvscripteddialogs script;
        script.ChooseFile(Utf8ToUtf16(emf.string()), 1);
        Command(*page, CmSaveGraphMetafileId);
    }
    // The page's corner lies outside the plot, where the scene draws nothing.
    EXPECT_EQ(PlayedAlpha(copied, 2, 2), 255) << "the copy lies on white";
    EXPECT_EQ(PlayedAlpha(ReadWholeFile(emf), 2, 2), 0) << "the saved file keeps its background clear";

    const std::vector<mvsvgpath> paths = mvMetafilePaths(emf);
    ASSERT_FALSE(paths.empty());
    const std::string curve = mvHexColour(page->GetScene().GetCurrentEquation()->GetDrawOptions().lineColour);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1, 1}, {-1, 1}, {2, 4}, {0, 0}}) {
        const POINT at = PixelOf(*page, x, y);
        EXPECT_TRUE(mvPathThrough(paths, curve, {static_cast<double>(at.x), static_cast<double>(at.y)}, 2))
            << "a path of the curve's colour through (" << x << ", " << y << ")";
    }
    const POINT off = PixelOf(*page, 1, 3);
    EXPECT_FALSE(mvPathThrough(paths, curve, {static_cast<double>(off.x), static_cast<double>(off.y)}, 4))
        << "and none where the curve is not";

    // About the vertex the path keeps the screen's points, in its pen.
    mvExpectParabolaAsOnScreen(*page, paths);
}

// Pasting our own metafile back: the reader plays the curve where it was.
TEST_F(GraphPageMetafile, OurReaderPlaysTheCopiedGraphWithTheCurveInPlace) {
    auto page = OpenParabola();
    Command(*page, CmCopyGraphMetafileId);
    const std::string copied = ClipboardMetafile();
    const std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(copied.data(), copied.size());
    ASSERT_NE(metafile, nullptr);
    const TRect client = page->GetClientRect();
    EXPECT_EQ(metafile->Width(), client.Width());
    EXPECT_EQ(metafile->Height(), client.Height());
    const COLORREF curve = page->GetScene().GetCurrentEquation()->GetDrawOptions().lineColour;
    for (const auto& [x, y, on] : std::vector<std::tuple<double, double, bool>>{
             {1, 1, true}, {-2, 4, true}, {0, 0, true}, {1, 3, false}, {-1, 2, false}}) {
        const POINT at = PixelOf(*page, x, y);
        EXPECT_EQ(mvPlayedColourNear(copied, at.x, at.y, curve), on) << "(" << x << ", " << y << ")";
    }
}

} // namespace

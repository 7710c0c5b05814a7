// What a page shows selected is what its commands take, in the full
// application with real input: on a new 3D page the key leaves the axes
// box's x numbers in view; a dialog over the scene leaves it drawn; a click
// on an equation's row in the key selects the equation, which Edit > Hide
// Objects then hides; Undo of a line leaves the status bar describing it no
// more. A statistics page opened from a file draws its current object
// selected, and Edit Object, Edit Draw Options and Delete Objects take it.
#include "mvlivecommands.h"
#include "mvtestpaths.h"
#include "objects3d/equations/mv3dequationlistcontrol.h"
#include "platform/owl/TStatusBar.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"
#include "support/mv3dpagepixels.h"

namespace {

constexpr int Graph3dEnterCoordinates = CmEnterCoOrdinatesId;

class LivePageSelection : public LiveCommands {
protected:
    // A rectangle of the page's client area as the window shows it.
    static RECT PlaceInPage(HWND window, HWND page) {
        RECT place{};
        GetWindowRect(window, &place);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }
    // Where a point of the axes box's own space (the cube from -1 to 1)
    // shows on the page.
    static POINT ScenePixel(TMVantaMDIDirectX3dGraphChild& page, const D3DXVECTOR3& scene) {
        D3DXVECTOR3 values;
        page.GetScene().grid.FromScene(&values, &scene);
        return PixelOf3d(page, values);
    }
    // Every fourth pixel of the page, row by row.
    static std::vector<COLORREF> Picture(HWND page) {
        RECT client{};
        GetClientRect(page, &client);
        std::vector<COLORREF> pixels;
        for (LONG y = 0; y < client.bottom; y += 4) {
            for (LONG x = 0; x < client.right; x += 4) {
                pixels.push_back(mvReadWindowPixel(page, {x, y}));
            }
        }
        return pixels;
    }
    // How many sampled points two pictures differ in.
    static long Differences(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after) {
        long differences = before.size() == after.size() ? 0 : -1;
        for (size_t index = 0; differences >= 0 && index < before.size(); ++index) {
            differences += before[index] != after[index] ? 1 : 0;
        }
        return differences;
    }
    static std::u16string StatusText(TMVantaApp& application) {
        return application.StatusBar != nullptr ? std::u16string(application.StatusBar->GetText()) : u"";
    }
    // Two points placed with the point tool, then the selection tool again.
    void PlacePoints3d(TMVantaMDIDirectX3dGraphChild& page, const std::vector<POINT>& places) {
        ASSERT_TRUE(Hand({ClickDocked(ModesBar, CmPointMode, [&] { return application_->MouseMode != 0; })}));
        for (const POINT at : places) {
            const int32_t before = MemberCount(page.GetScene().points);
            ClickAt(page.GetHandle(), at);
            ASSERT_TRUE(PumpUntil([&] { return MemberCount(page.GetScene().points) == before + 1; }))
                << "a point placed";
        }
        ASSERT_TRUE(
            Hand({ClickDocked(ModesBar, CmSelectModeId, [&] { return application_->MouseMode == 0; })}));
    }
};

TEST_F(LivePageSelection, The3dPageShowsItsBoxKeepsItsSceneUnderADialogAndSelectsFromItsKey) {
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNewDirectX3dGraphPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIDirectX3dGraphChild>() != nullptr; }));
    auto* page = ActivePage<TMVantaMDIDirectX3dGraphChild>();
    mvdirectx3dgraphaxis& scene = page->GetScene();
    const HWND window = page->GetHandle();
    mv3dequationlistcontrol* key = scene.GetKeyControl();
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        return key->IsWindowVisible() && GetUpdateRect(window, nullptr, FALSE) == 0;
    })) << "the key is placed and the page drawn";

    // The x axis's numbers beside the box's front edge, and the box's
    // nearest corner, lie in the view above the key, and the numbers show.
    const RECT keyPlace = PlaceInPage(key->GetHandle(), window);
    const TRect& view = scene.viewRect;
    const mvdirectx3dgrid& grid = scene.grid;
    const D3DXVECTOR3 outward(0, -0.70710678f, -0.70710678f);
    const COLORREF background =
        RGB(scene.backgroundColour.Red(), scene.backgroundColour.Green(), scene.backgroundColour.Blue());
    constexpr int Half = 8;
    int numbers = 0;
    for (double v = grid.xFirstLabel; v <= grid.xLastLabel + grid.xLabelStep / 2; v += grid.xLabelStep) {
        ++numbers;
        D3DXVECTOR3 anchor;
        const D3DXVECTOR3 value(static_cast<float>(v), static_cast<float>(grid.yMin),
                                static_cast<float>(grid.zMin));
        grid.ToScene(&anchor, &value);
        const POINT at = ScenePixel(*page, anchor + 0.1f * outward);
        const RECT number{at.x - Half, at.y - Half, at.x + Half, at.y + Half};
        RECT overlap{};
        EXPECT_TRUE(number.left >= view.left && number.right <= view.right && number.top >= view.top &&
                    number.bottom <= view.bottom)
            << "the number " << v << " at " << at.x << ", " << at.y << " lies in the view";
        EXPECT_FALSE(IntersectRect(&overlap, &number, &keyPlace)) << "the key leaves the number " << v;
        int ink = 0;
        for (LONG y = number.top; y < number.bottom; ++y) {
            for (LONG x = number.left; x < number.right; ++x) {
                ink += mvReadWindowPixel(window, {x, y}) != background ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 0) << "the number " << v << " shows";
    }
    EXPECT_GE(numbers, 2);
    const POINT corner = ScenePixel(*page, D3DXVECTOR3(1, -1, -1));
    EXPECT_LT(corner.y, keyPlace.top) << "the box's nearest corner is above the key";

    // A surface and a sphere under the middle of the page; the Enter
    // Co-ordinates dialog over them leaves the page as it was around it, and
    // moved away, under where it was.
    ASSERT_TRUE(Hand(EnterEquationFrom(Graph3dBar, u"z=sin(x)*cos(y)")));
    ASSERT_TRUE(Hand(EnterEquationFrom(Graph3dBar, u"x^2+y^2+z^2=1")));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.equations) == 2; }));
    ASSERT_TRUE(PumpUntil([&] { return GetUpdateRect(window, nullptr, FALSE) == 0; }));
    const POINT middle = ScenePixel(*page, D3DXVECTOR3(0, 0, 0));
    const std::vector<COLORREF> before = Picture(window);
    const COLORREF sphere = mvReadWindowPixel(window, middle);
    EXPECT_NE(sphere, background) << "the sphere shows in the middle";
    const std::u16string coordinates = u"Enter Co";
    const auto dialog = [&] { return mvlivehand::ActiveDialog(coordinates); };
    RECT covered{};
    std::vector<COLORREF> under;
    std::vector<COLORREF> moved;
    EXPECT_TRUE(Hand({ClickDocked(
                          Graph3dBar, Graph3dEnterCoordinates, [&] { return dialog() != nullptr; }, true),
                      {"the page under the dialog", [] { return true; },
                       [&] {
                           if (dialog() == nullptr || !ShownInPlace(dialog()) ||
                               GetUpdateRect(window, nullptr, FALSE) != 0) {
                               return false;
                           }
                           covered = PlaceInPage(dialog(), window);
                           under = Picture(window);
                           return true;
                       }},
                      {"the dialog moved aside",
                       [&] {
                           RECT frame{};
                           GetWindowRect(Frame().GetHandle(), &frame);
                           mvxdotool("search --name '^Enter Co' windowmove " +
                                     std::to_string(frame.left + 10) + " " + std::to_string(frame.top + 10));
                           return true;
                       },
                       [&] {
                           if (dialog() == nullptr) {
                               return false;
                           }
                           RECT now = PlaceInPage(dialog(), window);
                           if (now.left == covered.left && now.top == covered.top) {
                               return false;
                           }
                           if (GetUpdateRect(window, nullptr, FALSE) != 0) {
                               return false;
                           }
                           moved = Picture(window);
                           covered = now;
                           return true;
                       }},
                      Press(coordinates, IDCANCEL)}));
    EXPECT_EQ(Differences(before, under), 0) << "the scene stays drawn with the dialog over it";
    EXPECT_EQ(Differences(before, moved), 0) << "and after it moved";
    EXPECT_EQ(mvReadWindowPixel(window, middle), sphere) << "the sphere is drawn";
    POINT onScreen = middle;
    ClientToScreen(window, &onScreen);
    const RECT sphereOnScreen{onScreen.x - 3, onScreen.y - 3, onScreen.x + 3, onScreen.y + 3};
    EXPECT_EQ(DarkPixelsOnScreen(sphereOnScreen, 24), 0)
        << "the server shows the sphere where the dialog was";

    // A click on the surface's row in the key selects it; the status bar
    // describes it and Edit > Hide Objects hides it.
    auto* surface = dynamic_cast<mv3daxisobject*>(scene.equations.GetInstance()->GetAt(0));
    ASSERT_NE(surface, nullptr);
    ClickAt(key->GetHandle(), {40, key->GetItemHeight() / 2 + 1});
    ASSERT_TRUE(PumpUntil([&] { return surface->IsSelected() != 0; }))
        << "the key's row selects its equation";
    EXPECT_EQ(scene.GetSelectedObject(), surface);
    EXPECT_FALSE(StatusText(*application_).empty()) << "the status bar describes it";
    EXPECT_TRUE(Hand(FromMenu(EditMenuId, CmHideObjectsId)));
    EXPECT_TRUE(PumpUntil([&] { return (surface->GetFlags() & mvaxisobject::FLAG_HIDDEN) != 0; }))
        << "Hide Objects hides it";

    // A straight line through two placed points; Undo takes it away, and
    // with it its description from the status bar.
    RECT client{};
    GetClientRect(window, &client);
    PlacePoints3d(*page, {ScenePixel(*page, D3DXVECTOR3(0.6f, 0.6f, 0.6f)),
                          ScenePixel(*page, D3DXVECTOR3(-0.6f, -0.3f, 0.5f))});
    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmSelectAllPoints)));
    const int32_t objects = MemberCount(scene.objects);
    ASSERT_TRUE(Hand(FromContextMenu(*page, {client.right - 40, 40}, CmStraightLine)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == objects + 1; })) << "the line is made";
    const std::u16string name = u"Straight Line";
    ASSERT_NE(StatusText(*application_).find(name), std::u16string::npos)
        << "the status bar describes the line: " << Utf16ToUtf8(StatusText(*application_));
    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmUndoId)));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(scene.objects) == objects; })) << "Undo takes it away";
    EXPECT_TRUE(PumpUntil([&] { return StatusText(*application_).find(name) == std::u16string::npos; }))
        << "the status bar describes it no more: " << Utf16ToUtf8(StatusText(*application_));
}

// The histogram of the statistics example, current when the page was
// saved, is drawn selected when a copy of the page is opened, and Edit
// Object, Edit Draw Options (context menu) and Delete Objects (which asks
// first, its label hanging on it) each take it.
TEST_F(LivePageSelection, AStatisticsPageOpenedFromAFileShowsWhatItsCommandsTake) {
    const mvtestfolder folder;
    const std::filesystem::path copy = folder / "lesson.mvg1d";
    std::filesystem::copy_file(
        std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." / "examples" / "statistics.mvg1d", copy);
    {
        mvfilechooserhand open("Open", copy.string());
        Keys("Mirovanta", "ctrl+o");
        ASSERT_TRUE(PumpUntil([&] { return open.Finished(); })) << "the dialog takes the name";
    }
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIStatisticsChild>() != nullptr; }));
    auto* page = ActivePage<TMVantaMDIStatisticsChild>();
    mvstatisticsaxis& scene = page->GetScene();
    auto* histogram = dynamic_cast<mvhistogramobject*>(scene.GetCurrentObject());
    ASSERT_NE(histogram, nullptr) << "the histogram is the page's current object";
    const HWND window = page->GetHandle();
    ASSERT_TRUE(PumpUntil([&] { return GetUpdateRect(window, nullptr, FALSE) == 0; }));

    EXPECT_NE(histogram->IsSelected(), 0);
    for (const mvaxisobject* other : Members(scene.objects)) {
        EXPECT_TRUE(other == histogram || other->IsSelected() == 0) << "one object selected";
    }
    const mvtestfolder pictures;
    const std::string shot = (pictures / "page.png").string();
    ASSERT_TRUE(mvSaveWindowPng(window, shot.c_str()));
    SIZE size{};
    std::vector<COLORREF> pixels;
    ASSERT_TRUE(mvReadPngPixels(shot.c_str(), &size, &pixels));
    const COLORREF selected = histogram->GetDrawOptions().selectedColour;
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), selected), 0) << "the histogram is drawn selected";
    EXPECT_NE(StatusText(*application_).find(u"Histogram"), std::u16string::npos);

    const std::u16string options = u"Edit Histogram Options";
    EXPECT_TRUE(
        Hand(Join(FromMenu(EditMenuId, CmEditObjectId),
                  std::vector<mvstep>{Shows("the histogram's dialog",
                                            [&] { return mvlivehand::ActiveDialog(options) != nullptr; }),
                                      Press(options, IDCANCEL)})));
    RECT client{};
    GetClientRect(window, &client);
    const std::u16string drawOptions = u"Edit Draw Options";
    EXPECT_TRUE(
        Hand(Join(FromContextMenu(*page, {client.right / 2, client.bottom / 3}, CmEditDrawOptionsId),
                  std::vector<mvstep>{Shows("the draw options",
                                            [&] { return mvlivehand::ActiveDialog(drawOptions) != nullptr; }),
                                      Press(drawOptions, IDCANCEL)})));
    const int32_t objects = MemberCount(scene.objects);
    const std::u16string warning = u"Mirovanta Warning";
    EXPECT_TRUE(
        Hand(Join(FromMenu(EditMenuId, CmDeleteObjectsId),
                  std::vector<mvstep>{
                      Shows("the question", [&] { return mvlivehand::ActiveDialog(warning) != nullptr; }),
                      Press(warning, IDNO)})));
    EXPECT_EQ(MemberCount(scene.objects), objects) << "No keeps the histogram and its label";
    EXPECT_EQ(scene.GetCurrentObject(), histogram);

    // Another object chosen in the key's object list is the one drawn
    // selected.
    mvstatisticsobjectlistcontrol* list = scene.objectControl;
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->GetCount(), 2);
    const int row = list->GetSelIndex() == 0 ? 1 : 0;
    RECT place{};
    ASSERT_NE(SendMessageW(list->GetHandle(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&place)),
              LB_ERR);
    ClickAt(list->GetHandle(), {(place.left + place.right) / 2, (place.top + place.bottom) / 2});
    ASSERT_TRUE(PumpUntil([&] { return scene.GetCurrentObject() != histogram; })) << "the row is chosen";
    mvaxisobject* chosen = scene.GetCurrentObject();
    EXPECT_NE(chosen->IsSelected(), 0) << "drawn selected";
    EXPECT_EQ(histogram->IsSelected(), 0) << "alone";
}

} // namespace

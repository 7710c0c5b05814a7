// What the program says of itself, read as a teacher reads it in the full
// application with real input: the help names only menus and commands the
// menu bar has; the complex-numbers page's key names a circle and its image
// under a transformation as they are made, after Undo and Redo and after
// the page is saved, closed and opened again; and the x axis a statistics
// page fits to raw data from 3 to 64 prints a number at its grid lines.
#include <cwctype>
#include <regex>

#include "mvlivecommands.h"
#include "mvtestpaths.h"

namespace {

constexpr LONG CmUndo = 2184;
constexpr LONG CmRedo = 2185;

class LiveKeysAndAxes : public LiveCommands {
protected:
    // The rows of the page's key, as it shows them.
    static std::vector<std::u16string> KeyRows(TMVantaMDIComplexNumbersChild& page) {
        std::vector<std::u16string> rows;
        const mvdoublelistcontrol* key = page.GetScene().key;
        if (key == nullptr || !key->IsWindow()) {
            return rows;
        }
        for (int index = 0; index < key->GetCount(); ++index) {
            rows.push_back(key->GetString(index));
        }
        return rows;
    }
    // Waits until the key shows the rows; false (with what it shows) when
    // it does not.
    testing::AssertionResult KeyShows(TMVantaMDIComplexNumbersChild& page,
                                      const std::vector<std::u16string>& rows) {
        if (PumpUntil([&] { return KeyRows(page) == rows; })) {
            return testing::AssertionSuccess();
        }
        testing::AssertionResult failure = testing::AssertionFailure() << "the key shows";
        for (const std::u16string& row : KeyRows(page)) {
            failure << " \"" << Utf16ToUtf8(row) << "\"";
        }
        return failure;
    }

    // A caption as the help writes it: without its access key, shortcut
    // and dots.
    static std::u16string Plain(std::u16string caption) {
        caption = caption.substr(0, caption.find(u'\t'));
        std::erase(caption, u'&');
        while (!caption.empty() && caption.back() == u'.') {
            caption.pop_back();
        }
        return caption;
    }
    // The popup of the menu bar with the caption, null when there is none.
    mvcommandbar* MenuNamed(const std::u16string& caption) {
        mvcommandbarcontrols& menus = Bars().BarAt(MenuBar).Controls();
        for (size_t index = 0; index < menus.Count(); ++index) {
            if (Plain(menus.At(index)->Caption()) == caption) {
                return menus.At(index)->PopupBar();
            }
        }
        return nullptr;
    }
    // Whether the text starts with the caption of an entry of the bar (or
    // of its submenus), as a whole word or words.
    static bool StartsWithEntry(const mvcommandbar& bar, const std::u16string& text) {
        const mvcommandbarcontrols& entries = bar.Controls();
        for (size_t index = 0; index < entries.Count(); ++index) {
            const std::u16string caption = Plain(entries.At(index)->Caption());
            const bool starts = !caption.empty() && text.starts_with(caption);
            if (starts && (text.size() == caption.size() || !std::iswalnum(text[caption.size()]))) {
                return true;
            }
            if (entries.At(index)->PopupBar() != nullptr &&
                StartsWithEntry(*entries.At(index)->PopupBar(), text)) {
                return true;
            }
        }
        return false;
    }

    // Whether the page shows the numbers' ink (near black) beside x on
    // the grid, in the strip below the x axis where the grid prints its
    // numbers. The tick and the grid line at x itself are left out.
    static bool InkBelowAxisAt(HWND page, const mvgrid& grid, double x) {
        const POINT at = mvgraphpagetest::PixelOnGrid(page, grid, x, grid.GetXAxisY());
        for (LONG dy = 3; dy <= 30; ++dy) {
            for (LONG dx = 2; dx <= 7; ++dx) {
                for (const LONG column : {at.x - dx, at.x + dx}) {
                    const COLORREF shown = mvReadWindowPixel(page, {column, at.y + dy});
                    if (GetRValue(shown) < 100 && GetGValue(shown) < 100 && GetBValue(shown) < 100) {
                        return true;
                    }
                }
            }
        }
        return false;
    }
};

// The help's menus and commands on the menu bar. A circle about 1-i from
// the page's context menu and its image under z => z^2: the key names
// each, with its equation and its function, as it is made; Undo takes the image out of the key and Redo
// brings it back; the page saved, closed and opened again lists both as before. Then raw data 3 and 64 typed
// into a statistics page: the x axis fitted to them has a number at each of its grid lines and none between
// them.
TEST_F(LiveKeysAndAxes, TheHelpTheComplexKeyAndAFittedAxisSayWhatIsThere) {
    // Every "Menu > Command" of the help, and every menu it names, is on
    // the menu bar.
    const std::string file = ReadBytes(std::filesystem::path(MV_FIXTURES_DIR) / ".." / ".." /
                                       "resources/Help/EN/WebHelp/Mirovanta_Help.htm");
    ASSERT_FALSE(file.empty());
    const std::string help = std::regex_replace(file, std::regex(R"(\s+)"), " ");
    const std::regex path(R"(\b(\w+) &gt; ([^<]+))");
    int paths = 0;
    for (auto found = std::sregex_iterator(help.begin(), help.end(), path); found != std::sregex_iterator();
         ++found, ++paths) {
        const mvcommandbar* menu = MenuNamed(Utf8ToUtf16((*found)[1].str()));
        const std::string rest = (*found)[2].str();
        EXPECT_TRUE(menu != nullptr && StartsWithEntry(*menu, Utf8ToUtf16(rest)))
            << "the help names " << (*found)[1] << " > " << rest.substr(0, 40);
    }
    EXPECT_GT(paths, 5);
    const std::regex menus(R"(the ((?:[A-Z][\w ]*?(?:, | or | and ))*[A-Z][\w ]*?) menus?\b)");
    for (auto found = std::sregex_iterator(help.begin(), help.end(), menus); found != std::sregex_iterator();
         ++found) {
        const std::string names = std::regex_replace((*found)[1].str(), std::regex(", | or | and "), "|");
        for (size_t from = 0; from <= names.size();) {
            const size_t to = std::min(names.find('|', from), names.size());
            EXPECT_NE(MenuNamed(Utf8ToUtf16(names.substr(from, to - from))), nullptr)
                << "the help names the " << names.substr(from, to - from) << " menu";
            from = to + 1;
        }
    }

    const POINT corner{40, 60};
    mvaxisobject* circle = NewComplexPageWithCircle(corner);
    ASSERT_NE(circle, nullptr);
    auto* complex = ActivePage<TMVantaMDIComplexNumbersChild>();
    mvcomplexnumbersaxis& plane = complex->GetScene();
    const std::u16string circleRow = u"Circle: (x-1)\u00B2+(y+1)\u00B2=0.5\u00B2";
    EXPECT_TRUE(KeyShows(*complex, {circleRow})) << "as soon as it is made, the number not among them";
    ClickAt(complex->GetHandle(), mvgraphpagetest::PixelOnGrid(complex->GetHandle(), plane.grid, 1.5, -1));
    ASSERT_TRUE(PumpUntil([&] { return circle->IsSelected() != 0; })) << "a click selects the circle";
    const std::u16string transformation = u"Edit Complex Transformation";
    const auto typed = ControlOf(transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION);
    std::u16string function;
    ASSERT_TRUE(Hand(Join(
        FromContextMenu(*complex, corner, CmComplexTransformationId),
        std::vector<mvstep>{mvlivehand::Click(
            "z =>", typed,
            [=] { return typed() != nullptr && SendMessageW(typed(), BM_GETCHECK, 0, 0) == BST_CHECKED; })},
        TypeInto(transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION_TEXT, u"z^2", false),
        std::vector<mvstep>{{"the function read",
                             [&] {
                                 const auto text = ControlOf(
                                     transformation, mvcomplextransformationobjectdialog::ID_EXPRESSION_TEXT);
                                 function = text() != nullptr ? WindowTextOf(text()) : u"";
                                 return !function.empty();
                             },
                             [] { return true; }},
                            Press(transformation, IDOK)})));
    ASSERT_TRUE(PumpUntil([&] { return MemberCount(plane.objects) == 2; })) << "the image is made";
    const std::vector<std::u16string> both{circleRow, u"Complex Transformation: z => " + function};
    EXPECT_TRUE(KeyShows(*complex, both)) << "the image as soon as it is made";

    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmUndo)));
    EXPECT_TRUE(KeyShows(*complex, {circleRow})) << "after Undo";
    ASSERT_TRUE(Hand(FromMenu(EditMenuId, CmRedo)));
    EXPECT_TRUE(KeyShows(*complex, both)) << "after Redo";

    const mvtestfolder folder;
    const std::filesystem::path saved = folder / "argand.mvgcn";
    {
        mvfilechooserhand save("Save As", (folder / "argand").string());
        ASSERT_TRUE(Hand(FromMenu(FileMenuId, TMVantaMDIClient::CmSaveAsId)));
        ASSERT_TRUE(PumpUntil([&] { return save.Finished() && std::filesystem::exists(saved); }))
            << "the page is saved";
    }
    ASSERT_TRUE(Hand(FromMenu(FileMenuId, TMVantaMDIClient::CmCloseId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIComplexNumbersChild>() == nullptr; }))
        << "and closed";
    {
        // GTK's Open dialog takes a path typed into its location entry.
        mvlateranswer open("Open", {"key ctrl+l", "type " + saved.string(), "key Return"});
        Keys("Mirovanta", "ctrl+o");
        ASSERT_TRUE(PumpUntil([&] { return open.Ended() && ActivePage<TMVantaMDIComplexNumbersChild>(); }))
            << "and opened again";
    }
    EXPECT_TRUE(KeyShows(*ActivePage<TMVantaMDIComplexNumbersChild>(), both))
        << "after the page is opened again";

    ASSERT_TRUE(Hand(FromMenu(FileMenuId, CmNew1dStatisticsPageId)));
    ASSERT_TRUE(PumpUntil([&] { return ActivePage<TMVantaMDIStatisticsChild>() != nullptr; }));
    auto* statistics = ActivePage<TMVantaMDIStatisticsChild>();
    const mvgrid& grid = statistics->GetScene().grid;
    ASSERT_TRUE(EnterRawData("3 Return 6 4 Return", 2, u"64"));
    ASSERT_TRUE(PumpUntil([&] { return grid.xMin <= 3 && grid.xMax >= 64; }))
        << "the x axis from " << grid.xMin << " to " << grid.xMax;
    ASSERT_GE(grid.GetXTickCount(), 3);
    const HWND page = statistics->GetHandle();
    for (int tick = 0; tick < grid.GetXTickCount(); ++tick) {
        const double x = grid.GetFirstXTick() + tick * grid.xTickStep;
        if (x == 0 && grid.IsOriginInside()) {
            continue; // the other axis crosses there
        }
        EXPECT_TRUE(PumpUntil([&] { return InkBelowAxisAt(page, grid, x); })) << "a number at " << x;
        if (tick + 1 < grid.GetXTickCount()) {
            EXPECT_FALSE(InkBelowAxisAt(page, grid, x + grid.xTickStep / 2))
                << "none between " << x << " and the next grid line";
        }
    }
}

} // namespace

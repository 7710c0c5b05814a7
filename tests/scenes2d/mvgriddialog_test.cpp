// The grid settings dialog: what its two check boxes show for each grid,
// what OK applies, and the dialog itself run from the keyboard as a user
// would.
#include <gtest/gtest.h>

#include <string>

#include "core/mvstring.h"
#include "platform/win/commctrl.h"
#include "scenes2d/mvgrid.h"
#include "scenes2d/mvgriddialog.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

// The two option bits the check boxes stand for. Masking with them separates what the dialog may
// change from the options it must leave alone.
constexpr uint32_t GridBits = mvgrid::OPTION_GRID_LINES | mvgrid::OPTION_POLAR_GRID;

// One row serves both directions: the load test sets gridBits and expects the two box states, the
// apply test sets the box states and expects gridBits.
struct mvtransfercase {
    uint32_t gridBits;
    uint16_t showGrid;
    uint16_t polarGrid;
};

TEST(GridDialogTransfer, BoxesShowTheKindOfGrid) {
    const mvtransfercase cases[] = {
        {0, BST_UNCHECKED, BST_UNCHECKED},
        {mvgrid::OPTION_GRID_LINES, BST_CHECKED, BST_UNCHECKED},
        {mvgrid::OPTION_POLAR_GRID, BST_CHECKED, BST_CHECKED},
        {GridBits, BST_CHECKED, BST_CHECKED},
    };
    for (const mvtransfercase& c : cases) {
        mvgrid grid;
        // A new grid already has its grid lines on, so both bits are cleared first; otherwise the
        // row with 0 would still load a checked Show Grid box.
        grid.options = (grid.options & ~GridBits) | c.gridBits;
        grid.LoadDialogTransfer();
        EXPECT_EQ(grid.dialogTransfer.showGrid, c.showGrid) << c.gridBits;
        EXPECT_EQ(grid.dialogTransfer.polarGrid, c.polarGrid) << c.gridBits;
    }
}

TEST(GridDialogTransfer, PolarGridWinsOverShowGrid) {
    const mvtransfercase cases[] = {
        {0, BST_UNCHECKED, BST_UNCHECKED},
        {mvgrid::OPTION_GRID_LINES, BST_CHECKED, BST_UNCHECKED},
        {mvgrid::OPTION_POLAR_GRID, BST_CHECKED, BST_CHECKED},
        {mvgrid::OPTION_POLAR_GRID, BST_UNCHECKED, BST_CHECKED},
    };
    for (const mvtransfercase& c : cases) {
        mvgrid grid;
        // Both bits start set, so each row also proves that applying clears bits: two unchecked
        // boxes must turn 3 options into just the arrows and the remaining defaults.
        grid.options |= GridBits | mvgrid::OPTION_ARROWS;
        grid.dialogTransfer = {c.showGrid, c.polarGrid};
        grid.ApplyDialogTransfer();
        EXPECT_EQ(grid.options & GridBits, c.gridBits) << c.showGrid << c.polarGrid;
        EXPECT_EQ(grid.options & ~GridBits, (mvgrid::DefaultOptions | mvgrid::OPTION_ARROWS) & ~GridBits)
            << "other options stay";
    }
}

using GridDialog = mvdialogtest;

TEST_F(GridDialog, UncheckingBothBoxesRemovesTheGridLines) {
    mvgrid grid;
    mvstring caption;
    std::u16string shownCaption;
    UINT showGrid = 0;
    UINT polarGrid = 0;
    int focused = 0;
    // Edit returns only once the dialog has closed, so the steps are queued beforehand. The first
    // one stores what it sees in the locals above, which are checked afterwards.
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            WCHAR text[64] = {};
            GetWindowTextW(dialog, text, 64);
            shownCaption = text;
            showGrid = IsDlgButtonChecked(dialog, mvgriddialog::ShowGridId);
            polarGrid = IsDlgButtonChecked(dialog, mvgriddialog::PolarGridId);
            // Read before the key press, because Space toggles whichever control has the focus.
            focused = GetDlgCtrlID(GetFocus());
            mvuserinput::PressKey(VK_SPACE);
        })
        .Press(IDOK);
    EXPECT_EQ(grid.Edit(nullptr, caption), 1);
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(shownCaption, u"Edit Grid Settings");
    EXPECT_EQ(showGrid, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(polarGrid, static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(focused, mvgriddialog::ShowGridId);
    EXPECT_EQ(grid.options & GridBits, 0u);
}

TEST_F(GridDialog, CheckingPolarGridGivesThePolarGridWhateverShowGridSays) {
    mvgrid grid;
    // With neither bit set both boxes open unchecked, and Show Grid stays so: OK then applies
    // unchecked and checked, which must give the polar bit alone.
    grid.options &= ~GridBits;
    mvstring caption(u"Grid of Page 1");
    std::u16string shownCaption;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            WCHAR text[64] = {};
            GetWindowTextW(dialog, text, 64);
            shownCaption = text;
            // Tab moves the focus from Show Grid to Polar Grid, so Space checks the second box.
            mvuserinput::PressKey(VK_TAB);
            mvuserinput::PressKey(VK_SPACE);
        })
        .Press(IDOK);
    EXPECT_EQ(grid.Edit(nullptr, caption), 1);
    EXPECT_EQ(shownCaption, u"Grid of Page 1") << "a caption given replaces the template's";
    EXPECT_EQ(grid.options & GridBits, mvgrid::OPTION_POLAR_GRID);
}

TEST_F(GridDialog, CancelLeavesTheGridAsItWas) {
    mvgrid grid;
    mvstring caption;
    mvscripteddialogs script;
    script
        .Act([](HWND) {
            // Both boxes are toggled, from checked and unchecked to the reverse. OK would turn
            // that into a polar grid, so unchanged options show that Cancel dropped the edits.
            mvuserinput::PressKey(VK_SPACE);
            mvuserinput::PressKey(VK_TAB);
            mvuserinput::PressKey(VK_SPACE);
        })
        .Cancel();
    // 2 is IDCANCEL, as the 1 expected after OK is IDOK.
    EXPECT_EQ(grid.Edit(nullptr, caption), 2);
    EXPECT_EQ(grid.options, mvgrid::DefaultOptions);
}

} // namespace

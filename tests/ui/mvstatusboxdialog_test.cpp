// The status box: its text in the large font, a height that dragging the
// edges does not change, the text inset in the window, and the close by a
// double click on the caption.
#include "ui/mvstatusboxdialog.h"

#include <gtest/gtest.h>

#include "platform/win/mvmessagepump.h"
#include "tests/platform/win/dialog_testing.h"
#include "tests/ui/mvtoolwindowtesting.h"

namespace {

using StatusBox = mvdialogtest;

TEST_F(StatusBox, OnlyTheWidthChangesAndTheTextIsInset) {
    mvstatusboxdialog box(nullptr);
    ASSERT_TRUE(box.Create());
    HWND text = box.GetDlgItem(mvstatusboxdialog::TextId);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(SendMessageW(text, WM_GETFONT, 0, 0), 0);

    const TRect before = box.GetWindowRect();
    RECT proposed{before.left - 20, before.top - 30, before.right + 40, before.bottom + 50};
    SendMessageW(box.GetHandle(), 0x0214 /* WM_SIZING */, 0, reinterpret_cast<LPARAM>(&proposed));
    EXPECT_EQ(proposed.top, before.top);
    EXPECT_EQ(proposed.bottom, before.bottom);
    EXPECT_EQ(proposed.right, before.right + 40);

    box.MoveWindow(0, 0, 600, 80, true);
    const RECT inset = InsetInParent(box.GetHandle(), text);
    EXPECT_EQ(inset.left, 9);
    EXPECT_EQ(inset.top, 5);
    EXPECT_EQ(inset.right, 9);
    EXPECT_EQ(inset.bottom, 5);
}

TEST_F(StatusBox, DoubleClickOnTheCaptionCloses) {
    mvstatusboxdialog box(nullptr);
    ASSERT_TRUE(box.Create());
    SendMessageW(box.GetHandle(), WM_NCLBUTTONDBLCLK, 2 /* HTCAPTION */, 0);
    mvmessagepump::PumpPending();
    EXPECT_FALSE(box.IsWindow());
}

} // namespace

/*
 * Drops files on a small window tree and reads them back through the drop handle. A drop posts
 * WM_DROPFILES to the nearest window that accepts files, starting from the one under the point;
 * the handle travels in wParam, is picked out of the recorded messages once the loop has run, and
 * stays readable until DragFinish. Blocks built by hand then check that a header or a name list
 * that does not fit its memory yields no names beyond it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/mvwintesting.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"

namespace {

class DroppedFiles : public mvwindowtest {
protected:
    // A top-level window at (100,100) with a child at client (20,20)-(120,80).
    void SetUp() override {
        mvwindowtest::SetUp();
        frame_ = TopLevel(100, 100, 300, 200);
        child_ = Child(frame_, 5, {20, 20, 120, 80});
        // Messages from creating the windows are run and forgotten here, so that the tests see
        // only what a drop causes.
        mvmessagepump::PumpPending();
        RecordedMessages().clear();
    }

    // The drop handle of the WM_DROPFILES a window was posted, once the loop takes it.
    HDROP TakeDrop(HWND window) {
        // The message is posted, so it is not recorded until the loop runs. The earliest match
        // wins: before a second drop on the same window the record must be cleared, or the old
        // handle comes back.
        mvmessagepump::PumpPending();
        for (const mvrecordedmessage& entry : RecordedMessages()) {
            if (entry.message == WM_DROPFILES && entry.window == window) {
                return reinterpret_cast<HDROP>(entry.wParam);
            }
        }
        return nullptr;
    }

    HWND frame_ = nullptr;
    HWND child_ = nullptr;
};

TEST_F(DroppedFiles, GoToTheNearestWindowThatAcceptsThem) {
    const std::vector<std::u16string> files{u"/tmp/one.mvg", u"/tmp/\u00E9t\u00E9 two.mvs"};
    // Nobody accepts files yet.
    EXPECT_FALSE(mvDropFiles({150, 150}, files));
    DragAcceptFiles(frame_, TRUE);
    EXPECT_NE(GetWindowLongPtrW(frame_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    // Over the child, which does not accept them: its parent gets them.
    ASSERT_TRUE(mvDropFiles({150, 150}, files));
    HDROP drop = TakeDrop(frame_);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(CountOf(WM_DROPFILES, child_), 0u);

    // Index 0xFFFFFFFF asks for the number of files, and a null buffer for a name's length without
    // its terminator.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), 16u);
    WCHAR name[32] = {};
    EXPECT_EQ(DragQueryFileW(drop, 1, name, 32), 16u);
    EXPECT_EQ(std::u16string(name), files[1]);
    // A buffer of 5 holds four characters and the terminator, so the name is cut to "/tmp" and 4
    // is returned.
    EXPECT_EQ(DragQueryFileW(drop, 0, name, 5), 4u);
    EXPECT_EQ(std::u16string(name), u"/tmp");
    EXPECT_EQ(DragQueryFileW(drop, 2, name, 32), 0u);
    POINT point;
    EXPECT_TRUE(DragQueryPoint(drop, &point));
    // The drop point is in client coordinates of the window that got the message, not of the child
    // under the point.
    POINT client{150, 150};
    ScreenToClient(frame_, &client);
    EXPECT_EQ(point.x, client.x);
    EXPECT_EQ(point.y, client.y);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u);

    // The child itself, once it accepts them; and no files, no drop.
    DragAcceptFiles(child_, TRUE);
    RecordedMessages().clear();
    ASSERT_TRUE(mvDropFiles({150, 150}, files));
    HDROP childDrop = TakeDrop(child_);
    ASSERT_NE(childDrop, nullptr);
    DragFinish(childDrop);
    // Both windows accept files at this point, so the empty list alone causes the refusal.
    EXPECT_FALSE(mvDropFiles({150, 150}, {}));
    DragAcceptFiles(frame_, FALSE);
    EXPECT_EQ(GetWindowLongPtrW(frame_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

TEST_F(DroppedFiles, AShortOrForeignBlockNamesNoFiles) {
    EXPECT_EQ(DragQueryFileW(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
    POINT point;
    EXPECT_FALSE(DragQueryPoint(nullptr, &point));

    struct Case {
        const char* what;
        DWORD offset;
        BOOL wide;
        size_t size;
    };
    const Case cases[] = {
        {"smaller than the header", sizeof(DROPFILES), TRUE, 4},
        {"names beyond the block", 4096, TRUE, sizeof(DROPFILES) + 8},
        {"names inside the header", 2, TRUE, sizeof(DROPFILES) + 8},
        {"ANSI names", sizeof(DROPFILES), FALSE, sizeof(DROPFILES) + 8},
    };
    for (const Case& c : cases) {
        HGLOBAL block = GlobalAlloc(GHND, c.size);
        auto* bytes = static_cast<BYTE*>(GlobalLock(block));
        // A block of 4 bytes cannot take the header; it keeps the zeros that GHND gave it.
        if (c.size >= sizeof(DROPFILES)) {
            DROPFILES header;
            header.pFiles = c.offset;
            header.fWide = c.wide;
            std::memcpy(bytes, &header, sizeof header);
            // Copies "ab" and one terminator; the last 2 of the 8 bytes are still zero and end the
            // list. The names are thus well formed, and each refusal comes from the header's
            // offset or its wide flag.
            std::memcpy(bytes + sizeof header, u"ab\0", 6);
        }
        GlobalUnlock(block);
        EXPECT_EQ(DragQueryFileW(reinterpret_cast<HDROP>(block), 0xFFFFFFFF, nullptr, 0), 0u) << c.what;
        // DragFinish frees the block, so there is no GlobalFree.
        DragFinish(reinterpret_cast<HDROP>(block));
    }

    // A list whose last name has no terminator inside the block ends before it.
    const size_t size = sizeof(DROPFILES) + 4 * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    DROPFILES header;
    header.pFiles = sizeof(DROPFILES);
    std::memcpy(bytes, &header, sizeof header);
    // Eight bytes leave out the literal's own terminator: "a" is complete, while "bc" runs to the
    // end of the block and is not counted.
    std::memcpy(bytes + sizeof header, u"a\0bc", 8);
    GlobalUnlock(block);
    EXPECT_EQ(DragQueryFileW(reinterpret_cast<HDROP>(block), 0xFFFFFFFF, nullptr, 0), 1u);
    DragFinish(reinterpret_cast<HDROP>(block));
}

} // namespace

/*
 * Checks the clipboard's rules on opening, ownership and stored formats, and the global memory
 * blocks that carry its data. A block belongs to the test until SetClipboardData accepts it; from
 * then on the clipboard alone may free it. The mv text functions open the clipboard themselves, so
 * they are used while it is closed, except where a refusal is wanted.
 */
#include "platform/win/winclipboard.h"
#include "tests/platform/win/controls_testing.h"

namespace {

using ClipboardService = mvcontroltest;

// Makes a block the caller owns. GHND zeroes the memory, so the one extra unit is already the
// terminator: five characters take 6 * 2 = 12 bytes.
HGLOBAL TextBlock(std::u16string_view text) {
    HGLOBAL block = GlobalAlloc(GHND, (text.size() + 1) * sizeof(char16_t));
    auto* units = static_cast<char16_t*>(GlobalLock(block));
    std::copy(text.begin(), text.end(), units);
    GlobalUnlock(block);
    return block;
}

TEST_F(ClipboardService, OneOpenerAtATime) {
    HWND other = Child(parent_, 9, {0, 0, 10, 10});
    ASSERT_TRUE(OpenClipboard(parent_));
    EXPECT_EQ(GetOpenClipboardWindow(), parent_);
    EXPECT_FALSE(OpenClipboard(other));
    // The same window may open it again, but opens are not counted: one close is enough and the
    // next fails.
    EXPECT_TRUE(OpenClipboard(parent_));
    EXPECT_FALSE(mvSetClipboardText(other, u"refused"));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_TRUE(mvSetClipboardText(other, u"taken"));
    EXPECT_EQ(GetClipboardOwner(), other);
}

TEST_F(ClipboardService, StoredBlocksBelongToTheClipboard) {
    HGLOBAL block = TextBlock(u"y=x^2");
    // Nothing is stored while the clipboard is closed.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    ASSERT_TRUE(OpenClipboard(parent_));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
    // The owner of the block is now the clipboard: freeing it is refused.
    EXPECT_EQ(GlobalFree(block), block);
    HGLOBAL other = TextBlock(u"{}");
    EXPECT_EQ(SetClipboardData(CF_HDROP, other), other);
    EXPECT_EQ(CountClipboardFormats(), 2);
    // Enumeration starts from 0, goes on from the format last returned and ends with 0, in the
    // order the formats were stored.
    EXPECT_EQ(EnumClipboardFormats(0), CF_UNICODETEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), CF_HDROP);
    EXPECT_EQ(EnumClipboardFormats(CF_HDROP), 0u);
    EXPECT_EQ(static_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT)), block);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(mvGetClipboardText(parent_), u"y=x^2");
    // Emptying frees every stored block.
    ASSERT_TRUE(OpenClipboard(parent_));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalLock(other), nullptr);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(mvGetClipboardText(parent_), std::nullopt);
}

TEST_F(ClipboardService, GlobalBlocksLockAndFree) {
    EXPECT_EQ(GlobalAlloc(GHND, 0), nullptr);
    HGLOBAL block = GlobalAlloc(GHND, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 8u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[7], 0);
    EXPECT_EQ(GlobalLock(block), bytes);
    // Two locks are held: the first unlock leaves one and returns TRUE, the second reaches zero
    // and returns FALSE.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
}

} // namespace

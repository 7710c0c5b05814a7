// Pictures in the rich-text editor: a picture pasted or dropped is one
// object character, laid out at its size (scaled down to the text's
// width), moved by the text before it, deleted and brought back by undo
// as one character, and carried through the transfer slot as RTF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/display/mvwindowimage.h"
#include "platform/gdiplus/mvimagecodec.h"
#include "platform/gdiplus/mvshownpicture.h"
#include "platform/owl/TWindow.h"
#include "platform/win/mvdib.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvrtf.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "platform/win/windropfiles.h"
#include "tests/app/mvtestfiles.h"
#include "tests/platform/win/mvwintesting.h"
#include "tests/ui/mvrichedittesting.h"
#include "tests/ui/mvtoolwindowtesting.h"
#include "ui/mvrichedit.h"

namespace {

constexpr uint32_t PictureRed = 0xDC0000;
const std::u16string Object(1, ObjectCharacter);

std::vector<uint8_t> RedDib(int width, int height) {
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, PictureRed);
    return mvPackDib(pixels.data(), width, height);
}

void PutPictureOnClipboard(int width, int height) {
    const std::vector<uint8_t> dib = RedDib(width, height);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_DIB, mvGlobalCopy(dib.data(), dib.size()));
    CloseClipboard();
}

std::string RedPng(int width, int height) {
    const std::vector<uint8_t> dib = RedDib(width, height);
    std::vector<uint8_t> png;
    EXPECT_TRUE(mvEncodeDibAsPng(dib.data(), dib.size(), png));
    return std::string(png.begin(), png.end());
}

// Pixels of a screen inch.
int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

class RichEditPictures : public mvrichedittest {
protected:
    mvrichedit* Make(LPCWSTR text) {
        edit_ = MakeEditor(0, text);
        return edit_;
    }
    static void Pump() { PumpLikeTheApplication(); }
    static void Press(UINT modifier, UINT key) {
        Chord(modifier, key);
        Pump();
    }
    POINT At(int index) const {
        const LRESULT position = edit_->SendMessage(EM_POSFROMCHAR, index, 0);
        return {static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
    }
    std::u16string Text() const { return WindowTextOf(edit_->GetHandle()); }
    // Plainly red pixels of the control in a rectangle.
    int RedIn(RECT area) const {
        mvmessagepump::PumpPending();
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF pixel = mvReadWindowPixel(edit_->GetHandle(), {x, y});
                count += GetRValue(pixel) > 180 && GetGValue(pixel) < 60 && GetBValue(pixel) < 60 ? 1 : 0;
            }
        }
        return count;
    }

    mvrichedit* edit_ = nullptr;
};

TEST_F(RichEditPictures, APastedPictureIsOneCharacterThatMovesDeletesAndUndoesAsOne) {
    Make(u"ab");
    const int width = MulDiv(40 * mvshownpicture::TwipsPerPixel, ScreenDpi(), mvshownpicture::TwipsPerInch);
    const int height = MulDiv(30 * mvshownpicture::TwipsPerPixel, ScreenDpi(), mvshownpicture::TwipsPerInch);
    PutPictureOnClipboard(40, 30);
    edit_->SetSelection(1, 1);
    Press(VK_CONTROL, 'V');
    ASSERT_EQ(Text(), u"a" + Object + u"b");
    EXPECT_TRUE(edit_->HasPictures());
    EXPECT_EQ(At(2).x - At(1).x, width) << "the picture is as wide as its pixels";
    const auto pictureArea = [&](int index) {
        const POINT at = At(index);
        return RECT{at.x + 2, at.y + 2, at.x + width - 2, at.y + height - 2};
    };
    EXPECT_EQ(RedIn(pictureArea(1)), (width - 4) * (height - 4)) << "drawn where it lies";

    // Text typed before it moves it; text typed after it is text.
    edit_->SetSelection(0, 0);
    mvuserinput::TypeText(u"zz");
    Pump();
    ASSERT_EQ(Text(), u"zza" + Object + u"b");
    EXPECT_EQ(RedIn(pictureArea(3)), (width - 4) * (height - 4));
    edit_->SetSelection(4, 4);
    mvuserinput::TypeText(u"x");
    Pump();
    EXPECT_EQ(edit_->GetCharFormat(4).picture, nullptr);
    EXPECT_NE(edit_->GetCharFormat(3).picture, nullptr);

    // Backspace after it takes the one character; undo brings the picture
    // back, and undo again (redo) takes it away again.
    edit_->SetSelection(4, 4);
    mvuserinput::PressKey(VK_BACK);
    Pump();
    EXPECT_EQ(Text(), u"zzaxb");
    EXPECT_FALSE(edit_->HasPictures());
    EXPECT_EQ(RedIn({0, 0, 380, 60}), 0);
    Press(VK_CONTROL, 'Z');
    ASSERT_EQ(Text(), u"zza" + Object + u"xb");
    EXPECT_NE(edit_->GetCharFormat(3).picture, nullptr) << "undo brings the picture back with its character";
    EXPECT_EQ(RedIn(pictureArea(3)), (width - 4) * (height - 4));
    edit_->SendMessage(WM_COMMAND, mvrichedit::CM_EDITUNDO);
    EXPECT_EQ(Text(), u"zzaxb");
    EXPECT_FALSE(edit_->HasPictures());
    // Delete takes it as one character too.
    edit_->SendMessage(WM_UNDO);
    edit_->SetSelection(3, 3);
    mvuserinput::PressKey(VK_DELETE);
    Pump();
    EXPECT_EQ(Text(), u"zzaxb");
    EXPECT_FALSE(edit_->HasPictures());
}

// A picture wider than the text is scaled to the text's width, its
// proportions kept, on a line as tall as it is; text on the clipboard
// pastes as text.
TEST_F(RichEditPictures, AWidePictureFitsTheWidthAndTextPastesAsText) {
    Make(u"");
    RECT format{};
    edit_->SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const int room = format.right - format.left;
    PutPictureOnClipboard(2000, 200);
    edit_->SendMessage(WM_PASTE);
    edit_->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"\r\nb"));
    ASSERT_EQ(Text(), Object + u"\r\nb");
    EXPECT_EQ(At(3).y - At(0).y, MulDiv(200, room, 2000)) << "the line is as tall as the scaled picture";
    EXPECT_GT(RedIn({format.left, At(0).y + 2, format.right, At(0).y + 4}), 2 * room - 8)
        << "the picture spans the width";
    mvSetClipboardText(nullptr, u"text");
    edit_->SendMessage(WM_PASTE);
    EXPECT_EQ(Text(), Object + u"\r\nbtext");
}

// The transfer slot carries a text with pictures as RTF, read back into
// the same text, formats and picture; plain text stays plain, and plain
// text that would read as RTF travels as RTF so that it comes back as it was.
TEST_F(RichEditPictures, TransferCarriesPicturesAsRtf) {
    mvrichedit* first = Make(u"ab");
    first->SetSelection(1, 1);
    ASSERT_TRUE(first->InsertPicture(*mvPictureOfBytes(RedPng(8, 6))));
    mvstring carried;
    first->Transfer(&carried, tdGetData);
    EXPECT_TRUE(carried.View().starts_with(u"{\\rtf1"));
    EXPECT_NE(carried.View().find(u"{\\pict\\pngblip\\picwgoal120\\pichgoal90"), std::u16string_view::npos);
    const mvrichtext written = first->GetRichText();

    auto secondParent = std::make_unique<TWindow>(static_cast<TWindow*>(nullptr), u"second");
    secondParent->Attr.Style = WS_POPUP | WS_VISIBLE;
    auto* second = new mvrichedit(secondParent.get(), 7240, u"", 0, 0, 380, 180, 0);
    ASSERT_TRUE(secondParent->Create());
    second->Transfer(&carried, tdSetData);
    EXPECT_EQ(WindowTextOf(second->GetHandle()), u"a" + Object + u"b");
    const mvrichtext read = second->GetRichText();
    EXPECT_EQ(read.PlainText(), written.PlainText());
    ASSERT_EQ(read.Paragraphs()[0].Runs.size(), 3u);
    EXPECT_EQ(read.Paragraphs()[0].Runs[1].Picture, written.Paragraphs()[0].Runs[1].Picture);
    EXPECT_EQ(read.Paragraphs()[0].Runs[0].Format.Face, written.Paragraphs()[0].Runs[0].Format.Face);
    mvstring again;
    second->Transfer(&again, tdGetData);
    EXPECT_EQ(again, carried);

    for (const char16_t* plain : {u"plain\r\ntext", u"{\\rtf1 typed}"}) {
        second->SetWindowText(plain);
        mvstring back;
        second->Transfer(&back, tdGetData);
        second->Transfer(&back, tdSetData);
        EXPECT_EQ(WindowTextOf(second->GetHandle()), plain);
        EXPECT_EQ(back.View().starts_with(u"{\\rtf1\\ansi"), std::u16string_view(plain).starts_with(u"{"));
    }
}

// A PNG file dropped goes in where it falls; other files do nothing.
TEST_F(RichEditPictures, ADroppedPictureFileGoesInWhereItFalls) {
    mvtestfolder folder;
    const std::filesystem::path png = folder / "red.png";
    const std::filesystem::path other = folder / "notes.txt";
    std::ofstream(png, std::ios::binary) << RedPng(10, 10);
    std::ofstream(other) << "not a picture";
    Make(u"abcd");
    const POINT between = At(2);
    for (const std::filesystem::path& file : {other, png}) {
        HDROP drop = mvMakeDropHandle({Utf8ToUtf16(file.string())}, {between.x, between.y + 3}, false);
        edit_->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    }
    EXPECT_EQ(Text(), u"ab" + Object + u"cd");
    EXPECT_NE(edit_->GetCharFormat(2).picture, nullptr);
    EXPECT_EQ(edit_->GetCharFormat(2).picture->Picture().Type, "png");
}

} // namespace

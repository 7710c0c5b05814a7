// The controls' icons: the desktop theme's pictures and the program's own,
// drawn onto the face colour (lighter when disabled), and the room they
// take before the caption.
#include <gtest/gtest.h>

#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbaricons.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/win/unicode.h"
#include "platform/win/wingdi.h"

namespace {

constexpr COLORREF Face = RGB(240, 240, 240);

// How much ink the icon puts on a face-coloured square: the sum over its
// pixels of how far each went from the face.
int InkOf(std::u16string_view name, bool enabled) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(20, 20, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH face = CreateSolidBrush(Face);
    const RECT all{0, 0, 20, 20};
    FillRect(dc, &all, face);
    mvcommandbaricons::Draw(dc, name, {2, 2}, Face, enabled);
    int ink = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            const bool outside = x < 2 || y < 2 || x >= 18 || y >= 18;
            EXPECT_TRUE(!outside || pixel == Face) << "only the icon's square is drawn";
            ink += GetRValue(Face) - GetRValue(pixel);
        }
    }
    SelectObject(dc, old);
    DeleteObject(face);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return ink;
}

TEST(CommandBarIcons, ThemeAndOwnPicturesAreDrawnLighterWhenDisabled) {
    for (const char16_t* name : {u"edit-undo-symbolic", u"zoom-in-symbolic", u"mirovanta-equation",
                                 u"mirovanta-point", u"mirovanta-drag", u"mirovanta-origin"}) {
        SCOPED_TRACE(Utf16ToUtf8(name));
        ASSERT_TRUE(mvcommandbaricons::Exists(name));
        const int enabled = InkOf(name, true);
        EXPECT_GT(enabled, 255 * 5) << "a picture shows";
        EXPECT_LT(InkOf(name, false), enabled * 6 / 10) << "greyed";
    }
    for (const char16_t* name : {u"", u"no-such-icon", u"../../etc/passwd", u"mirovanta-nothing"}) {
        EXPECT_FALSE(mvcommandbaricons::Exists(name)) << Utf16ToUtf8(name);
        EXPECT_EQ(InkOf(name, true), 0);
    }
}

TEST(CommandBarIcons, AnIconTakesItsRoomBeforeTheCaption) {
    auto plain = mvcommandbarcontrol::Create(1, 2184, u"&Undo");
    auto pictured = mvcommandbarcontrol::Create(1, 2184, u"&Undo");
    pictured->SetIcon(u"edit-undo-symbolic");
    EXPECT_EQ(mvcommandbarpaint::DockedControlWidth(*pictured, nullptr) -
                  mvcommandbarpaint::DockedControlWidth(*plain, nullptr),
              mvcommandbaricons::IconSize + 4);
    EXPECT_EQ(pictured->Clone()->Icon(), u"edit-undo-symbolic") << "a copy keeps its icon";
}

} // namespace

// The image manager: its icon collection answers for the icons it has, and
// command bars given a collection draw their buttons' icons through it.
#include <gtest/gtest.h>

#include "platform/com/mvcomponentregistry.h"
#include "platform/commandbars/mvcommandbarcontrol.h"
#include "platform/commandbars/mvcommandbarcontrols.h"
#include "platform/commandbars/mvcommandbarpaint.h"
#include "platform/commandbars/mvimagemanager.h"
#include "platform/display/mvwindowimage.h"
#include "platform/win/unicode.h"
#include "support/mvtestcolours.h"
#include "tests/platform/commandbars/commandbars_testing.h"

namespace {

using mvcommandbarpaint::RowHeight;

// A collection with one picture, "square": a red square.
class mvsquareicons : public mvimageicons {
public:
    // The new object's reference passes through Detach straight into Adopt, so ownership moves to
    // the returned pointer and no extra reference is left to release.
    static mvcomptr<mvsquareicons> Create() {
        return mvcomptr<mvsquareicons>::Adopt(mvcomobjectnolock<mvsquareicons>::Create().Detach());
    }
    bool HasIcon(std::u16string_view name) override { return name == u"square"; }
    // The face colour and the enabled flag are ignored, so a drawn icon is plain red whatever the
    // button's state. A name the collection lacks leaves the pixels alone.
    void DrawIcon(HDC dc, std::u16string_view name, POINT at, COLORREF, bool) override {
        if (HasIcon(name)) {
            // The square covers 16 by 16 pixels from its corner, and IconMiddle samples a point 8
            // pixels in, well away from the edges.
            const RECT square{at.x, at.y, at.x + 16, at.y + 16};
            HBRUSH brush = CreateSolidBrush(Red);
            FillRect(dc, &square, brush);
            DeleteObject(brush);
        }
    }
};

// EXPECT records a failure without stopping, so a failed creation ends in a null pointer here and
// the caller has to assert on it.
mvcomptr<IDispatch> CreateImageManager() {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(ImageManagerComponentProgId, &clsid), S_OK);
    mvcomptr<IImageManager> manager;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IImageManager::Iid, manager.ReceiveVoid()), S_OK);
    return manager ? manager.As<IDispatch>() : nullptr;
}

TEST(ImageManager, ItsCollectionAnswersForTheIconsItHasAndNotForOthers) {
    const mvcomptr<IDispatch> manager = CreateImageManager();
    ASSERT_TRUE(manager);
    mvcomptr<IDispatch> icons;
    ASSERT_EQ(mvdispatchdriver(manager.Get()).GetObject(DispidImageManagerIcons, &icons), S_OK);
    ASSERT_TRUE(icons);
    EXPECT_TRUE(icons.As<IImageManagerIcons>()) << "the command bars can draw through it";
    // Two names that exist, one from the theme and one of the program's own, stand beside names
    // that must be denied: unknown, empty and path-like ones.
    const struct {
        const char16_t* name;
        bool has;
    } cases[] = {{u"zoom-in-symbolic", true},  {u"mirovanta-point", true},
                 {u"no-such-icon", false},     {u"", false},
                 {u"../../etc/passwd", false}, {u"mirovanta-nothing", false}};
    for (const auto& entry : cases) {
        mvvariant answer;
        ASSERT_EQ(mvdispatchdriver(icons.Get())
                      .Call(DispidIconsExists, {mvvariant(std::u16string_view(entry.name))}, &answer),
                  S_OK);
        // The type is checked before boolVal is read. Comparing with VARIANT_FALSE matters because
        // a true VARIANT_BOOL is -1, not 1.
        ASSERT_EQ(answer.vt, VT_BOOL);
        EXPECT_EQ(answer.boolVal != VARIANT_FALSE, entry.has) << Utf16ToUtf8(entry.name);
    }
    // The name is required: a call without it is an error, not a false answer.
    EXPECT_EQ(mvdispatchdriver(icons.Get()).Call(DispidIconsExists, {}), DISP_E_PARAMNOTFOUND);
}

class CommandBarsImages : public mvcommandbarstest {
protected:
    // The middle of the icon of the first button of the toolbar (row 1).
    static constexpr POINT IconMiddle{2 + mvcommandbarpaint::CaptionPadding + 8,
                                      RowHeight + (RowHeight - 16) / 2 + 8};
    // UpdateWindow paints at once, so the pixel read afterwards shows the icons as they are now
    // and not an earlier picture.
    COLORREF ShownAtIcon() {
        InvalidateRect(Dock(), nullptr, TRUE);
        UpdateWindow(Dock());
        return mvReadWindowPixel(Dock(), IconMiddle);
    }
    // The result is handed back unchecked because one test expects the property to refuse an
    // object.
    HRESULT PutIcons(IDispatch* icons) {
        return mvdispatchdriver(bars_.Get()).Put(DispidBarsIcons, mvvariant(icons));
    }
};

TEST_F(CommandBarsImages, ButtonsDrawTheirIconsThroughTheCollectionGiven) {
    ASSERT_EQ(Load(TestLayout), 1);
    // These C++ accessors count from 0, so BarAt(1) is the toolbar below the menu bar, which is
    // why IconMiddle lies one RowHeight down.
    Component().BarAt(1).Controls().At(0)->SetIcon(u"square");
    EXPECT_NE(ShownAtIcon(), Red) << "no such theme icon without the collection";

    const mvcomptr<mvsquareicons> icons = mvsquareicons::Create();
    ASSERT_EQ(PutIcons(icons.Get()), S_OK);
    EXPECT_EQ(ShownAtIcon(), Red);
    EXPECT_EQ(Object(bars_.Get(), DispidBarsIcons).Get(), static_cast<IDispatch*>(icons.Get()));

    // The bars object is a valid IDispatch but no icon collection. The put must fail and leave the
    // earlier collection in use.
    EXPECT_EQ(PutIcons(bars_.Get()), E_NOINTERFACE) << "not an icon collection";
    EXPECT_EQ(ShownAtIcon(), Red) << "the collection stays";

    // Null is accepted, unlike a wrong object: it takes the collection away, and the property then
    // reads back as null.
    ASSERT_EQ(PutIcons(nullptr), S_OK);
    EXPECT_NE(ShownAtIcon(), Red) << "back to drawing by theme name";
    EXPECT_FALSE(Object(bars_.Get(), DispidBarsIcons));
}

} // namespace

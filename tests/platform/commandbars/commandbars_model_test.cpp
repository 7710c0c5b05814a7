// The command bars through their dispatch ids: creation by program id,
// layouts loaded and refused, bars and controls counted, found, added,
// copied and removed, and the controls' properties.
#include "tests/platform/commandbars/commandbars_testing.h"

#include <fstream>
#include <sstream>

#include "mvtestpaths.h"
#include "platform/com/mvcomponentregistry.h"
#include "platform/com/olecolor.h"
#include "platform/win/unicode.h"

namespace {

using CommandBarsModel = mvcommandbarstest;

TEST_F(CommandBarsModel, ComponentsAreFoundByProgramIdOnly) {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(CommandBarsComponentProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_CommandBars);
    // A different program id is not accepted as another name for the component.
    EXPECT_EQ(CLSIDFromProgID(u"Codejock.CommandBars.12.0.0", &clsid), CO_E_CLASSSTRING);
    mvcomptr<IDispatch> loose;
    EXPECT_EQ(CoCreateInstance(CLSID_CommandBars, nullptr, CLSCTX_INPROC_SERVER, IDispatch::Iid,
                               loose.ReceiveVoid()),
              S_OK);
    // Without a container window nothing is docked and nothing is left free.
    LONG left = -1, top = -1, right = -1, bottom = -1;
    EXPECT_EQ(
        mvdispatchdriver(loose.Get())
            .Call(DispidBarsClientRect, {mvvariant::ByReference(&left), mvvariant::ByReference(&top),
                                         mvvariant::ByReference(&right), mvvariant::ByReference(&bottom)}),
        S_OK);
    EXPECT_EQ(right - left, 0);
    mvcomptr<IUnknown> none;
    // An interface id is passed as the class id here. No class is registered under it, so creation
    // fails and the pointer stays null.
    EXPECT_EQ(
        CoCreateInstance(IDispatch::Iid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::Iid, none.ReceiveVoid()),
        REGDB_E_CLASSNOTREG);
    // The program id is valid but there is no window to host the control, so the call is refused
    // before it hands out an object.
    EXPECT_EQ(AtlAxCreateControlEx(CommandBarsComponentProgId, nullptr, nullptr, nullptr, none.Receive()),
              E_INVALIDARG);
    EXPECT_FALSE(none);
}

TEST_F(CommandBarsModel, LoadedLayoutIsReadThroughDispatch) {
    ASSERT_EQ(Load(TestLayout), 1);
    EXPECT_EQ(Long(bars_.Get(), DispidBarsCount), 2);
    mvcomptr<IDispatch> menu = Item(bars_.Get(), 1);
    mvcomptr<IDispatch> page = Item(bars_.Get(), 2);
    ASSERT_TRUE(menu && page);
    EXPECT_EQ(Text(menu.Get(), DispidBarTitle), u"Menu");
    EXPECT_EQ(Long(menu.Get(), DispidBarKind), BarKindMenuBar);
    EXPECT_EQ(Long(page.Get(), DispidBarKind), BarKindToolbar);
    EXPECT_TRUE(Bool(page.Get(), DispidBarVisible));
    EXPECT_EQ(Object(bars_.Get(), DispidBarsMenuBar), menu);
    // Items count from 1. Both 0 and one past the count give no object, so callers have to check
    // for null.
    EXPECT_FALSE(Item(bars_.Get(), 3));
    EXPECT_FALSE(Item(bars_.Get(), 0));

    mvcomptr<IDispatch> tools = Object(page.Get(), DispidBarControls);
    EXPECT_EQ(Long(tools.Get(), DispidControlsCount), 3);
    mvcomptr<IDispatch> enter = Item(tools.Get(), 1);
    EXPECT_EQ(Long(enter.Get(), DispidControlId), 2101);
    EXPECT_EQ(Text(enter.Get(), DispidControlCaption), u"Enter");
    EXPECT_EQ(Text(enter.Get(), DispidControlParameter), u"1");
    EXPECT_EQ(Long(enter.Get(), DispidControlType), ControlTypeButton);
    // A plain button differs from a popup in two ways: its popup bar reads as null, and it does
    // not offer ICommandBarPopup.
    EXPECT_FALSE(Object(enter.Get(), DispidControlPopupBar));
    EXPECT_FALSE(enter.As<ICommandBarPopup>());

    // The menu's popup opens a bar of its own, titled after it.
    mvcomptr<IDispatch> file = ControlOf(1, 1);
    ASSERT_TRUE(file.As<ICommandBarPopup>());
    mvcomptr<IDispatch> fileBar = Object(file.Get(), DispidControlPopupBar);
    EXPECT_EQ(Text(fileBar.Get(), DispidBarTitle), u"&File");
    EXPECT_EQ(Long(Object(fileBar.Get(), DispidBarControls).Get(), DispidControlsCount), 2);

    // The context menus are a collection of their own, outside the bars.
    mvcomptr<IDispatch> menus = Object(bars_.Get(), DispidBarsLayoutControls);
    EXPECT_EQ(Long(menus.Get(), DispidControlsCount), 1);
    mvvariant found;
    // Find matches on type and id, and its last two arguments may be left out. The result is
    // checked for VT_DISPATCH because the call also succeeds when nothing matches.
    ASSERT_EQ(mvdispatchdriver(menus.Get())
                  .Call(DispidControlsFind,
                        {mvvariant(ControlTypePopup), mvvariant(LONG{2052}), mvvariant::Missing(),
                         mvvariant::Missing()},
                        &found),
              S_OK);
    ASSERT_EQ(found.vt, VT_DISPATCH);
    mvcomptr<IDispatch> axes = Object(found.pdispVal, DispidControlPopupBar);
    EXPECT_EQ(Long(Object(axes.Get(), DispidBarControls).Get(), DispidControlsCount), 2);
}

TEST_F(CommandBarsModel, TheLayoutBesideTheLibraryLoads) {
    std::ifstream file(MV_BINARY_DIR "/toolbar.xml");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    // The file is read as UTF-8 bytes, while the loader takes UTF-16, hence the conversion.
    ASSERT_EQ(Load(Utf8ToUtf16(text.str())), 1);
    // A bar for every page, two popups, then the page toolbars 4 to 6; the
    // 2D page's starts with Enter Equation.
    EXPECT_EQ(Long(bars_.Get(), DispidBarsCount), 6);
    // The fifth bar is the second of the page toolbars, which run from 4 to 6.
    EXPECT_EQ(Long(ControlOf(5, 1).Get(), DispidControlId), 2101);
    mvvariant axes;
    ASSERT_EQ(mvdispatchdriver(Object(bars_.Get(), DispidBarsLayoutControls).Get())
                  .Call(DispidControlsFind,
                        {mvvariant(ControlTypePopup), mvvariant(LONG{2052}), mvvariant::Missing(),
                         mvvariant::Missing()},
                        &axes),
              S_OK);
    EXPECT_EQ(axes.vt, VT_DISPATCH);
}

TEST_F(CommandBarsModel, RefusedLayoutsLeaveTheBarsAsTheyWere) {
    ASSERT_EQ(Load(TestLayout), 1);
    // The text opens 40 popups inside one another and closes them again, so it is well-formed XML
    // and the depth is what sets it apart from a layout that loads.
    const std::u16string deep = [] {
        std::u16string text = u"<commandbars><section name='DesignerFile'><bar>";
        for (int i = 0; i < 40; ++i) {
            text += u"<control type='popup' id='1'>";
        }
        for (int i = 0; i < 40; ++i) {
            text += u"</control>";
        }
        return text + u"</bar></section></commandbars>";
    }();
    // Each text spoils one thing: the XML itself, the section, the root, a kind or type, an id, a
    // visibility or the nesting. The id 99999999999 does not fit a LONG, whose largest value is
    // 2147483647.
    const struct {
        const char* what;
        std::u16string text;
    } refused[] = {
        {"not XML", u"<commandbars><section name='DesignerFile'>"},
        {"no such section", u"<commandbars><section name='Other'/></commandbars>"},
        {"wrong root", u"<layout><section name='DesignerFile'/></layout>"},
        {"unknown bar kind",
         u"<commandbars><section name='DesignerFile'><bar kind='side'/></section></commandbars>"},
        {"unknown control type", u"<commandbars><section name='DesignerFile'><bar><control "
                                 u"type='knob'/></bar></section></commandbars>"},
        {"malformed id",
         u"<commandbars><section name='DesignerFile'><bar><control id='21x'/></bar></section></commandbars>"},
        {"id out of range", u"<commandbars><section name='DesignerFile'><bar><control "
                            u"id='99999999999'/></bar></section></commandbars>"},
        {"malformed visibility",
         u"<commandbars><section name='DesignerFile'><bar visible='maybe'/></section></commandbars>"},
        {"entries under a button", u"<commandbars><section name='DesignerFile'><bar><control type='button'>"
                                   u"<control/></control></bar></section></commandbars>"},
        {"nested too deep", deep},
    };
    // A refused text must not leave a half-built layout behind. After each one the two bars and
    // the toolbar's first control, 2101, are still those of the layout loaded at the start.
    for (const auto& entry : refused) {
        SCOPED_TRACE(entry.what);
        EXPECT_EQ(Load(entry.text), 0);
        EXPECT_EQ(Long(bars_.Get(), DispidBarsCount), 2);
        EXPECT_EQ(Long(ControlOf(2, 1).Get(), DispidControlId), 2101);
    }
    // The other section of the same text is a layout of its own.
    EXPECT_EQ(Load(TestLayout, u"Other"), 1);
    EXPECT_EQ(Long(bars_.Get(), DispidBarsCount), 1);
    EXPECT_EQ(Long(Object(bars_.Get(), DispidBarsLayoutControls).Get(), DispidControlsCount), 0);
}

TEST_F(CommandBarsModel, ResetAndNumericTypesAndLoadOptions) {
    mvvariant options;
    ASSERT_EQ(mvdispatchdriver(bars_.Get()).Call(DispidBarsNewLoadOptions, {}, &options), S_OK);
    ASSERT_EQ(options.vt, VT_DISPATCH);
    // Odd ids are set to true and even ones to false, so 1 reads back true and 2 false. An option
    // that ignored its put or shared a neighbour's value would show.
    for (DISPID option = 1; option <= 8; ++option) {
        EXPECT_EQ(mvdispatchdriver(options.pdispVal).Put(option, mvvariant(option % 2 == 1)), S_OK);
        EXPECT_EQ(Bool(options.pdispVal, option), option % 2 == 1);
    }
    mvvariant result;
    // The options object travels as the third argument, after the section name and the text. The
    // load reports success in its result, separately from the HRESULT.
    ASSERT_EQ(
        mvdispatchdriver(bars_.Get())
            .Call(DispidBarsLoadLayout,
                  {mvvariant(u"DesignerFile"),
                   mvvariant(u"<commandbars><section name='DesignerFile'><bar><control type='8' id='2900'/>"
                             u"</bar></section></commandbars>"),
                   options},
                  &result),
        S_OK);
    EXPECT_EQ(result.lVal, 1);
    // A type given as a number is kept as that number, although the layout could also have named
    // it by a word.
    EXPECT_EQ(Long(ControlOf(1, 1).Get(), DispidControlType), 8);
    // Reset takes the loaded bars away, after which the menu bar property gives null.
    ASSERT_EQ(mvdispatchdriver(bars_.Get()).Call(DispidBarsReset, {}), S_OK);
    EXPECT_EQ(Long(bars_.Get(), DispidBarsCount), 0);
    EXPECT_FALSE(Object(bars_.Get(), DispidBarsMenuBar));
}

TEST_F(CommandBarsModel, ControlsAreFoundAddedCopiedAndRemoved) {
    ASSERT_EQ(Load(TestLayout), 1);
    mvcomptr<IDispatch> tools = Object(Item(bars_.Get(), 2).Get(), DispidBarControls);
    mvdispatchdriver controls(tools.Get());
    // The call returns S_OK whether or not a control matches, so the variant's type tells the two
    // apart. The found object is put into a pointer of its own because the variant ends with the
    // lambda.
    const auto find = [&](LONG type, LONG id) {
        mvvariant found;
        EXPECT_EQ(controls.Call(DispidControlsFind,
                                {mvvariant(type), mvvariant(id), mvvariant::Missing(), mvvariant::Missing()},
                                &found),
                  S_OK);
        return found.vt == VT_DISPATCH ? mvcomptr<IDispatch>(found.pdispVal) : nullptr;
    };
    // The pointers are compared, not just the ids: Find and Item must hand out the same object for
    // a control.
    EXPECT_EQ(find(ControlTypeButton, 2120), ControlOf(2, 2));
    // Type and id must both match. A button with id 2120 exists, yet asking for a popup with that
    // id finds nothing.
    EXPECT_FALSE(find(ControlTypePopup, 2120));
    EXPECT_FALSE(find(ControlTypeButton, 9999));

    mvvariant added;
    // Without a position the control goes to the end. The toolbar had three controls, so the new
    // one is the fourth.
    ASSERT_EQ(controls.Call(DispidControlsAdd,
                            {mvvariant(ControlTypeButton), mvvariant(LONG{2185}), mvvariant(u"Redo"),
                             mvvariant::Missing(), mvvariant::Missing()},
                            &added),
              S_OK);
    ASSERT_EQ(added.vt, VT_DISPATCH);
    EXPECT_EQ(Long(tools.Get(), DispidControlsCount), 4);
    EXPECT_EQ(ControlOf(2, 4), mvcomptr<IDispatch>(added.pdispVal));

    // A copy into a popup bar made by the caller carries the popup's entries with it.
    mvvariant popup;
    // A bar added at the popup position gets the popup kind and starts hidden, but it counts among
    // the bars, which makes three.
    ASSERT_EQ(
        mvdispatchdriver(bars_.Get())
            .Call(DispidBarsAdd, {mvvariant(u"Axes Context Popup"), mvvariant(BarPositionPopup)}, &popup),
        S_OK);
    EXPECT_EQ(Long(popup.pdispVal, DispidBarKind), BarKindPopup);
    EXPECT_FALSE(Bool(popup.pdispVal, DispidBarVisible));
    EXPECT_EQ(Long(bars_.Get(), DispidBarsCount), 3);
    mvvariant copy;
    // The first argument is the bar that receives the copy, and the position after it may be left
    // out.
    ASSERT_EQ(
        mvdispatchdriver(ControlOf(1, 1).Get()).Call(DispidControlCopy, {popup, mvvariant::Missing()}, &copy),
        S_OK);
    ASSERT_EQ(copy.vt, VT_DISPATCH);
    EXPECT_NE(mvcomptr<IDispatch>(copy.pdispVal), ControlOf(1, 1));
    EXPECT_EQ(Text(copy.pdispVal, DispidControlCaption), u"&File");
    mvcomptr<IDispatch> copiedBar = Object(copy.pdispVal, DispidControlPopupBar);
    mvcomptr<IDispatch> copiedEntries = Object(copiedBar.Get(), DispidBarControls);
    EXPECT_EQ(Long(copiedEntries.Get(), DispidControlsCount), 2);
    // The copy is a deep one: its popup bar holds a separate collection, so changing the copied
    // entries does not touch the File menu.
    EXPECT_NE(copiedEntries,
              Object(Object(ControlOf(1, 1).Get(), DispidControlPopupBar).Get(), DispidBarControls));
    // A number cannot stand for the target bar. The call fails on the argument's type.
    EXPECT_EQ(mvdispatchdriver(ControlOf(1, 1).Get()).Call(DispidControlCopy, {mvvariant(LONG{3})}),
              DISP_E_TYPEMISMATCH);

    // Deleting: the control leaves its collection; a held reference stays usable.
    mvcomptr<IDispatch> zoom = ControlOf(2, 2);
    // Later controls move up when one is deleted: Undo, 2184, goes from position 3 to 2. Code that
    // walks a collection while deleting has to allow for that.
    ASSERT_EQ(mvdispatchdriver(zoom.Get()).Call(DispidControlDelete, {}), S_OK);
    EXPECT_EQ(Long(tools.Get(), DispidControlsCount), 3);
    EXPECT_EQ(Long(ControlOf(2, 2).Get(), DispidControlId), 2184);
    EXPECT_EQ(Text(zoom.Get(), DispidControlCaption), u"Zoom In");
    // Deleting a control that has already left its collection succeeds and changes nothing; Enter,
    // Undo and Redo remain.
    EXPECT_EQ(mvdispatchdriver(zoom.Get()).Call(DispidControlDelete, {}), S_OK);
    EXPECT_EQ(Long(tools.Get(), DispidControlsCount), 3);

    ASSERT_EQ(controls.Call(DispidControlsRemoveAll, {}), S_OK);
    EXPECT_EQ(Long(tools.Get(), DispidControlsCount), 0);
}

TEST_F(CommandBarsModel, ControlPropertiesByDispatchId) {
    ASSERT_EQ(Load(TestLayout), 1);
    mvcomptr<IDispatch> undo = ControlOf(2, 3);
    mvdispatchdriver control(undo.Get());
    const struct {
        DISPID id;
        const char16_t* value;
    } texts[] = {
        {DispidControlCaption, u"&Undo"},
        {DispidControlShortcut, u"Ctrl+Z"},
        {DispidControlDescription, u"Undo the last change"},
        {DispidControlParameter, u"1"},
    };
    // These texts are read back exactly as written, with the ampersand still in the caption.
    for (const auto& entry : texts) {
        ASSERT_EQ(control.Put(entry.id, mvvariant(entry.value)), S_OK);
        EXPECT_EQ(Text(undo.Get(), entry.id), entry.value);
    }
    // A loaded control starts enabled and unchecked. Both are then set to the opposite, so a put
    // that did nothing would be noticed.
    EXPECT_TRUE(Bool(undo.Get(), DispidControlEnabled));
    EXPECT_FALSE(Bool(undo.Get(), DispidControlChecked));
    ASSERT_EQ(control.Put(DispidControlEnabled, mvvariant(false)), S_OK);
    ASSERT_EQ(control.Put(DispidControlChecked, mvvariant(true)), S_OK);
    EXPECT_FALSE(Bool(undo.Get(), DispidControlEnabled));
    EXPECT_TRUE(Bool(undo.Get(), DispidControlChecked));
    // The id may change during a control's life, but its type may not: a put on the type is
    // refused and the control stays a button.
    ASSERT_EQ(control.Put(DispidControlId, mvvariant(LONG{2185})), S_OK);
    EXPECT_EQ(Long(undo.Get(), DispidControlId), 2185);
    EXPECT_EQ(control.Put(DispidControlType, mvvariant(LONG{2})), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Long(undo.Get(), DispidControlType), ControlTypeButton);
}

// The colour of a part of the bars comes as the system colour they draw it
// in, so it follows the desktop's scheme once translated.
TEST_F(CommandBarsModel, SchemeColoursAreTheSystemColoursTheBarsDrawWith) {
    // The left column holds the part numbers a caller asks for, the right one the system colour
    // expected for it. They are unrelated numbers, so each part needs its own entry.
    const struct {
        LONG part;
        int system;
    } cases[] = {{31, COLOR_HIGHLIGHT}, {32, COLOR_BTNSHADOW}, {33, COLOR_3DLIGHT}, {36, COLOR_HIGHLIGHTTEXT},
                 {37, COLOR_MENUTEXT},  {41, COLOR_MENU},      {5, COLOR_BTNFACE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        mvvariant colour;
        ASSERT_EQ(mvdispatchdriver(bars_.Get()).Call(DispidBarsSchemeColour, {mvvariant(c.part)}, &colour),
                  S_OK);
        ASSERT_EQ(colour.vt, VT_I4);
        COLORREF translated = 0;
        // A system colour has its top bit set and is therefore negative in the signed lVal. The
        // cast brings back the unsigned value that the translation expects.
        ASSERT_EQ(OleTranslateColor(static_cast<OLE_COLOR>(colour.lVal), nullptr, &translated), S_OK);
        EXPECT_EQ(translated, GetSysColor(c.system));
    }
    // The part number has no default, so leaving it out is an error.
    EXPECT_EQ(mvdispatchdriver(bars_.Get()).Call(DispidBarsSchemeColour, {}), DISP_E_PARAMNOTFOUND);
}

// An RGB value stands for itself; a system index for the desktop's colour;
// anything else is refused and leaves the result alone.
TEST(OleColour, TranslatesRgbValuesAndSystemColours) {
    // The 7 is a marker that differs from the colour expected next, so a call that succeeds
    // without writing its result is caught.
    COLORREF colour = 7;
    EXPECT_EQ(OleTranslateColor(RGB(1, 2, 3), nullptr, &colour), S_OK);
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(OleTranslateColor(OleSystemColour(COLOR_WINDOW), nullptr, &colour), S_OK);
    EXPECT_EQ(colour, GetSysColor(COLOR_WINDOW));
    // The marker is set again because the successful calls overwrote it. It must survive both
    // refusals below.
    colour = 7;
    // The first value has the system colour mark but an index of 200, which names no system
    // colour. The second has a high byte that is neither zero, as in an RGB value, nor the system
    // mark.
    for (const OLE_COLOR refused : {OLE_COLOR{0x80000000u | 200}, OLE_COLOR{0x01000005u}}) {
        EXPECT_EQ(OleTranslateColor(refused, nullptr, &colour), E_INVALIDARG);
    }
    EXPECT_EQ(colour, 7u);
}

} // namespace

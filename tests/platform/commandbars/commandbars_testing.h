// Shared by the command-bar tests: the component created in a container
// window by its program id, its events recorded by a sink, and small
// dispatch helpers that read the component as its callers do.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/mvcomponenthost.h"
#include "platform/com/mvdispatchdriver.h"
#include "platform/com/mvdispeventsink.h"
#include "platform/commandbars/mvcommandbars.h"
#include "tests/platform/win/mvwintesting.h"

// A layout with a menu bar (one popup), a toolbar of three buttons and one context menu.
inline const char16_t* const TestLayout = uR"(<?xml version="1.0"?>
<commandbars>
  <section name="Other"><bar title="Elsewhere"/></section>
  <section name="DesignerFile">
    <bar title="Menu" kind="menubar">
      <control type="popup" id="2040" caption="&amp;File">
        <control type="button" id="2001" caption="&amp;Open"/>
        <control type="button" id="2002" caption="&amp;Save"/>
      </control>
    </bar>
    <bar title="Page" kind="toolbar">
      <control type="button" id="2101" caption="Enter" parameter="1"/>
      <control type="button" id="2120" caption="Zoom In"/>
      <control type="button" id="2184" caption="Undo"/>
    </bar>
    <contextmenus>
      <control type="popup" id="2052" caption="Axes Context Menu">
        <control type="button" id="2120" caption="Zoom In"/>
        <control type="button" id="2121" caption="Zoom Out"/>
      </control>
    </contextmenus>
  </section>
</commandbars>)";

// Keeps the control's id instead of the control itself, so a test can compare entries without
// holding on to the object.
struct mvrecordedevent {
    DISPID event;
    LONG controlId; // -1 for Resize
};

// A derived fixture that overrides SetUp or TearDown calls this one first in SetUp and last in
// TearDown, since bars_ exists only between the two.
class mvcommandbarstest : public mvwindowtest {
protected:
    void SetUp() override {
        mvwindowtest::SetUp();
        container_ = TopLevel(100, 100, 400, 300);
        mvcomptr<IUnknown> control;
        ASSERT_EQ(
            AtlAxCreateControlEx(CommandBarsComponentProgId, container_, nullptr, nullptr, control.Receive()),
            S_OK);
        bars_ = control.As<IDispatch>();
        ASSERT_TRUE(bars_);
        // The handlers are in place before Advise connects the sink, so an event fired from then
        // on is recorded.
        for (DISPID event : {DispidEventExecute, DispidEventUpdate, DispidEventResize}) {
            sink_.SetHandler(event, [this, event](std::span<VARIANT> arguments) {
                // An event with arguments is taken to carry its control in the first one. A test
                // that sets its own handler for an event replaces this one, and must push to
                // events_ itself if it reads them afterwards.
                events_.push_back({event, arguments.empty() ? -1 : IdOf(arguments[0].pdispVal)});
                return S_OK;
            });
        }
        ASSERT_EQ(sink_.Advise(bars_.Get()), S_OK);
    }

    void TearDown() override {
        // Disconnected first because the handlers hold this fixture's address and write to
        // events_; the component is released next, before the base tears down its part.
        sink_.Unadvise();
        bars_.Reset();
        mvwindowtest::TearDown();
    }

    // The component behind the dispatch interface, for what only the widget shows.
    mvcommandbars& Component() const { return *static_cast<mvcommandbars*>(bars_.As<ICommandBars>().Get()); }
    HWND Dock() const { return Component().DockWindow(); }

    // Returns the load's result as a number, or -1 if it can't be converted to one. A failed call
    // is recorded as a test failure but doesn't stop the test, so callers compare the result as
    // well.
    LONG Load(std::u16string_view text, std::u16string_view section = LayoutSectionName) const {
        mvvariant result;
        EXPECT_EQ(mvdispatchdriver(bars_.Get())
                      .Call(DispidBarsLoadLayout, {mvvariant(section), mvvariant(text), mvvariant::Missing()},
                            &result),
                  S_OK);
        return result.ChangeType(VT_I4) == S_OK ? result.lVal : -1;
    }

    // Unlike Long, this does not check the call's result: an id that could not be read stays -1,
    // the same value that Resize records.
    static LONG IdOf(IDispatch* control) {
        LONG id = -1;
        mvdispatchdriver(control).GetLong(DispidControlId, &id);
        return id;
    }
    static LONG Long(IDispatch* object, DISPID id) {
        LONG value = -1;
        EXPECT_EQ(mvdispatchdriver(object).GetLong(id, &value), S_OK);
        return value;
    }
    static bool Bool(IDispatch* object, DISPID id) {
        bool value = false;
        EXPECT_EQ(mvdispatchdriver(object).GetBool(id, &value), S_OK);
        return value;
    }
    static std::u16string Text(IDispatch* object, DISPID id) {
        mvvariant value;
        EXPECT_EQ(mvdispatchdriver(object).Get(id, &value), S_OK);
        return std::u16string(value.Text());
    }
    // A property holding an object, or the item at a 1-based index.
    static mvcomptr<IDispatch> Object(IDispatch* object, DISPID id) {
        // The call's result is dropped, so a caller notices a failure only by the pointer staying
        // empty.
        mvcomptr<IDispatch> found;
        mvdispatchdriver(object).GetObject(id, &found);
        return found;
    }
    static mvcomptr<IDispatch> Item(IDispatch* collection, LONG index) {
        mvcomptr<IDispatch> found;
        const mvvariant argument(index);
        mvdispatchdriver(collection)
            .GetObject(DispidBarsItem, &found,
                       std::span<const VARIANT>(static_cast<const VARIANT*>(&argument), 1));
        return found;
    }
    // Control index (from 1) of bar index (from 1).
    mvcomptr<IDispatch> ControlOf(LONG bar, LONG control) const {
        mvcomptr<IDispatch> found = Item(bars_.Get(), bar);
        // With TestLayout loaded, ControlOf(2, 1) is the Enter button of the Page toolbar, id
        // 2101. A missing bar gives an empty pointer without asking for its controls.
        return found ? Item(Object(found.Get(), DispidBarControls).Get(), control) : nullptr;
    }

    // Within the fixture this name hides the global CountOf that counts window messages; tests
    // reach that one as ::CountOf.
    size_t CountOf(DISPID event) const {
        size_t count = 0;
        for (const mvrecordedevent& recorded : events_) {
            count += recorded.event == event ? 1 : 0;
        }
        return count;
    }
    // Ids come in the order they were executed, repeats included, since the last events_.clear().
    std::vector<LONG> Executed() const {
        std::vector<LONG> ids;
        for (const mvrecordedevent& recorded : events_) {
            if (recorded.event == DispidEventExecute) {
                ids.push_back(recorded.controlId);
            }
        }
        return ids;
    }

    RECT FreeRect() const {
        // Preset to -1 because 0 is a real answer: top is 0 when no bar is docked.
        LONG left = -1, top = -1, right = -1, bottom = -1;
        EXPECT_EQ(mvdispatchdriver(bars_.Get())
                      .Call(DispidBarsClientRect,
                            {mvvariant::ByReference(&left), mvvariant::ByReference(&top),
                             mvvariant::ByReference(&right), mvvariant::ByReference(&bottom)}),
                  S_OK);
        return {left, top, right, bottom};
    }

    HWND container_ = nullptr;
    mvcomptr<IDispatch> bars_;
    mvdispeventsink sink_{DIID_CommandBarsEvents};
    // Destroyed before sink_, being declared after it, so the sink must already be disconnected by
    // TearDown.
    std::vector<mvrecordedevent> events_;
};

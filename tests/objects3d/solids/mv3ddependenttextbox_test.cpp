// The text box of the 3D page: the shown object's name and live text, the
// object text's tabs, where the leader leaves the box, moving, the record,
// its dialog as a user drives it, and on a device its drawing, picking and
// dragging.
#include "objects3d/solids/mv3ddependenttextbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/TMVantaApp.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3ddependenttextboxdialog.h"
#include "platform/owl/TPoint.h"
#include "platform/win/commctrl.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/windialog.h"
#include "platform/win/wingdi.h"
#include "platform/win/winmessages.h"
#include "platform/win/winuser.h"
#include "scene3d/mv3daxisobjectlist.h"
#include "scene3d/mvdirectx3dgraphaxis.h"
#include "tests/objects2d/calculus/mvtextboxdialogtesting.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/solids/mv3dsolidstesting.h"
#include "tests/ui/mvuitesting.h"

namespace {

// An object of the page with a name and a details text of the test's.
class mv3dnamedobject : public mv3dtestparent {
public:
    // Within the initialiser list details means the parameter, so the member takes over the moved
    // string. The members are declared in the order in which they are listed, details before
    // name_.
    mv3dnamedobject(std::u16string name, std::u16string details)
        : mv3dtestparent(10), details(std::move(details)), name_(std::move(name)) {}
    mvstring GetName() const override { return mvstring(std::u16string_view(name_)); }
    // The flags are only recorded, in lastFlags, and do not change the answer. A test can
    // therefore read what kind of details the box asked for and still expect the same text.
    mvstring GetDetailsText(int flags) override {
        lastFlags = flags;
        return mvstring(std::u16string_view(details));
    }

    // Public so that a test can change the text while a box shows the object. Going from x=1 to
    // x=2 and recalculating tells a live box from one that holds plain text.
    std::u16string details;

private:
    std::u16string name_;
};

class TextBox3d : public ::testing::Test {
protected:
    // The link between box and object is made in both directions: the object lists the box as a
    // child, and the box holds the object as parent 0. Passing null skips both steps and gives a
    // free box, linked to the page but showing nothing.
    mv3ddependenttextbox* Box(mv3daxisobject* shown) {
        auto* box = page.Link(new mv3ddependenttextbox(), {});
        if (shown != nullptr) {
            shown->AddChild(box);
            box->SetParent(shown, 0);
        }
        return box;
    }
    // Declared before page, so the locale is in force while the page is built and is put back only
    // after the page is destroyed. The expected texts below count on it; the right-to-left test
    // lays a second locale over it.
    const mvscopedlocale english_{0x0409};
    mv3dtestconstructions page;
};

} // namespace

TEST_F(TextBox3d, ANewBoxStartsWithTheObjectsName) {
    auto* named = page.Link(new mv3dnamedobject(u"Plane", u"x+y=1"), {});
    mv3ddependenttextbox* box = Box(named);
    // The prefix is the name followed by a colon and a space. An object without a name gives an
    // empty text, not a colon standing alone.
    box->UpdateCaptionPrefix();
    EXPECT_EQ(box->GetText(), u"Plane: ");
    auto* nameless = page.Link(new mv3dnamedobject(u"", u"x"), {});
    mv3ddependenttextbox* empty = Box(nameless);
    empty->UpdateCaptionPrefix();
    EXPECT_EQ(empty->GetText(), u"");

    mv3ddependenttextbox* free = Box(nullptr);
    // A free box still has its one parent slot, which holds null. Code that walks the parents must
    // therefore test the entry and not rely on the count. The object text is then empty.
    EXPECT_EQ(free->GetParentCount(), 1);
    EXPECT_EQ(free->GetParent(0), nullptr);
    EXPECT_EQ(free->BuildObjectText(mv3ddependenttextbox::TEXT_OWN), u"");
}

TEST_F(TextBox3d, TheTypedTextMayHoldTheLiveObjectText) {
    auto* named = page.Link(new mv3dnamedobject(u"P", u"(1,\t2)\t\t"), {});
    mv3ddependenttextbox* box = Box(named);
    // A tab inside the text becomes three spaces and tabs at the end are dropped, so "(1,", tab,
    // "2)", tab, tab comes out as "(1,   2)".
    EXPECT_EQ(box->BuildObjectText(mv3ddependenttextbox::TEXT_OWN), u"(1,   2)");
    EXPECT_EQ(named->lastFlags, 3) << "detailed, without the name";
    // The short text differs from the box's own text only in the lowest flag: 3 is 1 + 2, and the
    // short form asks for 2 alone. The name stays left out in both.
    box->BuildObjectText(mv3ddependenttextbox::TEXT_SHORT);
    EXPECT_EQ(named->lastFlags, 2);
    // Double braces mark the place of the live text. What is typed between them is thrown away, so
    // {{x}} and {{anything}} both show the object's current text. An opening pair that is not
    // closed stays as literal text and the box is not live.
    const struct {
        const char16_t* typed;
        const char16_t* text;
        bool live;
        const char16_t* prefix;
        const char16_t* suffix;
    } cases[] = {
        {u"ab{{x}}cd", u"ab(1,   2)cd", true, u"ab", u"cd"},
        {u"{{anything}}", u"(1,   2)", true, u"", u""},
        {u"ab{{x", u"ab{{x", false, u"", u""},
        {u"plain", u"plain", false, u"", u""},
    };
    for (const auto& c : cases) {
        // Each row gets a new box on the same object, so no prefix, suffix or live state is left
        // over from the row before.
        mv3ddependenttextbox* typed = Box(named);
        typed->ApplyDialogText(mvstring(c.typed));
        // The failure label is the first two characters of the typed text, narrowed to char. This
        // needs rows of at least two plain characters; a shorter one would read past its end.
        EXPECT_EQ(typed->GetText(), c.text) << std::string(c.typed, c.typed + 2);
        EXPECT_EQ(typed->IsLive(), c.live);
        if (c.live) {
            EXPECT_EQ(typed->GetPrefix(), c.prefix);
            EXPECT_EQ(typed->GetSuffix(), c.suffix);
        }
    }
}

// In a right-to-left locale with a left-to-right interface the object text
// is held left to right between an override and its pop; with a
// right-to-left interface the details come right to left instead.
TEST_F(TextBox3d, InARightToLeftLocaleTheObjectTextFollowsTheInterfacesDirection) {
    auto* named = page.Link(new mv3dnamedobject(u"P", u"(1,\t2)\t"), {});
    mv3ddependenttextbox* box = Box(named);
    // Covers the fixture's English locale until the test ends. At this point only the locale is
    // right-to-left, and the interface still runs left to right.
    const mvscopedlocale arabic{0x0401};
    EXPECT_EQ(box->BuildObjectText(mv3ddependenttextbox::TEXT_OWN), u"\u202D(1,   2)\u202C");
    EXPECT_EQ(named->lastFlags & 8, 0) << "no right-to-left details for a left-to-right interface";

    // From here the interface is Arabic too. The same box is asked again, so the different answer
    // comes from the interface language alone. At the end of the test the language goes first,
    // then the locale.
    const mvtestuilanguage language(mvtestuilanguage::Arabic());
    // Without a loaded language the interface would still run left to right, and the checks below
    // would fail for a reason that has nothing to do with the box.
    ASSERT_NE(language.Handle(), nullptr);
    EXPECT_EQ(box->BuildObjectText(mv3ddependenttextbox::TEXT_OWN), u"(1,   2)");
    EXPECT_NE(named->lastFlags & 8, 0) << "a right-to-left interface asks for right-to-left details";
}

TEST_F(TextBox3d, TheLeaderLeavesByTheSideOfItsTarget) {
    mv3ddependenttextbox* box = Box(nullptr);
    // Layout input is fixed by hand: a small margin, no frame, no automatic scale, the leader
    // switched on and the box anchored at the origin. Only the target then changes from row to
    // row.
    box->GetStyle().margin = 0.01;
    box->GetStyle().frameThickness = 0.0;
    box->automaticScale = false;
    box->leaderOff = 0;
    box->anchor = mv3dpoint(0, 0, 0);
    // Without a device the screen is the scene: y grows upward there, which
    // the layout reads as downward.
    const struct {
        mv3dpoint target;
        // The signs name the side or corner where the leader starts. For example -1, 1 is the
        // lower left corner and 1, 0 the middle of the right side.
        int ax, ay; // -1, 0 or 1 times X+ and Y+
        const char* what;
    } cases[] = {
        {{-3, 3, 0}, -1, 1, "below and left"},  {{0, 3, 0}, 0, 1, "straight below"},
        {{3, -3, 0}, 1, -1, "above and right"}, {{3, 0, 0}, 1, 0, "right"},
        {{0, 0, 0}, 1, 1, "inside: no leader"},
    };
    for (const auto& c : cases) {
        box->target = mv3dpoint(c.target.x, c.target.y, c.target.z);
        box->UpdateLayout(nullptr);
        // The expected values below are built from the size of the actual offset. An offset of
        // zero in both directions would match every sign, so it is ruled out first.
        EXPECT_GT(std::abs(box->attachmentOffset.x) + std::abs(box->attachmentOffset.y), 0.0) << c.what;
        // Only the direction is tested, not the size. With ax = -1 the check demands that x equals
        // minus its own absolute value, and with ax = 0 it demands exactly zero.
        const double xPlus = c.ax == 0 ? 0.0 : std::abs(box->attachmentOffset.x);
        const double yPlus = c.ay == 0 ? 0.0 : std::abs(box->attachmentOffset.y);
        EXPECT_DOUBLE_EQ(box->attachmentOffset.x, c.ax * xPlus) << c.what;
        EXPECT_DOUBLE_EQ(box->attachmentOffset.y, c.ay * yPlus) << c.what;
    }
    // Relies on the state left by the last row, whose target is the box's own anchor. The leader's
    // end then falls on its start.
    EXPECT_DOUBLE_EQ(box->targetOffset.x, box->attachmentOffset.x) << "a target inside has no leader";
}

TEST_F(TextBox3d, MovingAndTheRecord) {
    mv3dcursor* point = page.Point(1, 2, 3);
    mv3ddependenttextbox* box = Box(point);
    box->SetConstructionVariant(mv3ddependenttextbox::SHOWS_POINT);
    double zero = 0.0;
    // The return value says whether anything moved: 0 for a shift of zero in all three directions,
    // 1 otherwise.
    EXPECT_EQ(box->MoveBy(nullptr, &zero, &zero, &zero), 0);
    double dx = 1.0, dy = 0.0, dz = -1.0;
    EXPECT_EQ(box->MoveBy(nullptr, &dx, &dy, &dz), 1);
    // The anchor stood at 1 in both x and z before the move, so dx = 1 gives 2 and dz = -1 gives
    // 0. The point itself, at z = 3, is not touched.
    EXPECT_EQ(box->anchor.x, 2);
    EXPECT_EQ(box->anchor.z, 0);
    mv3dpoint at;
    // A box has an object position only while it is anchored. The position is then that of the
    // point, which is why z is 3 and not the 0 of the box's own anchor.
    EXPECT_EQ(box->GetObjectPosition(&at), 0) << "not anchored";
    box->anchorToPoint = 1;
    ASSERT_EQ(box->GetObjectPosition(&at), 1);
    EXPECT_EQ(at.z, 3);
    box->Recalculate();
    EXPECT_EQ(box->referencePoint.y, 2) << "an anchored box keeps its offset from its point";

    // The record gets values that can be recognised after reading: a live text with prefix and
    // suffix, an alignment, a distance and a text rectangle. Recalculating after the read must
    // give the same text.
    box->ApplyDialogText(mvstring(u"at {{p}}!"));
    box->alignment = mv3ddependenttextbox::ALIGN_RIGHT;
    box->maximumDistance = 5;
    box->textRect = RECT{0, 0, 40, 12};
    // A later box on the point; the point shows the first, and the page's
    // current object is the point.
    Box(point);
    point->GetChildren().GetInstance()->MoveTo(0);
    page.list.GetInstance()->MoveTo(0);
    mv3daxisobjectlist read;
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    // On the page again (the objects' details need its grid) the live text
    // is the same.
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        // Grids are handed out in a pass of their own before the first object is recalculated. A
        // box asks its shown object for text, so with a single pass the result would depend on the
        // order of the list.
        static_cast<mv3daxisobject*>(read.GetInstance()->GetAt(index))->Set3dGrid(&page.page.grid);
    }
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        static_cast<mv3daxisobject*>(read.GetInstance()->GetAt(index))->Recalculate();
    }
    mv3ddependenttextbox* copy = nullptr;
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        // Keeps the first box found and passes over the later one. The list holds two boxes, and
        // only the first carries the text and the values set above.
        copy = copy != nullptr ? copy : dynamic_cast<mv3ddependenttextbox*>(read.GetInstance()->GetAt(index));
    }
    ASSERT_NE(copy, nullptr);
    // Compares the list read back, after its recalculation, with the original. A field that is
    // lost in reading, or changed by recalculating, shows up here even if no check below names it.
    EXPECT_EQ(WriteRecord(read), WriteRecord(page.list)) << "the whole page, byte for byte";
    EXPECT_EQ(copy->GetText(), box->GetText());
    EXPECT_TRUE(copy->IsLive());
    EXPECT_EQ(copy->GetSuffix(), u"!");
    EXPECT_EQ(copy->maximumDistance, 5);
    EXPECT_EQ(copy->textRect.right, 40);
    EXPECT_NE(copy->GetParent(0), nullptr);

    // A good record of the box is spoiled in one byte only, so the refusal comes from the version
    // and from nothing else.
    std::string other = WriteRecord(*box);
    mv3ddependenttextbox refused(streamableInit);
    const uint32_t nameLength = static_cast<uint32_t>(std::string("mv3ddependenttextbox").size());
    // In the record four bytes stand before the class name and the version follows it. The name
    // has 20 letters, so the byte changed is number 24, counted from zero.
    other[4 + nameLength] = 2; // class version 2
    EXPECT_NE(ReadRecord(other, refused), PS_OK);
}

namespace {

bool IsEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}

// The dialog's tests fail at once on a dialog nobody answers.
class TextBox3dDialog : public TextBox3d {
protected:
    // The handler is shared beyond this test, so the previous one is kept here and put back in
    // TearDown. Otherwise later tests would report through this fixture's function.
    void SetUp() override {
        previous_ =
            mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; });
    }
    void TearDown() override { mvscripteddialogs::SetFailureHandler(previous_); }

    TMVantaApp application_;
    mvscripteddialogs::mvfailurehandler previous_;
    mvstring noCaption_;
};

} // namespace

// A box on an object with an empty text opens with the object text
// protected; typing in it is refused, typing before it gets in; converted
// to plain text it no longer follows the object.
TEST_F(TextBox3dDialog, ObjectTextIsProtectedAndConvertsToStaticText) {
    auto* source = page.Link(new mv3dnamedobject(u"Q", u"x=1"), {});
    mv3ddependenttextbox* box = Box(source);
    std::u16string shown, afterInside, afterBefore, converted;
    bool protectedSpan = false;
    mvscripteddialogs script;
    // Steps are queued before the dialog opens and run while Edit is waiting. The lambdas hold
    // references to the locals above, so these must live until Edit returns, and their values are
    // checked only after that.
    script
        .Act([&](HWND dialog) {
            HWND editor = GetDlgItem(dialog, mvtextboxdialog::IdEditor);
            shown = TextOf(editor);
            // Position 3 lies behind "{{x", which is inside the protected span. A typed character
            // must leave the text unchanged there.
            SendMessageW(editor, EM_SETSEL, 3, 3);
            CHARFORMATW format;
            SendMessageW(editor, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
            protectedSpan = (format.dwEffects & CFE_PROTECTED) != 0;
            SendMessageW(editor, WM_CHAR, u'x', 0);
            afterInside = TextOf(editor);
            // Position 0 lies in front of the opening braces and so outside the protected span.
            // The same kind of key press is now accepted and becomes the prefix.
            SendMessageW(editor, EM_SETSEL, 0, 0);
            SendMessageW(editor, WM_CHAR, u'A', 0);
            afterBefore = TextOf(editor);
        })
        .Press(IDOK);
    ASSERT_EQ(box->Edit(nullptr, noCaption_), IDOK);
    EXPECT_EQ(shown, u"{{x=1}}");
    EXPECT_TRUE(protectedSpan);
    EXPECT_EQ(afterInside, shown);
    EXPECT_EQ(afterBefore, u"A{{x=1}}");
    EXPECT_TRUE(box->IsLive());
    EXPECT_EQ(box->GetText(), u"Ax=1");

    // The script is filled again once its first steps have been played. The second dialog starts
    // from the result of the first, so the conversion turns "A{{x=1}}" into "Ax=1".
    script
        .Act([&](HWND dialog) {
            Notify(dialog, mvdependenttextboxdialog::IdConvertToStatic, BN_CLICKED);
            converted = TextOf(GetDlgItem(dialog, mvtextboxdialog::IdEditor));
        })
        .Press(IDOK);
    ASSERT_EQ(box->Edit(nullptr, noCaption_), IDOK);
    EXPECT_EQ(converted, u"Ax=1");
    EXPECT_FALSE(box->IsLive());
    // A box that was still live would show "Ax=2" after this recalculation.
    source->details = u"x=2";
    box->Recalculate();
    EXPECT_EQ(box->GetText(), u"Ax=1") << "static text no longer follows the object";
}

// "Colourful" checks "Centre" at once; a preset chosen and cancelled stays
// on the box; the maximum distance is kept as a size.
TEST_F(TextBox3dDialog, PresetsActAtOnceAndTheDistanceIsASize) {
    mv3ddependenttextbox* box = Box(nullptr);
    UINT centreChecked = BST_UNCHECKED;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            // "Colourful", the third preset, is the closed list's fourth entry.
            ChoosePreset(dialog, 3);
            centreChecked = IsDlgButtonChecked(dialog, mvtextboxdialog::IdCentre);
            // The sign is dropped, so -5 is stored as 5.0.
            SetDlgItemTextW(dialog, mvdependenttextboxdialog::IdDistance, u"-5");
        })
        .Press(IDOK);
    ASSERT_EQ(box->Edit(nullptr, noCaption_), IDOK);
    EXPECT_EQ(centreChecked, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(box->alignment, mv3ddependenttextbox::ALIGN_CENTRE);
    EXPECT_EQ(box->GetStyle().textColour, TColor::LtYellow);
    EXPECT_EQ(box->maximumDistance, 5.0);

    // A second dialog on the same box chooses entry 1, which is Normal, and then cancels. Colours,
    // transparency and alignment change all the same, because a preset writes to the box when it
    // is chosen. The distance waits for OK and so keeps its 5.
    script.Act([&](HWND dialog) { ChoosePreset(dialog, 1); }).Cancel();
    EXPECT_EQ(box->Edit(nullptr, noCaption_), IDCANCEL);
    const mvtextboxdrawoptions& normal = box->GetStyle();
    EXPECT_EQ(normal.textColour, TColor::White) << "Normal on the 3D page: light text";
    EXPECT_EQ(normal.fillColour, TColor::Black);
    EXPECT_TRUE(normal.transparencyOn);
    EXPECT_EQ(normal.transparency, 100.0);
    EXPECT_EQ(box->alignment, mv3ddependenttextbox::ALIGN_LEFT);
    EXPECT_EQ(box->maximumDistance, 5.0) << "cancel keeps the rest";
}

// Object text only for a box that shows an object, anchoring only for one
// that shows a point; anchoring switched on places the box afresh beside
// its point.
TEST_F(TextBox3dDialog, OfferedControlsAndAnchoringAfresh) {
    struct offer {
        bool objectText, anchor;
    };
    // Opens the dialog, notes which controls are enabled and cancels, so looking does not change
    // the box. The result is filled in by the script and is complete only once Edit has returned.
    const auto offered = [&](mv3ddependenttextbox* box) {
        offer seen{};
        mvscripteddialogs script;
        script
            .Act([&](HWND dialog) {
                // True only if inserting, converting and the detailed switch are enabled together.
                seen.objectText = IsEnabled(dialog, mvdependenttextboxdialog::IdInsertObjectText) &&
                                  IsEnabled(dialog, mvdependenttextboxdialog::IdConvertToStatic) &&
                                  IsEnabled(dialog, mvdependenttextboxdialog::IdDetailed);
                seen.anchor = IsEnabled(dialog, mvdependenttextboxdialog::IdAnchored);
            })
            .Cancel();
        box->Edit(nullptr, noCaption_);
        return seen;
    };
    const offer free = offered(Box(nullptr));
    EXPECT_FALSE(free.objectText);
    EXPECT_FALSE(free.anchor);
    const offer onObject = offered(Box(page.Link(new mv3dnamedobject(u"Q", u"x=1"), {})));
    EXPECT_TRUE(onObject.objectText);
    EXPECT_FALSE(onObject.anchor);

    mv3dcursor* point = page.Point(1, 2, 3);
    mv3ddependenttextbox* box = Box(point);
    // Box() sets up only the parent link. The variant that says the box shows a point has to be
    // set separately.
    box->SetConstructionVariant(mv3ddependenttextbox::SHOWS_POINT);
    // Some offset other than zero, so that the reset to zero after anchoring can be seen. The look
    // at the controls in between is cancelled and leaves it alone.
    box->screenOffset = mv3dpoint(5, 6, 0);
    const offer onPoint = offered(box);
    EXPECT_TRUE(onPoint.objectText);
    EXPECT_TRUE(onPoint.anchor);

    bool distanceBefore = true;
    bool distanceAfter = false;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            distanceBefore = IsEnabled(dialog, mvdependenttextboxdialog::IdDistance);
            // Setting the check mark from code sends no notification. The click is therefore sent
            // by hand afterwards, so that the dialog reacts as it does for a user and enables the
            // distance field.
            CheckDlgButton(dialog, mvdependenttextboxdialog::IdAnchored, BST_CHECKED);
            Notify(dialog, mvdependenttextboxdialog::IdAnchored, BN_CLICKED);
            distanceAfter = IsEnabled(dialog, mvdependenttextboxdialog::IdDistance);
        })
        .Press(IDOK);
    ASSERT_EQ(box->Edit(nullptr, noCaption_), IDOK);
    EXPECT_FALSE(distanceBefore);
    EXPECT_TRUE(distanceAfter);
    EXPECT_EQ(box->anchorToPoint, 1);
    EXPECT_EQ(box->screenOffset.x, 0.0) << "placed afresh at the next restore";
    EXPECT_EQ(box->screenOffset.y, 0.0);
    EXPECT_EQ(box->referencePoint.z, 3.0) << "the point is the reference";
}

namespace {

class TextBox3dOnDevice : public mvsolidonpagetest {
protected:
    // Colours as red, green and blue without alpha. They must agree with the style set in
    // PlacedBox: 0xC8 is 200, so Fill is TColor(200, 0, 0) and Frame is TColor(0, 200, 0).
    static constexpr D3DCOLOR Fill = 0xC80000;
    static constexpr D3DCOLOR Frame = 0x00C800;
    static constexpr D3DCOLOR Marker = 0xFFFF00;

    // Where the box lies on the screen: its anchor and the half sizes of
    // its ground (text and margin), and the border's width.
    struct mvboxgeometry {
        double x, y;
        double halfWidth, halfHeight;
        double border;
    };

    // An opaque box (red ground, green 1 mm border, 2 mm margin) at the
    // scene's centre, its device objects made and its frame laid out.
    mv3ddependenttextbox* PlacedBox(const char16_t* text, mv3daxisobject* shown = nullptr) {
        auto* box = page.Link(new mv3ddependenttextbox(), {});
        if (shown != nullptr) {
            shown->AddChild(box);
            box->SetParent(shown, 0);
        }
        // Text and style are set before the device objects are made, and the frame is laid out
        // last. A test that changes the target afterwards has to call FrameMove again before it
        // draws or picks.
        box->ApplyDialogText(mvstring(text));
        mvtextboxdrawoptions& style = box->GetStyle();
        style.transparencyOn = false;
        style.gradientFill = false;
        style.fillColour = TColor(200, 0, 0);
        style.frameColour = TColor(0, 200, 0);
        style.margin = MarginMillimetres;
        style.frameThickness = 1.0;
        // An offset of exactly zero means that the box has not been placed yet, and restoring
        // would then move it below its reference point. This tiny value prevents that and still
        // leaves the box at the centre to within a pixel.
        box->screenOffset = mv3dpoint(0, 0.001, 0);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(box->InitDeviceObjects(device, 0), 0);
        EXPECT_EQ(box->RestoreDeviceObjects(device, 0), 0);
        box->FrameMove(device, 0);
        return box;
    }
    void Release(mv3ddependenttextbox* box) {
        // Undoes PlacedBox in the opposite order: what was restored is invalidated first, then
        // what was initialised is deleted.
        box->InvalidateDeviceObjects(device, 0);
        box->DeleteDeviceObjects(device, 0);
    }
    mvboxgeometry Geometry(const mv3ddependenttextbox& box) {
        const D3DXVECTOR3 a = ScreenOf(box.anchor);
        const double mm = PixelsPerMillimetre();
        // Half the text plus the margin, in pixels; the border is not included. At 96 dots per
        // inch a text 20 pixels wide gives 10 + 2 * 3.78 = 17.56. The values are a snapshot, so
        // the position is out of date once the box has moved.
        return {a.x, a.y, (box.textRect.right - box.textRect.left) / 2.0 + MarginMillimetres * mm,
                (box.textRect.bottom - box.textRect.top) / 2.0 + MarginMillimetres * mm, 1.0 * mm};
    }
    D3DXVECTOR3 ScreenOf(const mv3dpoint& value) {
        const D3DXVECTOR3 v(static_cast<float>(value.x), static_cast<float>(value.y),
                            static_cast<float>(value.z));
        D3DXVECTOR3 scene;
        // Two steps lead to the screen: the grid turns page values into scene coordinates, then
        // the viewport and the three matrices project these to pixels. The result has y growing
        // downward.
        page.page.grid.ToScene(&scene, &v);
        D3DVIEWPORT9 viewport;
        device->GetViewport(&viewport);
        D3DXVECTOR3 out;
        D3DXVec3Project(&out, &scene, &viewport, &projection, &view, &world);
        return out;
    }
    mv3dpoint ValueOfScene(double x, double y, double z) {
        // The way back from scene to page values. It lets a test put something at a known place in
        // the view without knowing the ranges of the axes.
        const mvdirectx3dgrid& g = page.page.grid;
        return mv3dpoint(g.FromSceneX(x), g.FromSceneY(y), g.FromSceneZ(z));
    }
    static double PixelsPerMillimetre() {
        const HDC screen = GetDC(nullptr);
        // An inch is 25.4 mm, so 96 dots per inch give about 3.78 pixels per millimetre.
        const double mm = GetDeviceCaps(screen, LOGPIXELSX) / 25.4;
        ReleaseDC(nullptr, screen);
        return mm;
    }
    static POINT At(double x, double y) {
        // Rounds to the nearest pixel. A plain cast would cut 12.6 down to 12 and move a sample
        // that lies close to an edge.
        return POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
    }
    // The pick ray through a point of the screen.
    void RayAt(double x, double y, D3DXVECTOR3* origin, D3DXVECTOR3* direction) {
        D3DVIEWPORT9 viewport;
        device->GetViewport(&viewport);
        // The same pixel is taken at depth 0 and at depth 1. Turned back into the scene, these are
        // the near and far ends of the line of sight; the near one is the origin, and the
        // difference, brought to length 1, is the direction.
        const D3DXVECTOR3 nearScreen(static_cast<float>(x), static_cast<float>(y), 0.0f);
        const D3DXVECTOR3 farScreen(static_cast<float>(x), static_cast<float>(y), 1.0f);
        D3DXVECTOR3 farPoint;
        D3DXVec3Unproject(origin, &nearScreen, &viewport, &projection, &view, &world);
        D3DXVec3Unproject(&farPoint, &farScreen, &viewport, &projection, &view, &world);
        *direction = farPoint - *origin;
        D3DXVec3Normalize(direction, direction);
    }
    int Pick(mv3ddependenttextbox& box, double x, double y, double* distance = nullptr) {
        D3DXVECTOR3 origin, direction, hit;
        RayAt(x, y, &origin, &direction);
        // Starts at -1, which is none of the answers the tests expect: 0 for a miss, 1 for ground,
        // border or leader, 2 for the marker. A part that was left unset cannot pass for a miss.
        int part = -1;
        const double found = box.PickTest(&origin, &direction, &hit, &part);
        if (distance != nullptr) {
            *distance = found;
        }
        return part;
    }
    int Mouse(mv3ddependenttextbox& box, UINT message, double x, double y) {
        D3DXVECTOR3 origin, direction;
        RayAt(x, y, &origin, &direction);
        return box.HandleMouse3d(device, message, MK_LBUTTON, &origin, &direction);
    }

    // Used both for the style in PlacedBox and for the sizes in Geometry, which have to agree for
    // the sampled pixels to be in the right place.
    static constexpr double MarginMillimetres = 2.0;
    const mvscopedlocale english_{0x0409};
    TMVantaApp application_;
    mv3dtestconstructions page;
};

} // namespace

TEST_F(TextBox3dOnDevice, TheFrameTakesTheStylesTransparencyAndGradient) {
    auto* box = page.Link(new mv3ddependenttextbox(), {});
    box->ApplyDialogText(mvstring(u"Text"));
    mvtextboxdrawoptions& style = box->GetStyle();
    style.transparency = 30;
    style.frameShown = 1;
    const struct {
        double angle;
        bool second[4]; // top left, bottom left, bottom right, top right
    } cases[] = {
        {45, {false, true, true, false}},  // bottom
        {135, {true, true, false, false}}, // left
        {315, {false, false, true, true}}, // right
        {-90, {false, false, false, false}}, {450, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        style.gradientAngle = c.angle;
        // The vertices are made anew for each angle. The style is changed before that, and the
        // objects are released at the end of the round.
        ASSERT_EQ(box->InitDeviceObjects(device, 0), 0);
        ASSERT_EQ(box->RestoreDeviceObjects(device, 0), 0);
        const std::vector<mv3dvertex>& frame = box->BackgroundVertices();
        // Fatal on purpose: the checks below index into the vector and would read past the end of
        // a shorter one.
        ASSERT_EQ(frame.size(), 60u) << "background and four border bands";
        // The alpha byte is the opaque share: 70 per cent of 255 is 178.5, cut down to 178.
        EXPECT_EQ(frame[0].colour >> 24, 178u) << "30 per cent see-through";
        // Vertices 0, 1, 2, 4 are the bottom left, top left, top right and
        // bottom right corners.
        const int corners[4] = {1, 0, 4, 2};
        for (int corner = 0; corner < 4; ++corner) {
            const TColor expected = c.second[corner] ? style.secondFillColour : style.fillColour;
            EXPECT_EQ(frame[corners[corner]].colour & 0xFFFFFF,
                      static_cast<D3DCOLOR>(expected.Red() << 16 | expected.Green() << 8 | expected.Blue()))
                << c.angle << " corner " << corner;
        }
        EXPECT_EQ(box->MarkerVertices().size(), 20u);
        EXPECT_EQ(box->LeaderVertices().size(), 12u);
        box->InvalidateDeviceObjects(device, 0);
        box->DeleteDeviceObjects(device, 0);
    }
}

TEST_F(TextBox3dOnDevice, APrintScaleComesBack) {
    auto* box = page.Link(new mv3ddependenttextbox(), {});
    box->ApplyDialogText(mvstring(u"Text"));
    ASSERT_EQ(box->InitDeviceObjects(device, 0), 0);
    ASSERT_EQ(box->RestoreDeviceObjects(device, 0), 0);
    // Read after the restore, since it is the restore that places a new box and gives it its
    // offset.
    const double offset = box->screenOffset.y;
    const double margin = box->GetStyle().margin;
    const double thickness = box->GetStyle().frameThickness;
    EXPECT_GT(offset, 0.0) << "placed below its reference point";
    // The scale is multiplied into the box's own offset, margin and thickness, not just applied
    // while drawing. Until it is reset the box holds the enlarged values.
    box->SetPrintScale(device, 3);
    EXPECT_DOUBLE_EQ(box->screenOffset.y, offset * 3);
    EXPECT_DOUBLE_EQ(box->GetStyle().margin, margin * 3);
    box->ResetPrintScale(device);
    EXPECT_NEAR(box->screenOffset.y, offset, 1e-9);
    EXPECT_NEAR(box->GetStyle().margin, margin, 1e-12);
    EXPECT_NEAR(box->GetStyle().frameThickness, thickness, 1e-12);
    box->InvalidateDeviceObjects(device, 0);
    box->DeleteDeviceObjects(device, 0);
}

// Drawn over the scene: the ground inside the border, the border band on
// the ground's edge, nothing beyond; a fully see-through ground leaves the
// border alone; the leader runs from the box's side to its end, where a
// selected box shows its marker, and without a leader the marker sits on
// the lower right corner.
TEST_F(TextBox3dOnDevice, RenderDrawsGroundBorderLeaderAndMarker) {
    mv3ddependenttextbox* box = PlacedBox(u"T");
    mvboxgeometry g = Geometry(*box);
    EXPECT_NEAR(g.x, Width / 2.0, 1.0) << "at the scene's centre";
    Draw(*box);
    // Sampled four pixels inside the left edge, where the margin keeps the letter away. The next
    // two samples lie on the edge itself and two pixels beyond the border.
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At(g.x - g.halfWidth + 4, g.y)), Fill));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At(g.x - g.halfWidth, g.y)), Frame));
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At(g.x - g.halfWidth - g.border - 2, g.y)), Background));
    EXPECT_FALSE(ColoursNear(BackBufferPixel(At(g.x + g.halfWidth, g.y + g.halfHeight)), Marker))
        << "no marker while not selected";

    box->SetSelected(1);
    Draw(*box);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At(g.x + g.halfWidth - 1, g.y + g.halfHeight - 1)), Marker))
        << "no leader: the marker on the lower right corner";

    box->target = ValueOfScene(1.5, 0.0, 0.0);
    box->leaderOff = 0;
    // Lays out the leader for the new target; the box itself stays where it is, so g remains
    // valid.
    box->FrameMove(device, 0);
    Draw(*box);
    const D3DXVECTOR3 end = ScreenOf(box->target);
    // The samples below lie halfway between box and end. With too short a leader they would hit
    // the border or the marker instead.
    ASSERT_GT(end.x, g.x + g.halfWidth + g.border + 4) << "the end lies right of the box";
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At((g.x + g.halfWidth + end.x) / 2 + 2, g.y)), Frame))
        << "the leader";
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At(end.x, end.y)), Marker)) << "the marker on the leader's end";
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At((g.x + g.halfWidth + end.x) / 2, g.y + 6)), Background));

    box->GetStyle().transparencyOn = true;
    box->GetStyle().transparency = 100;
    Draw(*box);
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At(g.x - g.halfWidth + 4, g.y)), Background))
        << "no ground at full transparency";
    EXPECT_TRUE(ColoursNear(BackBufferPixel(At(g.x - g.halfWidth, g.y)), Frame));
    Release(box);
}

// The marker is tried first, selected or not, then the leader, then the
// ground and border; a ray past them all misses.
TEST_F(TextBox3dOnDevice, PickTestTriesMarkerLeaderThenGround) {
    mv3ddependenttextbox* box = PlacedBox(u"T");
    const mvboxgeometry g = Geometry(*box);
    EXPECT_EQ(Pick(*box, g.x + g.halfWidth - 1, g.y + g.halfHeight - 1), 2)
        << "marker and ground both under the ray";
    double distance = -1;
    EXPECT_EQ(Pick(*box, g.x - g.halfWidth + 4, g.y, &distance), 1);
    EXPECT_GT(distance, 0.0);
    EXPECT_EQ(Pick(*box, g.x - g.halfWidth - g.border - 4, g.y, &distance), 0);
    // The hit before this left a positive distance, so the -1 was really written by the miss.
    EXPECT_EQ(distance, -1.0);

    box->target = ValueOfScene(1.5, 0.0, 0.0);
    box->leaderOff = 0;
    box->FrameMove(device, 0);
    const D3DXVECTOR3 end = ScreenOf(box->target);
    EXPECT_EQ(Pick(*box, (g.x + g.halfWidth + end.x) / 2 + 2, g.y), 1) << "the leader";
    EXPECT_EQ(Pick(*box, end.x, end.y), 2) << "the marker on the leader's end";
    EXPECT_EQ(Pick(*box, g.x + g.halfWidth - 1, g.y + g.halfHeight - 1), 1)
        << "with a leader the corner is ground";
    Release(box);
}

// A press on the ground drags the box; an anchored box goes no farther
// from its point than the maximum distance; the release ends the drag.
TEST_F(TextBox3dOnDevice, TheBoxDragsWithinTheMaximumDistance) {
    mv3dcursor* point = page.Point(0, 0, 0);
    mv3ddependenttextbox* box = PlacedBox(u"T", point);
    const mvboxgeometry g = Geometry(*box);
    // Gripped near the left edge, away from the lower right corner. The marker is tried first
    // there, and a press on it would drag the leader's end instead of the box.
    const double x = g.x - g.halfWidth + 4;
    // The press reports nothing although it starts the drag, since nothing has moved yet. That the
    // drag has begun can be seen only in draggingBox.
    EXPECT_EQ(Mouse(*box, WM_LBUTTONDOWN, x, g.y), mv3ddependenttextbox::MOUSE_NOTHING);
    EXPECT_TRUE(box->draggingBox);
    EXPECT_EQ(Mouse(*box, WM_MOUSEMOVE, x + 10, g.y), mv3ddependenttextbox::MOUSE_MOVED);
    EXPECT_NEAR(ScreenOf(box->anchor).x, g.x + 10, 0.5);
    EXPECT_EQ(Mouse(*box, WM_LBUTTONUP, x + 10, g.y), mv3ddependenttextbox::MOUSE_DRAG_ENDED);
    EXPECT_FALSE(box->draggingBox);
    EXPECT_EQ(Mouse(*box, WM_MOUSEMOVE, x + 20, g.y), mv3ddependenttextbox::MOUSE_NOTHING);

    box->anchorToPoint = 1;
    box->maximumDistance = 5.0;
    box->Recalculate();
    // Measured anew, because the first drag and the anchoring may have changed the place. Only the
    // half width is still taken from g.
    const double start = ScreenOf(box->anchor).x;
    const double mm = PixelsPerMillimetre();
    const double grip = start - g.halfWidth + 4;
    ASSERT_EQ(Mouse(*box, WM_LBUTTONDOWN, grip, g.y), 0);
    EXPECT_EQ(Mouse(*box, WM_MOUSEMOVE, grip + 8 * mm, g.y), 0) << "8 mm from the point is too far";
    EXPECT_NEAR(ScreenOf(box->anchor).x, start, 0.5);
    // A refused move still updates the position of the grip. Going from 8 mm to 5 mm therefore
    // counts as 3 mm to the left, and the box ends 3 mm left of its start, not 5 mm to the right.
    EXPECT_EQ(Mouse(*box, WM_MOUSEMOVE, grip + 5 * mm, g.y), 2) << "the grip went on: 3 mm back";
    EXPECT_NEAR(ScreenOf(box->anchor).x, start - 3 * mm, 0.5 * mm);
    Mouse(*box, WM_LBUTTONUP, 0, 0);
    Release(box);
}

// The marker drags the leader's end: out of the box the leader shows, back
// in it goes, out again it shows. Dropped on the shown point the end stays
// where it was unless the box is anchored to the point.
TEST_F(TextBox3dOnDevice, TheMarkerDragsTheLeadersEnd) {
    // Placed well away from the box, so that the end can be dropped on the point without lying
    // inside the box.
    const mv3dpoint pointAt = ValueOfScene(-0.9, -0.9, 0.0);
    mv3dcursor* point = page.Point(pointAt.x, pointAt.y, pointAt.z);
    ASSERT_EQ(point->InitDeviceObjects(device, 0), 0);
    ASSERT_EQ(point->RestoreDeviceObjects(device, 0), 0);
    mv3ddependenttextbox* box = PlacedBox(u"T", point);
    const mvboxgeometry g = Geometry(*box);
    // One pixel inside the lower right corner, where the marker sits while there is no leader.
    const double cornerX = g.x + g.halfWidth - 1;
    const double cornerY = g.y + g.halfHeight - 1;
    ASSERT_EQ(Mouse(*box, WM_LBUTTONDOWN, cornerX, cornerY), 0);
    EXPECT_TRUE(box->draggingTarget);
    const struct {
        double x, y;
        int leaderOff;
        const char* where;
    } steps[] = {
        {cornerX + 12, cornerY + 6, 0, "out of the box"},
        {g.x - g.halfWidth + 4, g.y, 1, "back into the box"},
        {g.x + g.halfWidth + 12, g.y - 3, 0, "out again"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(Mouse(*box, WM_MOUSEMOVE, step.x, step.y), mv3ddependenttextbox::MOUSE_MOVED) << step.where;
        EXPECT_EQ(box->leaderOff, step.leaderOff) << step.where;
        // Without a leader its end coincides with its start, so the two offsets must be equal
        // exactly when leaderOff is 1.
        EXPECT_EQ(box->targetOffset.x == box->attachmentOffset.x, step.leaderOff == 1) << step.where;
    }
    const D3DXVECTOR3 end = ScreenOf(box->target);
    EXPECT_NEAR(end.x, g.x + g.halfWidth + 12, 1.0);

    const mv3dpoint before(box->target.x, box->target.y, box->target.z);
    const D3DXVECTOR3 onPoint = ScreenOf(pointAt);
    // The move is reported as handled even though the target keeps its place. The return value
    // alone does not show that the end has moved.
    EXPECT_EQ(Mouse(*box, WM_MOUSEMOVE, onPoint.x, onPoint.y), 2);
    EXPECT_FALSE(box->targetAttached) << "not anchored: the point is no end";
    EXPECT_EQ(box->target.x, before.x);
    EXPECT_EQ(box->target.y, before.y);

    box->anchorToPoint = 1;
    // Moves off the point first, so that the next message is a real move onto it, now with the box
    // anchored.
    Mouse(*box, WM_MOUSEMOVE, onPoint.x + 10, onPoint.y);
    EXPECT_EQ(Mouse(*box, WM_MOUSEMOVE, onPoint.x, onPoint.y), 2);
    EXPECT_TRUE(box->targetAttached);
    // The end takes the point's own coordinates. The tolerance is far finer than a pixel, so
    // following the mouse would not be enough.
    EXPECT_NEAR(box->target.x, pointAt.x, 1e-9);
    EXPECT_EQ(Mouse(*box, WM_LBUTTONUP, onPoint.x, onPoint.y), mv3ddependenttextbox::MOUSE_DRAG_ENDED);
    Release(box);
    point->InvalidateDeviceObjects(device, 0);
    point->DeleteDeviceObjects(device, 0);
}

// For an image three times the window the page's boxes are drawn three
// times larger, and afterwards as before.
TEST_F(TextBox3dOnDevice, ThePageEnlargesItsBoxesForALargerImage) {
    mvdirectx3dgraphaxis scene;
    auto* box = new mv3ddependenttextbox();
    box->ApplyDialogText(mvstring(u"T"));
    // The box is put into the page's list directly and not through the test page, so its grid has
    // to be set by hand.
    box->Set3dGrid(&scene.grid);
    scene.textBoxes.GetInstance()->Append(box);
    ASSERT_EQ(box->InitDeviceObjects(device, 0), 0);
    ASSERT_EQ(box->RestoreDeviceObjects(device, 0), 0);
    scene.InvalidateTextFonts(device); // the text in the style's font, as after the dialog
    // Measured only after the fonts were invalidated, so that it can be compared with the height
    // after the second invalidation below.
    const LONG height = box->textRect.bottom - box->textRect.top;
    const double margin = box->GetStyle().margin;
    ASSERT_GT(height, 0);
    scene.RestoreTextFonts(device, 3);
    // Text heights are whole pixels and a font three times as large need not be exactly three
    // times as high, so three pixels are allowed. The margin is a plain number and has to match.
    EXPECT_NEAR(box->textRect.bottom - box->textRect.top, 3 * height, 3);
    EXPECT_DOUBLE_EQ(box->GetStyle().margin, 3 * margin);
    scene.InvalidateTextFonts(device);
    EXPECT_EQ(box->textRect.bottom - box->textRect.top, height);
    EXPECT_NEAR(box->GetStyle().margin, margin, 1e-12);
    // The box's device objects were made directly but are released through the page, which has the
    // box in its list.
    scene.InvalidateDeviceObjects(device);
    scene.DeleteDeviceObjects(device);
}

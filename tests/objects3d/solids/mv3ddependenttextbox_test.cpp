// The text box of the 3D page: the shown object's name and live text, the
// object text's tabs, where the leader leaves the box, moving, and the
// record.
#include "objects3d/solids/mv3ddependenttextbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects3d/lines/mv3dcursor.h"
#include "platform/win/locale.h"
#include "tests/objects3d/lines/mv3dlinestesting.h"
#include "tests/objects3d/solids/mv3dsolidstesting.h"

namespace {

// An object of the page with a name and a details text of the test's.
class mv3dnamedobject : public mv3dtestparent {
public:
    mv3dnamedobject(std::u16string name, std::u16string details)
        : mv3dtestparent(10), name_(std::move(name)), details_(std::move(details)) {}
    mvstring GetName() const override { return mvstring(std::u16string_view(name_)); }
    mvstring GetDetailsText(int flags) override {
        lastFlags = flags;
        return mvstring(std::u16string_view(details_));
    }

private:
    std::u16string name_;
    std::u16string details_;
};

class TextBox3d : public ::testing::Test {
protected:
    mv3ddependenttextbox* Box(mv3daxisobject* shown) {
        auto* box = page.Link(new mv3ddependenttextbox(), {});
        if (shown != nullptr) {
            shown->AddChild(box);
            box->SetParent(shown, 0);
        }
        return box;
    }
    const mvscopedlocale english_{0x0409};
    mv3dtestconstructions page;
};

} // namespace

TEST_F(TextBox3d, ANewBoxStartsWithTheObjectsName) {
    auto* named = page.Link(new mv3dnamedobject(u"Plane", u"x+y=1"), {});
    mv3ddependenttextbox* box = Box(named);
    box->UpdateCaptionPrefix();
    EXPECT_EQ(box->GetText(), u"Plane: ");
    auto* nameless = page.Link(new mv3dnamedobject(u"", u"x"), {});
    mv3ddependenttextbox* empty = Box(nameless);
    empty->UpdateCaptionPrefix();
    EXPECT_EQ(empty->GetText(), u"");

    mv3ddependenttextbox* free = Box(nullptr);
    EXPECT_EQ(free->GetParentCount(), 1);
    EXPECT_EQ(free->GetParent(0), nullptr);
    EXPECT_EQ(free->BuildObjectText(mv3ddependenttextbox::TEXT_OWN), u"");
}

TEST_F(TextBox3d, TheTypedTextMayHoldTheLiveObjectText) {
    auto* named = page.Link(new mv3dnamedobject(u"P", u"(1,\t2)\t\t"), {});
    mv3ddependenttextbox* box = Box(named);
    EXPECT_EQ(box->BuildObjectText(mv3ddependenttextbox::TEXT_OWN), u"(1,   2)");
    EXPECT_EQ(named->lastFlags, 3) << "detailed, without the name";
    box->BuildObjectText(mv3ddependenttextbox::TEXT_SHORT);
    EXPECT_EQ(named->lastFlags, 2);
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
        mv3ddependenttextbox* typed = Box(named);
        typed->ApplyDialogText(mvstring(c.typed));
        EXPECT_EQ(typed->GetText(), c.text) << std::string(c.typed, c.typed + 2);
        EXPECT_EQ(typed->IsLive(), c.live);
        if (c.live) {
            EXPECT_EQ(typed->GetPrefix(), c.prefix);
            EXPECT_EQ(typed->GetSuffix(), c.suffix);
        }
    }
}

TEST_F(TextBox3d, TheLeaderLeavesByTheSideOfItsTarget) {
    mv3ddependenttextbox* box = Box(nullptr);
    box->Style().margin = 0.01;
    box->Style().frameThickness = 0.0;
    box->automaticScale = false;
    box->leaderOff = 0;
    box->anchor = mv3dpoint(0, 0, 0);
    // Without a device the screen is the scene: y grows upward there, which
    // the layout reads as downward.
    const struct {
        mv3dpoint target;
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
        EXPECT_GT(std::abs(box->attachmentOffset.x) + std::abs(box->attachmentOffset.y), 0.0) << c.what;
        const double xPlus = c.ax == 0 ? 0.0 : std::abs(box->attachmentOffset.x);
        const double yPlus = c.ay == 0 ? 0.0 : std::abs(box->attachmentOffset.y);
        EXPECT_DOUBLE_EQ(box->attachmentOffset.x, c.ax * xPlus) << c.what;
        EXPECT_DOUBLE_EQ(box->attachmentOffset.y, c.ay * yPlus) << c.what;
    }
    EXPECT_DOUBLE_EQ(box->targetOffset.x, box->attachmentOffset.x) << "a target inside has no leader";
}

TEST_F(TextBox3d, MovingAndTheRecord) {
    mv3dcursor* point = page.Point(1, 2, 3);
    mv3ddependenttextbox* box = Box(point);
    box->SetConstructionVariant(mv3ddependenttextbox::SHOWS_POINT);
    double zero = 0.0;
    EXPECT_EQ(box->MoveBy(nullptr, &zero, &zero, &zero), 0);
    double dx = 1.0, dy = 0.0, dz = -1.0;
    EXPECT_EQ(box->MoveBy(nullptr, &dx, &dy, &dz), 1);
    EXPECT_EQ(box->anchor.x, 2);
    EXPECT_EQ(box->anchor.z, 0);
    mv3dpoint at;
    EXPECT_EQ(box->GetObjectPosition(&at), 0) << "not anchored";
    box->anchorToPoint = 1;
    ASSERT_EQ(box->GetObjectPosition(&at), 1);
    EXPECT_EQ(at.z, 3);
    box->Recalculate();
    EXPECT_EQ(box->referencePoint.y, 2) << "an anchored box keeps its offset from its point";

    box->ApplyDialogText(mvstring(u"at {{p}}!"));
    box->alignment = mv3ddependenttextbox::ALIGN_RIGHT;
    box->maximumDistance = 5;
    box->textRect = RECT{0, 0, 40, 12};
    mv3daxisobjectlist read;
    ASSERT_EQ(ReadBackList(page.list, read), PS_OK);
    // On the page again (the objects' details need its grid) the live text
    // is the same.
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        static_cast<mv3daxisobject*>(read.GetInstance()->GetAt(index))->Set3dGrid(&page.page.grid);
    }
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        static_cast<mv3daxisobject*>(read.GetInstance()->GetAt(index))->Recalculate();
    }
    mv3ddependenttextbox* copy = nullptr;
    for (int index = 0; index < read.GetInstance()->GetCount(); ++index) {
        copy = copy != nullptr ? copy : dynamic_cast<mv3ddependenttextbox*>(read.GetInstance()->GetAt(index));
    }
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetText(), box->GetText());
    EXPECT_EQ(WriteRecord(copy->Style()), WriteRecord(box->Style()));
    EXPECT_TRUE(copy->IsLive());
    EXPECT_EQ(copy->GetSuffix(), u"!");
    EXPECT_EQ(copy->maximumDistance, 5);
    EXPECT_EQ(copy->textRect.right, 40);
    EXPECT_NE(copy->GetParent(0), nullptr);

    std::string other = WriteRecord(*box);
    mv3ddependenttextbox refused(streamableInit);
    const uint32_t nameLength = static_cast<uint32_t>(std::string("mv3ddependenttextbox").size());
    other[4 + nameLength] = 2; // class version 2
    EXPECT_NE(ReadRecord(other, refused), PS_OK);
}

namespace {

class TextBox3dOnDevice : public mvsolidonpagetest {
protected:
    const mvscopedlocale english_{0x0409};
    mv3dtestconstructions page;
};

} // namespace

TEST_F(TextBox3dOnDevice, TheFrameTakesTheStylesTransparencyAndGradient) {
    auto* box = page.Link(new mv3ddependenttextbox(), {});
    box->ApplyDialogText(mvstring(u"Text"));
    mvtextboxdrawoptions& style = box->Style();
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
        ASSERT_EQ(box->InitDeviceObjects(device, 0), 0);
        ASSERT_EQ(box->RestoreDeviceObjects(device, 0), 0);
        const std::vector<mv3dvertex>& frame = box->BackgroundVertices();
        ASSERT_EQ(frame.size(), 60u) << "background and four border bands";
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
    const double offset = box->screenOffset.y;
    const double margin = box->Style().margin;
    const double thickness = box->Style().frameThickness;
    EXPECT_GT(offset, 0.0) << "placed below its reference point";
    box->SetPrintScale(device, 3);
    EXPECT_DOUBLE_EQ(box->screenOffset.y, offset * 3);
    EXPECT_DOUBLE_EQ(box->Style().margin, margin * 3);
    box->ResetPrintScale(device);
    EXPECT_NEAR(box->screenOffset.y, offset, 1e-9);
    EXPECT_NEAR(box->Style().margin, margin, 1e-12);
    EXPECT_NEAR(box->Style().frameThickness, thickness, 1e-12);
    box->InvalidateDeviceObjects(device, 0);
    box->DeleteDeviceObjects(device, 0);
}

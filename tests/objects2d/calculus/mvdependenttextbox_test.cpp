// The dependent text box: the object text in its forms, the markers of the
// dialog's text, anchoring to a point within the maximum distance, the
// right-to-left wrapping and the record.
#include <gtest/gtest.h>

#include "tests/objects2d/calculus/mvtextboxtesting.h"

namespace {

constexpr int WithoutName = 0x2;
constexpr int Detailed = 0x1;

// A details text as the box shows it: without trailing tabs, each other
// tab three spaces.
mvstring Shown(const mvstring& details) {
    std::u16string text(details.View());
    text.erase(text.find_last_not_of(u'\t') + 1);
    return mvtextbox::WithoutTabs(mvstring(text));
}

} // namespace

class DependentTextBox : public mvtextboxtest {
protected:
    // A box on the point, anchored when asked, laid out on the page.
    std::unique_ptr<mvdependenttextbox> BoxOn(mvcursor& point, bool anchored) {
        auto box = std::make_unique<mvdependenttextbox>(mvpoint(point.GetX(), point.GetY(), 0));
        box->SetParent(&point, 0);
        if (anchored) {
            box->SetConstructionVariant(mvdependenttextbox::SOURCE_IS_POINT);
            box->SetAttachMode(mvdependenttextbox::ATTACH_TO_POINT);
        }
        box->Attach(*dc_, &grid);
        box->Recalculate();
        box->Paint(*dc_, 0);
        return box;
    }
    void MovePoint(mvcursor& point, double x, double y) {
        point.SetSnapping(0);
        point.MoveTo(dc_.get(), x, y, 0);
    }
};

TEST_F(DependentTextBox, MarkersSplitTheTypedTexts) {
    mvcursor& point = AddPoint(1, 2);
    auto box = BoxOn(point, false);
    const mvstring details = Shown(point.GetDetailsText(WithoutName | Detailed));
    ASSERT_FALSE(details.IsEmpty());
    EXPECT_EQ(box->GetObjectText(mvdependenttextbox::TEXT_DEFAULT), details);
    EXPECT_EQ(box->GetText(), details) << "a new box is live with empty typed texts";

    box->ApplyDialogText(mvstring(u"  At\t{{anything}} here }} "));
    EXPECT_TRUE(box->IsLive());
    EXPECT_EQ(box->GetTextBefore(), u"  At   ");
    EXPECT_EQ(box->GetTextAfter(), u" here }} ");
    MovePoint(point, -3, 4);
    box->Recalculate();
    EXPECT_EQ(box->GetText(), mvstring(u"  At   ") + Shown(point.GetDetailsText(WithoutName | Detailed)) +
                                  mvstring(u" here }} "));
    EXPECT_NE(Shown(point.GetDetailsText(WithoutName | Detailed)), details);
    EXPECT_TRUE(box->NeedsLayout());

    // "}}" before "{{", or no "}}": a static text as typed.
    for (const char16_t* text : {u"a }} b {{ c", u"a {{ b", u""}) {
        box->ApplyDialogText(mvstring(text));
        EXPECT_FALSE(box->IsLive()) << std::string(mvstring(text).ToUtf8());
        EXPECT_EQ(box->GetText(), text);
        EXPECT_TRUE(box->GetTextBefore().IsEmpty() && box->GetTextAfter().IsEmpty());
        box->Recalculate();
        EXPECT_EQ(box->GetText(), text);
    }
    // Only an empty text takes the source's name.
    const mvstring named = point.GetName().IsEmpty() ? mvstring() : point.GetName() + mvstring(u": ");
    box->PrefixSourceName();
    EXPECT_EQ(box->GetText(), named);
    box->ApplyDialogText(mvstring(u"kept"));
    box->PrefixSourceName();
    EXPECT_EQ(box->GetText(), u"kept");

    box->SetLabelTexts(mvstring(u"P = "), mvstring(u"!"));
    EXPECT_TRUE(box->IsLive());
    EXPECT_EQ(box->GetText(),
              mvstring(u"P = {{") + box->GetObjectText(mvdependenttextbox::TEXT_DEFAULT) + mvstring(u"}}!"));
}

TEST_F(DependentTextBox, ObjectTextForms) {
    mvcursor& point = AddPoint(1, 2);
    auto box = BoxOn(point, false);
    EXPECT_EQ(box->GetObjectText(mvdependenttextbox::TEXT_BRIEF), Shown(point.GetDetailsText(WithoutName)));
    box->SetDetailed(false);
    EXPECT_EQ(box->GetObjectText(mvdependenttextbox::TEXT_DEFAULT), Shown(point.GetDetailsText(WithoutName)));
    EXPECT_EQ(box->GetObjectText(mvdependenttextbox::TEXT_DETAILED),
              Shown(point.GetDetailsText(WithoutName | Detailed)));
    // A details text that is not markup is wrapped as an identifier, other
    // text as an application of the object's markup.
    const std::u16string mathml(box->GetObjectText(mvdependenttextbox::TEXT_MATHML).View());
    const mvstring plain = point.GetDetailsText(WithoutName | 0x10);
    const bool markup = plain.View().find(u'<') != std::u16string_view::npos;
    const std::u16string_view open =
        markup ? u"<apply mirovanta:readonly='true'>" : u"<ci mirovanta:readonly='true'>";
    const std::u16string_view close = markup ? u"</apply>" : u"</ci>";
    EXPECT_TRUE(mathml.starts_with(open)) << mvstring(mathml).ToUtf8();
    EXPECT_TRUE(mathml.ends_with(close)) << mvstring(mathml).ToUtf8();
    mvdependenttextbox orphan;
    EXPECT_TRUE(orphan.GetObjectText(mvdependenttextbox::TEXT_DEFAULT).IsEmpty());
}

// In a right-to-left locale with a left-to-right interface the object text
// is held left to right.
TEST_F(DependentTextBox, RightToLeftLocaleWrapsTheObjectText) {
    mvcursor& point = AddPoint(1, 2);
    auto box = BoxOn(point, false);
    const mvscopedlocale arabic(0x0401);
    const mvstring text = box->GetObjectText(mvdependenttextbox::TEXT_BRIEF);
    ASSERT_GE(text.GetLength(), 2);
    EXPECT_EQ(text[0], u'\u202D');
    EXPECT_EQ(text[text.GetLength() - 1], u'\u202C');
    EXPECT_EQ(text.View().substr(1, text.GetLength() - 2), Shown(point.GetDetailsText(WithoutName)).View());
}

// An anchored box keeps its offset from its point and cannot be dragged 20
// mm or more from it.
TEST_F(DependentTextBox, AnchoredBoxFollowsItsPointWithinTheDistance) {
    mvcursor& point = AddPoint(0, 0);
    auto box = BoxOn(point, true);
    EXPECT_NE(box->GetAttachFlags() & mvtextbox::ATTACH_RIGHT, 0);
    // Steps of 1 mm to the right until refused.
    const double step = 100 / grid.GetXScale();
    double moved = 0;
    for (int i = 0; i < 40; ++i) {
        double dx = step;
        double dy = 0;
        if (box->MoveBy(dc_.get(), &dx, &dy) == 0) {
            break;
        }
        moved += step;
    }
    const double reached = (grid.WorldToPixelX(box->GetPosition().x) - grid.WorldToPixelX(0)) / 100.0;
    EXPECT_LT(reached, 20.0);
    EXPECT_GE(reached, 18.9);
    EXPECT_NEAR(box->GetOffset().x, moved, 1e-9);

    MovePoint(point, 2, 1);
    box->Recalculate();
    EXPECT_NEAR(box->GetPosition().x, 2 + moved, 1e-9);
    EXPECT_NEAR(box->GetPosition().y, 1, 1e-9);
    EXPECT_EQ(box->GetAnchor(), mvpoint(2, 1, 0));
    // A free box moves anywhere.
    box->SetAttachMode(mvdependenttextbox::ATTACH_FREE);
    double far = 4;
    double none = 0;
    EXPECT_EQ(box->MoveBy(dc_.get(), &far, &none), 1);
}

// A box read from a page whose position lies far from its point lands on
// the point plus its offset exactly, and stays there: saved again, the page
// gives the same bytes.
TEST_F(DependentTextBox, AnchoredPositionIsExactAndSettles) {
    mvcursor& point = AddPoint(0.3, 0.7);
    auto box = BoxOn(point, true);
    box->SetPosition(mvpoint(1e10, -1e10, 0));
    box->Recalculate();
    EXPECT_EQ(box->GetPosition().x, box->GetAnchor().x + box->GetOffset().x);
    EXPECT_EQ(box->GetPosition().y, box->GetAnchor().y + box->GetOffset().y);
    const std::string once = Bytes(*box);
    box->Recalculate();
    EXPECT_EQ(Bytes(*box), once);
}

// The distance limit is a place on the page: a box recalculated (as when a
// page is read) before the page lays itself out takes the new layout's
// place when it is next laid out, as its rectangle does, so that the page
// saves what it would save after being read back.
TEST_F(DependentTextBox, TheDistanceLimitFollowsThePagesLayout) {
    mvcursor& point = AddPoint(1, 2);
    auto box = BoxOn(point, true);
    const TPoint before = box->GetOutline().GetDistanceAnchor();
    LayOut(grid, -5, 20, -5, 5);
    ASSERT_NE(grid.WorldToPixelX(1), before.x);
    box->Recalculate();
    LayOut(grid, -5, 5, -5, 5);
    box->Paint(*dc_, 0);
    EXPECT_EQ(box->GetOutline().GetDistanceAnchor(), before);
    EXPECT_EQ(box->GetOutline().GetDistanceAnchor(), TPoint(grid.WorldToPixelX(1), grid.WorldToPixelY(2)));
}

// A box on its own (a page reads a box's source with the page's points).
TEST_F(DependentTextBox, RecordRoundTrips) {
    auto box = std::make_unique<mvdependenttextbox>(mvpoint(1, 2, 0));
    box->SetAttachMode(mvdependenttextbox::ATTACH_TO_POINT);
    box->Attach(*dc_, &grid);
    box->ApplyDialogText(mvstring(u"x {{o}} y"));
    box->SetMaximumDistance(12.5);
    mvdependenttextbox read(streamableInit);
    ASSERT_EQ(ReadInto(Bytes(*box), read), PS_OK);
    EXPECT_EQ(Bytes(read), Bytes(*box));
    EXPECT_TRUE(read.NeedsLayout());
    EXPECT_EQ(read.GetTextBefore(), u"x ");
    EXPECT_DOUBLE_EQ(read.GetMaximumDistance(), 12.5);
    EXPECT_EQ(read.GetAttachMode(), 1);
}

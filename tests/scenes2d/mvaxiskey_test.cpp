// The key of a 2D graph page: rows stacked down from the key rectangle's
// top, one per entry; a swatch in the line colour and "name: description"
// for each equation, nothing for other entries.
#include <gtest/gtest.h>

#include <vector>

#include "core/mvdoublelist.h"
#include "core/mvstring.h"
#include "expressions/mvequation.h"
#include "scenes2d/mvaxiskey.h"
#include "tests/scenes2d/mvgriddrawtesting.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

// Each test builds a key over a list it keeps alive itself, calls Layout with a rectangle, and
// reads the result back through GetRows or, in the drawing tests, from the fixture's pixels and
// recorded texts. Layout comes before Paint, since Paint takes no rectangle of its own. Page
// coordinates grow upwards, so a rectangle's top is its larger y, and 100 units make 1 mm.
mvequation* Equation(const char16_t* name, const char16_t* text, TColor colour) {
    auto* equation = new mvequation();
    equation->SetName(mvstring(name));
    equation->SetText(mvstring(text));
    mvaxisobjectdrawoptions look;
    look.lineColour = colour;
    equation->SetDrawOptions(look, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
    return equation;
}

// Three entries: two equations with a point-like entry that is not one between them.
mvdoublelist ThreeEntries() {
    mvdoublelist list;
    list.GetInstance()->Append(Equation(u"Equation 1", u"y=x^2", TColor(255, 0, 0)));
    list.GetInstance()->Append(new mvstring(u"not an equation"));
    list.GetInstance()->Append(Equation(u"Equation 3", u"y=sin(x)", TColor(0, 0, 255)));
    return list;
}

TEST(AxisKey, RowsShareTheRectangleFromTheTopDown) {
    const mvdoublelist list = ThreeEntries();
    mvaxiskey key(&list);
    key.Layout(TRect(1000, 2000, 5000, 1100));
    EXPECT_EQ(key.GetRect(), TRect(1000, 2000, 5000, 1100));
    // The height of 900 is shared by three entries, so the row of the non-equation takes its 300
    // as well.
    const std::vector<TRect> rows = {TRect(1000, 2000, 5000, 1700), TRect(1000, 1700, 5000, 1400),
                                     TRect(1000, 1400, 5000, 1100)};
    EXPECT_EQ(key.GetRows(), rows);

    // Integer rows: the remainder stays at the bottom.
    key.Layout(TRect(0, 1000, 100, 0));
    // 1000 / 3 gives rows of 333: 1000 to 667, 667 to 334 and 334 to 1. The last unit belongs to
    // no row.
    EXPECT_EQ(key.GetRows().back(), TRect(0, 334, 100, 1));
}

TEST(AxisKey, AMissingOrEmptyListLaysOutNothing) {
    mvaxiskey missing(nullptr);
    missing.Layout(TRect(0, 900, 100, 0));
    EXPECT_TRUE(missing.GetRows().empty());
    // Without a list even the rectangle passed to Layout is dropped, so GetRect still gives the
    // default one.
    EXPECT_EQ(missing.GetRect(), TRect());
    const mvdoublelist empty;
    mvaxiskey none(&empty);
    none.Layout(TRect(0, 900, 100, 0));
    EXPECT_TRUE(none.GetRows().empty());
}

using AxisKeyDrawing = mvgriddrawtest;

TEST_F(AxisKeyDrawing, EquationsGetASwatchAndTheirTextOtherEntriesNothing) {
    const mvdoublelist list = ThreeEntries();
    mvaxiskey key(&list);
    const TRect keyRect(1000, 6000, 9000, 3000);
    key.Layout(keyRect);
    key.Paint(*dc_);

    // Swatches 4 mm wide, 1 mm inside their 10 mm rows, outlined in black.
    const auto swatchCentre = [&](int row) {
        const TRect& r = key.GetRows()[row];
        // Halfway across a swatch 400 wide, and at mid-height of the row.
        return Device(r.left + 200, (r.top + r.bottom) / 2);
    };
    EXPECT_EQ(Pixel(swatchCentre(0)), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(swatchCentre(1)), White) << "no swatch for an entry that is not an equation";
    EXPECT_EQ(Pixel(swatchCentre(2)), RGB(0, 0, 255));
    // The first row runs from 6000 down to 5000 and its swatch from 5900 to 5100. The probes at
    // 5950 and 5050 fall in the margins, the one at 5880 just inside the outline.
    const TRect& first = key.GetRows()[0];
    EXPECT_EQ(Pixel(Device(first.left + 200, first.top - 50)), White) << "above the swatch, in its row";
    EXPECT_EQ(Pixel(Device(first.left + 200, first.top - 120)), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(Device(first.left + 200, first.bottom + 50)), White);
    EXPECT_EQ(Pixel(Device(first.left + 450, (first.top + first.bottom) / 2)), White) << "4 mm wide";
    EXPECT_EQ(Pixel(Device(first.left, (first.top + first.bottom) / 2)), Black) << "the outline";

    // "name: description" from 6 mm in, its 4 mm line centred in the row.
    ASSERT_EQ(texts_.size(), 2u);
    // Texts are recorded in the order drawn and the middle row draws none, so index 1 belongs to
    // the third row.
    EXPECT_EQ(texts_[0].text, u"Equation 1: y=x^2");
    EXPECT_EQ(texts_[1].text, u"Equation 3: y=sin(x)");
    EXPECT_EQ(texts_[0].colour, Black);
    const POINT start = Device(first.left + 600, first.top);
    EXPECT_EQ(texts_[0].x, start.x);
    const double rowMiddle = Device(0, (first.top + first.bottom) / 2).y;
    // A 400 line centred in a 1000 row starts 300 below the row's top. Device y grows downwards,
    // so lying below means a greater y.
    const double cellTop = Device(0, first.top - (1000 - 400) / 2).y;
    EXPECT_GT(texts_[0].y, cellTop) << "the baseline lies below the cell's top";
    // The tolerance is one line height in pixels: 400 hundredths of a millimetre over 2540 to the
    // inch, about 15 pixels at 96 dpi.
    EXPECT_NEAR(texts_[0].y, rowMiddle, 400 * dpi_ / 2540.0) << "within the row's middle";
}

TEST_F(AxisKeyDrawing, PaintingPutsBackTheContextsObjects) {
    const mvdoublelist list = ThreeEntries();
    mvaxiskey key(&list);
    key.Layout(TRect(1000, 6000, 9000, 3000));
    // Comparing handles catches a pen, brush or font that Paint leaves selected, which GDI could
    // then not delete.
    const HGDIOBJ pen = GetCurrentObject(handle_, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(handle_, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(handle_, OBJ_FONT);
    key.Paint(*dc_);
    EXPECT_EQ(GetCurrentObject(handle_, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(handle_, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(handle_, OBJ_FONT), font);
}

} // namespace

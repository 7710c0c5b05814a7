// The cumulative frequency diagram: its points from the classes (counts,
// percentages, discrete data), the curve and markers drawn, hits along the
// curve, its details, its dialog and its records.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win/commctrl.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/windialog.h"
#include "statistics/data/mvcumulativefrequencydialog.h"
#include "statistics/data/mvcumulativefrequencyobject.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "tests/objects2d/constructions/mvpointtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

using FrequencyDialog = mvcumulativefrequencydialog;
// The colour the diagram draws in when its options are left alone; the tests rely on that default
// and do not set it.
constexpr COLORREF Red = RGB(255, 0, 0);

// The buffer has room for the longest text plus its terminator and starts zeroed, so a failed read
// gives an empty string and not stray characters.
std::u16string ItemText(HWND dialog, int id) {
    WCHAR text[FrequencyDialog::TextLength + 1] = {};
    GetDlgItemTextW(dialog, id, text, FrequencyDialog::TextLength + 1);
    return text;
}

// Typed classes 0-10, 10-20, 20-30 on a page from -2 to 32 in x and -1 to
// 12 in y, and a diagram of them.
class CumulativeFrequency : public mvpointtest {
protected:
    // The data set gets its axis and classes first, because the diagram works its points out from
    // them when it recalculates. After AddChild the data set holds the diagram, so no test may
    // delete it.
    void SetUp() override {
        mvpointtest::SetUp();
        LayOut(grid, -2, 32, -1, 12);
        data.SetAxis(&grid);
        Frequencies(u"3, 5, 2");
        diagram = new mvcumulativefrequencyobject;
        diagram->SetAxis(&grid);
        diagram->SetParent(&data, 0);
        data.AddChild(diagram);
        diagram->Recalculate();
    }
    // Recalculates the data set only. A test that changes the frequencies calls the diagram's own
    // Recalculate before it looks at the points.
    void Frequencies(const char16_t* frequencies) {
        data.classStart = 0;
        data.classWidth = 10;
        data.classEnd = 30;
        data.frequenciesText = mvstring(frequencies);
        data.Recalculate();
    }
    // Copies the points into plain pairs, which can be compared exactly with the tables and
    // printed when they differ.
    std::vector<std::pair<double, double>> DiagramPoints() const {
        std::vector<std::pair<double, double>> points;
        for (const mvpoint& p : diagram->GetPoints()) {
            points.emplace_back(p.x, p.y);
        }
        return points;
    }
    // The window's pixels.
    std::vector<COLORREF> Snapshot() const {
        // Row by row from the top left, so two snapshots are equal only if every pixel of the
        // window is.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                pixels.push_back(Pixel(x, y));
            }
        }
        return pixels;
    }

    mvgroupeddatasetobject data;
    mvcumulativefrequencyobject* diagram = nullptr; // held by the data set
};

using Points = std::vector<std::pair<double, double>>;

// There is one point more than there are classes: the first stands at the lower bound with 0, then
// each upper bound takes the running sum, 3, 3 + 5 = 8 and 8 + 2 = 10. As percentages of 10 these
// are 30, 80 and 100. For discrete data the upper bounds move down by half a unit, 10 to 9.5,
// while the first point stays at 0.
TEST_F(CumulativeFrequency, PointsRunUpTheClassBounds) {
    struct Case {
        const char* what;
        int32_t percentiles;
        int32_t discrete;
        Points points;
        double total;
    };
    const Case cases[] = {
        {"frequencies", 0, 0, {{0, 0}, {10, 3}, {20, 8}, {30, 10}}, 10},
        {"percentiles", 1, 0, {{0, 0}, {10, 30}, {20, 80}, {30, 100}}, 100},
        {"discrete, unit 1", 0, 1, {{0, 0}, {9.5, 3}, {19.5, 8}, {29.5, 10}}, 10},
    };
    for (const Case& c : cases) {
        diagram->percentiles = c.percentiles;
        data.discrete = c.discrete;
        data.unit = 1;
        // The data set comes first, as the diagram reads the class bounds from it. The settings of
        // the last row stay in force after the loop, which is why the extent below is checked
        // against 29.5.
        data.Recalculate();
        diagram->Recalculate();
        EXPECT_EQ(DiagramPoints(), c.points) << c.what;
        EXPECT_EQ(diagram->GetTotalFrequency(), c.total) << c.what;
    }
    // All four start at 5, a value inside the expected extent, so each check fails if GetExtent
    // leaves its variable untouched.
    double xFrom = 5;
    double xTo = 5;
    double yFrom = 5;
    double yTo = 5;
    diagram->GetExtent(&xFrom, &xTo, &yFrom, &yTo);
    EXPECT_LE(xFrom, 0);
    EXPECT_GE(xTo, 29.5);
    EXPECT_EQ(yFrom, 0);
    // The highest point is at 10, so this asks for some room above the curve as well.
    EXPECT_GE(yTo, 11);

    // No data at all: percentages of 0 are 0, not undefined.
    diagram->percentiles = 1;
    data.discrete = 0;
    Frequencies(u"0, 0, 0");
    diagram->Recalculate();
    EXPECT_EQ(DiagramPoints(), (Points{{0, 0}, {10, 0}, {20, 0}, {30, 0}}));
}

TEST_F(CumulativeFrequency, ParentIsTheGroupedDataSetOnly) {
    EXPECT_EQ(diagram->GetParent(0), &data);
    EXPECT_EQ(diagram->GetParent(1), nullptr);
    EXPECT_EQ(diagram->GetParentCount(), 1);
    // Unlinking must clear the points and the total at once, without waiting for a Recalculate.
    // The data set still holds the diagram, so the pointer stays valid.
    diagram->RemoveParent(&data, 0);
    EXPECT_EQ(diagram->GetParent(0), nullptr);
    EXPECT_TRUE(diagram->GetPoints().empty());
    EXPECT_EQ(diagram->GetTotalFrequency(), 0);
    diagram->Recalculate();
    EXPECT_TRUE(diagram->GetPoints().empty());
    mvtestdependant other;
    // A parent of any other type is refused, and the diagram stays without one. Drawing and the
    // details text must then cope with having no data.
    diagram->SetParent(&other, 0);
    EXPECT_EQ(diagram->GetParent(0), nullptr);
    diagram->Draw(dc_.get(), 0, 0);
    EXPECT_EQ(diagram->GetDetailsText(0), u"");
}

TEST_F(CumulativeFrequency, CurveThroughThePointsWithSquareMarkers) {
    diagram->Draw(dc_.get(), 0, 0);
    for (const mvpoint& p : diagram->GetPoints()) {
        const POINT centre = DeviceOf(grid, p.x, p.y);
        // A 5 x 5 square: two pixels either side of the centre.
        EXPECT_EQ(Pixel(centre.x - 2, centre.y - 2), Red) << p.x;
        EXPECT_EQ(Pixel(centre.x + 2, centre.y + 2), Red) << p.x;
        EXPECT_EQ(Pixel(centre.x - 2, centre.y + 2), Red) << p.x;
        // Four pixels out is past the marker. Below and to the right is the side to test, as the
        // rising curve leaves that corner free.
        EXPECT_EQ(Pixel(centre.x + 4, centre.y + 4), White) << p.x;
    }
    // The curve between the points: in the middle of the steep class it
    // lies near its chord.
    EXPECT_NE(DarkestNear(DeviceOf(grid, 15, 5.5), 4), White);
    EXPECT_EQ(WorldPixel(grid, 15, 10), White);

    // Selected, in the second colour.
    mvaxisobjectdrawoptions options = diagram->GetDrawOptions();
    // The flag passed along with the options names the one setting that is meant to change.
    options.selectedColour = TColor(0, 0, 255);
    diagram->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_SELECTED_COLOUR);
    diagram->SetSelected(1);
    // Without a white window the red markers of the first drawing would still be there under the
    // new ones.
    Fill(White);
    diagram->Draw(dc_.get(), 0, 0);
    const POINT last = DeviceOf(grid, 30, 10);
    EXPECT_EQ(Pixel(last.x + 2, last.y + 2), RGB(0, 0, 255));
}

// A curve of tightness 100 % (tension 0) is drawn as the straight segments.
TEST_F(CumulativeFrequency, FullTightnessDrawsAsTheLinearFit) {
    diagram->linearFit = 1;
    diagram->Draw(dc_.get(), 0, 0);
    const std::vector<COLORREF> linear = Snapshot();
    diagram->linearFit = 0;
    Fill(White);
    diagram->Draw(dc_.get(), 0, 0);
    // Guards the comparison that follows: if the default tension also drew straight lines,
    // matching snapshots at tension 0 would prove nothing.
    EXPECT_NE(Snapshot(), linear) << "the default tension curves";
    diagram->tension = 0;
    Fill(White);
    diagram->Draw(dc_.get(), 0, 0);
    EXPECT_EQ(Snapshot(), linear);
}

TEST_F(CumulativeFrequency, HitAlongTheCurveWithinItsBand) {
    // With straight segments the expected path is exact: halfway along the last class, at x = 25,
    // it passes through y = 9.
    diagram->linearFit = 1;
    struct Case {
        double x;
        double y;
        int pixelsAbove;
        int hit;
    };
    // On the flat-ended last class (20, 8) to (30, 10), and beside it.
    const Case cases[] = {
        {25, 9, 0, 1},   {25, 9, 2, 1}, {25, 9, -2, 1}, {25, 9, 6, 0},
        {15, 5.5, 0, 1}, {15, 9, 0, 0}, {31, 10, 0, 0},
    };
    for (const Case& c : cases) {
        TPoint point(grid.WorldToPixelX(c.x), grid.WorldToPixelY(c.y) + c.pixelsAbove * grid.GetYPixel());
        EXPECT_EQ(diagram->HitTest(&point), c.hit) << c.x << ", " << c.y << " + " << c.pixelsAbove;
    }
    // A wide pen widens the band.
    mvaxisobjectdrawoptions options = diagram->GetDrawOptions();
    options.lineThickness = 5; // millimetres
    diagram->SetDrawOptions(options, mvaxisobjectdrawoptions::CHANGE_LINE_THICKNESS);
    // The 200 is in the units WorldToPixelY returns, not in device pixels, and must stay within
    // the band of the 5 mm pen.
    TPoint beside(grid.WorldToPixelX(25), grid.WorldToPixelY(9) + 200);
    EXPECT_EQ(diagram->HitTest(&beside), 1);
}

TEST_F(CumulativeFrequency, DetailsGiveTheMeanAndStandardDeviation) {
    // With class middles 5, 15 and 25 the mean is (3·5 + 5·15 + 2·25) / 10 = 14. The variance is
    // (3·81 + 5·1 + 2·121) / 10 = 49, which gives s = 7.
    EXPECT_EQ(diagram->GetDetailsText(0), u"Cumulative Frequency Diagram (F) - Grouped Data: m=14, s=7\t");
    diagram->percentiles = 1;
    EXPECT_EQ(diagram->GetDetailsText(2), u"(%) - Grouped Data: m=14, s=7\t");
    diagram->percentiles = 0;
    // Adding 8 to the flags gives the right-to-left form, with direction marks after the symbols
    // and an Arabic letter in place of s. The 2 leaves out the object's name, as in the check
    // before.
    EXPECT_EQ(diagram->GetDetailsText(2 | 8), u"(F\u200F) - Grouped Data: m\u200F=14, \u0639=7\t");
}

TEST_F(CumulativeFrequency, DialogSetsKindLinesAndTightness) {
    mvscripteddialogs script;
    mvstring caption;
    script
        .Act([](HWND dialog) {
            EXPECT_EQ(ItemText(dialog, FrequencyDialog::TightnessId), u"60 %");
            HWND spin = GetDlgItem(dialog, FrequencyDialog::TightnessSpinId);
            // UDM_GETPOS returns the position in the low word and an error flag in the high word,
            // so only the low word is compared.
            EXPECT_EQ(LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0)), 60);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, FrequencyDialog::TightnessId)));
            SendMessageW(GetDlgItem(dialog, FrequencyDialog::LinearFitId), BM_CLICK, 0, 0);
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, FrequencyDialog::TightnessId)));
            EXPECT_FALSE(IsWindowEnabled(spin));
            SendMessageW(GetDlgItem(dialog, FrequencyDialog::CurveFitId), BM_CLICK, 0, 0);
            EXPECT_TRUE(IsWindowEnabled(spin));
            RECT arrows{};
            GetClientRect(spin, &arrows);
            // Two pixels from the top edge hits the upper arrow, which raises the tightness by
            // one. The pending messages are then pumped so that the click has taken effect before
            // the text is read.
            mvuserinput::Click(spin, {arrows.right / 2, 2});
            mvmessagepump::PumpPending();
            EXPECT_EQ(ItemText(dialog, FrequencyDialog::TightnessId), u"61 %");
            // A typed tightness moves the up-down when the edit loses the focus.
            SetFocus(GetDlgItem(dialog, FrequencyDialog::TightnessId));
            SetDlgItemTextW(dialog, FrequencyDialog::TightnessId, u"100 %");
            SetFocus(GetDlgItem(dialog, FrequencyDialog::PercentilesId));
            EXPECT_EQ(LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0)), 100);
            SendMessageW(GetDlgItem(dialog, FrequencyDialog::PercentilesId), BM_CLICK, 0, 0);
        })
        .Press(IDOK);
    EXPECT_EQ(diagram->Edit(nullptr, caption), IDOK);
    EXPECT_EQ(diagram->percentiles, 1);
    EXPECT_EQ(diagram->linearFit, 0);
    // Tightness runs opposite to tension: 100 % is stored as 0, and 0 %, further down, as 1.
    EXPECT_EQ(diagram->tension, 0);
    EXPECT_EQ(diagram->DrawnTension(), 0);

    script
        .Act([](HWND dialog) {
            // The reopened dialog must show what OK stored. Everything changed from here on is
            // dropped by Cancel, so the object keeps its percentiles and its curve.
            EXPECT_EQ(ItemText(dialog, FrequencyDialog::TightnessId), u"100 %");
            EXPECT_EQ(IsDlgButtonChecked(dialog, FrequencyDialog::PercentilesId), BST_CHECKED);
            SendMessageW(GetDlgItem(dialog, FrequencyDialog::LinearFitId), BM_CLICK, 0, 0);
            SendMessageW(GetDlgItem(dialog, FrequencyDialog::FrequencyId), BM_CLICK, 0, 0);
            SetDlgItemTextW(dialog, FrequencyDialog::TightnessId, u"0 %");
        })
        .Cancel();
    EXPECT_EQ(diagram->Edit(nullptr, caption), IDCANCEL);
    EXPECT_EQ(diagram->percentiles, 1);
    EXPECT_EQ(diagram->linearFit, 0);

    script
        .Act([](HWND dialog) {
            SendMessageW(GetDlgItem(dialog, FrequencyDialog::LinearFitId), BM_CLICK, 0, 0);
            SendMessageW(GetDlgItem(dialog, FrequencyDialog::FrequencyId), BM_CLICK, 0, 0);
            // The linear fit has disabled this field, yet its text is still read on OK, so the
            // tightness typed for the curve is kept although it is not drawn.
            SetDlgItemTextW(dialog, FrequencyDialog::TightnessId, u"0 %");
        })
        .Press(IDOK);
    EXPECT_EQ(diagram->Edit(nullptr, caption), IDOK);
    EXPECT_EQ(diagram->percentiles, 0);
    EXPECT_EQ(diagram->linearFit, 1);
    EXPECT_EQ(diagram->tension, 1);
}

TEST_F(CumulativeFrequency, RecordsRoundTripAndTheFirstVersionReads) {
    mvcumulativefrequencyobject written;
    written.percentiles = 1;
    written.linearFit = 1;
    written.tension = 0.25;
    mvcumulativefrequencyobject read(streamableInit);
    ASSERT_EQ(ReadRecord(RecordBytes(written), read), PS_OK);
    // The bytes are compared as well as the three fields, which also covers what the base class
    // writes.
    EXPECT_EQ(RecordBytes(read), RecordBytes(written));
    EXPECT_EQ(read.percentiles, 1);
    EXPECT_EQ(read.linearFit, 1);
    EXPECT_EQ(read.tension, 0.25);

    // A first-version record ends after the base object and the percentiles word. The kind of line
    // and the tension are absent and must take their defaults.
    const std::string first = FramedRecord("mvcumulativefrequencyobject", 1, [](opstream& os) {
        mvaxisobject base(streamableInit);
        WriteBaseObject<mvaxisobject>(&base, os);
        os.writeWord32(1);
    });
    mvcumulativefrequencyobject old(streamableInit);
    ASSERT_EQ(ReadRecord(first, old), PS_OK);
    EXPECT_EQ(old.percentiles, 1);
    EXPECT_EQ(old.linearFit, 0);
    EXPECT_EQ(old.tension, mvcumulativefrequencyobject::DefaultTension);

    mvcumulativefrequencyobject unknown(streamableInit);
    EXPECT_EQ(ReadRecord(FramedRecord("mvcumulativefrequencyobject", 3, [](opstream&) {}), unknown),
              PS_UNKNOWN_VERSION);
    const std::string bytes = RecordBytes(written);
    // Tries every length short of the whole record, the empty one included; none may read as
    // complete.
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvcumulativefrequencyobject cut(streamableInit);
        EXPECT_NE(ReadRecord(bytes.substr(0, length), cut), PS_OK) << length;
        // The record holds a tension of 0.25, so finding the default here shows that a failed read
        // leaves no stored value behind in the object.
        EXPECT_EQ(cut.tension, mvcumulativefrequencyobject::DefaultTension) << length;
    }
}

} // namespace

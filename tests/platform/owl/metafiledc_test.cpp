// The metafile context: what is drawn on it comes out as an enhanced
// metafile of vector records (pens, lines, polygons, clipping, fonts and
// text; bitmaps only for block transfers and what no record describes)
// whose header agrees with them, and which our own metafile reader plays
// back into the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/gdiplus/gdiplusgraphics.h"
#include "platform/gdiplus/gdipluspen.h"
#include "platform/gdiplus/gdiplussolidbrush.h"
#include "platform/owl/TBitmap.h"
#include "platform/owl/TBrush.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TMemoryDC.h"
#include "platform/owl/TMetaFileDC.h"
#include "platform/owl/TPen.h"
#include "platform/owl/TRegion.h"
#include "platform/owl/TScreenDC.h"
#include "platform/win/mvmetafile.h"
#include "tests/platform/win/mvwintesting.h"

namespace {

constexpr uint32_t EmrPolyline = 4;
constexpr uint32_t EmrPolygon16 = 86;
constexpr uint32_t EmrPolyline16 = 87;
constexpr uint32_t EmrExtCreatePen = 95;
constexpr uint32_t EmrExtSelectClipRgn = 75;
constexpr uint32_t EmrExtCreateFont = 82;
constexpr uint32_t EmrExtTextOutW = 84;
constexpr uint32_t EmrSetTextColor = 24;
constexpr uint32_t EmrSelectObject = 37;
constexpr uint32_t EmrDeleteObject = 40;
constexpr uint32_t EmrCreateBrushIndirect = 39;
constexpr uint32_t StockObject = 0x80000000;
// The metafile's units in a device pixel.
constexpr int Unit = 16;

template <class T = uint32_t> T ReadBytes(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

struct TRecord {
    uint32_t type;
    size_t at;
};

// The records by their sizes; the walk must end exactly at the end.
std::vector<TRecord> Records(const std::vector<uint8_t>& bytes) {
    std::vector<TRecord> records;
    size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = ReadBytes(bytes, at + 4);
        EXPECT_GE(size, 8u);
        if (size < 8) {
            break;
        }
        records.push_back({ReadBytes(bytes, at), at});
        at += size;
    }
    EXPECT_EQ(at, bytes.size());
    return records;
}

std::vector<TRecord> OfType(const std::vector<TRecord>& records, uint32_t type) {
    std::vector<TRecord> found;
    for (const TRecord& record : records) {
        if (record.type == type) {
            found.push_back(record);
        }
    }
    return found;
}

// The points, in pixels, as the metafile's units.
std::vector<std::pair<int, int>> InUnits(std::vector<std::pair<int, int>> points) {
    for (auto& [x, y] : points) {
        x *= Unit;
        y *= Unit;
    }
    return points;
}

// The 16-bit points of a POLYLINE16 or POLYGON16 record.
std::vector<std::pair<int, int>> Points16(const std::vector<uint8_t>& bytes, const TRecord& record) {
    std::vector<std::pair<int, int>> points;
    const uint32_t count = ReadBytes(bytes, record.at + 24);
    for (uint32_t i = 0; i < count; ++i) {
        points.push_back({ReadBytes<int16_t>(bytes, record.at + 28 + i * 4),
                          ReadBytes<int16_t>(bytes, record.at + 30 + i * 4)});
    }
    return points;
}

// How many pixels of the context differ from the metafile played back by
// our reader on white by more than a shade.
int PixelsUnlikePlayback(const TMetaFileDC& dc, const std::vector<uint8_t>& bytes) {
    const std::shared_ptr<const mvmetafile> metafile = mvmetafile::FromBytes(bytes.data(), bytes.size());
    EXPECT_NE(metafile, nullptr);
    if (metafile == nullptr) {
        return -1;
    }
    cairo_surface_t* played = metafile->Render(0, 0, dc.Width(), dc.Height(), dc.Width(), dc.Height());
    cairo_surface_flush(played);
    const auto* data = cairo_image_surface_get_data(played);
    const int stride = cairo_image_surface_get_stride(played);
    int unlike = 0;
    for (int y = 0; y < dc.Height(); ++y) {
        for (int x = 0; x < dc.Width(); ++x) {
            uint32_t argb;
            std::memcpy(&argb, data + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, 4);
            const uint32_t drawn = dc.Bits()[static_cast<size_t>(y) * dc.Width() + x];
            const uint32_t alpha = argb >> 24;
            for (int shift = 0; shift < 24; shift += 8) {
                // Premultiplied over white.
                const int back = static_cast<int>(((argb >> shift) & 0xFF) + (255 - alpha));
                if (std::abs(back - static_cast<int>((drawn >> shift) & 0xFF)) > 8) {
                    ++unlike;
                    break;
                }
            }
        }
    }
    cairo_surface_destroy(played);
    return unlike;
}

TEST(OwlMetaFileDC, LinesAndFillsBecomeVectorRecordsUnderAConsistentHeader) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 60, 40);
    dc.SelectObject(TPen(TColor(200, 10, 30), 3));
    const TPoint line[] = {{5, 5}, {30, 20}, {50, 8}};
    dc.Polyline(line, 3);
    dc.FillRect(TRect(10, 25, 20, 35), TBrush(TColor(0, 128, 0)));
    dc.RestoreObjects();
    const std::vector<uint8_t> bytes = dc.Close();
    ASSERT_GT(bytes.size(), 108u);

    EXPECT_EQ(ReadBytes(bytes, 0), TMetaFileDC::EMR_HEADER);
    EXPECT_EQ(ReadBytes(bytes, 40), TMetaFileDC::ENHMETA_SIGNATURE);
    const std::vector<TRecord> records = Records(bytes);
    EXPECT_EQ(ReadBytes(bytes, 48), bytes.size()) << "the header's byte count";
    EXPECT_EQ(ReadBytes(bytes, 52), records.size()) << "and record count";
    EXPECT_GE(ReadBytes<uint16_t>(bytes, 56), 3u) << "handles: the reserved one, a pen and a brush";
    // Bounds (inclusive, in units): the line with its pen's reach (half its
    // width and a unit) and the filled rectangle.
    EXPECT_EQ(ReadBytes<int32_t>(bytes, 8), 5 * Unit - 3 * Unit / 2 - 1);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, 12), 5 * Unit - 3 * Unit / 2 - 1);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, 16), 50 * Unit + 3 * Unit / 2 + 1);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, 20), 35 * Unit) << "the filled rectangle's corner";
    // The frame (inclusive, hundredths of a millimetre) is the picture's 60 x
    // 40 pixels at the screen's 96 per inch; the reference device has a
    // unit's worth of pixels in each of its pixels, in the same millimetres.
    EXPECT_EQ(ReadBytes<int32_t>(bytes, 32), (60 * 2540 + 48) / 96 - 1);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, 36), (40 * 2540 + 48) / 96 - 1);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, 72) * 254, 960 * Unit * ReadBytes<int32_t>(bytes, 80))
        << "device pixels per millimetre";
    EXPECT_EQ(ReadBytes<int32_t>(bytes, 76) * 254, 960 * Unit * ReadBytes<int32_t>(bytes, 84));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().type, TMetaFileDC::EMR_EOF);
    EXPECT_TRUE(OfType(records, TMetaFileDC::EMR_STRETCHDIBITS).empty()) << "no bitmap";

    const std::vector<TRecord> pens = OfType(records, EmrExtCreatePen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(ReadBytes(bytes, pens[0].at + 32), 3u * Unit) << "the pen's width";
    EXPECT_EQ(ReadBytes(bytes, pens[0].at + 40), RGB(200, 10, 30)) << "and colour";
    const std::vector<TRecord> lines = OfType(records, EmrPolyline16);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Points16(bytes, lines[0]), InUnits({{5, 5}, {30, 20}, {50, 8}}));
    EXPECT_LT(pens[0].at, lines[0].at);
    const std::vector<TRecord> fills = OfType(records, EmrPolygon16);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(Points16(bytes, fills[0]), InUnits({{10, 25}, {20, 25}, {20, 35}, {10, 35}}));

    EXPECT_EQ(PixelsUnlikePlayback(dc, bytes), 0) << "our reader plays the same picture";
    EXPECT_TRUE(dc.Close().empty()) << "a closed context gives nothing more";
}

TEST(OwlMetaFileDC, TextBecomesAFontAndATextRecord) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 80, 40);
    dc.SelectObject(TFont(u"Arial", -16));
    dc.SetTextColor(TColor(0, 0, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(4, 10, u"Ab");
    TEXTMETRICW metrics;
    ASSERT_TRUE(dc.GetTextMetrics(metrics));
    dc.RestoreObjects();
    const std::vector<uint8_t> bytes = dc.Close();
    const std::vector<TRecord> records = Records(bytes);

    const std::vector<TRecord> fonts = OfType(records, EmrExtCreateFont);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, fonts[0].at + 12), -16 * Unit) << "the height in pixels' units";
    EXPECT_EQ(ReadBytes<char16_t>(bytes, fonts[0].at + 12 + 28), u'A') << "the face name";
    ASSERT_EQ(OfType(records, EmrSetTextColor).size(), 1u);
    EXPECT_EQ(ReadBytes(bytes, OfType(records, EmrSetTextColor)[0].at + 8), RGB(0, 0, 255));

    const std::vector<TRecord> texts = OfType(records, EmrExtTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    const size_t text = texts[0].at;
    EXPECT_EQ(ReadBytes<int32_t>(bytes, text + 36), 4 * Unit) << "the baseline starts where the text starts";
    EXPECT_EQ(ReadBytes<int32_t>(bytes, text + 40), (10 + metrics.tmAscent) * Unit);
    ASSERT_EQ(ReadBytes(bytes, text + 44), 2u);
    EXPECT_EQ(ReadBytes<char16_t>(bytes, text + ReadBytes(bytes, text + 48)), u'A');
    EXPECT_EQ(ReadBytes<char16_t>(bytes, text + ReadBytes(bytes, text + 48) + 2), u'b');
    const size_t advances = text + ReadBytes(bytes, text + 72);
    EXPECT_GT(ReadBytes(bytes, advances), 5u * Unit) << "each character's advance";
    EXPECT_GT(ReadBytes(bytes, advances + 4), 5u * Unit);
    EXPECT_LT(fonts[0].at, text);

    EXPECT_LT(PixelsUnlikePlayback(dc, bytes), 3) << "our reader plays the same text";
}

TEST(OwlMetaFileDC, ABlockTransferBecomesABitmapRecordOfItsPixels) {
    const TScreenDC screen;
    TMemoryDC source(screen);
    TBitmap bitmap(screen, 8, 6);
    source.SelectObject(bitmap);
    source.FillRect(TRect(0, 0, 8, 6), TBrush(TColor(250, 0, 0)));
    TMetaFileDC dc(screen, 40, 30);
    dc.BitBlt(10, 12, 8, 6, source, 0, 0);
    const std::vector<uint8_t> bytes = dc.Close();
    const std::vector<TRecord> records = Records(bytes);

    const std::vector<TRecord> bitmaps = OfType(records, TMetaFileDC::EMR_STRETCHDIBITS);
    ASSERT_EQ(bitmaps.size(), 1u);
    const size_t record = bitmaps[0].at;
    EXPECT_EQ(ReadBytes<int32_t>(bytes, record + 24), 10 * Unit) << "destination";
    EXPECT_EQ(ReadBytes<int32_t>(bytes, record + 28), 12 * Unit);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, record + 72), 8 * Unit) << "destination size";
    EXPECT_EQ(ReadBytes<int32_t>(bytes, record + 76), 6 * Unit);
    const size_t header = record + ReadBytes(bytes, record + 48);
    EXPECT_EQ(ReadBytes<uint16_t>(bytes, header + 14), 24u) << "24-bit rows";
    const size_t pixels = record + ReadBytes(bytes, record + 56);
    EXPECT_EQ(ReadBytes<uint8_t>(bytes, pixels + 2), 250) << "red";
    EXPECT_EQ(ReadBytes<uint8_t>(bytes, pixels + 1), 0);
    EXPECT_EQ(PixelsUnlikePlayback(dc, bytes), 0);
}

// A clip region goes in before what it clips and comes out when taken away;
// the reader clips the same way.
TEST(OwlMetaFileDC, ClippingIsRecordedAndPlayedBack) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 40, 30);
    dc.SelectClipRgn(TRegion(TRect(0, 0, 20, 30)));
    dc.FillRect(TRect(5, 5, 35, 25), TBrush(TColor(0, 0, 200)));
    dc.SelectClipRgn(TRegion());
    dc.FillRect(TRect(5, 27, 35, 29), TBrush(TColor(0, 0, 200)));
    const std::vector<uint8_t> bytes = dc.Close();
    const std::vector<TRecord> records = Records(bytes);

    const std::vector<TRecord> clips = OfType(records, EmrExtSelectClipRgn);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(ReadBytes(bytes, clips[0].at + 8), 48u) << "a region of one rectangle";
    EXPECT_EQ(ReadBytes<int32_t>(bytes, clips[0].at + 16 + 32 + 8), 20 * Unit) << "its right edge";
    EXPECT_EQ(ReadBytes(bytes, clips[1].at + 8), 0u) << "no region: clipping goes";
    EXPECT_EQ(PixelsUnlikePlayback(dc, bytes), 0);
    EXPECT_EQ(dc.Bits()[10 * 40 + 25], 0x00FFFFFFu) << "clipped away on the context too";
}

// The metafile of what GDI+ draws on the context.
template <class Draw> std::vector<uint8_t> DrawnWithGdiplus(TMetaFileDC& dc, Draw draw) {
    {
        Gdiplus::Graphics graphics(dc.GetHDC());
        draw(graphics);
    }
    return dc.Close();
}

// GDI+ on the context: an opaque line becomes a polyline in a geometric
// pen; a translucent fill, which no plain record holds, the pixels it left.
TEST(OwlMetaFileDC, GdiplusFiguresAreRecordedToo) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 50, 40);
    const std::vector<uint8_t> bytes = DrawnWithGdiplus(dc, [](Gdiplus::Graphics& graphics) {
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 90, 0), 4);
        EXPECT_EQ(graphics.DrawLine(&pen, 5, 30, 45, 10), Gdiplus::Ok);
        Gdiplus::SolidBrush glass(Gdiplus::Color(128, 0, 0, 255));
        EXPECT_EQ(graphics.FillRectangle(&glass, 10, 10, 10, 10), Gdiplus::Ok);
    });
    const std::vector<TRecord> records = Records(bytes);

    const std::vector<TRecord> pens = OfType(records, EmrExtCreatePen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(ReadBytes(bytes, pens[0].at + 28) & PS_TYPE_MASK, PS_GEOMETRIC);
    EXPECT_EQ(ReadBytes(bytes, pens[0].at + 32), 4u * Unit);
    EXPECT_EQ(ReadBytes(bytes, pens[0].at + 40), RGB(0, 90, 0));
    const std::vector<TRecord> lines = OfType(records, EmrPolyline16);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Points16(bytes, lines[0]), InUnits({{5, 30}, {45, 10}}));
    ASSERT_EQ(OfType(records, TMetaFileDC::EMR_STRETCHDIBITS).size(), 1u) << "the translucent square";
    EXPECT_LT(PixelsUnlikePlayback(dc, bytes), 40) << "the line's smoothed edge aside";
}

// A curve drawn by GDI+ keeps the points cairo flattened it to, between
// whole pixels: each lies on the circle, not on the nearest pixel to it.
TEST(OwlMetaFileDC, GdiplusCurvesKeepTheirPointsBetweenPixels) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 50, 50);
    const std::vector<uint8_t> bytes = DrawnWithGdiplus(dc, [](Gdiplus::Graphics& graphics) {
        Gdiplus::Pen pen(Gdiplus::Color(255, 0, 0, 160), 1.5f);
        EXPECT_EQ(graphics.DrawEllipse(&pen, 5.0f, 5.0f, 40.0f, 40.0f), Gdiplus::Ok);
    });
    const std::vector<TRecord> records = Records(bytes);

    const std::vector<TRecord> pens = OfType(records, EmrExtCreatePen);
    ASSERT_EQ(pens.size(), 1u);
    EXPECT_EQ(ReadBytes(bytes, pens[0].at + 32), 24u) << "a pixel and a half";
    const std::vector<TRecord> outlines = OfType(records, EmrPolygon16);
    ASSERT_EQ(outlines.size(), 1u);
    const std::vector<std::pair<int, int>> points = Points16(bytes, outlines[0]);
    ASSERT_GE(points.size(), 16u);
    double farthest = 0;
    for (const auto& [x, y] : points) {
        const double radius =
            std::hypot(static_cast<double>(x) / Unit - 25, static_cast<double>(y) / Unit - 25);
        farthest = std::max(farthest, std::fabs(radius - 20));
    }
    EXPECT_LT(farthest, 0.15) << "pixels off the circle";
}

// A line reaching far beyond the picture keeps its direction: its end, too
// far for a record's units, stays at their edge rather than wrapping round.
TEST(OwlMetaFileDC, CoordinatesBeyondTheRecordsReachStayAtTheirEdge) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 40, 30);
    dc.SelectObject(TPen(TColor(0, 0, 200), 2));
    const TPoint line[] = {{5, 10}, {300000000, 10}};
    dc.Polyline(line, 2);
    dc.RestoreObjects();
    const std::vector<uint8_t> bytes = dc.Close();
    const std::vector<TRecord> lines = OfType(Records(bytes), EmrPolyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(ReadBytes(bytes, lines[0].at + 24), 2u);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, lines[0].at + 28), 5 * Unit);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, lines[0].at + 36), INT32_MAX);
    EXPECT_EQ(ReadBytes<int32_t>(bytes, lines[0].at + 40), 10 * Unit);
}

// Pens asked for again are selected again, not made again; with more pens
// than slots the oldest goes. Every object is made before it is selected,
// deleted only when not selected, and gone by the end.
TEST(OwlMetaFileDC, PensAreMadeOnceAndKeptInAFewSlots) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 40, 40);
    const TPen red(TColor(200, 0, 0));
    const TPen blue(TColor(0, 0, 200));
    for (int i = 0; i < 4; ++i) {
        dc.SelectObject(i % 2 == 0 ? red : blue);
        dc.MoveTo(2, 2 + i * 3);
        dc.LineTo(38, 2 + i * 3);
    }
    for (int i = 0; i < 10; ++i) {
        dc.SelectObject(TPen(TColor(20 * i, 100, 0), 2));
        dc.MoveTo(2 + i * 3, 20);
        dc.LineTo(2 + i * 3, 38);
        dc.RestorePen();
    }
    dc.RestoreObjects();
    const std::vector<uint8_t> bytes = dc.Close();
    const std::vector<TRecord> records = Records(bytes);

    const std::vector<TRecord> pens = OfType(records, EmrExtCreatePen);
    EXPECT_EQ(pens.size(), 12u) << "red and blue once each, then the ten others";
    EXPECT_LT(pens[1].at, OfType(records, EmrPolyline16)[1].at);
    EXPECT_GT(pens[2].at, OfType(records, EmrPolyline16)[3].at);
    std::set<uint32_t> alive;
    uint32_t selectedPen = StockObject;
    size_t most = 0;
    for (const TRecord& record : records) {
        const uint32_t index = ReadBytes(bytes, record.at + 8);
        if (record.type == EmrExtCreatePen || record.type == EmrCreateBrushIndirect ||
            record.type == EmrExtCreateFont) {
            EXPECT_TRUE(alive.insert(index).second) << "made in a free slot";
            most = std::max(most, alive.size());
        } else if (record.type == EmrSelectObject) {
            EXPECT_TRUE((index & StockObject) != 0 || alive.count(index) == 1)
                << "selected after it was made";
            // Pens take the first slots (from 1), stock pens are stock objects.
            if (index == (StockObject | 7) || index == (StockObject | 8) || (index >= 1 && index <= 8)) {
                selectedPen = index;
            }
        } else if (record.type == EmrDeleteObject) {
            EXPECT_EQ(alive.erase(index), 1u);
            EXPECT_NE(index, selectedPen) << "never deleted while selected";
        }
    }
    EXPECT_TRUE(alive.empty()) << "every object deleted by the end";
    EXPECT_LE(most, 8u);
    EXPECT_LT(ReadBytes<uint16_t>(bytes, 56), 32u) << "the header's handle count covers the slots";
    EXPECT_EQ(PixelsUnlikePlayback(dc, bytes), 0);
}

// A hatched brush filling a rectangle is a hatched brush record, and plays
// back with the background colour in its gaps.
TEST(OwlMetaFileDC, AHatchedFillIsAHatchedBrushRecord) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 30, 30);
    dc.SetBkColor(TColor(255, 255, 0));
    dc.FillRect(TRect(4, 4, 26, 26), TBrush(TColor(0, 0, 160), HS_DIAGCROSS));
    const std::vector<uint8_t> bytes = dc.Close();
    const std::vector<TRecord> records = Records(bytes);

    const std::vector<TRecord> brushes = OfType(records, EmrCreateBrushIndirect);
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(ReadBytes(bytes, brushes[0].at + 12), BS_HATCHED);
    EXPECT_EQ(ReadBytes(bytes, brushes[0].at + 16), RGB(0, 0, 160));
    EXPECT_EQ(ReadBytes<int32_t>(bytes, brushes[0].at + 20), HS_DIAGCROSS);
    EXPECT_TRUE(OfType(records, TMetaFileDC::EMR_STRETCHDIBITS).empty());
    EXPECT_EQ(PixelsUnlikePlayback(dc, bytes), 0);
}

TEST(OwlMetaFileDC, AnEmptyPictureMakesNoMetafile) {
    const TScreenDC screen;
    TMetaFileDC dc(screen, 0, 10);
    EXPECT_TRUE(dc.Close().empty());
    TMetaFileDC unwritable(screen, 4, 4);
    EXPECT_FALSE(unwritable.CloseToFile("/nonexistent-folder/picture.emf"));
}

} // namespace

// The text box and its style: defaults, presets, the font dialog, records
// old and new, layout, the leader line, moving, hit testing and drawing.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdiplus/mvimagecodec.h"
#include "platform/win/mvdib.h"
#include "platform/win/mvrtf.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/unicode.h"
#include "tests/objects2d/calculus/mvtextboxtesting.h"
#include "tests/support/mvrecordtesting.h"

namespace {

std::u16string FaceOf(const mvtextboxdrawoptions& style) {
    return std::u16string(style.GetLogFont().lfFaceName);
}

void WriteOldFont(opstream& os, LONG weight, const char16_t* face) {
    for (LONG value : {-400, 0, 0, 0, weight}) {
        os.writeWord32(static_cast<uint32_t>(value));
    }
    for (BYTE value : {1, 0, 0, 177, 0, 0, 0, 0}) {
        os.writeByte(value);
    }
    WriteEmbeddedObject(os, mvstring(face));
}

} // namespace

class TextBoxStyle : public mvtextboxtest {};

TEST_F(TextBoxStyle, DefaultsPresetsAndCopies) {
    const mvtextboxdrawoptions style;
    LOGFONTW font = style.GetLogFont();
    EXPECT_EQ(FaceOf(style), u"Arial for Mirovanta Uni");
    EXPECT_EQ(font.lfHeight, -494);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfCharSet, 1);
    EXPECT_EQ(font.lfQuality, 5);
    EXPECT_EQ(style.fillColour, TColor(80, 80, 255));
    EXPECT_TRUE(style.gradientFill && style.transparencyOn);
    EXPECT_DOUBLE_EQ(style.transparency, 30.0);

    // Normal: no fill, a quarter-point frame, 8-point upright type, left.
    mvtextboxdrawoptions normal;
    EXPECT_EQ(normal.ApplyPreset(0), 0);
    EXPECT_TRUE(normal.fillColour.IsNone());
    EXPECT_NEAR(normal.frameThickness / mvtextboxdrawoptions::PointInMillimetres, 0.25, 1e-6);
    EXPECT_FALSE(normal.gradientFill || normal.transparencyOn);
    EXPECT_EQ(normal.GetLogFont().lfHeight, -MulDiv(8, 2540, 72));
    EXPECT_EQ(normal.GetLogFont().lfWeight, FW_NORMAL);
    // Colourful: centred italic, -492 high; the second fill stays.
    mvtextboxdrawoptions colourful = normal;
    colourful.secondFillColour = TColor(1, 2, 3);
    EXPECT_EQ(colourful.ApplyPreset(2), 1);
    EXPECT_EQ(colourful.GetLogFont().lfItalic, 1);
    EXPECT_EQ(colourful.GetLogFont().lfHeight, -492);
    EXPECT_EQ(colourful.secondFillColour, TColor(1, 2, 3));
    EXPECT_EQ(colourful.frameShown, 1);
    EXPECT_EQ(colourful.ApplyPreset(4), -1);

    // The copy's font is its own.
    mvtextboxdrawoptions copy(colourful);
    LOGFONTW other = copy.GetLogFont();
    other.lfHeight = -1000;
    copy.SetFont(other);
    EXPECT_EQ(colourful.GetLogFont().lfHeight, -492);
    EXPECT_NE(copy.GetFont().GetHandle(), colourful.GetFont().GetHandle());
}

TEST_F(TextBoxStyle, RecordRoundTripsAndOldFaceNames) {
    mvtextboxdrawoptions style;
    style.ApplyPreset(2);
    style.transparency = 55;
    mvtextboxdrawoptions read;
    ASSERT_EQ(ReadInto(Bytes(style), read), PS_OK);
    EXPECT_EQ(Bytes(read), Bytes(style));

    // Only the whole old name stands for the program's font.
    const auto withFace = [](const char16_t* face) {
        LOGFONTW font = mvtextboxdrawoptions().GetLogFont();
        std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
        std::u16string_view(face).copy(font.lfFaceName, LF_FACESIZE - 1);
        mvtextboxdrawoptions style;
        style.SetFont(font);
        mvtextboxdrawoptions read;
        EXPECT_EQ(ReadInto(Bytes(style), read), PS_OK);
        return FaceOf(read);
    };
    EXPECT_EQ(withFace(u"Mirovanta"), u"Arial for Mirovanta Uni");
    EXPECT_EQ(withFace(u"Mirovanta Sans"), u"Mirovanta Sans");

    // A stored face longer than a LOGFONT holds is cut to 31 characters.
    const std::u16string longFace(40, u'x');
    const std::string record = FramedRecord("mvtextboxdrawoptions", 1, [&](opstream& os) {
        for (int i = 0; i < 4; ++i) {
            os.writeWord32(0);
        }
        os.writeDouble(1);
        os.writeDouble(1);
        os.writeWord32(1);
        os.writeWord32(0);
        os.writeDouble(0);
        os.writeWord32(0);
        os.writeDouble(0);
        WriteOldFont(os, 400, longFace.c_str());
    });
    ASSERT_EQ(ReadInto(record, read), PS_OK);
    EXPECT_EQ(FaceOf(read), std::u16string(31, u'x'));
    EXPECT_EQ(ReadInto(FramedRecord("mvtextboxdrawoptions", 2, [](opstream&) {}), read), PS_UNKNOWN_VERSION);
}

// 14 points chosen in the font dialog is -494 in the page's units.
TEST_F(TextBoxStyle, ChoosingFourteenPointsGivesPageHeight) {
    mvtextboxdrawoptions style;
    mvscripteddialogs script;
    script.ChooseFont({u"Liberation Serif", 140, FW_NORMAL, true, false, false, RGB(0, 128, 0)});
    ASSERT_EQ(style.ChooseFont(nullptr), IDOK);
    EXPECT_EQ(style.GetLogFont().lfHeight, -494);
    EXPECT_EQ(style.GetLogFont().lfQuality, 5) << "ClearType quality";
    EXPECT_EQ(FaceOf(style), u"Liberation Serif");
    EXPECT_EQ(style.textColour, TColor(0, 128, 0));
    script.Cancel();
    EXPECT_EQ(style.ChooseFont(nullptr), IDCANCEL);
    EXPECT_EQ(style.textColour, TColor(0, 128, 0));
}

class TextBox : public mvtextboxtest {
protected:
    // The width of the box's text as the layout measures it, less margins.
    int TextWidth(const mvtextbox& box) const {
        return box.GetRect().Width() - 2 * static_cast<int>(box.GetStyle().margin * 100);
    }
};

TEST_F(TextBox, TabsBecomeThreeSpaces) {
    auto box = PlaceBox(u"a\tb", 0, 0);
    EXPECT_EQ(box->GetText(), u"a   b");
}

// Italic adds half an average character; an upright weight that shares a
// bit with bold (every weight 100 to 900) a pixel; weight 0 nothing.
TEST_F(TextBox, WidthByWeightAndSlant) {
    auto box = PlaceBox(u"Width", 0, 0);
    // The box's width beyond the text's own, in the font of the case.
    const auto extraWidth = [&](LONG weight, BYTE italic, int* halfCharacter = nullptr) {
        LOGFONTW font = box->GetStyle().GetLogFont();
        font.lfWeight = weight;
        font.lfItalic = italic;
        box->GetStyle().SetFont(font);
        box->Layout(*dc_);
        dc_->SelectObject(box->GetStyle().GetFont());
        const int text = dc_->GetTextExtent(u"Width", 5).cx;
        TEXTMETRICW metrics;
        dc_->GetTextMetrics(metrics);
        dc_->RestoreFont();
        if (halfCharacter != nullptr) {
            *halfCharacter = metrics.tmAveCharWidth / 2;
        }
        return TextWidth(*box) - text;
    };
    EXPECT_NEAR(extraWidth(0, 0), 0, 1);
    for (LONG weight : {100, 400, 600, 700, 900}) {
        EXPECT_NEAR(extraWidth(weight, 0), grid.GetXPixel(), 1) << weight;
    }
    int half = 0;
    const int italic = extraWidth(700, 1, &half);
    EXPECT_GT(half, 0);
    EXPECT_NEAR(italic, half, 1);
}

// The position is the edge or corner the attach flags name, else the centre.
TEST_F(TextBox, AttachFlagsPlaceTheBox) {
    auto box = PlaceBox(u"Placed", 1, 1);
    const int x = grid.WorldToPixelX(1);
    const int y = grid.WorldToPixelY(1);
    const TRect centred = box->GetRect();
    EXPECT_NEAR((centred.left + centred.right) / 2, x, 1);
    EXPECT_NEAR((centred.top + centred.bottom) / 2, y, 1);
    EXPECT_GT(centred.top, centred.bottom);
    box->SetAttachFlags(mvtextbox::ATTACH_LEFT | mvtextbox::ATTACH_TOP);
    box->Layout(*dc_);
    EXPECT_EQ(box->GetRect().left, x);
    EXPECT_EQ(box->GetRect().top, y);
    box->SetAttachFlags(mvtextbox::ATTACH_RIGHT | mvtextbox::ATTACH_BOTTOM);
    box->Layout(*dc_);
    EXPECT_EQ(box->GetRect().right, x);
    EXPECT_EQ(box->GetRect().bottom, y);
    EXPECT_NEAR(box->GetRect().Width(), centred.Width(), 1);
    // A place beyond the integer range leaves the box undrawn and where it was.
    const TRect before = box->GetRect();
    box->SetPosition(mvpoint(1e12, 0, 0));
    box->Layout(*dc_);
    EXPECT_FALSE(box->IsLayoutValid());
    EXPECT_EQ(box->GetRect(), before);
}

// Attaching puts the anchor on the bottom-right corner: no leader line.
// Dragging the anchor out draws the line from the nearest corner or edge
// middle; an anchor on the left edge's x between top and bottom starts it
// mid-edge.
TEST_F(TextBox, LeaderLineFollowsTheAnchor) {
    TMVantaApp& application = application_;
    application.MouseMode = 0;
    auto box = PlaceBox(u"Leader", 0, 0);
    const TRect r = box->GetRect();
    EXPECT_TRUE(box->IsAnchorInside());
    EXPECT_EQ(box->GetLeaderLine().x1, r.right);
    EXPECT_EQ(box->GetLeaderLine().x2, r.right);
    EXPECT_EQ(box->GetLeaderLine().y2, r.bottom);

    TPoint handle(r.right, r.bottom);
    EXPECT_EQ(box->HitTest(&handle), mvtextbox::HIT_ANCHOR);
    box->HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &handle);
    struct Case {
        TPoint anchor;
        TPoint start;
    };
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    const Case cases[] = {
        {{r.left - 500, r.bottom - 500}, {r.left, r.bottom}},
        {{r.left - 500, r.top + 500}, {r.left, r.top}},
        {{r.left - 500, midY + 10}, {r.left, midY}},
        {{r.left, midY + 10}, {r.left, midY}},
        {{r.right + 500, r.top + 500}, {r.right, r.top}},
        {{r.right + 500, r.bottom - 500}, {r.right, r.bottom}},
        {{r.right + 500, midY}, {r.right, midY}},
        {{midX + 10, r.top + 500}, {midX, r.top}},
        {{midX + 10, r.bottom - 500}, {midX, r.bottom}},
    };
    for (const Case& c : cases) {
        TPoint at = c.anchor;
        EXPECT_EQ(box->HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &at), 2);
        EXPECT_FALSE(box->IsAnchorInside());
        const mvline& line = box->GetLeaderLine();
        EXPECT_EQ(TPoint(line.x1, line.y1), c.start) << c.anchor.x << "," << c.anchor.y;
        EXPECT_NEAR(line.x2, c.anchor.x, 1);
        EXPECT_NEAR(line.y2, c.anchor.y, 1);
        EXPECT_EQ(line.tolerance, 150);
    }
    TPoint up = cases[0].anchor;
    EXPECT_EQ(box->HandleMouse(nullptr, dc_.get(), WM_LBUTTONUP, 0, &up), 1);
    EXPECT_FALSE(box->IsDragging());
    // A click on the leader line within 1.5 mm drags the box.
    const mvline line = box->GetLeaderLine();
    TPoint onLine((line.x1 + line.x2) / 2 + 100, (line.y1 + line.y2) / 2 - 100);
    EXPECT_EQ(box->HitTest(&onLine), mvtextbox::HIT_BOX);
    TPoint far(r.right + 3000, r.top + 3000);
    EXPECT_EQ(box->HitTest(&far), mvtextbox::HIT_NONE);
}

TEST_F(TextBox, DraggingMovesThePositionAndAZeroMoveNothing) {
    application_.MouseMode = 0;
    auto box = PlaceBox(u"Drag", 0, 0);
    double dx = 0;
    double dy = 0;
    EXPECT_EQ(box->MoveBy(dc_.get(), &dx, &dy), 0);
    TPoint inside = box->GetRect().Center();
    box->HandleMouse(nullptr, dc_.get(), WM_LBUTTONDOWN, MK_LBUTTON, &inside);
    TPoint moved(inside.x + grid.WorldToPixelX(1) - grid.WorldToPixelX(0), inside.y);
    EXPECT_EQ(box->HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &moved), 2);
    // To a pixel: the mouse moves in whole logical units.
    EXPECT_NEAR(box->GetPosition().x, 1.0, 2 / grid.GetXScale());
    EXPECT_NEAR(box->GetPosition().y, 0.0, 2 / grid.GetYScale());
    // Another tool than select leaves the box alone.
    application_.MouseMode = 15;
    TPoint further(moved.x + 1000, moved.y);
    EXPECT_EQ(box->HandleMouse(nullptr, dc_.get(), WM_MOUSEMOVE, MK_LBUTTON, &further), 0);
    application_.MouseMode = 0;
    EXPECT_EQ(box->HandleMouse(nullptr, dc_.get(), WM_LBUTTONUP, 0, &further), 1);
}

TEST_F(TextBox, RecordRoundTripsAndOldVersionsLoad) {
    auto box = PlaceBox(u"Saved\r\nTwo lines", 1, 2);
    box->SetAlignment(1);
    box->SetPresetIndex(3);
    box->SetSelected(1);
    box->SetAttachFlags(mvtextbox::ATTACH_LEFT);
    mvtextbox read(streamableInit);
    ASSERT_EQ(ReadInto(Bytes(*box), read), PS_OK);
    EXPECT_EQ(Bytes(read), Bytes(*box));
    EXPECT_EQ(read.GetText(), u"Saved\r\nTwo lines");
    EXPECT_EQ(read.GetAlignment(), 1);
    EXPECT_EQ(read.IsSelected(), 1);

    // Versions 1 and 2 keep the style inline; a face naming "Mirovanta"
    // anywhere is the program's font, with the ANSI character set.
    for (uint32_t version : {1u, 2u}) {
        SCOPED_TRACE(version);
        const std::string record = FramedRecord("mvtextbox", version, [&](opstream& os) {
            const mvobject base;
            WriteBaseObject<mvobject>(&base, os);
            WriteEmbeddedObject(os, mvpoint(1, 2, 0));
            WriteEmbeddedObject(os, mvpoint(3, 4, 0));
            os << TRect(10, 20, 30, 0);
            WriteEmbeddedObject(os, mvmovablerectangle());
            WriteEmbeddedObject(os, mvstring(u"old\ttext"));
            WriteEmbeddedObject(os, mvline(0, 0, 5, 5));
            os.writeWord32(1); // selected
            os.writeWord32(2); // alignment
            for (COLORREF colour : {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)}) {
                os.writeWord32(colour);
            }
            if (version == 2) {
                os.writeWord32(RGB(4, 4, 4));
            }
            os.writeDouble(0.5);
            os.writeDouble(1.5);
            os.writeWord32(0); // frame shown
            if (version == 2) {
                os.writeWord32(1);
                os.writeDouble(45);
                os.writeWord32(1);
                os.writeDouble(60);
            }
            os.writeWord32(2); // preset
            WriteOldFont(os, 700, u"Mirovanta Uni Old");
        });
        mvtextbox old(streamableInit);
        ASSERT_EQ(ReadInto(record, old), PS_OK);
        EXPECT_EQ(FaceOf(old.GetStyle()), u"Arial for Mirovanta Uni");
        EXPECT_EQ(old.GetStyle().GetLogFont().lfCharSet, 0);
        EXPECT_EQ(old.GetStyle().GetLogFont().lfHeight, -400);
        EXPECT_EQ(old.GetText(), version == 1 ? u"old   text" : u"old\ttext");
        EXPECT_EQ(old.GetAlignment(), 2);
        EXPECT_EQ(old.GetPresetIndex(), 2);
        EXPECT_EQ(old.GetStyle().frameShown, 0);
        EXPECT_DOUBLE_EQ(old.GetStyle().margin, 1.5);
        if (version == 2) {
            EXPECT_TRUE(old.GetStyle().transparencyOn);
            EXPECT_DOUBLE_EQ(old.GetStyle().transparency, 60.0);
            EXPECT_EQ(old.GetStyle().secondFillColour, TColor(4, 4, 4));
        }
        EXPECT_TRUE(old.IsAnchorInside()) << "the outline's line is hidden";
        EXPECT_EQ(old.GetAttachFlags(), 0);
    }
    mvtextbox unread(streamableInit);
    EXPECT_EQ(ReadInto(FramedRecord("mvtextbox", 5, [](opstream&) {}), unread), PS_UNKNOWN_VERSION);
}

class TextBoxDrawing : public mvtextboxtest {
protected:
    // The colour at a fraction across the box (0 left, 1 right) and up it.
    COLORREF At(const mvtextbox& box, double across, double up) const {
        const TRect r = box.GetRect();
        return Pixel(Device(static_cast<int>(r.left + across * r.Width()),
                            static_cast<int>(r.bottom + up * (r.top - r.bottom))));
    }
    std::unique_ptr<mvtextbox> EmptyBox() {
        auto box = PlaceBox(u"", 0, 0);
        box->GetStyle().margin = 10;
        box->Layout(*dc_);
        return box;
    }
};

// Smooth drawing blends the 30 % transparent gradient with the page: at 90
// degrees one colour lies along the bottom edge and the other along the
// top, and the page shows through both.
TEST_F(TextBoxDrawing, SmoothFrameBlendsTheGradient) {
    application_.Preferences.PlottingMode = 2;
    auto box = EmptyBox();
    box->GetStyle().fillColour = TColor(0, 0, 255);
    box->GetStyle().secondFillColour = TColor(255, 0, 0);
    box->Paint(*dc_, 0);
    const COLORREF low = At(*box, 0.5, 0.1);
    const COLORREF high = At(*box, 0.5, 0.9);
    const int lowBlueness = GetBValue(low) - GetRValue(low);
    const int highBlueness = GetBValue(high) - GetRValue(high);
    EXPECT_LT(lowBlueness * highBlueness, 0) << "the two ends take the two colours";
    EXPECT_EQ(At(*box, 0.1, 0.5), At(*box, 0.9, 0.5)) << "the colours change upwards only";
    // Blended with white: no channel falls to nothing.
    EXPECT_GT(GetGValue(low), 40);
    EXPECT_GT(GetGValue(high), 40);
}

// Plain drawing fills opaque with the fill colour alone.
TEST_F(TextBoxDrawing, PlainFrameFillsPlainAndOpaque) {
    application_.Preferences.PlottingMode = 0;
    auto box = EmptyBox();
    box->GetStyle().fillColour = TColor(0, 0, 255);
    box->GetStyle().transparency = 50;
    box->Paint(*dc_, 0);
    EXPECT_EQ(At(*box, 0.5, 0.1), RGB(0, 0, 255));
    EXPECT_EQ(At(*box, 0.5, 0.9), RGB(0, 0, 255));
    // No fill colour: the page shows through.
    Fill(White);
    box->GetStyle().fillColour = TColor::None;
    box->Paint(*dc_, 0);
    EXPECT_EQ(At(*box, 0.5, 0.5), White);
}

// The anchor's diamond shows only while the box is selected and the
// anchor lies in the visible ranges.
TEST_F(TextBoxDrawing, AnchorHandleOnlyWhenSelectedAndInView) {
    application_.Preferences.PlottingMode = 0;
    auto box = EmptyBox();
    box->GetStyle().fillColour = TColor::None;
    const auto handlePixel = [&]() {
        const mvline& line = box->GetLeaderLine();
        return Pixel(Device(line.x2, line.y2));
    };
    box->Paint(*dc_, 0);
    EXPECT_NE(handlePixel(), RGB(255, 255, 0));
    box->SetSelected(1);
    Fill(White);
    box->Paint(*dc_, 0);
    EXPECT_EQ(handlePixel(), RGB(255, 255, 0));
    // With the anchor beyond the visible x range: no diamond.
    grid.xMax = -1;
    Fill(White);
    box->Paint(*dc_, 0);
    EXPECT_NE(handlePixel(), RGB(255, 255, 0));
    grid.xMax = 5;
}

// A text holding a picture (the editor's RTF) lays the box out around the
// picture at its size in page units, draws the picture inside it beside
// the text, and is kept as it is through the record.
TEST_F(TextBoxDrawing, APictureInTheTextIsLaidOutDrawnAndKept) {
    application_.Preferences.PlottingMode = 0;
    const std::vector<uint32_t> pixels(40 * 20, 0xDC0000);
    const std::vector<uint8_t> dib = mvPackDib(pixels.data(), 40, 20);
    std::vector<uint8_t> png;
    ASSERT_TRUE(mvEncodeDibAsPng(dib.data(), dib.size(), png));
    const mvembeddedpicture picture{"png", std::string(png.begin(), png.end()), 600, 300};
    const mvrichtext rich = mvrichtext::FromParagraphs(
        {{{mvformattedrun{u"Hi ", {}, std::nullopt}, mvrichtext::PictureRun(picture)}, mvalignment::Left},
         {{mvformattedrun{u"below", {}, std::nullopt}}, mvalignment::Left}});
    const mvstring text(std::u16string_view(Utf8ToUtf16(mvWriteRtf(rich))));
    auto box = PlaceBox(text.GetText(), 0, 0);
    box->GetStyle().fillColour = TColor::None;
    box->Layout(*dc_);
    // 300 twips are 529 page units (0.01 mm).
    const int pictureHeight = MulDiv(300, 2540, 1440);
    const int pictureWidth = MulDiv(600, 2540, 1440);
    const TRect r = box->GetRect();
    const int margins = 2 * static_cast<int>(box->GetStyle().margin * 100);
    EXPECT_GT(r.top - r.bottom - margins, pictureHeight) << "the first line is as tall as the picture";
    EXPECT_GT(r.Width() - margins, pictureWidth) << "the line holds the text and the picture";
    Fill(White);
    box->Paint(*dc_, 0);
    // The picture's middle: after "Hi ", half its height below the text's top.
    const int top = r.top - static_cast<int>(box->GetStyle().margin * 100);
    int red = 0;
    for (int x = r.left; x < r.right; x += 20) {
        const COLORREF pixel = Pixel(Device(x, top - pictureHeight / 2));
        red += GetRValue(pixel) > 180 && GetGValue(pixel) < 60 && GetBValue(pixel) < 60 ? 1 : 0;
    }
    EXPECT_NEAR(red, pictureWidth / 20, 2) << "the picture is drawn on the first line";

    mvtextbox read(streamableInit);
    ASSERT_EQ(ReadInto(Bytes(*box), read), PS_OK);
    EXPECT_EQ(read.GetText(), text);
}

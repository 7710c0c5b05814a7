// The grid's draw options: defaults, copies that own their fonts, and the
// record with its font-face rules.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "scenes2d/mvgriddrawoptions.h"

namespace {

// The null test comes before GetObject, so a missing font gives a test failure instead of a null
// dereference. EXPECT is used because gtest's ASSERT macros only work in functions returning void.
std::u16string FaceOf(const std::unique_ptr<TFont>& font) {
    LOGFONTW description;
    EXPECT_TRUE(font != nullptr && font->GetObject(description));
    return description.lfFaceName;
}

LOGFONTW DescriptionOf(const std::unique_ptr<TFont>& font) {
    LOGFONTW description;
    EXPECT_TRUE(font != nullptr && font->GetObject(description));
    return description;
}

// Colours, thicknesses and drawing mode.
struct mvlook {
    // Both users fill this struct by position, so reordering the fields would silently swap
    // expectations. Numbers comes before labels here, while the written record has them the other
    // way round.
    TColor background, axes, gridLines, numbers, labels;
    double axesThickness, gridLineThickness;
    int32_t drawingMode;
};

void ExpectLook(const mvgriddrawoptions& options, const mvlook& look) {
    EXPECT_EQ(options.backgroundColour, look.background);
    EXPECT_EQ(options.axesColour, look.axes);
    EXPECT_EQ(options.gridLineColour, look.gridLines);
    EXPECT_EQ(options.numbersColour, look.numbers);
    EXPECT_EQ(options.labelsColour, look.labels);
    EXPECT_EQ(options.axesThickness, look.axesThickness);
    EXPECT_EQ(options.gridLineThickness, look.gridLineThickness);
    EXPECT_EQ(options.drawingMode, look.drawingMode);
}

// No two colours or thicknesses match and the mode differs from the default 2, so a swapped or
// forgotten field shows up. 0.5 and 0.25 are exact in binary, which lets ExpectLook compare
// doubles with plain equality.
const mvlook Distinct{
    TColor(1, 2, 3), TColor(4, 5, 6), TColor(7, 8, 9), TColor(10, 11, 12), TColor(13, 14, 15), 0.5, 0.25, 1};

mvgriddrawoptions DistinctOptions() {
    mvgriddrawoptions options(Distinct.background, Distinct.axes, Distinct.gridLines, Distinct.numbers,
                              Distinct.labels, Distinct.axesThickness, Distinct.gridLineThickness);
    // The constructor call covers colours and thicknesses only; the mode has to be set afterwards.
    options.drawingMode = Distinct.drawingMode;
    return options;
}

TEST(GridDrawOptions, DefaultsAndTheNinePointMathsFont) {
    const mvgriddrawoptions options;
    const TColor black(0, 0, 0);
    ExpectLook(options, {TColor(255, 255, 255), black, TColor(194, 194, 194), black, black, 0.0, 0.0, 2});
    for (const auto* font : {&options.numbersFont, &options.labelsFont}) {
        const LOGFONTW description = DescriptionOf(*font);
        // 9 * 2540 / 72 = 317.5, rounded to 318. A negative lfHeight means character height rather
        // than cell height.
        EXPECT_EQ(description.lfHeight, -318); // 9 points in 0.01 mm
        EXPECT_EQ(description.lfWeight, 400);
        EXPECT_EQ(description.lfCharSet, 1);
        EXPECT_EQ(std::u16string(description.lfFaceName), u"Arial for Mirovanta Uni");
    }
}

TEST(GridDrawOptions, CopiesHaveFontsOfTheirOwn) {
    mvgriddrawoptions original = DistinctOptions();
    mvgriddrawoptions copy(original);
    mvgriddrawoptions assigned;
    // Assigning to an already built object exercises operator=; an initialiser would call the copy
    // constructor again.
    assigned = original;
    for (const mvgriddrawoptions* options : {&copy, &assigned}) {
        ExpectLook(*options, Distinct);
        // Different handles with the same face show that the font was duplicated, not shared.
        EXPECT_NE(options->numbersFont->GetHandle(), original.numbersFont->GetHandle());
        EXPECT_EQ(FaceOf(options->numbersFont), FaceOf(original.numbersFont));
    }
    // The copies' fonts outlive the original's.
    original = mvgriddrawoptions();
    EXPECT_EQ(DescriptionOf(copy.labelsFont).lfHeight, -318);
}

TEST(GridDrawOptions, SetOwnedFontReplacesTheNumbersFont) {
    mvgriddrawoptions options;
    LOGFONTW bold = DescriptionOf(options.numbersFont);
    bold.lfWeight = 700;
    // The raw pointer is handed over to the options, so the test must not delete it.
    SetOwnedFont(options, new TFont(bold));
    EXPECT_EQ(DescriptionOf(options.numbersFont).lfWeight, 700);
    EXPECT_EQ(DescriptionOf(options.labelsFont).lfWeight, 400);
}

// A record written by the options' writer, read back into other options.
int RoundTrip(const mvgriddrawoptions& written, mvgriddrawoptions& read, std::string* bytes = nullptr) {
    // One buffer serves both streams: it keeps separate read and write positions, so reading
    // starts at the first byte written.
    std::stringbuf buffer;
    opstream os(&buffer);
    EXPECT_EQ(WriteEmbeddedObject(os, written), PS_OK);
    if (bytes != nullptr) {
        *bytes = buffer.str();
    }
    ipstream is(&buffer);
    return ReadEmbeddedObject(is, read);
}

TEST(GridDrawOptions, RecordRoundTripsWithLabelsColourBeforeNumbersColour) {
    mvgriddrawoptions written = DistinctOptions();
    // Only the labels font is changed, so a reader that swapped the two fonts would fail the
    // italic checks below.
    LOGFONTW italic = DescriptionOf(written.labelsFont);
    italic.lfItalic = 1;
    italic.lfHeight = -500;
    written.labelsFont = std::make_unique<TFont>(italic);

    mvgriddrawoptions read;
    std::string bytes;
    ASSERT_EQ(RoundTrip(written, read, &bytes), PS_OK);
    ExpectLook(read, Distinct);
    EXPECT_EQ(DescriptionOf(read.labelsFont).lfItalic, 1);
    EXPECT_EQ(DescriptionOf(read.labelsFont).lfHeight, -500);
    EXPECT_EQ(DescriptionOf(read.numbersFont).lfItalic, 0);

    // The body starts after the frame: name, version and length.
    const size_t body = 4 + std::strlen("mvgriddrawoptions") + 4 + 4;
    uint32_t fourth = 0;
    // The body starts at 4 + 17 + 4 + 4 = 29, and three four-byte colours precede this one, so it
    // sits at offset 41. memcpy copes with that unaligned position.
    std::memcpy(&fourth, bytes.data() + body + 12, 4);
    EXPECT_EQ(fourth, RGB(13, 14, 15));
}

TEST(GridDrawOptions, OldMathsFaceOfTheNumbersIsRenamedButTheLabelsKeepTheirs) {
    mvgriddrawoptions written;
    LOGFONTW old = DescriptionOf(written.numbersFont);
    const std::u16string oldFace = u"Mirovanta Symbols 2";
    // The old face has 19 characters and the default 23. Without clearing, the leftover tail would
    // give "Mirovanta Symbols 2 Uni".
    std::fill(std::begin(old.lfFaceName), std::end(old.lfFaceName), u'\0');
    std::copy(oldFace.begin(), oldFace.end(), old.lfFaceName);
    written.numbersFont = std::make_unique<TFont>(old);
    written.labelsFont = std::make_unique<TFont>(old);

    mvgriddrawoptions read;
    ASSERT_EQ(RoundTrip(written, read), PS_OK);
    EXPECT_EQ(FaceOf(read.numbersFont), u"Arial for Mirovanta Uni");
    EXPECT_EQ(FaceOf(read.labelsFont), oldFace);
}

// A record with a face name longer than a LOGFONTW holds.
std::string RecordWithFace(const std::u16string& face) {
    // The body is built first because the frame states its length ahead of it.
    std::stringbuf body;
    opstream os(&body);
    for (int i = 0; i < 5; ++i) {
        os.writeWord32(0);
    }
    os.writeDouble(0);
    os.writeDouble(0);
    os.writeWord32(2);
    for (int font = 0; font < 2; ++font) {
        // These are LOGFONTW's five 32-bit fields, height to weight, followed by its eight
        // single-byte fields; the face comes last as an embedded string with its own frame.
        for (int i = 0; i < 5; ++i) {
            os.writeWord32(static_cast<uint32_t>(-100));
        }
        for (int i = 0; i < 8; ++i) {
            os.writeByte(0);
        }
        WriteEmbeddedObject(os, mvstring(face));
    }
    std::stringbuf framed;
    opstream frame(&framed);
    frame.writeString("mvgriddrawoptions");
    frame.writeWord32(1);
    frame.writeWord32(static_cast<uint32_t>(body.str().size()));
    frame.writeBytes(body.str().data(), body.str().size());
    return framed.str();
}

TEST(GridDrawOptions, LongFaceNamesAreCutToWhatAFontHolds) {
    std::stringbuf buffer(RecordWithFace(u"A face name that is far longer than thirty-one characters"));
    ipstream is(&buffer);
    mvgriddrawoptions read;
    ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    // lfFaceName has 32 places including the terminator, so 31 characters remain, the last being
    // the space after "longer".
    EXPECT_EQ(FaceOf(read.labelsFont), u"A face name that is far longer ");
}

TEST(GridDrawOptions, TruncatedOrUnknownRecordsLeaveTheOptions) {
    const std::string whole = RecordWithFace(u"Face");
    // Tries every proper prefix, from the empty record to one lacking just its last byte.
    for (size_t length = 0; length < whole.size(); ++length) {
        std::stringbuf buffer(whole.substr(0, length));
        ipstream is(&buffer);
        mvgriddrawoptions read;
        // The record's axes colour is 0, the same as the default black. This third value makes a
        // partial write visible, so the reader may store nothing until the whole record has been
        // read.
        read.axesColour = TColor(9, 9, 9);
        EXPECT_LT(ReadEmbeddedObject(is, read), 0) << length;
        EXPECT_EQ(read.axesColour, TColor(9, 9, 9)) << length;
        EXPECT_EQ(FaceOf(read.labelsFont), u"Arial for Mirovanta Uni") << length;
    }
    std::string version2 = whole;
    // Offset 21 is the low byte of the version word, just past the name's length and 17
    // characters; 1 becomes 2 and all else stays valid.
    version2[4 + std::strlen("mvgriddrawoptions")] = 2;
    std::stringbuf buffer(version2);
    ipstream is(&buffer);
    mvgriddrawoptions read;
    EXPECT_EQ(ReadEmbeddedObject(is, read), PS_UNKNOWN_VERSION);
}

} // namespace

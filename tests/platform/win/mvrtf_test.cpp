/*
 * Checks the RTF writer and reader against each other, the reader against hand-written RTF, and
 * the editing calls of the rich text they share. The round trips build a text with FromParagraphs,
 * write it, read it into an empty text and compare the two as whole values, so a lost run, format,
 * alignment or picture shows up as inequality. The table-driven tests feed raw RTF and compare the
 * plain text, where paragraphs are parted by \r\n and each picture stands as U+FFFC. The refusal
 * test starts from a filled text, so that a failed read must leave it as it was.
 */
#include "platform/win/mvrtf.h"

#include <gtest/gtest.h>

namespace {

// Sizes are in twentieths of a point: the \fs20 read further down, 20 half-points or 10 points,
// has to equal 200 here. A colour needs autoColor passed as false with it, since the default is
// the automatic colour.
mvcharformat Format(std::u16string face, int size, bool bold = false, bool italic = false,
                    bool underline = false, bool strike = false, bool autoColor = true, COLORREF color = 0) {
    return mvcharformat{std::move(face), size, bold, italic, underline, strike, autoColor, color};
}

// A text with every format the editor offers.
mvrichtext EveryFormat() {
    // Neighbouring runs in the first paragraph differ in at least one property, so each has to
    // come back as a run of its own. The paragraph with an empty run checks that an empty line
    // keeps its format and alignment, although it has no characters to carry them.
    return mvrichtext::FromParagraphs({
        {{{u"plain ", Format(u"Arial", 200)},
          {u"bold", Format(u"Arial", 200, true)},
          {u" italic", Format(u"Arial", 240, false, true)},
          {u" under", Format(u"Times New Roman", 300, false, false, true)},
          {u" struck", Format(u"Arial", 200, false, false, false, true)},
          {u" red", Format(u"Arial", 200, false, false, false, false, false, RGB(255, 0, 0))}},
         mvalignment::Left},
        {{{u"\u03c0 \uf10c {braces} back\\slash\ttab", Format(u"Arial for Mirovanta Uni", 220, true, true)}},
         mvalignment::Centre},
        {{{u"", Format(u"Arial", 200)}}, mvalignment::Right},
        {{{u"\u00e9t\u00e9 \u20ac", Format(u"Arial", 200)}}, mvalignment::Right},
    });
}

TEST(Rtf, EveryOfferedFormatReadsBackAsWritten) {
    const mvrichtext written = EveryFormat();
    const std::string rtf = mvWriteRtf(written);
    mvrichtext read;
    ASSERT_TRUE(mvReadRtf(rtf, read));
    EXPECT_EQ(read, written);
    // Writing what was read must give the same bytes again, so repeated loading and saving does
    // not make a text drift.
    EXPECT_EQ(mvWriteRtf(read), rtf);
}

TEST(Rtf, ReadsWhatOtherWritersMake) {
    struct TCase {
        const char* name;
        std::string rtf;
        std::u16string text;
    };
    const TCase cases[] = {
        {"code page bytes", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 caf\'e9 \'80})", u"caf\u00e9 \u20ac"},
        {"unicode with fallback", R"({\rtf1\uc1 \u960?x})", u"\u03c0x"},
        {"negative unicode", R"({\rtf1\uc1 \u-3828?})", u"\uf10c"},
        {"two fallback bytes", R"({\rtf1\uc2 \u960\'3f\'3fy})", u"\u03c0y"},
        {"skipped destinations",
         R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\generator G;}a{\*\unknown b}c})", u"ac"},
        {"paragraphs and lines", "{\\rtf1 one\\par two\\line three}", u"one\r\ntwo\r\nthree"},
        {"escaped symbols", R"({\rtf1 \{\}\\\~\tab})", u"{}\\\u00a0\t"},
        {"quotes and dashes", R"({\rtf1 \lquote\rquote\ldblquote\rdblquote\endash\emdash\bullet})",
         u"\u2018\u2019\u201c\u201d\u2013\u2014\u2022"},
        {"raw line breaks ignored", "{\\rtf1 a\r\nb}", u"ab"},
        {"truncated", R"({\rtf1 {\b half)", u"half"},
    };
    for (const TCase& c : cases) {
        mvrichtext text;
        ASSERT_TRUE(mvReadRtf(c.rtf, text)) << c.name;
        EXPECT_EQ(text.PlainText(), c.text) << c.name;
    }
}

TEST(Rtf, GroupsKeepTheirFormatsAndColoursComeFromTheTable) {
    mvrichtext text;
    // The colour table opens with an empty entry, index 0, which is the automatic colour, so \cf1
    // picks the blue-green after it. The inner group changes font, weight and colour for "b"
    // alone; its closing brace brings back Arial, so "c" needs no control words of its own.
    ASSERT_TRUE(mvReadRtf(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier;}}{\colortbl;\red0\green128\blue255;})"
                          R"(\f0\fs20 a{\b\f1\cf1 b}c\qr\par \pard d})",
                          text));
    const std::vector<mvparagraph>& paragraphs = text.Paragraphs();
    ASSERT_EQ(paragraphs.size(), 2u);
    ASSERT_EQ(paragraphs[0].Runs.size(), 3u);
    EXPECT_EQ(paragraphs[0].Runs[1].Text, u"b");
    EXPECT_EQ(paragraphs[0].Runs[1].Format,
              Format(u"Courier", 200, true, false, false, false, false, RGB(0, 128, 255)));
    EXPECT_EQ(paragraphs[0].Runs[2].Format, Format(u"Arial", 200));
    // \qr comes after the text of the paragraph and still aligns all of it, so the alignment that
    // counts is the one in force at \par. \pard then puts the next paragraph back to the left.
    EXPECT_EQ(paragraphs[0].Alignment, mvalignment::Right);
    EXPECT_EQ(paragraphs[1].Alignment, mvalignment::Left);
}

TEST(Rtf, RefusesWhatIsNotRtfAndLeavesTheTextAlone) {
    // In order: no data, no RTF header, a header cut short, groups nested deeper than MaxRtfDepth,
    // a control word of 40 letters and a parameter of 11 digits. Unlike a merely truncated text,
    // these make the whole read fail.
    const std::string refused[] = {"",
                                   "plain text",
                                   "{\\rt",
                                   "{\\rtf1 " + std::string(MaxRtfDepth + 1, '{'),
                                   "{\\rtf1 \\" + std::string(40, 'a'),
                                   "{\\rtf1 \\fs12345678901"};
    for (const std::string& data : refused) {
        mvrichtext text = EveryFormat();
        EXPECT_FALSE(mvReadRtf(data, text)) << data.substr(0, 20);
        // The text was filled before the call, so a reader that cleared or partly filled its
        // output before failing would be caught here.
        EXPECT_EQ(text, EveryFormat());
    }
}

// Pictures as they are kept: two side by side stay two, text around them
// keeps its own runs, and the kind and size come back.
TEST(Rtf, PicturesReadBackAsWrittenAndTextAroundThemStaysText) {
    // The length 13 is given because the data holds a zero byte, at which a plain literal would
    // end. The braces and the backslash are there because they would break the RTF if they were
    // written unencoded.
    const mvembeddedpicture png{"png", std::string("\x89PNG\r\n\x1a\n\x00\xff{}\\", 13), 1500, 750};
    const mvembeddedpicture jpeg{"jpeg", "\xff\xd8\xff\xe0 jpeg bytes", 300, 450};
    const mvrichtext written = mvrichtext::FromParagraphs({
        {{{u"before ", Format(u"Arial", 200)},
          mvrichtext::PictureRun(png, Format(u"Arial", 200)),
          mvrichtext::PictureRun(jpeg, Format(u"Arial", 200)),
          {u" after", Format(u"Arial", 200)}},
         mvalignment::Centre},
        {{mvrichtext::PictureRun(png, Format(u"Arial", 240, true))}, mvalignment::Left},
    });
    // Both pictures have the same format, which would let two text runs join; joined pictures
    // would lose one of the images.
    ASSERT_EQ(written.Paragraphs()[0].Runs.size(), 4u) << "pictures never merge";
    const std::string rtf = mvWriteRtf(written);
    // The 13 bytes become 26 hex digits, so 7b7d5c at the end is the brace pair and the backslash.
    // The width and height of the picture go out unchanged as the goal sizes.
    EXPECT_NE(rtf.find("{\\pict\\pngblip\\picwgoal1500\\pichgoal750\r\n89504e470d0a1a0a00ff7b7d5c}"),
              std::string::npos)
        << rtf;
    mvrichtext read;
    ASSERT_TRUE(mvReadRtf(rtf, read));
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.PlainText(), u"before \ufffc\ufffc after\r\n\ufffc");
}

TEST(Rtf, ReadsPicturesAsWordProcessorsWriteThemAndLeavesOtherKindsOut) {
    struct TCase {
        const char* name;
        std::string rtf;
        std::vector<std::string> pictures; // the bytes of each picture kept, in order
        std::u16string text;
    };
    // In the first case \shppict is entered although it is marked with \*, while the \picprop
    // group inside it and the \nonshppict twin add nothing; 4142 is hex for "AB", and only one
    // picture is kept. After \bin3 and its single space, three bytes are taken raw, so "{}\" is
    // data and the next brace closes the group. A picture cut off before its closing brace is
    // dropped, although cut-off text is kept.
    const TCase cases[] = {
        {"a PNG with its older form beside it",
         R"({\rtf1 a{\*\shppict{\pict{\*\picprop{\sp x}}\pngblip\picw2\pich2\picwgoal30\pichgoal30 4142)"
         R"(}}{\nonshppict{\pict\wmetafile8 0102}}b})",
         {"AB"},
         u"a\ufffcb"},
        {"raw bytes after \\bin", "{\\rtf1 {\\pict\\jpegblip\\bin3 {}\\}z}", {"{}\\"}, u"\ufffcz"},
        {"metafiles and bitmaps are left out",
         R"({\rtf1 x{\pict\wmetafile8 0102}{\pict\dibitmap0 0304}y})",
         {},
         u"xy"},
        {"a picture without bytes is left out", R"({\rtf1 x{\pict\pngblip}y})", {}, u"xy"},
        {"a truncated picture is left out", R"({\rtf1 x{\pict\pngblip 4142)", {}, u"x"},
    };
    for (const TCase& c : cases) {
        mvrichtext text;
        ASSERT_TRUE(mvReadRtf(c.rtf, text)) << c.name;
        EXPECT_EQ(text.PlainText(), c.text) << c.name;
        std::vector<std::string> pictures;
        for (const mvparagraph& paragraph : text.Paragraphs()) {
            for (const mvformattedrun& run : paragraph.Runs) {
                if (run.Picture) {
                    pictures.push_back(run.Picture->Data);
                }
            }
        }
        EXPECT_EQ(pictures, c.pictures) << c.name;
    }
}

TEST(RichText, ReplacingSplitsAndJoinsParagraphsAndKeepsFormats) {
    mvrichtext text(Format(u"Arial", 200));
    // A paragraph separator counts as one position though it is written as \r\n: "ab", the
    // separator and "cd" make 5, not 6.
    EXPECT_EQ(text.Replace(0, 0, u"ab\r\ncd", Format(u"Arial", 200)), 5u);
    EXPECT_EQ(text.Paragraphs().size(), 2u);
    EXPECT_EQ(text.Length(), 5u);
    // The range 1 to 4 covers "b", the separator and "c", so it makes part of each paragraph bold
    // and splits both.
    text.ChangeFormat(1, 4, [](mvcharformat& format) { format.Bold = true; });
    EXPECT_EQ(text.Paragraphs()[0].Runs.size(), 2u);
    // The format at a position is that of the character before it.
    EXPECT_TRUE(text.FormatAt(2).Bold);  // after "b"
    EXPECT_FALSE(text.FormatAt(1).Bold); // after "a"
    // An empty range still aligns the paragraph it lies in. Position 4 is between "c" and "d", so
    // only the second paragraph moves.
    text.SetAlignment(4, 4, mvalignment::Centre);
    EXPECT_EQ(text.AlignmentAt(0), mvalignment::Left);
    EXPECT_EQ(text.AlignmentAt(5), mvalignment::Centre);
    // Deleting the separator joins the paragraphs; the first keeps its alignment.
    text.Replace(2, 3, u"", Format(u"Arial", 200));
    EXPECT_EQ(text.PlainText(), u"abcd");
    EXPECT_EQ(text.AlignmentAt(0), mvalignment::Left);
    // The bold "b" and "c" now touch and merge, leaving "a", "bc" and "d".
    EXPECT_EQ(text.Paragraphs()[0].Runs.size(), 3u);
    // Deleting everything keeps the format of what was deleted first.
    text.Replace(0, 100, u"", Format(u"Courier", 200));
    EXPECT_EQ(text.Length(), 0u);
    // An end of 100 is cut back to the length of the text. The Courier passed in is not used,
    // because no text was inserted to carry it.
    EXPECT_EQ(text.FormatAt(0), Format(u"Arial", 200));
}

} // namespace

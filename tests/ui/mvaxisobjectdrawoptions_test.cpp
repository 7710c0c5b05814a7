// The draw-options record: its defaults, its colour constructor and its
// stream record in the three versions a page file may hold.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "tests/ui/mvdrawoptionstesting.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

TEST(AxisObjectDrawOptions, DefaultsAndColourConstructor) {
    const mvaxisobjectdrawoptions defaults;
    EXPECT_EQ(defaults.lineColour, TColor::LtRed);
    EXPECT_EQ(defaults.selectedColour, TColor::Black);
    EXPECT_EQ(defaults.fillColour1, TColor::LtRed);
    EXPECT_EQ(defaults.fillColour2, TColor::LtRed);
    EXPECT_EQ(defaults.fifthColour, TColor::Black);
    // A quarter point in millimetres: 0.25 * 0.3514598. The dialog shows this default as 0.25.
    EXPECT_EQ(defaults.lineThickness, 0.08786495);
    EXPECT_EQ(defaults.dashStyle, 0);
    EXPECT_FALSE(defaults.gradientFill);
    EXPECT_FALSE(defaults.transparent);
    EXPECT_EQ(defaults.pointType, 0);
    EXPECT_EQ(defaults.pointSize, 3.0);
    EXPECT_EQ(defaults.drawingMode, 2);
    EXPECT_EQ(defaults.capabilities, 3);

    // The first colour also fills both fill colours, and the second goes to the fifth colour. The
    // 1 after the thickness is the transparent flag, followed by the transparency and the drawing
    // mode. The point size is no argument and keeps its default.
    const mvaxisobjectdrawoptions coloured(TColor(1, 2, 3), TColor(4, 5, 6), 0.5, 1, 25.0, 1);
    EXPECT_EQ(coloured.fillColour1, TColor(1, 2, 3));
    EXPECT_EQ(coloured.fillColour2, TColor(1, 2, 3));
    EXPECT_EQ(coloured.fifthColour, TColor(4, 5, 6));
    EXPECT_TRUE(coloured.transparent);
    EXPECT_EQ(coloured.transparency, 25.0);
    EXPECT_EQ(coloured.drawingMode, 1);
    EXPECT_EQ(coloured.pointSize, 3.0);
}

TEST(AxisObjectDrawOptions, ARecordWrittenAndReadBackIsIdentical) {
    // The values set here differ from the defaults, so a field that the stream dropped or swapped
    // would show in the comparison.
    mvaxisobjectdrawoptions written(TColor(1, 2, 3), TColor(4, 5, 6), 0.5271897, 1, 37.5, 0);
    written.fillColour1 = TColor(7, 8, 9);
    written.fillColour2 = TColor(10, 11, 12);
    written.fifthColour = TColor(13, 14, 15);
    written.dashStyle = 7;
    written.gradientFill = true;
    written.gradientAngle = 123.25;
    written.pointType = 5;
    written.pointSize = 12.5;
    std::stringbuf buffer;
    opstream os(&buffer);
    ASSERT_EQ(os.writeObject(written), PS_OK);
    mvaxisobjectdrawoptions read;
    ipstream is(&buffer);
    ASSERT_EQ(is.readObject(read), PS_OK);
    // The reader must use up exactly what the writer produced. Bytes left over would be taken for
    // the start of whatever follows in a page file.
    EXPECT_EQ(is.bytesLeft(), 0u);
    ExpectSameDrawOptions(read, written);

    // And written again, the bytes are the same.
    std::stringbuf again;
    opstream os2(&again);
    ASSERT_EQ(os2.writeObject(read), PS_OK);
    // A stringbuf's str() returns its whole contents even after they have been read, so this
    // compares both records in full.
    EXPECT_EQ(again.str(), buffer.str());
}

// The body of a record of the given version with distinctive values.
std::string Record(uint32_t version) {
    std::stringbuf buffer;
    opstream os(&buffer);
    // The fields have no tags, so their order is the format. Each byte of the five colours is
    // different, which makes a swapped colour or channel visible.
    for (uint32_t colour : {0x010203u, 0x040506u, 0x070809u, 0x0A0B0Cu, 0x0D0E0Fu}) {
        os.writeWord32(colour);
    }
    os.writeDouble(1.5);
    // Version 2 puts the dash style between the thickness and the gradient flag, not at the end,
    // so a reader must know the version before it can place anything after the thickness.
    if (version >= 2) {
        os.writeWord32(3);
    }
    os.writeWord32(1);
    os.writeDouble(45.0);
    os.writeWord32(7); // any non-zero flag is true
    os.writeDouble(60.0);
    // Version 3 adds the point type and size, again before the last word, which is the drawing
    // mode in every version.
    if (version >= 3) {
        os.writeWord32(4);
        os.writeDouble(8.0);
    }
    os.writeWord32(1);
    return std::string(buffer.view());
}

// The record framed as the stream frames an embedded object.
std::string Framed(uint32_t version, const std::string& body) {
    std::stringbuf buffer;
    opstream os(&buffer);
    os.writeString("mvaxisobjectdrawoptions");
    os.writeWord32(version);
    // The length is taken from the body itself, so the frame fits the shorter bodies of versions 1
    // and 2 too.
    os.writeWord32(static_cast<uint32_t>(body.size()));
    os.writeBytes(body.data(), body.size());
    return std::string(buffer.view());
}

TEST(AxisObjectDrawOptions, WritesVersion3AndReadsEveryVersion) {
    mvaxisobjectdrawoptions written;
    written.dashStyle = 3;
    written.pointType = 4;
    std::stringbuf buffer;
    opstream os(&buffer);
    ASSERT_EQ(os.writeObject(written), PS_OK);
    // The object read into starts out unlike the written one (black line, thickness 0, drawing
    // mode 1), so equal fields can only have come from the stream.
    mvaxisobjectdrawoptions read(TColor::Black, TColor::Black, 0.0, 0, 0.0, 1);
    ipstream is(&buffer);
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.lineColour, written.lineColour);
    EXPECT_EQ(read.lineThickness, written.lineThickness);
    EXPECT_EQ(read.dashStyle, 3);
    EXPECT_EQ(read.pointType, 4);
    EXPECT_EQ(read.drawingMode, 2);

    for (uint32_t version : {1u, 2u, 3u}) {
        std::stringbuf stored(Framed(version, Record(version)));
        ipstream in(&stored);
        // The object is made with the constructor meant for reading. The checks on version 1 show
        // that it still sets defaults: dash style 0, point type 0 and point size 3.
        mvaxisobjectdrawoptions options{streamableInit};
        ASSERT_EQ(in.readObject(options), PS_OK) << version;
        EXPECT_EQ(options.selectedColour, TColor(0x040506u));
        EXPECT_EQ(options.fifthColour, TColor(0x0D0E0Fu));
        EXPECT_EQ(options.lineThickness, 1.5);
        EXPECT_TRUE(options.gradientFill);
        EXPECT_EQ(options.gradientAngle, 45.0);
        // The stored word is 7, so the flag has to be read as non-zero and not compared with 1.
        EXPECT_TRUE(options.transparent);
        EXPECT_EQ(options.transparency, 60.0);
        EXPECT_EQ(options.drawingMode, 1);
        // Fields a version lacks keep the defaults of the object read into.
        EXPECT_EQ(options.dashStyle, version >= 2 ? 3 : 0) << version;
        EXPECT_EQ(options.pointType, version >= 3 ? 4 : 0) << version;
        EXPECT_EQ(options.pointSize, version >= 3 ? 8.0 : 3.0) << version;
    }
    // The body is a valid version 3 body and only the number in the frame is too high, so the
    // error comes from the version alone.
    std::stringbuf unknown(Framed(4, Record(3)));
    ipstream in(&unknown);
    mvaxisobjectdrawoptions options;
    EXPECT_EQ(in.readObject(options), PS_UNKNOWN_VERSION);
}

} // namespace

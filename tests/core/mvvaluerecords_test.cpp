/*
 * Exercises the point and validated-value classes first as objects in memory, then as streamed
 * bytes. RoundTrip sends an object through the embedded-object calls and back, while ValueBody and
 * ReadValueBody use a class's Streamer directly, so a test can inspect the bare record or choose
 * the version it is read as. Word and Double build the expected bytes independently of the
 * writers, which pins the stored layout as well as the round trip.
 */
#include "core/mv3dpoint.h"
#include "core/mvpoint.h"
#include "core/mvvalidatedmathscreenvalues.h"
#include "core/mvvalidatedpairedvalues.h"
#include "core/mvvalidatedtriplevalues.h"
#include "core/mvvalidatedvalue.h"

#include "core/mvstreams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace {

TEST(ValueRecords, PointsCompareExactly) {
    // Comparison is numeric, not bitwise: the two zeros are equal, yet a difference of 1e-7
    // already counts, so there is no tolerance that wide.
    EXPECT_EQ(mvpoint(0, 0, 0), mvpoint(0, 0, -0.0));
    EXPECT_NE(mvpoint(1, 2, 3), mvpoint(1, 2, 3.0000001));
    EXPECT_EQ(mvpoint(), mvpoint(0, 0, 0));
    const mv3dpoint origin;
    EXPECT_EQ(origin.x + origin.y + origin.z, 0.0);
}

TEST(ValueRecords, AssignmentKeepsTheTargetsReferenceCount) {
    mvpoint target(1, 1, 1);
    target.AddReference();
    target = mvpoint(4, 5, 6);
    EXPECT_EQ(target, mvpoint(4, 5, 6));
    EXPECT_EQ(target.GetReferenceCount(), 1);

    mvvalidatedmathscreenvalues source(1.5, -2.5);
    source.firstCode = 1;
    source.secondCode = -2;
    source.screenX = 10;
    source.screenY = 20;
    source.screenSpare = 30;
    // With one reference here, a count copied along with the fields would show as 1, where the
    // copy must have 0 and the assigned object must keep its own 2.
    source.AddReference();
    const mvvalidatedmathscreenvalues copy(source);
    EXPECT_EQ(copy.GetReferenceCount(), 0) << "a copy is a new object";
    mvvalidatedmathscreenvalues assigned;
    assigned.AddReference();
    assigned.AddReference();
    assigned = source;
    EXPECT_EQ(assigned.GetReferenceCount(), 2);
    // The cast gives both list elements the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (const mvvalidatedmathscreenvalues* sample :
         {&copy, static_cast<const mvvalidatedmathscreenvalues*>(&assigned)}) {
        EXPECT_EQ(sample->first, 1.5);
        EXPECT_EQ(sample->second, -2.5);
        EXPECT_EQ(sample->firstCode, 1);
        EXPECT_EQ(sample->secondCode, -2);
        EXPECT_EQ(sample->screenX, 10);
        EXPECT_EQ(sample->screenY, 20);
        EXPECT_EQ(sample->screenSpare, 30);
    }
}

TEST(ValueRecords, ValidityFollowsEveryCode) {
    mvvalidatedpairedvalues pair(1, 2);
    EXPECT_TRUE(pair.IsValid());
    // Only negative codes make a record invalid; zero and positive ones, such as the 1 below,
    // leave it valid.
    pair.secondCode = -2;
    EXPECT_FALSE(pair.IsValid());
    pair.secondCode = 1; // off the plot range, but a valid number
    EXPECT_TRUE(pair.IsValid());

    mvvalidatedtriplevalues triple(1, 2, 3);
    EXPECT_TRUE(triple.IsValid());
    triple.thirdCode = -4;
    EXPECT_FALSE(triple.IsValid());
    // Starts with values unlike the source's, so 3 and -4 can come only from the assignment, which
    // carries an invalid code over unchanged.
    mvvalidatedtriplevalues other(7, 8, 9);
    other = triple;
    EXPECT_EQ(other.third, 3);
    EXPECT_EQ(other.thirdCode, -4);

    EXPECT_TRUE(mvvalidatedvalue().IsValid());
    EXPECT_FALSE(mvvalidatedvalue(3.0, -99).IsValid());
}

// Writes the object embedded in a memory image and reads it back into target.
template <class T> int RoundTrip(const T& source, T& target) {
    std::stringbuf buffer;
    {
        // The buffer is a local read after this scope ends, so the stream must not delete it;
        // closing the stream first means nothing written is still pending.
        mvmemoryoutstream os(&buffer, false);
        // An ASSERT macro would not compile here, because it returns void from a function that
        // returns int.
        EXPECT_EQ(WriteEmbeddedObject(os, source), PS_OK);
    }
    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    return ReadEmbeddedObject(is, target);
}

// The body that a class's Streamer writes, without the object's frame.
template <class T> std::string ValueBody(const T& object) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        // Callers pass const objects, so the cast holds only as long as Write leaves the object
        // unchanged.
        typename T::Streamer(const_cast<T*>(&object)).Write(os);
    }
    return buffer.str();
}

// The version comes from the caller, so the same body can be read as version 1 or as version 2.
template <class T> int ReadValueBody(const std::string& body, uint32_t version, T& object) {
    mvmemoryinstream is(new std::stringbuf(body), true);
    return typename T::Streamer(&object).Read(is, version);
}

// Lowest byte first on every host: 640 is 0x280 and gives 80 02 00 00. The explicit length keeps
// the zero bytes.
std::string Word(uint32_t value) {
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    return std::string(bytes, 4);
}

// Copies the bit pattern, low half first, so the sign of -0.0 survives: 2.5 gives six zero bytes,
// then 04 40.
std::string Double(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return Word(static_cast<uint32_t>(bits)) + Word(static_cast<uint32_t>(bits >> 32));
}

TEST(ValueRecordStreams, PointsKeepEveryBit) {
    // Each value exposes a different loss: the sign of zero, a subnormal flushed to zero, and a
    // fraction rounded to fewer digits.
    const mvpoint point(-0.0, std::numeric_limits<double>::denorm_min(), 1.0 / 3.0);
    mvpoint read(7, 7, 7);
    ASSERT_EQ(RoundTrip(point, read), PS_OK);
    // An equality test would accept +0.0 here, so the sign is checked by itself.
    EXPECT_TRUE(std::signbit(read.x));
    EXPECT_EQ(read.y, point.y);
    EXPECT_EQ(read.z, point.z);
    EXPECT_EQ(ValueBody(point), Word(1) + Double(-0.0) + Double(point.y) + Double(point.z));

    const mv3dpoint position(1.5, -2.25, 1e300);
    mv3dpoint readPosition;
    ASSERT_EQ(RoundTrip(position, readPosition), PS_OK);
    EXPECT_EQ(readPosition.x, 1.5);
    EXPECT_EQ(readPosition.y, -2.25);
    EXPECT_EQ(readPosition.z, 1e300);
    EXPECT_EQ(ValueBody(position), ValueBody(mvpoint(1.5, -2.25, 1e300))) << "one record for both";
}

TEST(ValueRecordStreams, ValidatedRecordsRoundTrip) {
    mvvalidatedvalue value(2.5, -2);
    mvvalidatedvalue readValue;
    ASSERT_EQ(RoundTrip(value, readValue), PS_OK);
    EXPECT_EQ(readValue.value, 2.5);
    EXPECT_EQ(readValue.code, -2);
    // A negative code is stored in two's complement, so -2 becomes 0xFFFFFFFE.
    EXPECT_EQ(ValueBody(value), Word(1) + Double(2.5) + Word(0xFFFFFFFEu));

    mvvalidatedpairedvalues pair(1.7976931348623157e308, 4);
    pair.firstCode = -4;
    pair.secondCode = 1;
    mvvalidatedpairedvalues readPair;
    ASSERT_EQ(RoundTrip(pair, readPair), PS_OK);
    EXPECT_EQ(readPair.first, pair.first);
    EXPECT_EQ(readPair.second, 4);
    EXPECT_EQ(readPair.firstCode, -4);
    EXPECT_EQ(readPair.secondCode, 1);
    EXPECT_EQ(ValueBody(pair), Word(1) + Double(pair.first) + Double(4) + Word(0xFFFFFFFCu) + Word(1));

    mvvalidatedtriplevalues triple(1, 2, 3);
    triple.secondCode = -99;
    mvvalidatedtriplevalues readTriple(9, 9, 9);
    ASSERT_EQ(RoundTrip(triple, readTriple), PS_OK);
    // Any field left at its initial 9 would raise the sum above 6; the body comparison below
    // settles the order of the fields.
    EXPECT_EQ(readTriple.first + readTriple.second + readTriple.third, 6);
    EXPECT_EQ(readTriple.secondCode, -99);
    EXPECT_EQ(ValueBody(triple), Word(1) + Double(1) + Double(2) + Double(3) + Word(0) +
                                     Word(static_cast<uint32_t>(-99)) + Word(0));
}

TEST(ValueRecordStreams, ScreenSampleRestoresAllSevenFields) {
    mvvalidatedmathscreenvalues sample(0.25, -8);
    sample.firstCode = 1;
    sample.secondCode = -2;
    sample.screenX = 640;
    sample.screenY = -12;
    sample.screenSpare = 3;
    mvvalidatedmathscreenvalues read;
    ASSERT_EQ(RoundTrip(sample, read), PS_OK);
    EXPECT_EQ(read.first, 0.25);
    EXPECT_EQ(read.second, -8);
    EXPECT_EQ(read.firstCode, 1);
    EXPECT_EQ(read.secondCode, -2);
    EXPECT_EQ(read.screenX, 640);
    EXPECT_EQ(read.screenY, -12);
    EXPECT_EQ(read.screenSpare, 3);
    // The paired part through the base-part framing, then the screen words.
    EXPECT_EQ(ValueBody(sample), Word(1) + ValueBody(static_cast<const mvvalidatedpairedvalues&>(sample)) +
                                     Word(640) + Word(static_cast<uint32_t>(-12)) + Word(3));
}

TEST(ValueRecordStreams, OtherVersionsReadNothing) {
    mvvalidatedmathscreenvalues sample(1, 2);
    sample.screenX = 5;
    const std::string body = ValueBody(sample);
    mvvalidatedmathscreenvalues untouched;
    // The version is refused before any field is stored, so the target keeps its initial values.
    EXPECT_EQ(ReadValueBody(body, 2, untouched), PS_UNKNOWN_VERSION);
    EXPECT_EQ(untouched.first, 0);
    EXPECT_EQ(untouched.screenX, 0);
    mvpoint point(1, 2, 3);
    EXPECT_EQ(ReadValueBody(ValueBody(mvpoint(4, 5, 6)), 2, point), PS_UNKNOWN_VERSION);
    EXPECT_EQ(point, mvpoint(1, 2, 3));
    // The same bytes succeed as version 1, which shows that the refusal came from the version and
    // not from the body.
    EXPECT_EQ(ReadValueBody(body, 1, untouched), PS_OK);
    EXPECT_EQ(untouched.screenX, 5);
}

TEST(ValueRecordStreams, TruncatedRecordsFail) {
    mvvalidatedmathscreenvalues sample(1, 2);
    const std::string body = ValueBody(sample);
    // The full body has 44 bytes: a word, the 28-byte paired body and three screen words. Every
    // shorter prefix, from 0 to 43 bytes, must report truncation, even when the cut falls between
    // fields.
    for (size_t length = 0; length < body.size(); ++length) {
        mvvalidatedmathscreenvalues read;
        EXPECT_EQ(ReadValueBody(body.substr(0, length), 1, read), PS_TRUNCATED) << length;
    }
}

} // namespace

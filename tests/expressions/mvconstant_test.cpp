// Named constants: defaults, families of values, stepping by animation mode,
// descriptions and the record in every version.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "platform/win/locale.h"

namespace {

// Reads the family through the count and value calls, so it also works in single mode, where the
// family is one value.
std::vector<double> Family(const mvconstant& constant) {
    std::vector<double> values;
    for (int32_t i = 0; i < constant.GetFamilyCount(); ++i) {
        values.push_back(constant.GetFamilyValue(i));
    }
    return values;
}

// Gathers the value after each step; the value before the first step is not in the result. Passing
// the constant's own step lets one helper serve ranges and lists.
std::vector<double> Steps(mvconstant& constant, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        constant.Step(mvconstant::STEP_FORWARD, constant.step);
        values.push_back(constant.value);
    }
    return values;
}

// The mode is set before the range because SetFamilyRange builds the values, and what it builds
// depends on the mode. Returning the constant lets callers go on to SetAnimationMode in the same
// statement.
mvconstant& RangeFamily(mvconstant& constant, double minimum, double maximum, double step) {
    constant.familyMode = mvconstant::FAMILY_RANGE_BY_STEP;
    constant.SetFamilyRange(minimum, maximum, step);
    return constant;
}

// The text is split at the locale's list separator, so tests that pass several entries fix an
// English locale first. A single entry needs none.
mvconstant& ListFamily(mvconstant& constant, const char16_t* list) {
    constant.familyMode = mvconstant::FAMILY_LIST;
    constant.SetValueList(mvstring(list));
    return constant;
}

} // namespace

TEST(Constant, NewConstantHasTheDefaults) {
    // The default value list is written with the locale's list separator, so without a fixed
    // locale the check on it would depend on the machine's settings.
    const mvscopedlocale english(0x0409);
    const mvconstant constant(u'a', mvstring(u"y=a*x"));
    EXPECT_EQ(constant.GetName(), u"a");
    EXPECT_EQ(constant.value, 1.0);
    EXPECT_EQ(constant.minimum, 0.0);
    EXPECT_EQ(constant.maximum, 10.0);
    EXPECT_EQ(constant.step, 1.0);
    EXPECT_EQ(constant.GetValueList(), u"0, \u00BD, 1, \u221A2, 2");
    EXPECT_EQ(constant.GetOwnerText(), u"y=a*x");
    EXPECT_EQ(constant.GetFamilyCount(), 1);
    EXPECT_EQ(constant.direction, 1);
    EXPECT_EQ(*constant.GetValueSource(), 1.0);
}

TEST(Constant, DefaultValueListUsesTheListSeparatorOfACommaLocale) {
    const mvscopedlocale german(0x0407);
    // The constant is created after the locale is set, as the default text is chosen on creation.
    // German uses the comma for decimals, so the entries are parted by semicolons.
    EXPECT_EQ(mvconstant(u'a').GetValueList(), u"0; \u00BD; 1; \u221A2; 2");
}

TEST(Constant, RangeFamiliesCountWholeSteps) {
    mvconstant constant(u'a');
    EXPECT_EQ(Family(RangeFamily(constant, 0, 10, 1)),
              (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Only whole steps count: 10 / 3 is 3.33, so three steps give four values and the maximum 10
    // is not among them. A negative step with the minimum above the maximum counts downwards in
    // the same way.
    EXPECT_EQ(Family(RangeFamily(constant, 0, 10, 3)), (std::vector<double>{0, 3, 6, 9}));
    EXPECT_EQ(Family(RangeFamily(constant, 10, 0, -5)), (std::vector<double>{10, 5, 0}));
}

TEST(Constant, AStepOfZeroOrATinyStepGivesABoundedFamily) {
    mvconstant constant(u'a');
    RangeFamily(constant, 2, 10, 0);
    // A step of 0 would divide by zero. ComputeFamilyValues reports 0 and the family falls back to
    // the minimum alone, here 2.
    EXPECT_EQ(constant.ComputeFamilyValues(), 0);
    EXPECT_EQ(Family(constant), (std::vector<double>{2}));
    RangeFamily(constant, 0, 1, 1e-300);
    // 1 / 1e-300 is far beyond a 32-bit count, so the limit has to apply before the quotient
    // becomes an integer. NAN as an end gives one value for the same reason: it has no usable
    // count.
    EXPECT_EQ(constant.GetFamilyCount(), mvconstant::MaxFamilyCount);
    constant.SetFamilyRange(NAN, 1, 1);
    EXPECT_EQ(constant.GetFamilyCount(), 1);
}

TEST(Constant, DefaultValueListEvaluatesEachPiece) {
    const mvscopedlocale english(0x0409);
    mvconstant constant(u'a');
    constant.familyMode = mvconstant::FAMILY_LIST;
    // Writing familyMode directly does not build the values, so the call is made here by hand. It
    // returns 1 on success, and ½ and √2 are evaluated as expressions, not read as plain numbers.
    EXPECT_EQ(constant.ComputeFamilyValues(), 1);
    EXPECT_EQ(Family(constant), (std::vector<double>{0, 0.5, 1, 1.4142135623730951, 2}));
}

TEST(Constant, AListPieceThatFailsKeepsTheConstantsValue) {
    const mvscopedlocale english(0x0409);
    mvconstant constant(u'a');
    // The value is set before the list because failing pieces take it: 1/0, LN(0) and # each
    // become 7. The entries keep their places, so the 4 stays at index 4.
    constant.value = 7;
    ListFamily(constant, u"1, 1/0, LN(0), #, 4");
    EXPECT_EQ(Family(constant), (std::vector<double>{1, 7, 7, 7, 4}));
}

TEST(Constant, FamilyValueOutsideTheFamilyIsTheValue) {
    mvconstant constant(u'a');
    RangeFamily(constant, 0, 10, 3);
    constant.value = 2.5;
    // The range 0 to 10 by 3 has the indexes 0 to 3, so 4 is the first one past the end. In single
    // mode only index 0 is inside.
    EXPECT_EQ(constant.GetFamilyValue(4), 2.5);
    EXPECT_EQ(constant.GetFamilyValue(-1), 2.5);
    constant.familyMode = mvconstant::FAMILY_SINGLE;
    EXPECT_EQ(constant.GetFamilyValue(1), 2.5);
}

TEST(Constant, ManualStepsSnapToWholeNumbersAndZero) {
    mvconstant constant(u'a');
    constant.value = 0;
    for (int i = 0; i < 10; ++i) {
        constant.Step(mvconstant::STEP_FORWARD, 0.1);
    }
    // Ten additions of 0.1 in doubles give 0.9999999999999999, so an exact 1.0 shows that the step
    // snaps to the whole number.
    EXPECT_EQ(constant.value, 1.0);
    for (int i = 0; i < 10; ++i) {
        constant.Step(mvconstant::STEP_BACKWARD, 0.1);
    }
    EXPECT_EQ(constant.value, 0.0);
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked on its own; counting down
    // must not end on a negative zero.
    EXPECT_FALSE(std::signbit(constant.value));
    constant.value = 5;
    constant.Step(mvconstant::STEP_RESET, 1);
    // In manual mode a reset has no start to go back to and leaves the value alone.
    EXPECT_EQ(constant.value, 5.0);
}

TEST(Constant, AValueWithin1e15OfZeroBecomesZeroEvenUnsnapped) {
    mvconstant constant(u'a');
    // A negative step gives a negative snapping tolerance, which never snaps.
    RangeFamily(constant, 1, -1, -0.1).SetAnimationMode(mvconstant::ANIMATION_REPEAT);
    // 0.1 + 5e-16 - 0.1 leaves about 5e-16, which is below 1e-15 and so becomes exactly 0. The
    // next step goes on to -0.1, so the value does not stick at zero.
    constant.value = 0.1 + 5e-16;
    constant.Step(mvconstant::STEP_FORWARD, constant.step);
    EXPECT_EQ(constant.value, 0.0);
    constant.Step(mvconstant::STEP_FORWARD, constant.step);
    EXPECT_DOUBLE_EQ(constant.value, -0.1);
}

// In a family plot the whole family is drawn at once, so neither a step nor a reset may move the
// value from its default 1.
TEST(Constant, FamilyPlotKeepsItsValue) {
    mvconstant constant(u'a');
    constant.animationMode = mvconstant::ANIMATION_FAMILY_PLOT;
    constant.Step(mvconstant::STEP_FORWARD, 1);
    constant.Step(mvconstant::STEP_RESET, 1);
    EXPECT_EQ(constant.value, 1.0);
}

TEST(Constant, RepeatingRangeStartsAgainAfterTheMaximum) {
    mvconstant constant(u'a');
    RangeFamily(constant, 0, 10, 3).SetAnimationMode(mvconstant::ANIMATION_REPEAT);
    constant.value = 9;
    // 9 + 3 = 12 passes the maximum, so the value goes back to the minimum 0 instead of stopping
    // at 10 or carrying the excess over.
    EXPECT_EQ(Steps(constant, 3), (std::vector<double>{0, 3, 6}));
    RangeFamily(constant, 10, 0, -3);
    constant.value = 1;
    // The range runs downwards, so the test for the end turns round: 1 - 3 = -2 is below 0 and the
    // value starts again at 10.
    EXPECT_EQ(Steps(constant, 2), (std::vector<double>{10, 7}));
}

TEST(Constant, UpAndDownRangeTurnsOneStepShortOfAnUnevenEnd) {
    mvconstant constant(u'a');
    RangeFamily(constant, 0, 10, 4).SetAnimationMode(mvconstant::ANIMATION_UP_AND_DOWN);
    constant.value = 0;
    // 8 + 4 = 12 would pass 10, so the direction turns at 8 and 10 itself is never reached. At the
    // lower end 0 - 4 would pass 0, and the value turns there too.
    EXPECT_EQ(Steps(constant, 7), (std::vector<double>{4, 8, 4, 0, 4, 8, 4}));
}

TEST(Constant, ListAnimationsWalkTheList) {
    const mvscopedlocale english(0x0409);
    mvconstant constant(u'a');
    ListFamily(constant, u"1, 2, 3");
    constant.SetAnimationMode(mvconstant::ANIMATION_REPEAT);
    // The index starts at 0, on the first entry, so the first step already gives the second one.
    EXPECT_EQ(Steps(constant, 4), (std::vector<double>{2, 3, 1, 2}));
    constant.SetAnimationMode(mvconstant::ANIMATION_UP_AND_DOWN);
    // Changing the animation mode keeps the index: the walk goes on from 2 to 3. Starting again
    // from the first entry would give 2 here.
    EXPECT_EQ(Steps(constant, 5), (std::vector<double>{3, 2, 1, 2, 3}));
    constant.Step(mvconstant::STEP_RESET, 0);
    EXPECT_EQ(constant.value, 1.0);
}

// With one entry both ends are the same place, so turning round must not push the index to 1 or
// -1.
TEST(Constant, UpAndDownListOfOneEntryStaysOnIt) {
    mvconstant constant(u'a');
    ListFamily(constant, u"5");
    constant.SetAnimationMode(mvconstant::ANIMATION_UP_AND_DOWN);
    EXPECT_EQ(Steps(constant, 3), (std::vector<double>{5, 5, 5}));
    EXPECT_EQ(constant.listIndex, 0);
}

TEST(Constant, ListIndexOutsideTheListIsBroughtBack) {
    const mvscopedlocale english(0x0409);
    mvconstant constant(u'a');
    ListFamily(constant, u"1, 2, 3");
    constant.SetAnimationMode(mvconstant::ANIMATION_REPEAT);
    // An index of 40 in a list of three must not be used to read the values; the next step returns
    // to the first entry.
    constant.listIndex = 40;
    constant.Step(mvconstant::STEP_FORWARD, 0);
    EXPECT_EQ(constant.value, 1.0);
}

TEST(Constant, DescriptionsFollowTheFamilyMode) {
    const mvscopedlocale english(0x0409);
    mvconstant constant(u'a');
    constant.value = 2.5;
    EXPECT_EQ(constant.GetDescription(), u"2.5");
    constant.familyMode = mvconstant::FAMILY_RANGE_BY_STEP;
    EXPECT_EQ(constant.GetDescription(), u"Min: 0, Max: 10, Step: 1");
    constant.familyMode = mvconstant::FAMILY_RANGE_BY_COUNT;
    // The number is derived from the range, (10 - 0) / 1 = 10 steps, and is one less than the
    // count of values.
    EXPECT_EQ(constant.GetDescription(), u"Min: 0, Max: 10, Number: 10");
    constant.familyMode = mvconstant::FAMILY_LIST;
    EXPECT_EQ(constant.GetDescription(), constant.GetValueList());
    // A mode outside the known ones gives an empty description rather than that of some other
    // mode.
    constant.familyMode = 9;
    EXPECT_EQ(constant.GetDescription(), u"");
}

TEST(Constant, PositionsStopAtOneHundred) {
    mvconstant constant(u'a');
    for (int i = 0; i < mvconstant::MaxPositions; ++i) {
        ASSERT_EQ(constant.AddPosition(i), 1);
    }
    // AddPosition returns 1 when it stores and 0 when the table is full. The refused call must
    // change neither the count nor the last entry.
    EXPECT_EQ(constant.AddPosition(100), 0);
    EXPECT_EQ(constant.positionCount, mvconstant::MaxPositions);
    EXPECT_EQ(constant.positions[99], 99);
}

TEST(Constant, CopyValuesCopiesSettingsButNotPositions) {
    mvconstant source(u'b', mvstring(u"y=b"));
    RangeFamily(source, 1, 3, 1);
    source.value = 2;
    source.AddPosition(2);
    source.changeTime = 77;
    mvconstant copy;
    copy.CopyValues(source);
    EXPECT_EQ(copy.GetName(), u"b");
    EXPECT_EQ(copy.value, 2.0);
    EXPECT_EQ(copy.changeTime, 77);
    // The count comes from the source, but the entry stays 0 and not the source's 2: the position
    // table itself is not copied.
    EXPECT_EQ(copy.positionCount, 1);
    EXPECT_EQ(copy.positions[0], 0);
    EXPECT_EQ(Family(copy), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(copy.GetOwnerText(), u"y=b");
}

// Records.

namespace {

std::string Record(const mvconstant& constant) {
    std::stringbuf buffer;
    {
        // The inner block ends the stream's life before the buffer is read, so nothing is still
        // held back in the stream. Passing false leaves the buffer with this function, where it is
        // a local.
        mvmemoryoutstream os(&buffer, false);
        mvconstant::Streamer(const_cast<mvconstant*>(&constant)).Write(os);
    }
    return buffer.str();
}

int ReadRecord(const std::string& bytes, uint32_t version, mvconstant& constant) {
    // Here the stream is given a buffer made with new, and true hands over its ownership. The
    // version is a separate argument because these bytes do not contain it.
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return mvconstant::Streamer(&constant).Read(is, version);
}

// An older record, written field by field as its version had them.
std::string OlderRecord(uint32_t version) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        // The fields must be written in the order the reader takes them, as nothing in the record
        // marks them. Before version 3 the letter is a single byte; from 3 on it is an embedded
        // string.
        if (version >= 3) {
            WriteEmbeddedObject(os, mvstring(u"k"));
        } else {
            os.writeByte('k');
        }
        os.writeWord32(2); // position count
        os.writeWord32(mvconstant::FAMILY_RANGE_BY_STEP);
        if (version >= 2) {
            os.writeWord32(mvconstant::ANIMATION_REPEAT);
        }
        for (double number : {4.0, 1.0, 5.0, 2.0}) { // value, minimum, maximum, step
            os.writeDouble(number);
        }
        WriteEmbeddedObject(os, mvstring(u"1, 2"));
        // The count fits the range written above: 1 to 5 by 2 gives 1, 3 and 5. Version 1 has
        // neither this nor the index and the animation mode.
        if (version >= 2) {
            os.writeWord32(3); // family value count
            os.writeWord32(1); // list index
        }
        if (version >= 4) {
            os.writeWord32(0); // direction
        }
        WriteEmbeddedObject(os, mvstring(u"y=k*x"));
        os.writeWord32(1); // used
    }
    return buffer.str();
}

} // namespace

TEST(ConstantRecord, RoundTripsEveryStoredField) {
    mvconstant written(u'\u03B8', mvstring(u"r=\u03B8"));
    RangeFamily(written, -2, 2, 0.5).SetAnimationMode(mvconstant::ANIMATION_UP_AND_DOWN);
    written.value = 1.5;
    written.listIndex = 3;
    // Direction 0 differs from the default 1, so a reader that skipped the field would be noticed.
    written.direction = 0;
    written.used = 1;
    written.AddPosition(2);
    mvconstant read;
    ASSERT_EQ(ReadRecord(Record(written), 4, read), PS_OK);
    EXPECT_EQ(read.letter, written.letter);
    EXPECT_EQ(read.positionCount, 1);
    EXPECT_EQ(read.positions[0], 0); // positions are not stored
    EXPECT_EQ(read.familyMode, written.familyMode);
    EXPECT_EQ(read.animationMode, written.animationMode);
    EXPECT_EQ(read.value, 1.5);
    EXPECT_EQ(read.step, 0.5);
    EXPECT_EQ(read.listIndex, 3);
    EXPECT_EQ(read.direction, 0);
    EXPECT_EQ(read.used, 1);
    EXPECT_EQ(read.GetOwnerText(), written.GetOwnerText());
    EXPECT_EQ(read.GetValueList(), written.GetValueList());
    EXPECT_EQ(Family(read), Family(written));
}

TEST(ConstantRecord, OlderVersionsReadTheirFields) {
    struct Case {
        uint32_t version;
        int32_t animationMode;
        int32_t familyCount; // version 1 does not rebuild the family
        uint8_t direction;
    };
    // Direction is stored only from version 4 on, so versions 1 to 3 keep the default 1 while the
    // written 0 appears in version 4. Version 1 also falls back to animation mode 0.
    for (const Case& c : {Case{1, 0, 0, 1}, Case{2, 2, 3, 1}, Case{3, 2, 3, 1}, Case{4, 2, 3, 0}}) {
        SCOPED_TRACE(c.version);
        mvconstant read;
        ASSERT_EQ(ReadRecord(OlderRecord(c.version), c.version, read), PS_OK);
        EXPECT_EQ(read.GetName(), u"k");
        EXPECT_EQ(read.positionCount, 2);
        EXPECT_EQ(read.animationMode, c.animationMode);
        EXPECT_EQ(read.value, 4.0);
        EXPECT_EQ(read.maximum, 5.0);
        EXPECT_EQ(read.GetOwnerText(), u"y=k*x");
        EXPECT_EQ(read.used, 1);
        EXPECT_EQ(read.familyValueCount, c.familyCount);
        EXPECT_EQ(read.direction, c.direction);
        if (c.version == 1) {
            EXPECT_EQ(read.familyValues, nullptr);
            // Setting the range builds the values that the version 1 read left out, from the mode
            // stored in the record.
            read.SetFamilyRange(1, 5, 2);
            EXPECT_EQ(Family(read), (std::vector<double>{1, 3, 5}));
        }
    }
}

TEST(ConstantRecord, UnknownVersionsAndTruncatedRecordsChangeNothing) {
    mvconstant written(u'a');
    written.value = 9;
    const std::string bytes = Record(written);
    mvconstant read(u'z');
    EXPECT_EQ(ReadRecord(bytes, 5, read), PS_UNKNOWN_VERSION);
    // Losing the last 6 bytes cuts the used field and part of the owner text, well after the
    // letter and value. That both stay unchanged shows that the reader takes over nothing until
    // the whole record has been read.
    EXPECT_LT(ReadRecord(bytes.substr(0, bytes.size() - 6), 4, read), 0);
    EXPECT_EQ(read.GetName(), u"z");
    EXPECT_EQ(read.value, 1.0);
}

TEST(ConstantRecord, APositionCountBeyondTheTableIsBounded) {
    std::string bytes = OlderRecord(4);
    // The position count follows the embedded letter.
    std::stringbuf letter;
    {
        mvmemoryoutstream os(&letter, false);
        WriteEmbeddedObject(os, mvstring(u"k"));
    }
    // The offset is the length of the same letter encoded on its own, so it holds whatever the
    // string format is. The four bytes are little-endian 0x0000FFFF, a count of 65535, far beyond
    // the table's 100.
    bytes.replace(letter.str().size(), 4, std::string("\xff\xff\x00\x00", 4));
    mvconstant read;
    // The count is cut down, not refused, and the fields after it still read correctly, because no
    // position entries follow it in the record.
    ASSERT_EQ(ReadRecord(bytes, 4, read), PS_OK);
    EXPECT_EQ(read.positionCount, mvconstant::MaxPositions);
}

// Evaluated parameters: numbers typed as numbers or formulas, their state
// bits, recomputation when a constant changes, and the record.
#include <gtest/gtest.h>

#include <sstream>

#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "expressions/mvevaluatedparameter.h"
#include "platform/win/locale.h"

namespace {

// The first two bits tell whether the value and the text are up to date, the third whether the
// text was parsed as a formula. A plain number sets the first two; a formula that was evaluated
// sets all three.
constexpr int32_t ValueCurrent = mvevaluatedparameter::STATE_VALUE_CURRENT;
constexpr int32_t TextCurrent = mvevaluatedparameter::STATE_TEXT_CURRENT;
constexpr int32_t Parsed = mvevaluatedparameter::STATE_PARSED;

// A parameter bound to a list holding a = 3.
class EvaluatedParameter : public ::testing::Test {
protected:
    // The pointer a is borrowed from the list. Tests write to a->value directly, which tells the
    // parameter nothing; the new value counts only at the next evaluation.
    void SetUp() override {
        constants.UpdateFromText(mvstring(u"a"), mvstring(), true);
        a = constants.Find(mvstring(u"a"));
        a->value = 3;
        parameter.evaluator.SetConstantList(&constants);
    }

    // Fixes the decimal point for texts such as 0.333333. As the first member it is built before
    // the others and destroyed after them.
    const mvscopedlocale english{0x0409};
    // Declared before the parameter, whose evaluator is bound to it, so the list is destroyed
    // later.
    mvconstantlist constants;
    mvconstant* a = nullptr;
    mvevaluatedparameter parameter;
};

} // namespace

TEST_F(EvaluatedParameter, DefaultsAndNumbers) {
    const mvevaluatedparameter plain;
    EXPECT_EQ(plain.GetValue(), 0.0);
    EXPECT_EQ(plain.GetText(), u"0");
    EXPECT_EQ(plain.state, ValueCurrent | TextCurrent);
    mvevaluatedparameter third(1.0 / 3.0);
    EXPECT_EQ(third.GetText(), u"0.333333");
    EXPECT_EQ(third.state, ValueCurrent | TextCurrent);
    // The text has six digits, so setting it again loses the rest: the value becomes 0.333333 and
    // is no longer 1/3.
    EXPECT_EQ(third.SetText(third.GetText()), 0);
    EXPECT_EQ(third.GetValue(), 0.333333);
}

TEST_F(EvaluatedParameter, AFormulaFollowsItsConstant) {
    // A number next to a letter counts as a product here: 2a is 6 with a = 3 and 10 with a = 5,
    // while the text stays as typed.
    EXPECT_EQ(parameter.SetText(mvstring(u"2a")), 0);
    EXPECT_EQ(parameter.GetValue(), 6.0);
    EXPECT_EQ(parameter.state, ValueCurrent | TextCurrent | Parsed);
    a->value = 5;
    parameter.EvaluateIfTextual();
    EXPECT_EQ(parameter.GetValue(), 10.0);
    EXPECT_EQ(parameter.GetText(), u"2a");
}

TEST_F(EvaluatedParameter, ANumberDoesNotFollowAnyConstant) {
    parameter.SetValue(4);
    a->value = 5;
    // Does nothing for a value set as a number, as the parsed bit is not set.
    parameter.EvaluateIfTextual();
    EXPECT_EQ(parameter.GetValue(), 4.0);
    EXPECT_EQ(parameter.GetText(), u"4");
    EXPECT_EQ(parameter.state, ValueCurrent | TextCurrent);
}

TEST_F(EvaluatedParameter, AnUnboundLetterFailsAndKeepsTheValue) {
    parameter.SetValue(7);
    EXPECT_EQ(parameter.SetText(mvstring(u"2*b")), mvexpressionresults::ParseUnknownName);
    // The old value 7 survives a failed parse, but its bit is cleared because it no longer belongs
    // to the text.
    EXPECT_EQ(parameter.GetValue(), 7.0);
    EXPECT_EQ(parameter.state, TextCurrent);
    EXPECT_EQ(parameter.GetText(), u"2*b");
}

TEST_F(EvaluatedParameter, TheMainVariableCountsAsZero) {
    EXPECT_EQ(parameter.SetText(mvstring(u"x+1")), 0);
    EXPECT_EQ(parameter.GetValue(), 1.0);
}

TEST_F(EvaluatedParameter, AFailedEvaluationIsReported) {
    // With a = 3 this is LN(0): the parse succeeds and the evaluation fails. SetText passes on the
    // evaluation code, and the state bits are those of a success, so only the code tells the
    // difference.
    EXPECT_EQ(parameter.SetText(mvstring(u"LN(a-3)")), mvexpressionresults::EvaluateOutOfDomain);
    EXPECT_EQ(parameter.lastResult, mvexpressionresults::EvaluateOutOfDomain);
    EXPECT_EQ(parameter.state, ValueCurrent | TextCurrent | Parsed);
}

TEST_F(EvaluatedParameter, WithoutEvaluateOnSetTextAndValueStayApart) {
    parameter.evaluateOnSet = false;
    parameter.SetValue(2);
    // With evaluateOnSet off, a successful SetText returns the state bits, a positive number,
    // instead of 0.
    const int result = parameter.SetText(mvstring(u"a+1"));
    EXPECT_GT(result, 0);
    EXPECT_EQ(result, parameter.state);
    EXPECT_EQ(parameter.state, TextCurrent | Parsed);
    EXPECT_EQ(parameter.GetValue(), 2.0);
    // Only the value changes now; the formula stays and keeps its parsed bit. The next evaluation
    // therefore replaces 9 with a+1 = 4.
    parameter.SetValue(9);
    EXPECT_EQ(parameter.GetText(), u"a+1");
    EXPECT_EQ(parameter.state, ValueCurrent | Parsed);
    parameter.EvaluateIfTextual();
    EXPECT_EQ(parameter.GetValue(), 4.0);
    parameter = 1.5;
    EXPECT_EQ(parameter.GetValue(), 1.5);
}

namespace {

std::string Record(const mvevaluatedparameter& parameter) {
    std::stringbuf buffer;
    {
        // The inner block ends the stream before the buffer is read. The flag is false because the
        // buffer is a local variable that the stream must not delete; the reader below passes true
        // for one made with new.
        mvmemoryoutstream os(&buffer, false);
        // The streamer takes a non-const pointer as it serves reading too; writing needs the cast.
        mvevaluatedparameter::Streamer(const_cast<mvevaluatedparameter*>(&parameter)).Write(os);
    }
    return buffer.str();
}

int ReadRecord(const std::string& bytes, uint32_t version, mvevaluatedparameter& parameter) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    return mvevaluatedparameter::Streamer(&parameter).Read(is, version);
}

} // namespace

TEST_F(EvaluatedParameter, RecordKeepsTheStoredValueAndReparses) {
    parameter.SetText(mvstring(u"2*a"));
    parameter.evaluator.SetAngleMode(1, true);
    parameter.reserved = 42;
    const std::string bytes = Record(parameter);
    // Changed after writing, so 6 can only be the stored value, while a fresh evaluation gives
    // 200.
    a->value = 100;
    mvevaluatedparameter read{streamableInit};
    // The constants are not part of the record, so the list has to be bound before reading for the
    // name a to be resolved.
    read.evaluator.SetConstantList(&constants);
    ASSERT_EQ(ReadRecord(bytes, 2, read), PS_OK);
    EXPECT_EQ(read.GetValue(), 6.0); // nothing is evaluated while reading
    EXPECT_EQ(read.GetText(), u"2*a");
    EXPECT_EQ(read.state, parameter.state);
    EXPECT_EQ(read.reserved, 42);
    EXPECT_EQ(read.evaluator.GetAngleMode(), 1);
    read.EvaluateIfTextual();
    EXPECT_EQ(read.GetValue(), 200.0);
}

TEST_F(EvaluatedParameter, VersionOneRecordKeepsTheAngleModeAsConstructed) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        // Version 1 consists of the value, the text, the state and the reserved word, with no
        // angle mode. The value 2.5 differs from a = 3 on purpose, to tell a stored number from an
        // evaluated one.
        os.writeDouble(2.5);
        WriteEmbeddedObject(os, mvstring(u"a"));
        os.writeWord32(ValueCurrent | TextCurrent | Parsed);
        os.writeWord32(7);
    }
    mvevaluatedparameter read;
    read.evaluator.SetConstantList(&constants);
    ASSERT_EQ(ReadRecord(buffer.str(), 1, read), PS_OK);
    EXPECT_EQ(read.GetValue(), 2.5);
    EXPECT_EQ(read.GetText(), u"a");
    EXPECT_EQ(read.reserved, 7);
    EXPECT_EQ(read.evaluator.GetAngleMode(), 0);
    read.EvaluateIfTextual();
    EXPECT_EQ(read.GetValue(), 3.0);
    EXPECT_EQ(ReadRecord(buffer.str(), 3, read), PS_UNKNOWN_VERSION);
}

// The records of equations and branches: every stored version read back into
// the equation that the current writer stores, differential equations with
// their options, start points and slope field, plain platform streams, and
// corrupt or cut records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/mvstreams.h"
#include "expressions/mvconstant.h"
#include "expressions/mvequation.h"
#include "platform/win/locale.h"
#include "tests/expressions/mvtestoptions.h"

namespace {

// How the record is laid out: a stored version, and deliberate faults.
struct Layout {
    // Left at their defaults, these fields describe the current writer's layout, so Layout{} has
    // to give the same bytes as CurrentRecord. The overrides are 64 bits wide, which leaves -1
    // free as a mark beside the full range of a 32-bit word.
    uint32_t version = mvequation::Streamer::Version;
    int64_t optionsId = -1;   // written in place of the options' id (-1: the real one)
    int64_t typeCode = -1;    // written in place of the type code (-1: the real one)
    int64_t branchCount = -1; // written in place of the branch count (-1: the real one)
};

// The record of an equation in the layout of a stored version, written the
// way that version's writer laid it out.
std::string LaidOutRecord(const mvequation& equation, const Layout& layout) {
    std::stringbuf buffer;
    {
        // The inner block ends the stream's life before the buffer is read, so whatever its
        // destructor might still write is in the returned string.
        mvmemoryoutstream os(&buffer, false);
        // This part has to come first, because ids are given in the order of writing: a dependant
        // of the equation takes its id here, ahead of the options.
        WriteBaseObject<mvaxisobject>(&equation, os);
        for (const mvstring& text : {equation.GetName(), equation.GetText(), equation.GetInternalForm()}) {
            WriteEmbeddedObject(os, text);
        }
        for (const mvequationstring* definition : {&equation.GetFDefinition(), &equation.GetGDefinition()}) {
            // Version 3 writes a definition through its own type. Versions 1 and 2 write it as a
            // plain mvstring, which leaves the reader to work out the internal form again.
            if (layout.version == 3) {
                WriteEmbeddedObject(os, *definition);
            } else {
                WriteEmbeddedObject(os, mvstring(*definition)); // the typed text alone
            }
        }
        WriteEmbeddedObject(os, equation.GetXName());
        WriteEmbeddedObject(os, equation.GetYName());
        os.writeWord32(
            static_cast<uint32_t>(layout.typeCode >= 0 ? layout.typeCode : equation.GetTypeCode()));
        os.writeWord32(static_cast<uint32_t>(equation.GetTrigCode()));
        // The options item is an id, followed by the object itself when it is met for the first
        // time. WriteObjectId stands first in the condition because it has to write the id for
        // null options too, where nothing follows it. A forced id is written alone, with no object
        // behind it.
        if (layout.optionsId >= 0) {
            os.writeWord32(static_cast<uint32_t>(layout.optionsId));
        } else if (os.WriteObjectId(equation.GetStartupOptions()) == mvoutstream::FirstMeeting &&
                   equation.GetStartupOptions() != nullptr) {
            WriteEmbeddedObject(os, *equation.GetStartupOptions());
        }
        const int count = equation.GetBranchCount();
        // A forced count changes this number alone; the loop below still writes the real branches,
        // so the two then disagree.
        os.writeWord32(static_cast<uint32_t>(layout.branchCount >= 0 ? layout.branchCount : count));
        // The list's cursor, written as 0 here. An equation whose cursor stood elsewhere would
        // differ from the real writer's bytes in this word, which is why RewindLists is called
        // before records are compared.
        os.writeWord32(0);
        for (int i = 0; i < count; ++i) {
            WriteObjectReference(os, equation.GetBranch(i));
        }
        const mvdoublelistinstance& constants = *equation.GetConstantList().GetInstance();
        // Version 1 spells the constants out in the equation's own record: the count, the cursor
        // and then the embedded objects. Later versions leave the layout to the list's streamer.
        if (layout.version == 1) {
            os.writeWord32(static_cast<uint32_t>(constants.GetCount()));
            os.writeWord32(0);
            for (const mvdoublelistnode* node = constants.GetHead(); node != nullptr; node = node->next) {
                WriteEmbeddedObject(os, *node->object);
            }
        } else {
            // The streamer serves reading as well and so takes a pointer to a non-const list; the
            // cast is needed because the equation is const here.
            mvconstantlist::Streamer(const_cast<mvconstantlist*>(&equation.GetConstantList())).Write(os);
        }
    }
    return buffer.str();
}

// The cursors of both lists at their first entry, as the synthesised
// records store them.
void RewindLists(mvequation& equation) {
    equation.GetBranches().GetInstance()->MoveTo(0);
    equation.GetConstantList().MoveTo(0);
}

// Gives the real writer's bytes, the reference against which LaidOutRecord is measured. The
// stream's state is checked inside the block, while the stream still exists.
std::string CurrentRecord(const mvequation& equation) {
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        mvequation::Streamer(const_cast<mvequation*>(&equation)).Write(os);
        EXPECT_TRUE(os.good());
    }
    return buffer.str();
}

// The version is not part of the bytes, so the caller has to name the one the record was laid out
// in. A negative code from Read is passed on as it is; otherwise the stream's own result decides,
// so an error that shows up in the stream alone is not lost.
int ReadRecord(const std::string& bytes, uint32_t version, mvequation& equation) {
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    const int result = mvequation::Streamer(&equation).Read(is, version);
    return result < 0 ? result : is.result();
}

// Compares from the general to the particular: presence, exact class, the common fields, then the
// start points and slope field of a differential equation. The null check must precede typeid,
// which throws when given a dereferenced null pointer. A fatal assertion leaves this helper but
// not the test that called it.
void ExpectSameOptions(const mvequationstartupoptions* expected, const mvequationstartupoptions* read) {
    ASSERT_EQ(expected == nullptr, read == nullptr);
    if (expected == nullptr) {
        return;
    }
    ASSERT_EQ(typeid(*expected), typeid(*read));
    EXPECT_EQ(read->GetEquationText(), expected->GetEquationText());
    EXPECT_EQ(read->GetTrigCode(), expected->GetTrigCode());
    const auto* differential = dynamic_cast<const mvdestartupoptions*>(expected);
    if (differential == nullptr) {
        return;
    }
    // The classes were found equal above, so this reference cast, which throws on a mismatch,
    // succeeds.
    const auto& readDifferential = dynamic_cast<const mvdestartupoptions&>(*read);
    EXPECT_EQ(readDifferential.startPointMode, differential->startPointMode);
    ASSERT_EQ(readDifferential.GetStartPointCount(), differential->GetStartPointCount());
    for (int i = 0; i < differential->GetStartPointCount(); ++i) {
        EXPECT_EQ(readDifferential.GetStartPoint(i), differential->GetStartPoint(i)) << i;
    }
    EXPECT_EQ(readDifferential.ShowsSlopeField(), differential->ShowsSlopeField());
}

// The read equation holds what the written one held, and its branches
// belong to it.
void ExpectSameEquation(const mvequation& expected, const mvequation& read) {
    EXPECT_EQ(read.GetName(), expected.GetName());
    for (auto text :
         {&mvequation::GetText, &mvequation::GetInternalForm, &mvequation::GetXName, &mvequation::GetYName}) {
        EXPECT_EQ((read.*text)(), (expected.*text)());
    }
    for (auto definition : {&mvequation::GetFDefinition, &mvequation::GetGDefinition}) {
        EXPECT_EQ((read.*definition)(), (expected.*definition)());
        EXPECT_EQ((read.*definition)().GetInternalForm(), (expected.*definition)().GetInternalForm());
    }
    EXPECT_EQ(read.GetTypeCode(), expected.GetTypeCode());
    EXPECT_EQ(read.GetTrigCode(), expected.GetTrigCode());
    // Compared with a fixed value and not with the written equation, because a reloaded equation
    // has to start idle.
    EXPECT_EQ(read.GetPlotState(), PLOT_IDLE);
    ExpectSameOptions(expected.GetStartupOptions(), read.GetStartupOptions());
    ASSERT_EQ(read.GetBranchCount(), expected.GetBranchCount());
    for (int i = 0; i < expected.GetBranchCount(); ++i) {
        const mvexpression& branch = *read.GetBranch(i);
        EXPECT_EQ(branch.GetText(), expected.GetBranch(i)->GetText());
        EXPECT_EQ(branch.GetLabel(), expected.GetBranch(i)->GetLabel());
        EXPECT_EQ(branch.GetBranchIndex(), i);
        EXPECT_EQ(branch.GetTypeId(), expected.GetBranch(i)->GetTypeId());
        EXPECT_EQ(branch.GetConstructionVariant(), expected.GetBranch(i)->GetConstructionVariant());
        // These pointers must lead to the equation just read. A branch still tied to the written
        // equation, or to none, would hold the right texts and yet evaluate with the wrong
        // constants or grid.
        EXPECT_EQ(branch.equation, &read);
        EXPECT_EQ(branch.constants, &read.GetConstantList());
        EXPECT_EQ(branch.GetGrid(), read.GetGrid());
        // The counter must stand at exactly 1 after a read, so a reader that passed the options on
        // twice, or not at all, fails here.
        EXPECT_EQ(dynamic_cast<const mvrecordbranch&>(branch).optionCopies, 1);
    }
    const mvdoublelistinstance& constants = *read.GetConstantList().GetInstance();
    // Fatal, because the loop below uses the same index in both lists and would run past the end
    // of a shorter one.
    ASSERT_EQ(constants.GetCount(), expected.GetConstantList().GetInstance()->GetCount());
    for (int i = 0; i < constants.GetCount(); ++i) {
        const auto& constant = dynamic_cast<const mvconstant&>(*constants.GetAt(i));
        const auto& original =
            dynamic_cast<const mvconstant&>(*expected.GetConstantList().GetInstance()->GetAt(i));
        EXPECT_EQ(constant.GetName(), original.GetName());
        EXPECT_EQ(constant.value, original.value);
    }
}

// Holds what a read needs around it and counts the branches alive. Equations local to a test body
// are destroyed before TearDown runs, so a live count that differs from the one taken in SetUp
// means that branches were leaked or deleted once too often.
class EquationRecord : public ::testing::Test {
protected:
    void SetUp() override { baseline = mvtestbranch::live; }
    void TearDown() override { EXPECT_EQ(mvtestbranch::live, baseline); }

    // y'=ax, showing its slope field, from three typed start points: four
    // branches, and the constant a at 2.5.
    void MakeDifferential(mvequation& equation) {
        equation.SetAxis(grid.get());
        equation.SetName(mvstring(u"Equation 1"));
        equation.SetText(mvstring(u"y'=ax"));
        equation.SetInternalForm(mvstring(u"y'=a*x"));
        equation.SetTypeCode(mvequation::TYPE_FIRST_ORDER_DE);
        equation.SetTrigCode(mvequation::TRIG_NONE);
        mvequationstring fText(u"sin x");
        fText.ToInternalForm();
        equation.SetFDefinition(fText);
        mvequationstring gText(u"2x");
        gText.ToInternalForm();
        equation.SetGDefinition(gText);
        // The type code must be set by now, since it decides which class of options is made:
        // TYPE_FIRST_ORDER_DE gives mvtestfirstorderoptions, and TYPE_STRAIGHT_LINE gives none.
        ASSERT_EQ(equation.CreateStartupOptions(), 1);
        auto& options = dynamic_cast<mvtestfirstorderoptions&>(*equation.GetStartupOptions());
        options.startPointMode = mvdestartupoptions::MODE_POINT_SET;
        for (const mvpoint& start : {mvpoint(1, 2, 0), mvpoint(3, 4, 0), mvpoint(-1, 0.5, 0)}) {
            options.AddStartPoints(start.x, start.y);
        }
        ASSERT_EQ(equation.BuildConstants(), mvconstantlist::NEW_CONSTANTS);
        dynamic_cast<mvconstant&>(*equation.GetConstantList().GetInstance()->GetAt(0)).value = 2.5;
        // The start points and constants must be ready before this step. The slope field takes
        // branch 0 and the start points one branch apiece, 1 + 3 = 4.
        ASSERT_EQ(equation.BuildBranches(), 1);
        ASSERT_EQ(equation.GetBranchCount(), 4);
        for (int i = 0; i < 4; ++i) {
            dynamic_cast<mvrecordbranch&>(*equation.GetBranch(i)).optionCopies = 0;
        }
        RewindLists(equation);
    }

    const mvscopedlocale english{0x0409};
    // Objects in a record are made again from their stored type ids, so their classes must stay
    // registered for as long as a test reads. An id without a class ends in
    // MV_UNKNOWN_OBJECT_TYPE.
    const mvrecordregistrations registrations;
    std::unique_ptr<mvgrid> grid = MakeGrid(-6, 6, -6, 6);
    int baseline = 0;
};

} // namespace

TEST_F(EquationRecord, DifferentialEquationReloadsWithSlopeFieldAndThreeSolutionBranches) {
    mvequation original;
    MakeDifferential(original);
    mvequation read{streamableInit};
    read.SetAxis(grid.get());
    ASSERT_EQ(ReadRecord(CurrentRecord(original), 3, read), PS_OK);
    ExpectSameEquation(original, read);
    EXPECT_EQ(read.GetBranch(0)->GetConstructionVariant(), 1); // the slope field
    ASSERT_EQ(read.PrepareBranches(), 1);
    double y = 0.0;
    // Branch 2 belongs to the second start point, as branch 0 is the slope field. With a at 2.5
    // and x at 2 the value is 5. EvaluateY reports success with 0, whereas PrepareBranches does so
    // with 1.
    ASSERT_EQ(read.GetBranch(2)->EvaluateY(&y, 2.0), 0);
    EXPECT_EQ(y, 5.0); // a*x with the stored a
}

TEST_F(EquationRecord, EveryStoredVersionReadsBackIntoTheSameEquation) {
    mvequation original;
    MakeDifferential(original);
    // The real writer's bytes are used twice: first to prove the test's own layout code, without
    // which the records of versions 1 and 2 would show little, and then as the target that each
    // reloaded equation must reach when it is written again.
    const std::string current = CurrentRecord(original);
    // The layout of the synthesised records is the writer's own.
    ASSERT_EQ(LaidOutRecord(original, Layout{}), current);
    for (uint32_t version : {1u, 2u, 3u}) {
        SCOPED_TRACE(version);
        Layout layout;
        layout.version = version;
        mvequation read{streamableInit};
        read.SetAxis(grid.get());
        ASSERT_EQ(ReadRecord(LaidOutRecord(original, layout), version, read), PS_OK);
        ExpectSameEquation(original, read);
        // And the current writer stores what the old record gave.
        RewindLists(read);
        EXPECT_EQ(CurrentRecord(read), current);
    }
}

TEST_F(EquationRecord, VersionTwoDefinitionsGetTheirInternalFormsFromTheirTexts) {
    mvequation original;
    MakeDifferential(original);
    Layout layout;
    layout.version = 2;
    mvequation read{streamableInit};
    ASSERT_EQ(ReadRecord(LaidOutRecord(original, layout), 2, read), PS_OK);
    EXPECT_EQ(read.GetFDefinition(), u"sin x");
    // The record holds just the typed texts sin x and 2x, so the reader must have converted them:
    // the function gets its capitals and brackets, and 2x its product sign.
    EXPECT_EQ(read.GetFDefinition().GetInternalForm(), u"SIN(x)");
    EXPECT_EQ(read.GetGDefinition().GetInternalForm(), u"2*x");
}

TEST_F(EquationRecord, EquationsWithoutStoredOptions) {
    struct Case {
        int32_t typeCode;
        bool optionsAfterReading;
    };
    // 7 (y=mx+c) has no options; 0 (y=f(x)) stored without any gets defaults.
    for (const Case& c : {Case{mvequation::TYPE_STRAIGHT_LINE, false}, Case{mvequation::TYPE_Y_OF_X, true}}) {
        mvequation original;
        original.SetAxis(grid.get());
        original.SetText(mvstring(u"y=2x+1"));
        original.SetTypeCode(c.typeCode);
        const std::string bytes = CurrentRecord(original);
        // The options item is the id 0 right after the two codes.
        const std::string codes = std::string(1, char(c.typeCode)) + std::string(3, '\0') + "c" +
                                  std::string(3, '\0') + std::string(4, '\0');
        // Twelve bytes, low byte of each word first: the type code, the trigonometry code 99,
        // which is the character c, and the id 0. For type 7 they are 7 0 0 0, 99 0 0 0, 0 0 0 0.
        EXPECT_NE(bytes.find(codes), std::string::npos);
        mvequation read{streamableInit};
        read.SetAxis(grid.get());
        // Reading has to replace this text before it makes default options; otherwise they would
        // carry "unused" and not the stored y=2x+1.
        read.SetText(mvstring(u"unused"));
        ASSERT_EQ(ReadRecord(bytes, 3, read), PS_OK);
        EXPECT_EQ(read.GetStartupOptions() != nullptr, c.optionsAfterReading) << c.typeCode;
        if (const auto* options = read.GetStartupOptions(); options != nullptr) {
            EXPECT_EQ(typeid(*options), typeid(mvtestcartesianoptions));
            EXPECT_EQ(options->GetEquationText(), u"y=2x+1");
            EXPECT_EQ(options->grid, grid.get());
        }
    }
}

// Sends the same equation through opstream and ipstream in place of the memory streams. The read
// must still end with PS_OK: text and type code survive, both lists come back empty, and the
// options are made anew from the type code, without the three start points.
TEST_F(EquationRecord, PlainPlatformStreamKeepsCountsButNoBranchesOrConstants) {
    mvequation original;
    MakeDifferential(original);
    std::stringbuf buffer;
    {
        opstream os(&buffer);
        ASSERT_EQ(WriteEmbeddedObject(os, original), PS_OK);
    }
    mvequation read{streamableInit};
    {
        ipstream is(&buffer);
        ASSERT_EQ(ReadEmbeddedObject(is, read), PS_OK);
    }
    EXPECT_EQ(read.GetText(), original.GetText());
    EXPECT_EQ(read.GetTypeCode(), original.GetTypeCode());
    EXPECT_EQ(read.GetBranchCount(), 0);
    EXPECT_EQ(read.GetConstantList().GetInstance()->GetCount(), 0);
    // Default options for the type code: no start points.
    ASSERT_NE(dynamic_cast<mvtestfirstorderoptions*>(read.GetStartupOptions()), nullptr);
    EXPECT_EQ(dynamic_cast<mvdestartupoptions&>(*read.GetStartupOptions()).GetStartPointCount(), 0);
}

TEST_F(EquationRecord, StoredOptionsOfATypeWithoutOptionsArePassedOver) {
    mvequation original;
    MakeDifferential(original);
    Layout layout;
    // The record now names a type without options but still carries the options object. The reader
    // has to consume that object to find what follows; the 4 branches and 1 constant checked below
    // show that it kept its place.
    layout.typeCode = mvequation::TYPE_STRAIGHT_LINE;
    mvequation read{streamableInit};
    ASSERT_EQ(ReadRecord(LaidOutRecord(original, layout), 3, read), PS_OK);
    EXPECT_EQ(read.GetStartupOptions(), nullptr);
    EXPECT_EQ(read.GetBranchCount(), 4);
    EXPECT_EQ(read.GetConstantList().GetInstance()->GetCount(), 1);
}

TEST_F(EquationRecord, CorruptRecordsFailWithTheirCode) {
    struct Case {
        const char* what;
        std::function<void(mvequation&, Layout&)> spoil;
        int expected;
    };
    const Case cases[] = {
        {"a branch type that no class makes",
         [](mvequation& equation, Layout&) {
             // Spoils the third branch, so the reader has already made two when it meets the type
             // 555.
             dynamic_cast<mvrecordbranch&>(*equation.GetBranch(2)).typeId = 555;
         },
         MV_UNKNOWN_OBJECT_TYPE},
        {"options under an id never given", [](mvequation&, Layout& layout) { layout.optionsId = 9; },
         PS_BAD_REFERENCE},
        {"options under the id of another object",
         [](mvequation& equation, Layout& layout) {
             // The equation's dependant takes id 1 in its drawn-object part.
             equation.AddChild(new mvrecordbranch());
             // The id is known to the reader but stands for a branch, so finding an object under
             // it is not enough: its class must be checked as well.
             layout.optionsId = 1;
         },
         PS_BAD_REFERENCE},
        {"more branches than bytes", [](mvequation&, Layout& layout) { layout.branchCount = 0x7FFFFFFF; },
         PS_BAD_LENGTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout layout;
        std::string bytes;
        {
            // The original is destroyed before the read, so nothing in the read equation can
            // depend on its objects.
            mvequation original;
            MakeDifferential(original);
            c.spoil(original, layout);
            bytes = LaidOutRecord(original, layout);
        }
        mvequation read{streamableInit};
        // A read that fails midway may already have made branches. They have to go when the
        // equation does, or the count in TearDown will not match.
        EXPECT_EQ(ReadRecord(bytes, 3, read), c.expected);
    }
    mvequation read{streamableInit};
    // The record is empty, so the version must be refused before the first byte is asked for.
    EXPECT_EQ(ReadRecord(std::string(), 4, read), PS_UNKNOWN_VERSION);
}

TEST_F(EquationRecord, EveryCutOfTheRecordFails) {
    std::string bytes;
    {
        mvequation original;
        MakeDifferential(original);
        bytes = CurrentRecord(original);
    }
    // Runs from an empty record to one short of its last byte, so no tail of the record may be
    // treated as optional. Any negative code will do, since the place of the cut can decide which
    // one comes back.
    for (size_t length = 0; length < bytes.size(); ++length) {
        mvequation read{streamableInit};
        read.SetAxis(grid.get());
        ASSERT_LT(ReadRecord(bytes.substr(0, length), 3, read), 0) << length;
    }
}

TEST(ExpressionRecord, VersionOneRestoresThePlotStateFromItsOwnWord) {
    mvexpression branch;
    branch.SetText(mvstring(u"y=COS(x)"));
    branch.SetName(mvstring(u"Equation 2"));
    branch.SetDescription(mvstring(u"y=cos x"));
    branch.SetLabel(mvstring(u" Positive Branch"));
    branch.SetTrigCode(1);
    branch.SetXPosition(1.25);
    branch.SetChunkSize(25);
    branch.SetVariableNames(mvstring(u"t"), mvstring(u"u"));
    branch.SetBranchIndex(2);
    // Differs on purpose from the 5 written by hand for version 1, so a 5 after reading can have
    // come from the record alone.
    branch.SetPlotState(0);
    // Version 2 comes from the real writer. Version 1 is laid out by hand and has one word more,
    // the plot state between the x position and the chunk size; a reader that missed it would take
    // 5 for the chunk size.
    auto record = [&branch](uint32_t version) {
        std::stringbuf buffer;
        mvmemoryoutstream os(&buffer, false);
        if (version == 2) {
            mvexpression::Streamer(&branch).Write(os);
            return buffer.str();
        }
        WriteBaseObject<mvaxisobject>(&branch, os);
        for (const mvstring& text :
             {branch.GetText(), branch.GetName(), branch.GetDescription(), branch.GetLabel()}) {
            WriteEmbeddedObject(os, text);
        }
        os.writeWord32(1);
        os.writeDouble(1.25);
        os.writeWord32(5); // the plot state
        os.writeWord32(25);
        WriteEmbeddedObject(os, branch.GetXName());
        WriteEmbeddedObject(os, branch.GetYName());
        os.writeWord32(2);
        return buffer.str();
    };
    for (uint32_t version : {1u, 2u}) {
        mvexpression read{streamableInit};
        mvmemoryinstream is(new std::stringbuf(record(version)), true);
        ASSERT_EQ(mvexpression::Streamer(&read).Read(is, version), PS_OK) << version;
        EXPECT_EQ(read.GetPlotState(), version == 1 ? 5 : 0);
        EXPECT_EQ(read.GetText(), branch.GetText());
        EXPECT_EQ(read.GetName(), branch.GetName());
        EXPECT_EQ(read.GetDescription(), branch.GetDescription());
        EXPECT_EQ(read.GetLabel(), branch.GetLabel());
        EXPECT_EQ(read.GetTrigCode(), 1);
        EXPECT_EQ(read.GetXPosition(), 1.25);
        EXPECT_EQ(read.GetChunkSize(), 25);
        EXPECT_EQ(read.GetXName(), u"t");
        EXPECT_EQ(read.GetYName(), u"u");
        EXPECT_EQ(read.GetBranchIndex(), 2);
        // A branch's record does not restore its links. They stay null here because no equation is
        // reading the branch and tying it to itself.
        EXPECT_EQ(read.equation, nullptr);
        EXPECT_EQ(read.constants, nullptr);
    }
    mvexpression read{streamableInit};
    mvmemoryinstream is(new std::stringbuf(record(2)), true);
    // Expressions and equations number their versions separately: 3 is current for an equation's
    // record but unknown for an expression's.
    EXPECT_EQ(mvexpression::Streamer(&read).Read(is, 3), PS_UNKNOWN_VERSION);
}

// The streaming constructor makes the object that Read fills in later. The destructor also runs
// when that read fails, so the pointers have to be null from the start.
TEST(ExpressionRecord, StreamingConstructorHasTheDefaults) {
    const mvexpression read{streamableInit};
    EXPECT_EQ(read.equation, nullptr);
    EXPECT_EQ(read.branchFlag, 1);
    EXPECT_EQ(read.GetChunkSize(), 10);
    EXPECT_EQ(read.GetTrigCode(), 99);
    EXPECT_EQ(read.GetText(), u"");
    EXPECT_EQ(read.GetXName(), u"");
    EXPECT_EQ(read.points, nullptr);
}

TEST_F(EquationRecord, ABranchThatEnclosesItsOwnEquationIsRefused) {
    // An integral equation holds the branch that lists it as a dependant.
    const mvtypeidregistration integral(mvequation::TYPE_INTEGRAL, []() -> mvaxisobject* {
        return new mvequation(mvequation::TYPE_INTEGRAL);
    });
    auto* equation = new mvequation(mvequation::TYPE_INTEGRAL);
    // The test keeps a reference of its own while the branch lists the equation. Afterwards the
    // loop is undone in order: the child is removed, the reference given back, and then the
    // equation deleted.
    equation->AddReference();
    auto* branch = new mvrecordbranch(equation, mvstring(u"y=x"), 100);
    equation->GetBranches().GetInstance()->Append(branch);
    branch->AddChild(equation);
    std::stringbuf buffer;
    {
        mvmemoryoutstream os(&buffer, false);
        // Writing starts at the branch, goes on to its child, the equation, and from there reaches
        // the equation's list, which refers back to the same branch.
        ASSERT_EQ(WriteObjectReference(os, branch), PS_OK);
    }
    branch->RemoveChild(equation);
    equation->ReleaseReference();
    delete equation;

    mvmemoryinstream is(new std::stringbuf(buffer.str()), true);
    mvaxisobject* read = nullptr;
    // The inner reference names a branch whose own reading has not finished, so it must be
    // refused. The half-read objects must be freed too, as TearDown still counts the branches.
    EXPECT_EQ(ReadObjectReference(is, read), PS_BAD_REFERENCE);
}

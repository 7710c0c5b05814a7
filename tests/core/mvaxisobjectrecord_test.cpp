// The drawable-object record: fields, older layouts, and the graph of
// parents and dependants carried as object references.
#include "core/mvaxisobject.h"

#include "core/mvresults.h"
#include "core/mvstreams.h"
#include "core/mvtypeidregistration.h"
#include "platform/owl/TStreamableClass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A drawn class of the test with up to two parents and a record of its own
// that is the base part alone.
class recordnode : public mvaxisobject {
public:
    recordnode() { ++live; }
    explicit recordnode(StreamableInit) : mvaxisobject(streamableInit) { ++live; }
    ~recordnode() override { --live; }

    int GetTypeId() const override { return typeId; }
    // An index outside 0 and 1 is ignored. The pointer is stored without taking a reference, so
    // whoever sets a parent must keep it alive for as long as it is used.
    void SetParent(mvaxisobject* parent, int index) override {
        if (index >= 0 && index < 2) {
            parents[index] = parent;
        }
    }
    // Set by the test and independent of how many slots are filled, so a record can carry a null
    // parent: with a count of 2 and one slot set, the second reference is null.
    int GetParentCount() const override { return parentCount; }
    mvaxisobject* GetParent(int index) const override {
        return index >= 0 && index < 2 ? parents[index] : nullptr;
    }

    // Writes the protected fields directly, which lets a test store combinations without going
    // through any setter.
    void SetFields(int32_t variant, int32_t kind, uint32_t flags, int32_t selected, int32_t plotState) {
        constructionVariant_ = variant;
        curveKind_ = kind;
        flags_ = flags;
        selected_ = selected;
        plotState_ = plotState;
    }
    mvaxisobjectdrawoptions& Options() { return drawOptions_; }

    // Has to match a registered factory below for the object to be read back; one test picks an
    // unregistered number on purpose.
    int typeId = 209;
    int parentCount = 2;
    mvaxisobject* parents[2] = {nullptr, nullptr};
    static inline int live = 0;

    DECLARE_STREAMER(recordnode, 1);
};

void recordnode::Streamer::Write(opstream& os) const {
    WriteBaseObject<mvaxisobject>(GetObject(), os);
}

// The version of this class is ignored because it has no fields of its own; the base part is read
// by the base class's streamer.
int recordnode::Streamer::Read(ipstream& is, uint32_t) const {
    return ReadBaseObject<mvaxisobject>(GetObject(), is);
}

REGISTER_STREAMABLE(recordnode);

// The factory makes the test class for a line (209) and a point (201).
const mvtypeidregistration lineType(209, []() -> mvaxisobject* { return new recordnode(); });
// A point has no parents, so the factory sets the count to 0. That makes a point that was read
// write the same number of parent references as the original did.
const mvtypeidregistration pointType(201, []() -> mvaxisobject* {
    auto* point = new recordnode();
    point->typeId = 201;
    point->parentCount = 0;
    return point;
});

// Lowest byte first, as the records store it: 0x400 becomes 00 04 00 00. The explicit length keeps
// zero bytes, at which a plain C string would end.
std::string Word(uint32_t value) {
    const char bytes[4] = {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
    return std::string(bytes, 4);
}

// The bits are copied, not converted, and the low half comes first: 0.5 is Word(0) followed by
// Word(0x3FE00000).
std::string Double(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return Word(static_cast<uint32_t>(bits)) + Word(static_cast<uint32_t>(bits >> 32));
}

// The base record body of an object, as its Streamer writes it.
std::string ObjectBody(const mvaxisobject& object, bool programStream = true) {
    // The body holds no version, so a caller that reads it back has to name one. The kind of
    // stream matters: the memory stream carries object references, the plain one only their
    // counts.
    std::stringbuf buffer;
    if (programStream) {
        mvmemoryoutstream os(&buffer, false);
        mvaxisobject::Streamer(const_cast<mvaxisobject*>(&object)).Write(os);
    } else {
        opstream os(&buffer);
        mvaxisobject::Streamer(const_cast<mvaxisobject*>(&object)).Write(os);
    }
    return buffer.str();
}

// The buffer is made with new and passed with true, while the writing helper passes its local
// buffer with false, as a local must not be deleted by the stream.
int ReadObjectBody(const std::string& body, uint32_t version, mvaxisobject& object) {
    mvmemoryinstream is(new std::stringbuf(body), true);
    return mvaxisobject::Streamer(&object).Read(is, version);
}

// Uses expectations that do not stop at the first difference, so one run names every field that
// went wrong. The curve kind getter is not const, hence the casts.
void ExpectSameRecord(const mvaxisobject& read, const mvaxisobject& expected) {
    EXPECT_EQ(read.GetConstructionVariant(), expected.GetConstructionVariant());
    EXPECT_EQ(const_cast<mvaxisobject&>(read).GetCurveKind(),
              const_cast<mvaxisobject&>(expected).GetCurveKind());
    EXPECT_EQ(read.GetFlags(), expected.GetFlags());
    EXPECT_EQ(read.IsSelected(), expected.IsSelected());
    EXPECT_EQ(read.GetPlotState(), expected.GetPlotState());
    EXPECT_EQ(read.IsFrozen(), expected.IsFrozen());
    const mvaxisobjectdrawoptions a = read.GetDrawOptions();
    const mvaxisobjectdrawoptions b = expected.GetDrawOptions();
    EXPECT_EQ(a.lineColour, b.lineColour);
    EXPECT_EQ(a.selectedColour, b.selectedColour);
    EXPECT_EQ(a.fillColour1, b.fillColour1);
    EXPECT_EQ(a.fillColour2, b.fillColour2);
    EXPECT_EQ(a.fifthColour, b.fifthColour);
    EXPECT_EQ(a.lineThickness, b.lineThickness);
    EXPECT_EQ(a.dashStyle, b.dashStyle);
    EXPECT_EQ(a.pointType, b.pointType);
    EXPECT_EQ(a.pointSize, b.pointSize);
    EXPECT_EQ(a.drawingMode, b.drawingMode);
}

TEST(AxisObjectRecord, AnObjectAloneWritesItsFieldsAndEmptyCounts) {
    recordnode object;
    // Without parents the body ends in plain counts, so its tail can be addressed by a fixed
    // distance from the end.
    object.parentCount = 0;
    object.SetFields(2, 6, 0x400, 1, 3);
    const std::string body = ObjectBody(object);
    // A leading 1, then variant, kind, flags, selection and plot state in the order of the
    // arguments above. The plot state is the sixth word, bytes 20 to 23.
    const std::string words = Word(1) + Word(2) + Word(6) + Word(0x400) + Word(1) + Word(3);
    EXPECT_EQ(body.substr(0, words.size()), words);
    // ... the draw options, then frozen 0, no parents, no dependants, cursor -1.
    EXPECT_EQ(body.substr(body.size() - 16), Word(0) + Word(0) + Word(0) + Word(0xFFFFFFFFu));
}

TEST(AxisObjectRecord, VersionOneCarriesColoursAndThickness) {
    const TColor a(10, 20, 30);
    const TColor b(200, 100, 50);
    // The oldest layout has two colours and one thickness in place of the full draw options, and
    // neither plot state nor frozen flag. The last three words are zero, so no references follow.
    const std::string body = Word(1) + Word(0xFFFFFFFFu) + Word(1) + Word(0x1) + Word(0) +
                             Word(a.GetValue()) + Word(b.GetValue()) + Double(0.5) + Word(0) + Word(0) +
                             Word(0);
    recordnode read(streamableInit);
    ASSERT_EQ(ReadObjectBody(body, 1, read), PS_OK);
    const mvaxisobjectdrawoptions options = read.GetDrawOptions();
    // Each stored colour fills two options: the first the line and the first fill colour, the
    // second the selected and the fifth colour.
    EXPECT_EQ(options.lineColour, a);
    EXPECT_EQ(options.fillColour1, a);
    EXPECT_EQ(options.selectedColour, b);
    EXPECT_EQ(options.fifthColour, b);
    EXPECT_EQ(options.lineThickness, 0.5);
    // No plot state is stored in this layout, so the 3 is the value the constructor gave the
    // object.
    EXPECT_EQ(read.GetPlotState(), 3);
    EXPECT_FALSE(read.IsFrozen());
    EXPECT_EQ(read.GetFlags(), 0x1u);
    EXPECT_EQ(read.GetConstructionVariant(), -1);
}

TEST(AxisObjectRecord, OlderLayoutsReadIntoTheSameObject) {
    recordnode written;
    written.parentCount = 0;
    // The plot state has to be the one a new object starts with: version 2 does not store it, yet
    // the object read from it is compared field by field with the one read from version 4.
    written.SetFields(1, 3, 0x402, 1, PLOT_IDLE);
    written.Options().lineColour = TColor(1, 2, 3);
    written.Options().fillColour2 = TColor(4, 5, 6);
    written.Options().dashStyle = 3;
    written.Options().pointSize = 7.5;
    const std::string version4 = ObjectBody(written);

    recordnode fromFour(streamableInit);
    ASSERT_EQ(ReadObjectBody(version4, 4, fromFour), PS_OK);
    ExpectSameRecord(fromFour, written);

    // Version 3 lacks the frozen word (before the last three words), version
    // 2 the plot state as well (the sixth word).
    const size_t frozenAt = version4.size() - 16;
    // The tail is four words: frozen, parent count, dependant count and cursor. Leaving out four
    // bytes at 16 from the end removes the frozen word alone.
    const std::string version3 = version4.substr(0, frozenAt) + version4.substr(frozenAt + 4);
    // Cut from version 3 and not from version 4, since this layout lacks both words. The first 20
    // bytes are the five words before the plot state.
    const std::string version2 = version3.substr(0, 20) + version3.substr(24);
    for (const auto& [version, body] : {std::pair{3u, version3}, std::pair{2u, version2}}) {
        recordnode read(streamableInit);
        ASSERT_EQ(ReadObjectBody(body, version, read), PS_OK) << version;
        ExpectSameRecord(read, fromFour);
    }

    // A version 3 record leaves the frozen flag as constructed.
    recordnode frozen;
    frozen.parentCount = 0;
    frozen.SetFrozen(true);
    const std::string frozenBody = ObjectBody(frozen);
    recordnode read(streamableInit);
    // The same cut as above, from 16 to 12 bytes before the end, this time on a body whose frozen
    // word is set.
    const std::string withoutFrozen =
        frozenBody.substr(0, frozenBody.size() - 16) + frozenBody.substr(frozenBody.size() - 12);
    ASSERT_EQ(ReadObjectBody(withoutFrozen, 3, read), PS_OK);
    EXPECT_FALSE(read.IsFrozen());
    recordnode readFour(streamableInit);
    // The uncut body shows that the flag was really written, so the false above comes from the
    // layout and not from the writer.
    ASSERT_EQ(ReadObjectBody(frozenBody, 4, readFour), PS_OK);
    EXPECT_TRUE(readFour.IsFrozen());
}

TEST(AxisObjectRecord, OtherVersionsReadNothing) {
    recordnode written;
    written.parentCount = 0;
    // The values differ from those of a new object, so a single field taken from the body would
    // show in the checks below.
    written.SetFields(5, 5, 5, 1, 0);
    // The numbers directly outside the layouts that are read, 1 to 4.
    for (uint32_t version : {0u, 5u}) {
        recordnode read(streamableInit);
        EXPECT_EQ(ReadObjectBody(ObjectBody(written), version, read), PS_UNKNOWN_VERSION);
        EXPECT_EQ(read.GetConstructionVariant(), -1);
        EXPECT_EQ(read.GetPlotState(), 3);
    }
}

std::string WritePage(std::initializer_list<const mvaxisobject*> objects) {
    std::stringbuf buffer;
    {
        // All objects go through one stream, because the ids of objects already written belong to
        // it. With a stream for each object, a shared one would be written out again.
        mvmemoryoutstream os(&buffer, false);
        for (const mvaxisobject* object : objects) {
            EXPECT_EQ(WriteObjectReference(os, object), PS_OK);
        }
    }
    return buffer.str();
}

// Reads count references; every object read goes into list. The result of
// the stream.
int ReadPage(const std::string& bytes, int count, std::vector<mvaxisobject*>& read, mvdoublelist& list) {
    // The vector keeps bare pointers in reading order, nulls included; it is the list that keeps
    // the objects alive. The caller must hold on to the list while it uses the pointers.
    mvmemoryinstream is(new std::stringbuf(bytes), true);
    // Stops at the first failure, so the vector may be shorter than the count and callers have to
    // check its size before indexing.
    for (int i = 0; i < count && is.good(); ++i) {
        mvaxisobject* object = nullptr;
        ReadObjectReference(is, object);
        read.push_back(object);
        if (object != nullptr) {
            list.GetInstance()->Append(object);
        }
    }
    return is.result();
}

TEST(AxisObjectRecord, SharedParentsAreWrittenOnceAndSharedAgain) {
    {
        mvdoublelist original;
        auto* point = new recordnode();
        point->typeId = 201;
        point->parentCount = 0;
        auto* first = new recordnode();
        auto* second = new recordnode();
        for (recordnode* object : {point, first, second}) {
            original.GetInstance()->Append(object);
        }
        for (recordnode* line : {first, second}) {
            // The link is made in both directions: upwards a bare pointer, downwards a dependant
            // that the point holds.
            line->SetParent(point, 0);
            point->AddChild(line);
        }
        first->SetFields(0, 1, 0x1, 0, 3);
        second->SetFields(1, 1, 0x1, 1, 3);
        // The point shows its first dependant (a later one was made last).
        point->GetChildren().GetInstance()->MoveTo(0);

        // The point comes first with its body, which holds the lines' bodies;
        // their references back to the point, and the lines written again
        // afterwards, are ids alone.
        const std::string bytes = WritePage({point, first, second});
        // An object met for the first time is written as its id and its type id, with the body
        // after them.
        EXPECT_EQ(bytes.substr(0, 8), Word(1) + Word(201));
        // The lines got ids 2 and 3 while the body of the point was written, in the order of its
        // dependants.
        EXPECT_EQ(bytes.substr(bytes.size() - 8), Word(2) + Word(3));

        std::vector<mvaxisobject*> read;
        mvdoublelist list;
        ASSERT_EQ(ReadPage(bytes, 3, read, list), PS_OK);
        ASSERT_EQ(read.size(), 3u);
        auto* readPoint = dynamic_cast<recordnode*>(read[0]);
        auto* readFirst = dynamic_cast<recordnode*>(read[1]);
        auto* readSecond = dynamic_cast<recordnode*>(read[2]);
        // Stops the test here if a cast failed, as the lines below use all three pointers.
        ASSERT_TRUE(readPoint && readFirst && readSecond);
        EXPECT_EQ(readPoint->GetTypeId(), 201);
        EXPECT_EQ(readFirst->parents[0], readPoint);
        EXPECT_EQ(readSecond->parents[0], readPoint);
        EXPECT_EQ(readFirst->parents[1], nullptr) << "a null parent stays unset";
        EXPECT_EQ(readPoint->GetChildren().GetInstance()->GetCount(), 2);
        EXPECT_EQ(readPoint->GetChildren().GetInstance()->GetAt(0), readFirst);
        EXPECT_EQ(readPoint->GetChildren().GetInstance()->GetAt(1), readSecond);
        EXPECT_EQ(readSecond->IsSelected(), 1);
        EXPECT_EQ(readSecond->GetConstructionVariant(), 1);
        EXPECT_EQ(readPoint->GetChildren().GetInstance()->GetCurrent(), readFirst) << "the child cursor";
        // Equal bytes mean that ids, order, fields and cursors all survived, including those that
        // have no check of their own above.
        EXPECT_EQ(WritePage({readPoint, readFirst, readSecond}), bytes) << "saved again byte for byte";
        // Three originals and three objects read. A line built once as a dependant and again as a
        // page object would raise the count.
        EXPECT_EQ(recordnode::live, 6);
    }
    EXPECT_EQ(recordnode::live, 0);
}

// Dependants are held by what they depend on, so a ring of dependants in a
// file (an object its own dependant, or two each other's) would keep itself
// alive for ever: the reader refuses the reference that closes it.
TEST(AxisObjectRecord, ARingOfDependantsIsACorruptFile) {
    for (const bool twoObjects : {false, true}) {
        SCOPED_TRACE(twoObjects ? "two objects" : "an object its own dependant");
        std::string bytes;
        {
            mvdoublelist original;
            auto* first = new recordnode();
            auto* second = new recordnode();
            for (recordnode* object : {first, second}) {
                // Without parents, the dependants are the only references in the record, so only
                // they can form the ring.
                object->parentCount = 0;
                original.GetInstance()->Append(object);
            }
            // With two objects, first holds second and second holds first; with one, first holds
            // itself.
            recordnode* closing = twoObjects ? second : first;
            if (twoObjects) {
                first->AddChild(second);
            }
            closing->AddChild(first);
            // Writing a ring comes to an end because first already has its id when it is met
            // again, and then only the id is written.
            bytes = WritePage({first});
            closing->RemoveChild(first); // the ring made here is undone
        }
        // The ring would also keep the originals alive. Without its removal they would still count
        // here and blur the check after reading.
        ASSERT_EQ(recordnode::live, 0);
        {
            std::vector<mvaxisobject*> read;
            mvdoublelist list;
            // The refusal comes while the first object is still being read, so objects already
            // made have to be released along with it.
            EXPECT_EQ(ReadPage(bytes, 1, read, list), PS_BAD_REFERENCE);
        }
        EXPECT_EQ(recordnode::live, 0) << "nothing read stays alive";
    }
}

TEST(AxisObjectRecord, AnUnknownTypeIdEndsTheRecord) {
    recordnode line;
    line.parentCount = 1;
    recordnode parent;
    parent.typeId = 257; // no class for it
    parent.parentCount = 0;
    line.SetParent(&parent, 0);
    // Writing needs no class for the type id; it is stored as it stands, and the missing factory
    // matters only when reading.
    const std::string body = ObjectBody(line);
    recordnode read(streamableInit);
    EXPECT_EQ(ReadObjectBody(body, 4, read), MV_UNKNOWN_OBJECT_TYPE);
    // The slot keeps its null, so a failed reference does not leave a half-made parent behind.
    EXPECT_EQ(read.parents[0], nullptr);
}

TEST(AxisObjectRecord, CountsAreCheckedAgainstWhatIsLeft) {
    recordnode alone;
    alone.parentCount = 0;
    std::string body = ObjectBody(alone);
    // The parent count claims a billion references.
    body.replace(body.size() - 12, 4, Word(1000000000u));
    recordnode read(streamableInit);
    // Only the dependant count and the cursor follow, eight bytes in all, so the claimed count
    // cannot be true and is refused as a bad length.
    EXPECT_EQ(ReadObjectBody(body, 4, read), PS_BAD_LENGTH);
    // The two objects of the test itself: the claimed references produced none.
    EXPECT_EQ(recordnode::live, 2);
}

TEST(AxisObjectRecord, APlainStreamCarriesCountsButNoReferences) {
    recordnode line;
    line.AddReference(); // held by the test: the child list must never delete it
    // Declared after the line and therefore destroyed before it, so the line still exists when the
    // child list of the point lets go of it.
    recordnode point;
    point.parentCount = 0;
    line.parentCount = 1;
    line.SetParent(&point, 0);
    point.AddChild(&line);
    const std::string plain = ObjectBody(line, false);
    // Not frozen, one parent, no dependants, cursor -1. The parent is counted, but no id follows
    // its count.
    EXPECT_EQ(plain.substr(plain.size() - 16), Word(0) + Word(1) + Word(0) + Word(0xFFFFFFFFu));
    const std::string pointPlain = ObjectBody(point, false);
    // No parents, one dependant, and the cursor at 0, on that dependant.
    EXPECT_EQ(pointPlain.substr(pointPlain.size() - 12), Word(0) + Word(1) + Word(0));

    // Read back through a plain stream: the counts are passed, no object made.
    std::stringbuf buffer(pointPlain);
    // The plain stream class is what selects reading without references; a memory stream would
    // expect an id after each count.
    ipstream is(&buffer);
    recordnode read(streamableInit);
    EXPECT_EQ(mvaxisobject::Streamer(&read).Read(is, 4), PS_OK);
    EXPECT_EQ(read.GetChildren().GetInstance()->GetCount(), 0);
}

} // namespace

// The program's object streams: object references through the per-stream id
// table, shared objects written once, memory and file streams, and corrupt
// streams that must fail with a code and leak nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvaxisobjectlist.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// A drawn object whose record stores its parents and its dependants as
// object references, as drawn objects do.
class streamnode : public mvaxisobject {
public:
    // Each constructor adds to the counter and the destructor takes away, so a node that is leaked
    // or deleted twice leaves a total other than 0.
    streamnode() { ++live; }
    explicit streamnode(StreamableInit) : mvaxisobject(streamableInit) { ++live; }
    ~streamnode() override { --live; }

    void SetParent(mvaxisobject* parent, int index) override {
        // There are two parent slots; an index outside them is ignored, and GetParent answers null
        // for it.
        if (index >= 0 && index < 2) {
            parents[index] = parent;
        }
    }
    // Kept apart from the slots: SetParent does not change it, so whoever fills the slots sets the
    // count as well.
    int GetParentCount() const override { return parentCount; }
    mvaxisobject* GetParent(int index) const override {
        return index >= 0 && index < 2 ? parents[index] : nullptr;
    }

    // The links of the record: the parents, then the dependants.
    void WriteLinks(opstream& os) const;
    // Returns the stream's result or the code for an unknown type. The graph is cyclic, since a
    // line names its point and the point names the line. The cycle ends because a reference to an
    // object met before refers to its id and brings no second body.
    int ReadLinks(ipstream& is);

    int parentCount = 0;
    // Plain pointers without a reference count. A parent must be held elsewhere, here by the
    // page's list of points.
    mvaxisobject* parents[2] = {};
    double x = 0.0;
    static int live;
};
int streamnode::live = 0;

// Each part is preceded by its count, and ReadLinks relies on this order. A first reference to an
// object writes its whole body at that place, so one line can pull in its point and, through it,
// the next line.
void streamnode::WriteLinks(opstream& os) const {
    os.writeWord32(static_cast<uint32_t>(parentCount));
    for (int i = 0; i < parentCount; ++i) {
        WriteObjectReference(os, parents[i]);
    }
    // Gathers the linked list into a vector first, because the count must be written before the
    // entries.
    const std::vector<mvaxisobject*> children = [this] {
        std::vector<mvaxisobject*> list;
        for (const mvdoublelistnode* node = GetChildren().GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            list.push_back(static_cast<mvaxisobject*>(node->object));
        }
        return list;
    }();
    os.writeWord32(static_cast<uint32_t>(children.size()));
    for (mvaxisobject* child : children) {
        WriteObjectReference(os, child);
    }
}

int streamnode::ReadLinks(ipstream& is) {
    const uint32_t count = is.readWord32();
    // More than two parents would not fit the slots. The check applies only to a word that was
    // really read; after a failed read the loops do not run and the stream's own code is returned.
    if (is.good() && count > 2) {
        return PS_BAD_LENGTH;
    }
    parentCount = static_cast<int>(count);
    for (int i = 0; i < parentCount && is.good(); ++i) {
        mvaxisobject* parent = nullptr;
        const int result = ReadObjectReference(is, parent, GetGrid());
        // Handed on at once, since the loop condition looks at the stream's state alone and would
        // not notice this code.
        if (result == MV_UNKNOWN_OBJECT_TYPE) {
            return result;
        }
        SetParent(parent, i);
    }
    const uint32_t children = is.readWord32();
    // A reference takes at least four bytes, the size of a null one. A count that the remaining
    // bytes cannot hold is refused before the loop starts.
    if (!is.checkCount(children, 4)) {
        return is.result();
    }
    for (uint32_t i = 0; i < children && is.good(); ++i) {
        mvaxisobject* child = nullptr;
        const int result = ReadObjectReference(is, child, GetGrid());
        if (result == MV_UNKNOWN_OBJECT_TYPE) {
            return result;
        }
        // A null dependant is passed over. AddChild takes a reference to the child, which is why a
        // line that was read counts two holders.
        if (child != nullptr) {
            AddChild(child);
        }
    }
    return is.result();
}

class streampoint : public streamnode {
public:
    streampoint() = default;
    explicit streampoint(StreamableInit) : streamnode(streamableInit) {}
    // Must agree with the id registered in the fixture, because a reference stores this number and
    // the reader creates the object from it.
    int GetTypeId() const override { return 201; }
    DECLARE_STREAMER(streampoint, 1);
};

class streamline : public streamnode {
public:
    streamline() = default;
    explicit streamline(StreamableInit) : streamnode(streamableInit) {}
    int GetTypeId() const override { return 209; }
    DECLARE_STREAMER(streamline, 1);
};

// Both records, version 1: the mvobject part, x as a double, the links.
void WriteNode(const streamnode& node, opstream& os) {
    // Puts 4 bytes for the base part, 8 for x and then the links. The offsets in the corruption
    // tests depend on this layout, and ReadNode must follow the same order.
    WriteBaseObject<mvobject>(&node, os);
    os.writeDouble(node.x);
    node.WriteLinks(os);
}

int ReadNode(streamnode& node, ipstream& is, uint32_t classVersion) {
    // Tested before anything is read, as the layout below holds for version 1 only.
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    if (ReadBaseObject<mvobject>(&node, is) < 0) {
        return is.error();
    }
    node.x = is.readDouble();
    return node.ReadLinks(is);
}

void streampoint::Streamer::Write(opstream& os) const {
    WriteNode(*GetObject(), os);
}

int streampoint::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadNode(*GetObject(), is, classVersion);
}

void streamline::Streamer::Write(opstream& os) const {
    WriteNode(*GetObject(), os);
}

int streamline::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    return ReadNode(*GetObject(), is, classVersion);
}

// A frame carries the class name, and reading looks it up among the registered classes; an unknown
// name fails with PS_UNKNOWN_CLASS.
REGISTER_STREAMABLE(streampoint);
REGISTER_STREAMABLE(streamline);

// A page: its lines and its points, written in that order, so that a point
// is first met as a line's parent.
struct Page {
    mvaxisobjectlist lines;
    mvaxisobjectlist points;

    // Both lists go through one stream and so share its ids: the points, already written as
    // parents of lines, appear in the second list as references without a body.
    int Write(opstream& os) const {
        WriteEmbeddedObject(os, lines);
        WriteEmbeddedObject(os, points);
        return os.result();
    }
    int Read(ipstream& is) {
        // Stops at the first failure, so the points are not read from a stream that is already out
        // of step.
        if (ReadEmbeddedObject(is, lines) < 0) {
            return is.error();
        }
        return ReadEmbeddedObject(is, points);
    }
    // The cast is unchecked; it holds because the tests put nothing but lines in this list and
    // points in the other.
    streamline* Line(int index) const { return static_cast<streamline*>(lines.GetInstance()->GetAt(index)); }
    streampoint* Point(int index) const {
        return static_cast<streampoint*>(points.GetInstance()->GetAt(index));
    }
};

// Two lines through one point P; the second line's other parent is null.
void BuildSharedPoint(Page& page) {
    // Written depth first, the ids come out as 1 for the first line, 2 for P, 3 for the second
    // line, met as P's dependant, and 4 for Q.
    auto* p = new streampoint();
    p->x = 1.25;
    auto* q = new streampoint();
    q->x = 2.5;
    page.points.GetInstance()->Append(p);
    page.points.GetInstance()->Append(q);
    for (streampoint* other : {q, static_cast<streampoint*>(nullptr)}) {
        auto* line = new streamline();
        line->parentCount = 2;
        line->parents[0] = p;
        line->parents[1] = other;
        // Links are kept in both directions: the slots above point up to the parents, and this
        // call enters the line among the dependants of P.
        p->AddChild(line);
        if (other != nullptr) {
            other->AddChild(line);
        }
        page.lines.GetInstance()->Append(line);
    }
}

size_t Occurrences(const std::string& bytes, const std::string& text) {
    size_t count = 0;
    // Steps on by one byte, so overlapping matches would count too. For a class name the result is
    // the number of bodies written.
    for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + 1)) {
        ++count;
    }
    return count;
}

class ObjectStreams : public ::testing::Test {
protected:
    // Runs after the test body has destroyed its pages, so any node still alive was leaked.
    void TearDown() override { EXPECT_EQ(streamnode::live, 0); }

    // The bytes of the shared-point page in a memory stream.
    static std::string SharedPointBytes() {
        Page page;
        BuildSharedPoint(page);
        auto* buffer = new std::stringbuf();
        mvmemoryoutstream out(buffer, true);
        EXPECT_EQ(page.Write(out), PS_OK);
        // Copies the bytes out while the stream, which owns the buffer, still exists.
        return std::string(buffer->view());
    }

    // Reads a page from bytes: the result code; the page is left as read.
    static int ReadPage(const std::string& bytes, Page& page) {
        // The stream and its buffer go away on return, while the page stays with the caller; what
        // it holds must not depend on the stream.
        mvmemoryinstream in(new std::stringbuf(bytes), true);
        return page.Read(in);
    }

    static void ExpectSharedPoint(const Page& page) {
        // Guards the indexed access below. Being in a helper, it ends only this function and not
        // the calling test.
        ASSERT_EQ(page.lines.GetInstance()->GetCount(), 2);
        ASSERT_EQ(page.points.GetInstance()->GetCount(), 2);
        streampoint* p = page.Point(0);
        EXPECT_EQ(p->x, 1.25);
        EXPECT_EQ(page.Line(0)->GetParent(0), p);
        EXPECT_EQ(page.Line(1)->GetParent(0), p);
        EXPECT_EQ(page.Line(0)->GetParent(1), page.Point(1));
        EXPECT_EQ(page.Line(1)->GetParent(1), nullptr);
        // The point's dependants are the two lines read, not copies.
        ASSERT_EQ(p->GetChildren().GetInstance()->GetCount(), 2);
        EXPECT_EQ(p->GetChildren().GetInstance()->GetAt(0), page.Line(0));
        EXPECT_EQ(p->GetChildren().GetInstance()->GetAt(1), page.Line(1));
        // Held by the page list and by the point's dependants.
        EXPECT_EQ(page.Line(1)->GetReferenceCount(), 2);
        // Only the page's list holds P; the lines' parent slots take no reference.
        EXPECT_EQ(p->GetReferenceCount(), 1);
    }

    // Maps a type id found in a reference to a factory for the object. The ids must match what
    // GetTypeId returns, 201 for points and 209 for lines.
    const mvtypeidregistration pointType{201, []() -> mvaxisobject* { return new streampoint(); }};
    const mvtypeidregistration lineType{209, []() -> mvaxisobject* { return new streamline(); }};
};

TEST_F(ObjectStreams, SharedPointIsWrittenOnceAndReadAsOneObject) {
    const std::string bytes = SharedPointBytes();
    EXPECT_EQ(Occurrences(bytes, "streampoint"), 2u); // P and Q, one body each
    EXPECT_EQ(Occurrences(bytes, "streamline"), 2u);
    Page page;
    ASSERT_EQ(ReadPage(bytes, page), PS_OK);
    ExpectSharedPoint(page);
}

TEST_F(ObjectStreams, IdsAreACounterSoTheBytesAreTheSameEveryTime) {
    const std::string first = SharedPointBytes();
    // Holds a block of memory so that the second page gets other addresses; ids derived from
    // pointers would then change the bytes.
    auto* spacer = new streampoint(); // moves the next objects to other addresses
    EXPECT_EQ(SharedPointBytes(), first);
    delete spacer;
    // The first line's reference to P: id 2 (the line itself is 1), then P's type id.
    const size_t lineBody = first.find("streamline") + 10 + 8;
    // Skips the base part (4), x (8) and the parent count (4) to reach the first parent. Its 8
    // bytes are two little-endian words, 2 and 201, which is 0xC9.
    const std::string reference = first.substr(lineBody + 4 + 8 + 4, 8);
    EXPECT_EQ(reference, std::string("\x02\x00\x00\x00\xC9\x00\x00\x00", 8));
}

TEST_F(ObjectStreams, NullParentIsFourZeroBytes) {
    auto* line = new streamline();
    line->parentCount = 1;
    auto* buffer = new std::stringbuf();
    {
        // Does not own the buffer, because the bytes are inspected after this stream is gone and
        // the input stream below then takes the buffer over.
        mvmemoryoutstream out(buffer, false);
        WriteObjectReference(out, line);
        EXPECT_TRUE(out.good());
    }
    const std::string bytes(buffer->view());
    // Id 1, type 209, then the frame: its body is the mvobject part, x, one
    // parent that is null (4 zero bytes) and no dependants.
    const std::string body("\x01\x00\x00\x00"
                           "\x00\x00\x00\x00\x00\x00\x00\x00"
                           "\x01\x00\x00\x00"
                           "\x00\x00\x00\x00"
                           "\x00\x00\x00\x00",
                           24);
    // Compares only the last 24 bytes, 4 + 8 + 4 + 4 + 4, so the test does not depend on the frame
    // in front of the body.
    EXPECT_EQ(bytes.substr(bytes.size() - body.size()), body);
    mvaxisobjectlist kept;
    {
        mvmemoryinstream in(buffer, true);
        mvaxisobject* read = nullptr;
        EXPECT_EQ(ReadObjectReference(in, read), MV_REFERENCE_NEW);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetParentCount(), 1);
        EXPECT_EQ(read->GetParent(0), nullptr);
        // Put in a list before the stream goes away. The count of 1 below shows that the list is
        // then the only holder.
        kept.GetInstance()->Append(read);
    }
    EXPECT_EQ(kept.GetCurrent()->GetReferenceCount(), 1);
    // This line was never put in a list, so the test deletes it itself.
    delete line;
}

TEST_F(ObjectStreams, FilePageReadsBackTheSameGraph) {
    // The process id keeps test runs that go on at the same time from using one file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("mvstreams_test_" + std::to_string(getpid()) + ".mvg");
    const mvstring name = mvstring::FromUtf8(path.string());
    {
        Page page;
        BuildSharedPoint(page);
        // Closed at the end of this block, so that the bytes are on disk before they are read
        // back.
        mvfileoutstream out(name);
        ASSERT_TRUE(out.good());
        EXPECT_EQ(page.Write(out), PS_OK);
    }
    std::string bytes;
    {
        std::ifstream file(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    // A file has 8 bytes in front, the letters MVOS and the word 1. Behind them the content equals
    // that of a memory stream, byte for byte.
    EXPECT_EQ(bytes.substr(0, 8), std::string("MVOS\x01\x00\x00\x00", 8));
    EXPECT_EQ(bytes.substr(8), SharedPointBytes());
    {
        Page page;
        {
            mvfileinstream in(name);
            ASSERT_TRUE(in.good());
            ASSERT_EQ(page.Read(in), PS_OK);
        }
        // Checked after the file stream is closed, to show that the graph stands without it.
        ExpectSharedPoint(page);
    }
    std::filesystem::remove(path);
    // The file was just removed: opening it reports the failure through the stream's error code.
    mvfileinstream missing(name);
    EXPECT_EQ(missing.error(), PS_OPEN_FAILED);
}

TEST_F(ObjectStreams, PlainPlatformStreamsCarryNoReferences) {
    Page page;
    BuildSharedPoint(page);
    std::stringbuf buffer;
    opstream out(&buffer);
    page.Write(out);
    ASSERT_TRUE(out.good());
    // Each list is its frame with the count and index alone.
    EXPECT_EQ(Occurrences(std::string(buffer.view()), "streampoint"), 0u);
    ipstream in(&buffer);
    Page read;
    EXPECT_EQ(read.Read(in), PS_OK);
    EXPECT_EQ(read.lines.GetInstance()->GetCount(), 0);
    // Nothing may remain unread: the reader has to skip references on such a stream just as the
    // writer does.
    EXPECT_EQ(in.bytesLeft(), 0u);
}

// A buffer that reports its destruction.
class watchedbuf : public std::stringbuf {
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the buffer.
    explicit watchedbuf(bool& destroyed) : destroyed_(destroyed) {}
    ~watchedbuf() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST_F(ObjectStreams, MemoryStreamsDeleteOnlyTheBuffersTheyOwn) {
    for (bool owns : {false, true}) {
        bool inputGone = false;
        bool outputGone = false;
        auto* input = new watchedbuf(inputGone);
        auto* output = new watchedbuf(outputGone);
        {
            mvmemoryinstream in(input, owns);
            mvmemoryoutstream out(output, owns);
        }
        // Looked at before the test's own deletes, which would set the flags as well.
        EXPECT_EQ(inputGone, owns);
        EXPECT_EQ(outputGone, owns);
        if (!owns) {
            delete input;
            delete output;
        }
    }
}

TEST_F(ObjectStreams, UndoStreamsKeepTheirDescription) {
    // The snapshot owns this buffer and the restoring stream does not, so it is deleted once. The
    // restoring stream is declared later and therefore destroyed first, while the buffer still
    // exists.
    auto* buffer = new std::stringbuf();
    mvundooutstream snapshot(buffer, mvstring(u"Add Point"), true);
    snapshot.writeWord32(5);
    EXPECT_EQ(snapshot.GetDescription(), mvstring(u"Add Point"));
    // Sets the read position to the start, where the word 5 lies.
    buffer->pubseekpos(0, std::ios_base::in);
    mvundoinstream restore(buffer, mvstring(u"Add Point"), false);
    EXPECT_EQ(restore.readWord32(), 5u);
    EXPECT_EQ(restore.GetDescription(), mvstring(u"Add Point"));
    // Registered, with a record that carries nothing.
    std::stringbuf record;
    opstream out(&record);
    EXPECT_EQ(WriteEmbeddedObject(out, restore), PS_OK);
    mvundoinstream other{streamableInit};
    ipstream in(&record);
    EXPECT_EQ(ReadEmbeddedObject(in, other), PS_OK);
}

// The offset of the word32 that follows the first frame name of a class.
size_t VersionOf(const std::string& bytes, const std::string& name) {
    // The name must occur in the bytes. The word here is the class version, and the record's body
    // begins 8 bytes further on.
    return bytes.find(name) + name.size();
}

// Works on a copy, so one good page serves all cases. The low byte goes first: 0x7FFFFFFF becomes
// FF FF FF 7F.
std::string Patched(std::string bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

TEST_F(ObjectStreams, EveryTruncationOfAPageFailsAndLeaksNothing) {
    const std::string bytes = SharedPointBytes();
    // Tries each proper prefix, from no bytes up to one byte short of the whole page.
    for (size_t length = 0; length < bytes.size(); ++length) {
        {
            Page page;
            EXPECT_LT(ReadPage(bytes.substr(0, length), page), 0) << "truncated at " << length;
        }
        // Checked outside the block, once the page is destroyed; half-read objects must be gone by
        // then. Stops at the first length that leaks.
        ASSERT_EQ(streamnode::live, 0) << "truncated at " << length;
    }
}

TEST_F(ObjectStreams, CorruptPagesFailWithTheirCode) {
    const std::string bytes = SharedPointBytes();
    // The list's body is its count, its index and then the entries, so the first entry's id lies 8
    // bytes in and its type id 12.
    const size_t listBody = VersionOf(bytes, "mvaxisobjectlist") + 8;
    const size_t lineBody = VersionOf(bytes, "streamline") + 8;
    const size_t pointBody = VersionOf(bytes, "streampoint") + 8;
    std::string unknownClass = bytes;
    // Changes one letter and keeps the length, so just the lookup of the class name is disturbed.
    unknownClass[bytes.find("streampoint")] = 'x';

    struct Case {
        const char* name;
        std::string bytes;
        int error;
    };
    // The dependant count lies 16 bytes into a point's body, after the base part, x and a parent
    // count of 0. Its value 0x40000000 times 4 bytes is 2^32, which would wrap to 0 in 32 bits, so
    // the length check must hold against that too. The expected first id is 1; 7 is out of turn,
    // and 0x80000000 is negative as a signed number.
    const Case cases[] = {
        {"huge list count", Patched(bytes, listBody, 0x7FFFFFFF), PS_BAD_LENGTH},
        {"huge dependant count", Patched(bytes, pointBody + 4 + 8 + 4, 0x40000000), PS_BAD_LENGTH},
        {"unknown class", unknownClass, PS_UNKNOWN_CLASS},
        {"unknown class version", Patched(bytes, VersionOf(bytes, "streamline"), 2), PS_UNKNOWN_VERSION},
        {"unknown list version", Patched(bytes, VersionOf(bytes, "mvaxisobjectlist"), 9), PS_UNKNOWN_VERSION},
        {"unknown base version", Patched(bytes, lineBody, 3), PS_UNKNOWN_VERSION},
        {"id out of sequence", Patched(bytes, listBody + 8, 7), PS_BAD_REFERENCE},
        {"negative id", Patched(bytes, listBody + 8, 0x80000000), PS_BAD_REFERENCE},
        {"unknown parent type", Patched(bytes, lineBody + 4 + 8 + 4 + 4, 10000), MV_UNKNOWN_OBJECT_TYPE},
    };
    for (const Case& c : cases) {
        {
            Page page;
            EXPECT_EQ(ReadPage(c.bytes, page), c.error) << c.name;
        }
        EXPECT_EQ(streamnode::live, 0) << c.name;
    }
}

TEST_F(ObjectStreams, ListPassesOverAnEntryOfAnUnknownType) {
    Page page;
    auto* lonely = new streampoint();
    // Marks the entry to be passed over: the survivor has the default x of 0, so the check below
    // tells the two apart.
    lonely->x = 9.0;
    page.points.GetInstance()->Append(lonely);
    page.points.GetInstance()->Append(new streampoint());
    auto* buffer = new std::stringbuf();
    mvmemoryoutstream out(buffer, true);
    WriteEmbeddedObject(out, page.points);
    // The first entry's type id (after its id) becomes one nobody knows.
    const std::string bytes =
        Patched(std::string(buffer->view()),
                VersionOf(std::string(buffer->view()), "mvaxisobjectlist") + 8 + 12, 10000);
    mvmemoryinstream in(new std::stringbuf(bytes), true);
    mvaxisobjectlist read;
    // An unknown type costs a list just that entry, and reading goes on behind its body. As a
    // line's parent, the same code fails the whole page.
    EXPECT_EQ(ReadEmbeddedObject(in, read), PS_OK);
    ASSERT_EQ(read.GetInstance()->GetCount(), 1);
    EXPECT_EQ(static_cast<streampoint*>(read.GetInstance()->GetAt(0))->x, 0.0);
}

TEST_F(ObjectStreams, ObjectsReadIntoAListAreAttachedAndRecalculated) {
    const std::string bytes = SharedPointBytes();
    Page page;
    ASSERT_EQ(ReadPage(bytes, page), PS_OK);
    EXPECT_EQ(page.lines.GetContext(), nullptr);
    // Indexes count from 0, so the current entry is the second and last of the two lines.
    EXPECT_EQ(page.lines.GetCurrentIndex(), 1);
}

} // namespace

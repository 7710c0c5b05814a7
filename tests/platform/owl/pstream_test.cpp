// The persistent streams: plain data, the stream header, framed objects and
// pointers, and the checks that make a corrupt or truncated stream fail with
// a code instead of reading past its end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ifpstream.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/ofpstream.h"
#include "platform/owl/opstream.h"

namespace {

// A leaf record: a word and a text.
class pstreamleaf : public TStreamableBase {
public:
    pstreamleaf() { ++live; }
    explicit pstreamleaf(StreamableInit) { ++live; }
    ~pstreamleaf() override { --live; }

    uint32_t word = 0;
    std::string text;
    static int live;

    DECLARE_STREAMER(pstreamleaf, 2);
};
int pstreamleaf::live = 0;

// Version 2: word, text. Version 1 had the word alone.
void pstreamleaf::Streamer::Write(opstream& os) const {
    os.writeWord32(GetObject()->word);
    os.writeString(GetObject()->text);
}

int pstreamleaf::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1 && classVersion != 2) {
        return PS_UNKNOWN_VERSION;
    }
    GetObject()->word = is.readWord32();
    if (classVersion == 2) {
        GetObject()->text = is.readString();
    }
    return is.result();
}

REGISTER_STREAMABLE(pstreamleaf);

// A record that embeds a leaf and points at up to two others (which it owns
// when it read them itself).
class pstreamnode : public TStreamableBase {
public:
    pstreamnode() { ++live; }
    explicit pstreamnode(StreamableInit) { ++live; }
    ~pstreamnode() override {
        --live;
        for (TStreamableBase* owned : owned_) {
            delete owned;
        }
    }

    pstreamleaf inner;
    TStreamableBase* first = nullptr;
    TStreamableBase* second = nullptr;
    std::vector<TStreamableBase*> owned_;
    static int live;

    DECLARE_STREAMER(pstreamnode, 1);
};
int pstreamnode::live = 0;

void pstreamnode::Streamer::Write(opstream& os) const {
    os.writeObject(GetObject()->inner);
    os.writeObjectPointer(GetObject()->first);
    os.writeObjectPointer(GetObject()->second);
}

int pstreamnode::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    pstreamnode* node = GetObject();
    is.readObject(node->inner);
    for (TStreamableBase** pointer : {&node->first, &node->second}) {
        if (is.readObjectPointer(*pointer) < 0) {
            break;
        }
        // Each distinct object read, other than the node itself, is the node's.
        TStreamableBase* read = *pointer;
        if (read != nullptr && read != node &&
            std::find(node->owned_.begin(), node->owned_.end(), read) == node->owned_.end()) {
            node->owned_.push_back(read);
        }
    }
    return is.result();
}

REGISTER_STREAMABLE(pstreamnode);

// A class that is not registered.
class pstreamstranger : public TStreamableBase {};

std::string BytesOf(const std::stringbuf& buffer) {
    return std::string(buffer.view());
}

// An input stream over a copy of the given bytes.
struct Input {
    explicit Input(const std::string& bytes) : buffer(bytes), stream(&buffer) {}
    std::stringbuf buffer;
    ipstream stream;
};

struct Output {
    Output() : stream(&buffer) {}
    std::stringbuf buffer;
    opstream stream;
};

TEST(PStream, PlainDataIsLittleEndianAndRoundTrips) {
    Output out;
    out.stream.writeByte(0xAB);
    out.stream.writeWord16(0x1234);
    out.stream.writeWord32(0xDEADBEEF);
    out.stream.writeDouble(-2.5);
    out.stream.writeString("pi");
    out.stream.writeString(static_cast<const char*>(nullptr));
    ASSERT_TRUE(out.stream.good());
    const std::string bytes = BytesOf(out.buffer);
    const std::string expected("\xAB\x34\x12\xEF\xBE\xAD\xDE\x00\x00\x00\x00\x00\x00\x04\xC0"
                               "\x02\x00\x00\x00pi\x00\x00\x00\x00",
                               25);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(out.stream.tellp(), bytes.size());

    Input in(bytes);
    EXPECT_EQ(in.stream.readByte(), 0xAB);
    EXPECT_EQ(in.stream.readWord16(), 0x1234);
    EXPECT_EQ(in.stream.readWord(), 0xDEADBEEFu);
    EXPECT_EQ(in.stream.readDouble(), -2.5);
    EXPECT_EQ(in.stream.readString(), "pi");
    EXPECT_EQ(in.stream.readString(), "");
    EXPECT_TRUE(in.stream.good());
    EXPECT_EQ(in.stream.bytesLeft(), 0u);
}

TEST(PStream, ReadPastTheEndFailsOnceAndYieldsZeros) {
    Input in(std::string("\x01\x02\x03", 3));
    EXPECT_EQ(in.stream.readWord32(), 0u);
    EXPECT_EQ(in.stream.error(), PS_TRUNCATED);
    // The failure sticks: later reads give zeros even where bytes are left.
    EXPECT_EQ(in.stream.readByte(), 0);
    EXPECT_EQ(in.stream.result(), PS_TRUNCATED);
}

TEST(PStream, StringIntoABufferMustFitWithItsTerminator) {
    Output out;
    out.stream.writeString("abcd");
    char buffer[5];
    Input fits(BytesOf(out.buffer));
    EXPECT_TRUE(fits.stream.readString(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abcd");
    Input tooLong(BytesOf(out.buffer));
    EXPECT_FALSE(tooLong.stream.readString(buffer, 4));
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(tooLong.stream.error(), PS_BAD_LENGTH);
}

TEST(PStream, CountsAreCheckedAgainstTheBytesLeft) {
    Input in(std::string(12, '\0'));
    EXPECT_TRUE(in.stream.checkCount(3, 4));
    EXPECT_TRUE(in.stream.good());
    EXPECT_FALSE(in.stream.checkCount(0xFFFFFFFFu, 8));
    EXPECT_EQ(in.stream.error(), PS_BAD_LENGTH);
    // A huge string length is refused before anything is allocated.
    Input huge(std::string("\xFF\xFF\xFF\x7F", 4));
    EXPECT_EQ(huge.stream.readString(), "");
    EXPECT_EQ(huge.stream.error(), PS_BAD_LENGTH);
}

TEST(PStream, HeaderIsCheckedWhenRead) {
    Output out;
    out.stream.writeVersion();
    const std::string header = BytesOf(out.buffer);
    EXPECT_EQ(header, std::string("MVOS\x01\x00\x00\x00", 8));
    Input good(header);
    EXPECT_EQ(good.stream.readVersion(), PS_OK);
    EXPECT_EQ(good.stream.getVersion(), pstream::CurrentVersion);

    // A version refused is kept, so that a newer stream can be told from damage.
    struct Case {
        const char* name;
        std::string bytes;
        int error;
        uint32_t version;
    };
    const Case cases[] = {
        {"empty", "", PS_BAD_HEADER, pstream::CurrentVersion},
        {"short", header.substr(0, 6), PS_BAD_HEADER, pstream::CurrentVersion},
        {"foreign magic", std::string("MVOX\x01\x00\x00\x00", 8), PS_BAD_HEADER, pstream::CurrentVersion},
        {"version 0", std::string("MVOS\x00\x00\x00\x00", 8), PS_UNKNOWN_VERSION, 0},
        {"newer version", std::string("MVOS\x02\x00\x00\x00", 8), PS_UNKNOWN_VERSION, 2},
    };
    for (const Case& c : cases) {
        Input in(c.bytes);
        EXPECT_EQ(in.stream.readVersion(), c.error) << c.name;
        EXPECT_EQ(in.stream.getVersion(), c.version) << c.name;
    }
}

// A node that embeds a leaf, points at a new leaf and then at the same leaf
// again: the second pointer is a back-reference.
std::string WriteSharedLeaf() {
    pstreamleaf shared;
    shared.word = 7;
    shared.text = "shared";
    pstreamnode node;
    node.inner.word = 3;
    node.inner.text = "inner";
    node.first = &shared;
    node.second = &shared;
    Output out;
    EXPECT_EQ(out.stream.writeObject(node), PS_OK);
    return BytesOf(out.buffer);
}

TEST(PStream, ObjectsAreFramedAndPointersShared) {
    const std::string bytes = WriteSharedLeaf();
    // Frame: name, class version, body length; the body follows.
    ASSERT_GE(bytes.size(), 23u);
    EXPECT_EQ(bytes.substr(0, 15),
              std::string("\x0B\x00\x00\x00pstreamnode\x01\x00\x00\x00", 19).substr(0, 15));
    uint32_t bodyLength = 0;
    std::memcpy(&bodyLength, bytes.data() + 19, 4);
    EXPECT_EQ(bodyLength, bytes.size() - 23);
    // The shared leaf's body is written once.
    EXPECT_EQ(bytes.find("shared"), bytes.rfind("shared"));

    Input in(bytes);
    pstreamnode node;
    EXPECT_EQ(in.stream.readObject(node), PS_OK);
    EXPECT_EQ(node.inner.word, 3u);
    EXPECT_EQ(node.inner.text, "inner");
    ASSERT_NE(node.first, nullptr);
    EXPECT_EQ(node.first, node.second);
    auto* leaf = dynamic_cast<pstreamleaf*>(node.first);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->word, 7u);
    EXPECT_EQ(leaf->text, "shared");
    EXPECT_EQ(in.stream.bytesLeft(), 0u);
}

TEST(PStream, AnObjectMayPointBackToItself) {
    pstreamnode node;
    node.first = &node;
    Output out;
    ASSERT_EQ(out.stream.writeObjectPointer(&node), PS_OK);
    Input in(BytesOf(out.buffer));
    pstreamnode* read = nullptr;
    ASSERT_EQ(in.stream.readObjectPointer(read), PS_OK);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->first, read);
    EXPECT_EQ(read->second, nullptr);
    delete read;
}

TEST(PStream, PointerOfTheWrongClassIsRefusedAndFreed) {
    pstreamleaf leaf;
    Output out;
    out.stream.writeObjectPointer(&leaf);
    Input in(BytesOf(out.buffer));
    pstreamnode* read = nullptr;
    EXPECT_EQ(in.stream.readObjectPointer(read), PS_CLASS_MISMATCH);
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(pstreamleaf::live, 1);
}

TEST(PStream, UnregisteredClassIsNotWritten) {
    Output out;
    pstreamstranger stranger;
    EXPECT_EQ(out.stream.writeObject(stranger), PS_NOT_STREAMABLE);
    EXPECT_EQ(BytesOf(out.buffer), "");
}

TEST(PStream, OlderClassVersionIsReadByItsOwnLayout) {
    // A version 1 leaf: the word alone.
    const std::string bytes("\x0B\x00\x00\x00pstreamleaf\x01\x00\x00\x00\x04\x00\x00\x00\x2A\x00\x00\x00",
                            27);
    Input in(bytes);
    pstreamleaf leaf;
    leaf.text = "kept";
    EXPECT_EQ(in.stream.readObject(leaf), PS_OK);
    EXPECT_EQ(leaf.word, 42u);
    EXPECT_EQ(leaf.text, "kept");
}

// Replaces the 4 bytes at offset with a little-endian word.
std::string Patched(std::string bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
    }
    return bytes;
}

TEST(PStream, CorruptFramesFailWithTheirCode) {
    const std::string bytes = WriteSharedLeaf();
    const size_t versionAt = 15;
    const size_t lengthAt = 19;
    const size_t leafName = bytes.find("pstreamleaf");
    std::string unknownName = bytes;
    unknownName[leafName] = 'q';
    std::string wrongClass = bytes;
    wrongClass.replace(4, 11, "pstreamleaf");

    struct Case {
        const char* name;
        std::string bytes;
        int error;
    };
    const Case cases[] = {
        {"unknown class", unknownName, PS_UNKNOWN_CLASS},
        {"another class", wrongClass, PS_CLASS_MISMATCH},
        {"newer class version", Patched(bytes, versionAt, 2), PS_UNKNOWN_VERSION},
        {"class version 0", Patched(bytes, versionAt, 0), PS_UNKNOWN_VERSION},
        {"body longer than the stream", Patched(bytes, lengthAt, 0x7FFFFFF0), PS_BAD_LENGTH},
        {"bytes after the object", bytes + "xx", PS_OK},
        {"name too long", Patched(bytes, 0, 100000), PS_UNKNOWN_CLASS},
        {"empty name", Patched(bytes, 0, 0), PS_UNKNOWN_CLASS},
    };
    for (const Case& c : cases) {
        Input in(c.bytes);
        pstreamnode node;
        EXPECT_EQ(in.stream.readObject(node), c.error) << c.name;
    }
    // A body that claims more bytes than its reader takes.
    std::string padded = Patched(bytes, lengthAt, static_cast<uint32_t>(bytes.size() - 23 + 2)) + "xx";
    Input in(padded);
    pstreamnode node;
    EXPECT_EQ(in.stream.readObject(node), PS_BAD_LENGTH);
}

TEST(PStream, EveryTruncationFailsAndFreesWhatItMade) {
    const std::string bytes = WriteSharedLeaf();
    for (size_t length = 0; length < bytes.size(); ++length) {
        {
            Input in(bytes.substr(0, length));
            pstreamnode node;
            EXPECT_LT(in.stream.readObject(node), 0) << "truncated at " << length;
        }
        EXPECT_EQ(pstreamleaf::live, 0) << "truncated at " << length;
        EXPECT_EQ(pstreamnode::live, 0) << "truncated at " << length;
    }
}

TEST(PStream, BadPointerTagsAndIndexesFail) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"unknown tag", std::string("\x07", 1)},
        {"index never written", std::string("\x01\x01\x00\x00\x00", 5)},
        {"index 0", std::string("\x01\x00\x00\x00\x00", 5)},
    };
    for (const Case& c : cases) {
        Input in(c.bytes);
        TStreamableBase* read = nullptr;
        EXPECT_EQ(in.stream.readObjectPointer(read), PS_BAD_REFERENCE) << c.name;
        EXPECT_EQ(read, nullptr);
    }
}

// A chain of nodes, each pointing at the next: node k's body is read inside
// node k - 1's, and its embedded leaf one deeper still.
std::string WriteChain(size_t nodes) {
    std::vector<std::unique_ptr<pstreamnode>> chain(nodes);
    for (auto& node : chain) {
        node = std::make_unique<pstreamnode>();
    }
    for (size_t k = 0; k + 1 < nodes; ++k) {
        chain[k]->first = chain[k + 1].get();
    }
    Output out;
    EXPECT_EQ(out.stream.writeObject(*chain[0]), PS_OK);
    return BytesOf(out.buffer);
}

// Deeper than the bound, reading stops with its code before the stack runs
// out, freeing what it made, and says in which records it broke.
TEST(PStream, NestingDeeperThanTheBoundFails) {
    {
        Input in(WriteChain(pstream::MaxNesting - 1));
        pstreamnode node;
        EXPECT_EQ(in.stream.readObject(node), PS_OK);
        EXPECT_TRUE(in.stream.failedRecords().empty());
    }
    EXPECT_EQ(pstreamnode::live, 0);
    Input in(WriteChain(pstream::MaxNesting));
    {
        pstreamnode node;
        EXPECT_EQ(in.stream.readObject(node), PS_TOO_DEEP);
    }
    EXPECT_EQ(pstreamnode::live, 0);
    EXPECT_EQ(pstreamleaf::live, 0);
    ASSERT_EQ(in.stream.failedRecords().size(), pstream::MaxNesting);
    EXPECT_EQ(in.stream.failedRecords().front(), "pstreamnode");
}

// A buffer that is not a memory buffer: objects are gathered before they
// go to it.
class pstreamappendingbuf : public std::streambuf {
public:
    std::string bytes;

protected:
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        bytes.append(data, static_cast<size_t>(count));
        return count;
    }
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            bytes += traits_type::to_char_type(c);
        }
        return traits_type::not_eof(c);
    }
};

// A memory buffer's frames are filled in place, every other buffer gets
// the outermost object whole: the same bytes either way, for bodies far
// larger than what is gathered at a time, after bytes the buffer held
// before; an object that fails leaves nothing of itself in either.
TEST(PStream, MemoryAndOtherBuffersGetTheSameBytes) {
    pstreamleaf big;
    big.word = 9;
    big.text = std::string(40000, 'b');
    pstreamnode middle;
    middle.inner.text = std::string(20000, 'm');
    middle.first = &big;
    pstreamnode outer;
    // Between a staged write and one larger than the stage.
    outer.inner.text = std::string(1000, 'o');
    outer.first = &middle;
    outer.second = &middle;
    pstreamstranger stranger;
    pstreamnode failing;
    failing.inner.text = std::string(30000, 'f');
    failing.first = &stranger;

    std::stringbuf memory;
    memory.sputn("held", 4);
    pstreamappendingbuf other;
    other.bytes = "held";
    std::string written[2];
    int index = 0;
    for (std::streambuf* buffer :
         {static_cast<std::streambuf*>(&memory), static_cast<std::streambuf*>(&other)}) {
        opstream stream(buffer);
        stream.writeWord32(5);
        EXPECT_EQ(stream.writeObject(outer), PS_OK);
        stream.writeWord32(6);
        EXPECT_EQ(stream.writeObject(failing), PS_NOT_STREAMABLE);
        stream.writeWord32(7);
        written[index++] = buffer == &memory ? std::string(memory.view()) : other.bytes;
        // What the stream counts is what the buffer got from it.
        EXPECT_EQ(stream.tellp(), written[index - 1].size() - 4);
    }
    ASSERT_EQ(written[0].size(), written[1].size());
    const auto differ = std::mismatch(written[0].begin(), written[0].end(), written[1].begin());
    ASSERT_EQ(differ.first, written[0].end()) << "first difference at " << differ.first - written[0].begin();
    // Held, 5, the outer node, 6: the failed node and the word after it are
    // gone.
    ASSERT_EQ(written[0].substr(0, 4), "held");
    EXPECT_EQ(written[0].substr(written[0].size() - 4), std::string("\x06\x00\x00\x00", 4));
    Input in(written[0].substr(4));
    EXPECT_EQ(in.stream.readWord32(), 5u);
    pstreamnode read;
    ASSERT_EQ(in.stream.readObject(read), PS_OK);
    EXPECT_EQ(read.inner.text, outer.inner.text);
    auto* readMiddle = dynamic_cast<pstreamnode*>(read.first);
    ASSERT_NE(readMiddle, nullptr);
    EXPECT_EQ(readMiddle->inner.text, middle.inner.text);
    auto* readBig = dynamic_cast<pstreamleaf*>(readMiddle->first);
    ASSERT_NE(readBig, nullptr);
    EXPECT_EQ(readBig->text, big.text);
    EXPECT_EQ(read.second, read.first);
    EXPECT_EQ(in.stream.readWord32(), 6u);
    EXPECT_EQ(in.stream.bytesLeft(), 0u);
}

TEST(PStream, SkipObjectPassesOverOneFrame) {
    Output out;
    pstreamleaf leaf;
    leaf.text = "skipped";
    out.stream.writeObject(leaf);
    out.stream.writeWord32(99);
    Input in(BytesOf(out.buffer));
    EXPECT_EQ(in.stream.skipObject(), PS_OK);
    EXPECT_EQ(in.stream.readWord32(), 99u);
}

TEST(PStream, FileStreamsWriteAndReadTheSameBytes) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pstream_test_" + std::to_string(getpid()) + ".bin");
    {
        ofpstream out(path.c_str());
        ASSERT_TRUE(out.good());
        out.writeVersion();
        pstreamleaf leaf;
        leaf.word = 5;
        out.writeObject(leaf);
        EXPECT_TRUE(out.good());
    }
    {
        ifpstream in(path.c_str());
        ASSERT_TRUE(in.good());
        EXPECT_EQ(in.readVersion(), PS_OK);
        pstreamleaf leaf;
        EXPECT_EQ(in.readObject(leaf), PS_OK);
        EXPECT_EQ(leaf.word, 5u);
        EXPECT_EQ(in.bytesLeft(), 0u);
    }
    std::filesystem::remove(path);
    ifpstream missing(path.c_str());
    EXPECT_EQ(missing.error(), PS_OPEN_FAILED);
    EXPECT_EQ(missing.readWord32(), 0u);
}

// A FIFO is refused rather than opened (which would wait for a writer for
// good), and so are a folder and a device.
TEST(PStream, OnlyRegularFilesAreOpened) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pstream_fifo_" + std::to_string(getpid()));
    std::filesystem::create_directory(folder);
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    for (const std::filesystem::path& path : {folder / "fifo", folder, std::filesystem::path("/dev/zero")}) {
        ifpstream in(path.c_str());
        EXPECT_EQ(in.error(), PS_OPEN_FAILED) << path;
    }
    std::filesystem::remove_all(folder);
}

} // namespace

// Streams and storages in memory: reading at the end, seeking, growing and
// cutting, and streams of a storage sharing their bytes.
#include "platform/com/mvmemorystream.h"

#include <gtest/gtest.h>

#include "platform/com/mvmemorystorage.h"

namespace {

TEST(MemoryStream, ReadsWhatWasWrittenAndReportsAShortRead) {
    auto stream = mvcomobjectnolock<mvmemorystream>::Create();
    ULONG count = 0;
    ASSERT_EQ(stream->Write("abcdef", 6, &count), S_OK);
    EXPECT_EQ(count, 6u);
    uint64_t position = 99;
    // The write left the position at 6, and four back from the end is 6 - 4 = 2, where the c
    // stands. The 99 set beforehand shows that Seek stores the result itself.
    ASSERT_EQ(stream->Seek(-4, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position, 2u);
    char read[8] = {};
    EXPECT_EQ(stream->Read(read, 3, &count), S_OK);
    EXPECT_EQ(std::string(read, count), "cde");
    EXPECT_EQ(stream->Read(read, 8, &count), S_FALSE) << "fewer bytes than asked for";
    EXPECT_EQ(std::string(read, count), "f");
    // At the end a read is still no error code: it gives S_FALSE with a count of zero, so a caller
    // has to look at the count.
    EXPECT_EQ(stream->Read(read, 8, &count), S_FALSE);
    EXPECT_EQ(count, 0u);
}

TEST(MemoryStream, SeekingBeforeTheStartFailsAndWritingPastTheEndFillsTheGap) {
    auto stream = mvcomobjectnolock<mvmemorystream>::Create();
    stream->Write("ab", 2, nullptr);
    // From position 2 this would land at -1; the next call passes an origin beyond the three
    // STREAM_SEEK values.
    EXPECT_EQ(stream->Seek(-3, STREAM_SEEK_CUR, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Seek(0, 7, nullptr), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Position(), 2u) << "a failed seek leaves the position";
    // 2 + 2 puts the position at 4, past the two bytes held; the one-byte write there makes the
    // length 5, with zeros at 2 and 3.
    ASSERT_EQ(stream->Seek(2, STREAM_SEEK_CUR, nullptr), S_OK);
    stream->Write("z", 1, nullptr);
    EXPECT_EQ(stream->Bytes(), (mvmemorystream::mvbytes{'a', 'b', 0, 0, 'z'}));
    ASSERT_EQ(stream->SetSize(1), S_OK);
    STATSTG stat;
    ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize, 1u);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    char read = 0;
    ULONG count = 7;
    // SetSize cut the stream to one byte but left the position at 5. The count starts at 7, so the
    // zero must come from Read.
    EXPECT_EQ(stream->Read(&read, 1, &count), S_FALSE) << "the position now lies past the end";
    EXPECT_EQ(count, 0u);
}

TEST(MemoryStorage, NamedStreamsAreCreatedOnceAndOpenedWithTheirOwnPosition) {
    auto storage = mvcomobjectnolock<mvmemorystorage>::Create();
    mvcomptr<IStream> created;
    ASSERT_EQ(storage->CreateStream(u"Contents", STGM_READWRITE, 0, 0, created.Receive()), S_OK);
    created->Write("xyz", 3, nullptr);
    mvcomptr<IStream> again;
    EXPECT_EQ(storage->CreateStream(u"Contents", STGM_READWRITE, 0, 0, again.Receive()),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(again.Get(), nullptr);

    mvcomptr<IStream> opened;
    ASSERT_EQ(storage->OpenStream(u"Contents", nullptr, STGM_READ, 0, opened.Receive()), S_OK);
    char read[3] = {};
    ULONG count = 0;
    // The created stream stands at 3 after its write, so reading xyz from the start shows that the
    // opened one has its own position over the same bytes.
    EXPECT_EQ(opened->Read(read, 3, &count), S_OK) << "an opened stream starts at the beginning";
    EXPECT_EQ(std::string(read, count), "xyz");
    EXPECT_EQ(storage->OpenStream(u"Other", nullptr, STGM_READ, 0, again.Receive()), STG_E_FILENOTFOUND);

    ASSERT_EQ(storage->CreateStream(u"Contents", STGM_CREATE, 0, 0, again.Receive()), S_OK);
    ASSERT_NE(storage->Find(u"Contents"), nullptr);
    EXPECT_TRUE(storage->Find(u"Contents")->empty()) << "STGM_CREATE replaces the stream";
    EXPECT_EQ(storage->Commit(0), S_OK);
    EXPECT_EQ(storage->Revert(), E_NOTIMPL);
}

} // namespace

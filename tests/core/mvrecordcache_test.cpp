// The kept records of mvrecordcache: a record is copied while its objects'
// stamps and the stream's ids hold, written afresh when either changed or
// when it holds an untracked object, and a change that forgot its stamp is
// caught by the test build's comparison with a full write.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/mvchangestamp.h"
#include "core/mvrecordcache.h"
#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "core/mvundolist.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// A tracked object with a text, and (by id) a partner object that its
// record introduces or refers back to; `tracked` false makes it untracked.
class cachednode : public mvobject {
public:
    cachednode() = default;
    explicit cachednode(StreamableInit) {}

    uint64_t GetRecordStamp() const override { return tracked ? stamp.Get() : 0; }

    mvstring text;
    const mvobject* partner = nullptr;
    bool tracked = true;
    mvchangestamp stamp;

    DECLARE_STREAMER(cachednode, 1);
};

void cachednode::Streamer::Write(opstream& os) const {
    const cachednode& node = *GetObject();
    WriteEmbeddedObject(os, node.text);
    WriteOwnedObject(os, node.partner);
}

int cachednode::Streamer::Read(ipstream&, uint32_t) const {
    return PS_OK;
}

REGISTER_STREAMABLE(cachednode);

class RecordCache : public ::testing::Test {
protected:
    // The nodes written as a page writes its equations (each node's id,
    // then its record), with or without the cache; a leading object takes
    // the first id when given.
    std::string Write(const std::vector<cachednode*>& nodes, bool cached, const mvobject* leading = nullptr) {
        const std::unique_ptr<mvundooutstream> os(mvundolist::NewSnapshot(mvstring()));
        if (cached) {
            os->SetRecordCache(&cache_);
            cache_.BeginWrite(*os);
        }
        if (leading != nullptr) {
            os->WriteObjectId(leading);
        }
        for (const cachednode* node : nodes) {
            if (os->WriteObjectId(node) == mvoutstream::FirstMeeting) {
                WriteCachedObject(*os, *node);
            }
        }
        if (cached) {
            cache_.EndWrite(*os);
        }
        EXPECT_TRUE(os->good());
        std::string bytes;
        EXPECT_TRUE(mvundolist::GetSnapshotContent(*os, bytes));
        return bytes;
    }

    // Written with the cache, checked against a full write; the reused and
    // afresh records counted.
    void ExpectWrite(const std::vector<cachednode*>& nodes, size_t reused, size_t written,
                     const mvobject* leading = nullptr) {
        const size_t reusedBefore = cache_.GetReusedCount();
        const size_t writtenBefore = cache_.GetWrittenCount();
        EXPECT_EQ(Write(nodes, true, leading), Write(nodes, false, leading));
        EXPECT_EQ(cache_.GetReusedCount() - reusedBefore, reused);
        EXPECT_EQ(cache_.GetWrittenCount() - writtenBefore, written);
    }

    mvrecordcache cache_;
};

TEST_F(RecordCache, KeepsWhatDidNotChangeAndRewritesWhatDid) {
    cachednode first;
    cachednode second;
    cachednode partner;
    first.text = mvstring(u"y=x");
    second.text = mvstring(u"y=2x");
    second.partner = &partner;
    ExpectWrite({&first, &second}, 0, 2);
    ExpectWrite({&first, &second}, 2, 0);

    second.text = mvstring(u"y=3x");
    second.stamp.Renew();
    ExpectWrite({&first, &second}, 1, 1);

    // Another object met first moves every id after it: the record that
    // introduces the partner cannot be copied.
    cachednode leading;
    ExpectWrite({&first, &second}, 1, 1, &leading);

    // An untracked object is always written afresh and never kept. (What a
    // stamp reports changes with a renewal, which lets a write that follows
    // pass over the stamps of records that nothing renewed since.)
    first.tracked = false;
    first.stamp.Renew();
    ExpectWrite({&first, &second}, 0, 2);
    ExpectWrite({&first, &second}, 1, 1);
    EXPECT_EQ(cache_.GetKeptCount(), 1u);
    first.tracked = true;
    ExpectWrite({&first, &second}, 1, 1);
    EXPECT_EQ(cache_.GetKeptCount(), 2u);

    // Records of objects no longer written are dropped.
    ExpectWrite({&second}, 0, 1);
    EXPECT_EQ(cache_.GetKeptCount(), 1u);
}

TEST_F(RecordCache, ARecordReferringBackToAnEarlierObjectNeedsItsId) {
    cachednode first;
    cachednode second;
    second.partner = &first;
    ExpectWrite({&first, &second}, 0, 2);
    ExpectWrite({&first, &second}, 2, 0);
    // Written alone, `first` is new to the stream where the record named it
    // by id.
    ExpectWrite({&second}, 0, 1);
}

// The cache lends a new stream the table of ids of the write before; a
// stream that gave ids already keeps its own.
TEST_F(RecordCache, AStreamThatGaveIdsBeforeTheWriteKeepsThem) {
    cachednode leading;
    cachednode node;
    for (int write = 0; write < 2; ++write) {
        const std::unique_ptr<mvundooutstream> os(mvundolist::NewSnapshot(mvstring()));
        EXPECT_EQ(os->WriteObjectId(&leading), mvoutstream::FirstMeeting);
        os->SetRecordCache(&cache_);
        cache_.BeginWrite(*os);
        EXPECT_EQ(os->WriteObjectId(&leading), mvoutstream::AlreadyWritten) << write;
        EXPECT_EQ(os->WriteObjectId(&node), mvoutstream::FirstMeeting) << write;
        EXPECT_EQ(os->GetNextId(), 3) << write;
        cache_.EndWrite(*os);
    }
    ExpectWrite({&node}, 0, 1);
    ExpectWrite({&node}, 1, 0);
}

using RecordCacheDeathTest = RecordCache;

TEST_F(RecordCacheDeathTest, AChangeThatKeptItsStampIsCaughtAgainstAFullWrite) {
    if (!mvrecordcache::ChecksEveryReuse()) {
        GTEST_SKIP() << "only the test build compares";
    }
    cachednode node;
    node.text = mvstring(u"y=x");
    Write({&node}, true);
    node.text = mvstring(u"y=x+1"); // the stamp is not renewed
    const std::string written = Write({&node}, true);
    const std::string full = Write({&node}, false);
    EXPECT_DEATH(cache_.CheckAgainstFullWrite(written, full), "did not renew its stamp: cachednode");
}

} // namespace

#include "core/mvrecordcache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "core/mvequationstring.h"
#include "core/mvobject.h"
#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/opstream.h"
#include "platform/win/locale.h"
#include "ui/mvaxisobjectdrawoptions.h"

// The sanitizer build is the test build.
#if defined(__SANITIZE_ADDRESS__)
#define MV_CHECK_RECORD_CACHE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MV_CHECK_RECORD_CACHE 1
#endif
#endif

namespace {

// Classes whose objects are only ever fields of the object that writes them,
// so that its stamp covers them.
bool IsValuePart(const TStreamableBase& object) {
    const std::type_info& type = typeid(object);
    return type == typeid(mvstring) || type == typeid(mvequationstring) ||
           type == typeid(mvaxisobjectdrawoptions);
}

const char* ClassName(const TStreamableBase& object) {
    const TStreamableClass* registered = TStreamableClass::Find(typeid(object));
    return registered != nullptr ? registered->GetName() : typeid(object).name();
}

// Logs what the stream writes for the life of the scope.
class TRecording {
public:
    TRecording(opstream& os, mvoutstream& program, std::vector<const TStreamableBase*>& framed,
               std::vector<mvoutstream::TIdUse>& ids)
        : os_(os), program_(program) {
        os.setFramedLog(&framed);
        program.SetIdLog(&ids);
    }
    ~TRecording() {
        os_.setFramedLog(nullptr);
        program_.SetIdLog(nullptr);
    }
    TRecording(const TRecording&) = delete;
    TRecording& operator=(const TRecording&) = delete;

private:
    opstream& os_;
    mvoutstream& program_;
};

} // namespace

// Construction

bool mvrecordcache::ChecksEveryReuse() {
#ifdef MV_CHECK_RECORD_CACHE
    return true;
#else
    return false;
#endif
}

// New operations

void mvrecordcache::BeginWrite(mvoutstream& program) {
    ++generation_;
    oldestChanged_ = mvchangestamp::OldestNotedSince(writeMark_);
    writeMark_ = mvchangestamp::Mark();
    usedInWrite_ = 0;
    reuses_.clear();
    knownSame_.since = knownSame_.mark;
    knownSame_.mark = generation_;
    knownSame_.ranges.clear();
    // A stream that gave ids already keeps its own table.
    lentIds_ = program.GetNextId() == 1;
    if (lentIds_) {
        ids_.Clear();
        program.SwapIdTable(ids_);
    }
    program.ReserveIds(lastIdCount_);
}

void mvrecordcache::EndWrite(mvoutstream& program) {
    lastIdCount_ = static_cast<size_t>(program.GetNextId() - 1);
    if (lentIds_) {
        program.SwapIdTable(ids_);
        lentIds_ = false;
    }
    if (usedInWrite_ == records_.size()) {
        return;
    }
    std::erase_if(records_, [this](const auto& entry) { return entry.second.generation != generation_; });
}

int mvrecordcache::WriteEmbedded(opstream& os, mvoutstream& program, const mvobject& object) {
    // A record inside another that is being recorded is part of that one.
    if (writing_ || !os.good()) {
        return os.writeObject(object);
    }
    const auto found = records_.find(&object);
    if (found != records_.end() && IsReusable(found->second, os, program)) {
        TRecord& record = found->second;
        MarkUsed(record);
        const size_t at = os.tellp();
        if (record.offset == at) {
            knownSame_.ranges.emplace_back(at, record.bytes.size());
        }
        record.offset = at;
        reuses_.push_back({at, record.bytes.size(), &object});
        os.writeBytes(record.bytes.data(), record.bytes.size());
        program.TakeIds(record.ids);
        ++reused_;
        return os.result();
    }
    writing_ = true;
    TRecord fresh;
    const bool keep = WriteAndRecord(os, program, object, fresh);
    writing_ = false;
    ++written_;
    if (keep && found != records_.end()) {
        fresh.generation = found->second.generation;
        found->second = std::move(fresh);
        MarkUsed(found->second);
    } else if (keep) {
        MarkUsed(records_.emplace(&object, std::move(fresh)).first->second);
    } else if (found != records_.end()) {
        usedInWrite_ -= found->second.generation == generation_ ? 1 : 0;
        records_.erase(found);
    }
    return os.result();
}

void mvrecordcache::CheckAgainstFullWrite(std::string_view written, std::string_view full) const {
    if (written == full) {
        return;
    }
    const auto [at, unused] = std::mismatch(written.begin(), written.end(), full.begin(), full.end());
    const auto offset = static_cast<size_t>(at - written.begin());
    const auto reuse = std::find_if(reuses_.begin(), reuses_.end(), [offset](const TReuse& use) {
        return offset >= use.offset && offset < use.offset + use.size;
    });
    std::string classes = "none (the first difference lies outside the kept records)";
    if (reuse != reuses_.end()) {
        const TRecord& record = records_.at(reuse->object);
        classes.clear();
        for (const auto& [part, stamp] : record.stamps) {
            classes += std::string(classes.empty() ? "" : ", ") + ClassName(*part);
        }
    }
    std::fprintf(stderr,
                 "mvrecordcache: a snapshot differs from a full write at byte %zu; a change of one of these "
                 "classes did not renew its stamp: %s\n",
                 offset, classes.c_str());
    std::abort();
}

// Helpers

bool mvrecordcache::IsReusable(const TRecord& record, const opstream& os, const mvoutstream& program) const {
    if (!os.good() || record.locale != GetUserDefaultLCID()) {
        return false;
    }
    // A record used by the last write whose stamps are all older than any
    // changed since is unchanged: its objects are not asked.
    const bool unchanged = record.generation + 1 == generation_ && record.newest < oldestChanged_;
    for (size_t part = 0; !unchanged && part < record.stamps.size(); ++part) {
        if (record.stamps[part].first->GetRecordStamp() != record.stamps[part].second) {
            return false;
        }
    }
    return program.WouldWriteIds(record.ids);
}

void mvrecordcache::MarkUsed(TRecord& record) {
    if (record.generation != generation_) {
        record.generation = generation_;
        ++usedInWrite_;
    }
}

bool mvrecordcache::WriteAndRecord(opstream& os, mvoutstream& program, const mvobject& object,
                                   TRecord& record) {
    std::vector<const TStreamableBase*> framed;
    const size_t start = os.tellp();
    const size_t pointers = os.pointerCount();
    record.locale = GetUserDefaultLCID();
    record.offset = start;
    {
        const TRecording recording(os, program, framed, record.ids);
        os.writeObject(object);
    }
    // Objects written by the platform's pointers are numbered by another
    // counter, which the record does not replay.
    if (!os.good() || os.pointerCount() != pointers || !os.copyWritten(start, record.bytes)) {
        return false;
    }
    for (const TStreamableBase* part : framed) {
        if (part == nullptr) {
            return false;
        }
        if (IsValuePart(*part)) {
            continue;
        }
        const auto* tracked = dynamic_cast<const mvobject*>(part);
        const uint64_t stamp = tracked != nullptr ? tracked->GetRecordStamp() : 0;
        if (stamp == 0) {
            return false;
        }
        record.stamps.emplace_back(tracked, stamp);
        record.newest = std::max(record.newest, stamp);
    }
    return true;
}

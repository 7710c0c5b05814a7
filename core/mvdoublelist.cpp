#include "core/mvdoublelist.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "core/mvstring.h"
#include "platform/owl/TStreamableClass.h"

namespace {

// Digits stop counting past this, so that a long run of digits cannot overflow.
constexpr long LargestNameNumber = 100000000;

} // namespace

// Construction.

mvdoublelist::mvdoublelist() : instance_(new mvdoublelistinstance()) {}

mvdoublelist::mvdoublelist(StreamableInit) {}

mvdoublelist::mvdoublelist(const mvdoublelist& other) : mvobject(other), instance_(other.instance_) {
    if (instance_ != nullptr) {
        instance_->AddUse();
    }
}

mvdoublelist& mvdoublelist::operator=(const mvdoublelist& other) {
    mvobject::operator=(other);
    // The new instance is taken first, so that self-assignment keeps it.
    if (other.instance_ != nullptr) {
        other.instance_->AddUse();
    }
    Adopt(other.instance_);
    return *this;
}

mvdoublelist::~mvdoublelist() {
    Release();
}

// Overridden operations.

mvstring mvdoublelist::GetName() const {
    if (instance_ == nullptr) {
        return mvstring(u"<<No List>>");
    }
    return instance_->GetCurrentName();
}

void mvdoublelist::MoveTo(int32_t index) {
    if (instance_ != nullptr) {
        instance_->MoveTo(index);
    }
}

// New operations.

void mvdoublelist::Next() {
    if (instance_ != nullptr) {
        instance_->MoveNext();
    }
}

mvdoublelist& mvdoublelist::AppendAll(const mvdoublelist& other) {
    if (instance_ == nullptr || other.instance_ == nullptr) {
        return *this;
    }
    // Walked by node: the other list may be this one, which grows meanwhile.
    const int32_t former = other.instance_->GetCurrentIndex();
    const int32_t count = other.instance_->GetCount();
    const mvdoublelistnode* node = other.instance_->GetHead();
    for (int32_t i = 0; i < count && node != nullptr; ++i, node = node->next) {
        instance_->Append(node->object);
    }
    other.instance_->MoveTo(former);
    return *this;
}

mvstring mvdoublelist::MakeUniqueName(const mvstring& prefix) const {
    long largest = 0;
    for (const mvdoublelistnode* node = instance_ != nullptr ? instance_->GetHead() : nullptr;
         node != nullptr; node = node->next) {
        if (node->object != nullptr) {
            largest = std::max(largest, NumberAfterPrefix(node->object->GetName(), prefix));
        }
    }
    return NameAfter(prefix, largest);
}

long mvdoublelist::NumberAfterPrefix(const mvstring& name, const mvstring& prefix) {
    const std::u16string_view start = prefix.View();
    const std::u16string_view text = name.View();
    if (text.substr(0, start.size()) != start) {
        return 0;
    }
    // Spaces, then the decimal number; anything else counts as 0.
    size_t at = start.size();
    while (at < text.size() && text[at] == u' ') {
        ++at;
    }
    long number = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && number < LargestNameNumber) {
        number = number * 10 + (text[at++] - u'0');
    }
    return number;
}

mvstring mvdoublelist::NameAfter(const mvstring& prefix, long largest) {
    return prefix + mvstring(u" ") + mvstring(largest + 1);
}

// Helpers.

void mvdoublelist::Adopt(mvdoublelistinstance* instance) {
    mvdoublelistinstance* old = instance_;
    instance_ = instance;
    if (instance != nullptr) {
        instance->RenewChangeStamp();
    }
    // The owner's record stamp read the old instance's stamp (0 without one).
    if (old != nullptr) {
        old->NoteLetGo();
    } else {
        mvchangestamp::NoteChangeOf(0);
    }
    if (old != nullptr && old->ReleaseUse() < 1) {
        delete old;
    }
}

void mvdoublelist::Release() {
    Adopt(nullptr);
}

// Persistence. Record, version 1: the instance as a platform object pointer.
// Reading gives the handle the instance read (shared with any other handle
// that refers to the same instance in the stream).
void mvdoublelist::Streamer::Write(opstream& os) const {
    WriteObjectPointer(os, GetObject()->instance_);
}

int mvdoublelist::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvdoublelistinstance* instance = nullptr;
    if (is.readObjectPointer(instance) < 0 || instance == nullptr) {
        return is.result();
    }
    // An instance that encloses this handle would hold a use of itself and
    // never be freed: only a corrupt stream points back to it.
    if (is.isBeingRead(instance)) {
        is.setError(PS_BAD_REFERENCE);
        return is.result();
    }
    instance->AddUse();
    GetObject()->Adopt(instance);
    return is.result();
}

REGISTER_STREAMABLE(mvdoublelist);

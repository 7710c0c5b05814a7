#include "objects2d/calculus/mvequallyspacedpointgroup.h"

#include <algorithm>

#include "core/mvstreams.h"
#include "core/mvvalidatedpairedvalues.h"
#include "objects2d/calculus/mvequallyspacedpointgroupdialog.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TStreamableClass.h"

REGISTER_OBJECT_TYPE(mvequallyspacedpointgroup, mvequallyspacedpointgroup::TypeId);

// Construction

mvequallyspacedpointgroup::mvequallyspacedpointgroup() {
    flags_ &= ~FLAG_FILLED;
    shapeFlags_ &= ~SHAPE_FILLED;
}

mvequallyspacedpointgroup::mvequallyspacedpointgroup(StreamableInit) : mvgroupobject(streamableInit) {}

// Overridden operations

mvstring mvequallyspacedpointgroup::GetName() const {
    return mvstring::LoadLanguageText(NameStringId);
}

int mvequallyspacedpointgroup::Edit(TWindow* parent, mvstring&) {
    mvequallyspacedpointgroupdialog::mvtransfer transfer;
    const mvstring text(count_);
    std::copy_n(text.GetText(), std::min<size_t>(text.GetLength(), std::size(transfer.count) - 1),
                transfer.count);
    mvequallyspacedpointgroupdialog dialog(parent, &transfer);
    const int result = dialog.Execute();
    if (result == IDOK) {
        SetCount(CountOfText(transfer.count));
        SpacePoints();
    }
    return result < 0 ? IDCANCEL : result;
}

void mvequallyspacedpointgroup::SetParent(mvaxisobject* parent, int index) {
    mvgroupobject::SetParent(parent, index);
    endIndex_ = vertices_.GetInstance()->GetCount() - 1;
}

// New operations

void mvequallyspacedpointgroup::SpacePoints() {
    const mvdoublelistinstance* vertices = vertices_.GetInstance();
    const mvdoublelistnode* first = vertices->GetHead();
    const mvdoublelistnode* last = vertices->GetTail();
    const auto* a = first != nullptr ? dynamic_cast<const mvcursor*>(first->object) : nullptr;
    const auto* b = last != nullptr ? dynamic_cast<const mvcursor*>(last->object) : nullptr;
    if (a == nullptr || b == nullptr) {
        return;
    }
    mvdoublelistinstance* pairs = values_.GetInstance();
    pairs->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    pairs->Append(new mvvalidatedpairedvalues(a->GetX(), a->GetY()));
    const double step = 1.0 / (count_ - 1);
    for (int32_t i = 1; i <= count_ - 2; ++i) {
        const double t = i * step;
        pairs->Append(new mvvalidatedpairedvalues(a->GetX() + (b->GetX() - a->GetX()) * t,
                                                  a->GetY() + (b->GetY() - a->GetY()) * t));
    }
    pairs->Append(new mvvalidatedpairedvalues(b->GetX(), b->GetY()));
}

void mvequallyspacedpointgroup::SetCount(int32_t count) {
    count_ = std::min(count, MaximumCount);
}

int32_t mvequallyspacedpointgroup::CountOfText(const WCHAR* text) {
    int64_t count = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        count = std::min<int64_t>(count * 10 + (*text - u'0'), MaximumCount);
    }
    return static_cast<int32_t>(count);
}

// Persistence
//
// Record, version 1 (the reader knows no other):
//   the mvgroupobject part (word32 2, then its record, the vertex points as
//   parents)
//   word32 the number of points
// The two ends are not stored: they are the first and last vertex, and the
// end index is the last vertex again once read.

void mvequallyspacedpointgroup::Streamer::Write(opstream& os) const {
    const mvequallyspacedpointgroup& group = *GetObject();
    WriteBaseObject<mvgroupobject>(&group, os);
    os.writeWord32(static_cast<uint32_t>(group.count_));
}

int mvequallyspacedpointgroup::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != 1) {
        return PS_UNKNOWN_VERSION;
    }
    mvequallyspacedpointgroup& group = *GetObject();
    if (ReadBaseObject<mvgroupobject>(&group, is) != PS_OK) {
        return is.result();
    }
    group.SetCount(static_cast<int32_t>(is.readWord32()));
    // The outline stays open at its last vertex, whatever the shape's reader
    // made of the pairs its vertices had while they were being read.
    group.endIndex_ = std::max(group.vertices_.GetInstance()->GetCount() - 1, 0);
    return is.result();
}

REGISTER_STREAMABLE(mvequallyspacedpointgroup);

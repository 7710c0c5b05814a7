#include "objects2d/constructions/mvtransformationobject.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/mvstreams.h"
#include "core/mvvalidatedpairedvalues.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TDC.h"

namespace {

// Image vertices move wherever the image goes, and what hangs on them follows.
constexpr int VertexMove = mvcursor::MOVE_RECALCULATE_DEPENDANTS | mvcursor::MOVE_OUTSIDE_AXES;

std::vector<mvvalidatedpairedvalues*> PairsOf(const mvdoublelist& list) {
    std::vector<mvvalidatedpairedvalues*> pairs;
    for (const mvdoublelistnode* node = list.GetInstance()->GetHead(); node != nullptr; node = node->next) {
        if (auto* pair = dynamic_cast<mvvalidatedpairedvalues*>(node->object)) {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

} // namespace

// Construction

mvtransformationobject::mvtransformationobject(mvgroupobject* source) : source_(source) {
    flags_ &= ~FLAG_DRAGGABLE;
}

mvtransformationobject::mvtransformationobject(StreamableInit) : mvgroupobject(streamableInit) {}

// Overridden operations, in the base's slot order

int mvtransformationobject::Edit(TWindow*, mvstring&) {
    return 1;
}

void mvtransformationobject::SetParent(mvaxisobject* parent, int index) {
    const int offset = GetVertexParentOffset();
    if (index == 0) {
        source_ = dynamic_cast<mvgroupobject*>(parent);
        RebuildVertexValues();
        return;
    }
    if (index < offset) {
        SetExtraParent(parent, index - 1);
        return;
    }
    mvdoublelistinstance* vertices = vertices_.GetInstance();
    const int vertex = index - offset;
    if (vertex < vertices->GetCount()) {
        const int32_t cursor = vertices->GetCurrentIndex();
        vertices->MoveTo(vertex);
        vertices->InsertAfter(parent);
        vertices->MoveTo(vertex);
        vertices->RemoveCurrent(mvdoublelistinstance::KeepObject);
        vertices->MoveTo(std::max(cursor, 0));
    } else if (vertex == vertices->GetCount()) {
        vertices->Append(parent);
    }
}

void mvtransformationobject::RemoveParent(mvaxisobject* parent, int index) {
    if (parent != nullptr && parent == source_) {
        source_ = nullptr;
        return;
    }
    for (int extra = 0; extra < GetExtraParentCount(); ++extra) {
        if (parent != nullptr && GetExtraParent(extra) == parent) {
            SetExtraParent(nullptr, extra);
            return;
        }
    }
    mvgroupobject::RemoveParent(parent, index);
}

// The image may hang by its last reference on the source's child list.
void mvtransformationobject::DetachFromParents(int first, int last) {
    const int offset = GetVertexParentOffset();
    if (last == -1) {
        last = GetParentCount() - 1;
    }
    const bool held = AddReference() > 1;
    if (last >= offset) {
        mvgroupobject::DetachFromParents(std::max(first - offset, 0), last - offset);
    }
    for (int index = std::min(last, offset - 1); index >= std::max(first, 0); --index) {
        mvaxisobject* parent = GetParent(index);
        if (parent == nullptr) {
            continue;
        }
        parent->RemoveChild(this);
        if (index == 0) {
            source_ = nullptr;
        } else {
            SetExtraParent(nullptr, index - 1);
        }
    }
    if (ReleaseReference() < 1 && held) {
        delete this;
    }
}

int mvtransformationobject::GetParentCount() const {
    return GetVertexParentOffset() + vertices_.GetInstance()->GetCount();
}

mvaxisobject* mvtransformationobject::GetParent(int index) const {
    const int offset = GetVertexParentOffset();
    if (index == 0) {
        return source_;
    }
    if (index > 0 && index < offset) {
        return GetExtraParent(index - 1);
    }
    return index > 0 ? mvgroupobject::GetParent(index - offset) : nullptr;
}

mvstring mvtransformationobject::GetDetailsText(int) {
    return GetName() + mvstring(u"\t");
}

// The shape family's operations

void mvtransformationobject::RebuildVertexValues() {
    if (source_ == nullptr) {
        return;
    }
    mvdoublelistinstance* values = values_.GetInstance();
    values->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    for (const mvvalidatedpairedvalues* from : PairsOf(source_->GetValues())) {
        auto* pair = new (std::nothrow) mvvalidatedpairedvalues(from->first, from->second);
        if (pair == nullptr || values->Append(pair) < 0) {
            delete pair;
            break;
        }
        pair->firstCode = from->firstCode;
        pair->secondCode = from->secondCode;
    }
}

// Helpers for the kinds

void mvtransformationobject::MapSourcePairs(const std::function<mvpoint(double x, double y)>& map) {
    if (source_ == nullptr) {
        return;
    }
    const std::vector<mvvalidatedpairedvalues*> from = PairsOf(source_->GetValues());
    const std::vector<mvvalidatedpairedvalues*> to = PairsOf(values_);
    std::vector<mvcursor*> points;
    for (const mvdoublelistnode* node = vertices_.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        points.push_back(dynamic_cast<mvcursor*>(node->object));
    }
    const bool movePoints = points.size() == to.size();
    TDC noDevice(nullptr);
    for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
        const mvpoint image = map(from[i]->first, from[i]->second);
        to[i]->first = image.x;
        to[i]->second = image.y;
        if (movePoints && points[i] != nullptr && std::isfinite(image.x) && std::isfinite(image.y)) {
            points[i]->MoveTo(&noDevice, image.x, image.y, VertexMove);
        }
    }
    endIndex_ = source_->GetEndIndex();
    ComputePerimeterAndArea();
}

// Persistence
//
// Base part of every image's record:
//   word32 2, the mvgroupobject record (source, extra parents and vertices
//   are the parents of its mvaxisobject part; the kind is its variant word)

void mvtransformationobject::WriteImageBase(const mvtransformationobject& image, opstream& os) {
    WriteBaseObject<mvgroupobject>(&image, os);
}

int mvtransformationobject::ReadImageBase(mvtransformationobject& image, ipstream& is) {
    const int result = ReadBaseObject<mvgroupobject>(&image, is);
    image.flags_ &= ~FLAG_DRAGGABLE;
    return result;
}

/*
 * Keeps a shape that is the mapped copy of a source shape. SetParent with index 0 runs BuildImage,
 * which copies vertices first and then the triangles and lines that refer to them. Recalculate
 * later asks the derived class for a map through ComputeMap and has MapVertices overwrite the
 * copied vertices in place, without touching the topology. The parent methods share one numbering:
 * the fixed parents come first, then the point list.
 */
#include "objects3d/lines/mv3dtransformationobject.h"

#include <algorithm>
#include <new>
#include <vector>

#include "core/mvvalidatedtriplevalues.h"
#include "objects3d/lines/mv3dcursor.h"
#include "objects3d/solids/mv3dline.h"
#include "objects3d/solids/mv3dtriangle.h"

namespace {

// SetPosition of a point on an image vertex: anywhere, no rebuild here
// (the caller rebuilds the device objects).
constexpr int FollowFlags = 12;

// The index of the vertex in the list, or -1.
int IndexIn(const mvdoublelist& vertices, const mvvalidatedtriplevalues* vertex) {
    return vertex == nullptr ? -1 : vertices.GetInstance()->IndexOf(vertex, 0);
}

// The image vertex at the source vertex's index, or null.
mvvalidatedtriplevalues* ImageOf(const std::vector<mvvalidatedtriplevalues*>& image,
                                 const mvdoublelist& source, const mvvalidatedtriplevalues* vertex) {
    // A corner that is not in the source list gives index -1 and so a null image corner.
    const int index = IndexIn(source, vertex);
    return index >= 0 && static_cast<size_t>(index) < image.size() ? image[index] : nullptr;
}

} // namespace

// Construction

mv3dtransformationobject::mv3dtransformationobject() {
    flags_ &= ~FLAG_DRAGGABLE;
}

mv3dtransformationobject::mv3dtransformationobject(StreamableInit) : mv3dgroupobject(streamableInit) {}

// Overridden operations

void mv3dtransformationobject::Recalculate() {
    if (source_ == nullptr) {
        return;
    }
    D3DXMATRIX map;
    const int found = ComputeMap(&map);
    // MAP_IDENTITY still runs the mapping, with a null matrix, so the image returns to the
    // source's position instead of keeping its last one.
    if (found != MAP_NOT_READY) {
        MapVertices(found == MAP_READY ? &map : nullptr);
    }
}

void mv3dtransformationobject::SetParent(mvaxisobject* parent, int index) {
    if (index == 0) {
        auto* source = dynamic_cast<mv3dgroupobject*>(parent);
        // The object is refused as its own source, because BuildImage would empty the very lists
        // it is about to copy. A parent of another class also leaves the source null, and
        // BuildImage then returns with the old image in place.
        source_ = source != this ? source : nullptr;
        BuildImage();
        return;
    }
    const int fixed = GetFixedParentCount();
    if (index == 1 && fixed == 2) {
        second_ = AcceptSecondParent(parent);
        return;
    }
    mvdoublelistinstance& points = *points_.GetInstance();
    // Position in the point list: with two fixed parents, index 4 is point 2. A null parent or a
    // position beyond the end of the list is ignored, so the list gets no gaps.
    const int k = index - fixed;
    if (k < 0 || parent == nullptr) {
        return;
    }
    if (k < points.GetCount()) {
        points.MoveTo(k);
        // Replaces point k without deleting the old object. With A, B, C and k = 1, removing B
        // leaves A, C, and the new point goes before C. With k = 2 nothing is left at that
        // position after the removal, so the new point is appended.
        points.RemoveCurrent(mvdoublelistinstance::KeepObject);
        if (k < points.GetCount()) {
            points.MoveTo(k);
            points.InsertBefore(parent);
        } else {
            points.Append(parent);
        }
    } else if (k == points.GetCount()) {
        points.Append(parent);
    }
}

void mv3dtransformationobject::RemoveParent(mvaxisobject* parent, int index) {
    if (parent == nullptr) {
        return;
    }
    // The roles are matched by pointer, not by index, so an object that is both source and second
    // parent leaves both slots. The base call then handles the removal for the rest of the group.
    if (parent == source_) {
        source_ = nullptr;
    }
    if (parent == second_) {
        second_ = nullptr;
    }
    mv3dgroupobject::RemoveParent(parent, index);
}

void mv3dtransformationobject::DetachFromParents(int first, int last) {
    const int count = GetParentCount();
    // A last of -1 stands for the highest index.
    if (last == -1) {
        last = count - 1;
    }
    // Runs downwards because removing a point shortens the list and shifts the points after it.
    // For count 4, first 1 and last -1 the order is 3, 2, 1, and each index still names the parent
    // it named at the start.
    for (int index = std::min(last, count - 1); index >= std::max(first, 0); --index) {
        if (mvaxisobject* parent = GetParent(index)) {
            parent->RemoveChild(this);
            RemoveParent(parent, index);
        }
    }
}

int mv3dtransformationobject::GetParentCount() const {
    // Fixed slots count even while they are empty, so GetParent can return null for an index below
    // this count.
    return GetFixedParentCount() + points_.GetInstance()->GetCount();
}

mvaxisobject* mv3dtransformationobject::GetParent(int index) const {
    const int fixed = GetFixedParentCount();
    if (index == 0) {
        return source_;
    }
    if (index == 1 && fixed == 2) {
        return second_;
    }
    const int k = index - fixed;
    return k >= 0 && k < points_.GetInstance()->GetCount()
               ? dynamic_cast<mvaxisobject*>(points_.GetInstance()->GetAt(k))
               : nullptr;
}

// New operations

void mv3dtransformationobject::BuildImage() {
    if (source_ == nullptr) {
        return;
    }
    // The old elements go before any copy is appended, since the image must hold the source's
    // vertices alone.
    ClearElements();
    const mvdoublelist& sourceVertices = source_->GetVertices();
    std::vector<mvvalidatedtriplevalues*> image;
    for (const mvdoublelistnode* node = sourceVertices.GetInstance()->GetHead(); node != nullptr;
         node = node->next) {
        const auto* vertex = dynamic_cast<const mvvalidatedtriplevalues*>(node->object);
        if (vertex == nullptr) {
            continue;
        }
        mvvalidatedtriplevalues* copy = AppendVertex(vertex->first, vertex->second, vertex->third);
        if (copy == nullptr) {
            return;
        }
        // AppendVertex receives just the three values, so the statuses are carried over
        // separately.
        copy->firstCode = vertex->firstCode;
        copy->secondCode = vertex->secondCode;
        copy->thirdCode = vertex->thirdCode;
        image.push_back(copy);
    }
    // Rebuilds elements over the copied vertices by position: a source triangle on vertices 0, 2
    // and 3 becomes one on image vertices 0, 2 and 3. This needs the image vector to be filled
    // beforehand.
    const auto copyElements = [&](mvdoublelist& from, auto make) {
        for (const mvdoublelistnode* node = from.GetInstance()->GetHead(); node != nullptr;
             node = node->next) {
            const auto* element = dynamic_cast<const mv3dshapeelement*>(node->object);
            if (element == nullptr || !element->IsComplete()) {
                continue;
            }
            // Corners beyond the element's own count stay null, such as the third one of a line.
            mvvalidatedtriplevalues* corners[mv3dshapeelement::MaxCorners] = {nullptr, nullptr, nullptr};
            for (int corner = 0; corner < element->GetCornerCount(); ++corner) {
                corners[corner] = ImageOf(image, sourceVertices, element->GetCorner(corner));
            }
            make(corners);
        }
    };
    copyElements(source_->GetTriangles(), [this](mvvalidatedtriplevalues* const* corners) {
        auto* triangle = new (std::nothrow) mv3dtriangle(corners[0], corners[1], corners[2]);
        // A negative result means that the list did not take the triangle, so it is deleted here.
        if (triangle != nullptr && triangles_.GetInstance()->Append(triangle) < 0) {
            delete triangle;
        }
    });
    copyElements(source_->GetLines(), [this](mvvalidatedtriplevalues* const* corners) {
        AppendLine(new (std::nothrow) mv3dline(corners[0], corners[1]));
    });
}

// Image vertex k is source vertex k mapped. A source vertex with an invalid
// component has no image: its copy keeps the invalid statuses, so that it
// stays out of drawing, picking and the extents, and its point stays put.
void mv3dtransformationobject::MapVertices(const D3DXMATRIX* map) {
    const mvdoublelistnode* source = source_->GetVertices().GetInstance()->GetHead();
    const mvdoublelistnode* image = vertices_.GetInstance()->GetHead();
    // Points follow when there is one for each image vertex; with any other count the lists cannot
    // be paired, and no point is moved.
    const bool pointsFollow = points_.GetInstance()->GetCount() == vertices_.GetInstance()->GetCount();
    const mvdoublelistnode* point = pointsFollow ? points_.GetInstance()->GetHead() : nullptr;
    for (; source != nullptr && image != nullptr; source = source->next, image = image->next) {
        const auto* from = dynamic_cast<const mvvalidatedtriplevalues*>(source->object);
        auto* to = dynamic_cast<mvvalidatedtriplevalues*>(image->object);
        mv3dcursor* follower = point != nullptr ? dynamic_cast<mv3dcursor*>(point->object) : nullptr;
        // The point advances before any continue below, so that a skipped vertex does not shift
        // the pairing of the later ones.
        point = point != nullptr ? point->next : nullptr;
        if (from == nullptr || to == nullptr) {
            continue;
        }
        if (!from->IsValid()) {
            *to = *from; // values and statuses
            continue;
        }
        const D3DXVECTOR3 v(static_cast<float>(from->first), static_cast<float>(from->second),
                            static_cast<float>(from->third));
        D3DXVECTOR3 mapped = v;
        if (map != nullptr) {
            // Treats v as a row vector with w = 1 and divides by the resulting w. For an
            // enlargement by 2 about (1, 0, 0), whose fourth row starts with -1, 0, 0, the vertex
            // (3, 1, 0) goes to (5, 2, 0).
            D3DXVec3TransformCoord(&mapped, &v, map);
        }
        *to = mvvalidatedtriplevalues(mapped.x, mapped.y, mapped.z);
        if (follower != nullptr) {
            follower->SetPosition(nullptr, to->first, to->second, to->third, 0.0, 0.0, FollowFlags,
                                  mv3dcursor::MODE_COORDINATES);
        }
    }
}

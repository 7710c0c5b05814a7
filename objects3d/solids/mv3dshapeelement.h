// mv3dshapeelement: what the two elements of a 3D shape share, the triangle
// (mv3dtriangle) and the line (mv3dline): a label and references to two or
// three of the shape's vertices. The shape owns the vertices; an element
// never frees them, and one missing vertex makes the element invalid (left
// out of drawing and picking). Elements are plain persistent objects: a
// list box of them shows their labels.
#pragma once

#include <cstdint>

#include "core/mvobject.h"
#include "core/mvstring.h"

class mvvalidatedtriplevalues;
class ipstream;
class opstream;

class mv3dshapeelement : public mvobject {
public:
    static constexpr int MaxCorners = 3;

    // mvobject
    // The label.
    mvstring GetName() const override { return label; }
    mvstring GetDescription() const override { return mvstring(); }
    int Edit(TWindow*, mvstring&) override { return 1; }

    // New operations
    int GetCornerCount() const { return cornerCount_; }
    mvvalidatedtriplevalues* GetCorner(int index) const { return corners_[index]; }
    void SetCorner(int index, mvvalidatedtriplevalues* vertex) { corners_[index] = vertex; }
    // Every corner has its vertex.
    bool IsComplete() const;
    // Some corner refers to the vertex.
    bool Uses(const mvvalidatedtriplevalues* vertex) const;
    // Every corner has its vertex and all their values are valid.
    bool IsDrawable() const;

    mvstring label;

protected:
    explicit mv3dshapeelement(int cornerCount) : cornerCount_(cornerCount) {}
    mv3dshapeelement(int cornerCount, StreamableInit) : mvobject(streamableInit), cornerCount_(cornerCount) {}

    // The record both elements write: word32 1 and the mvobject part, the
    // label, then each corner as a vertex reference (its id, and the
    // vertex's own record the first time the stream meets it).
    void WriteElement(opstream& os) const;
    int ReadElement(ipstream& is, uint32_t classVersion);

private:
    int cornerCount_;
    mvvalidatedtriplevalues* corners_[MaxCorners] = {nullptr, nullptr, nullptr};
};

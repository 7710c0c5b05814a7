// mvparallelepipedobject: the solid spanned by three edge vectors (parents
// 1 to 3) laid at a corner point (parent 0). Its details give its volume,
// the absolute determinant of the three edges; its six faces are drawn in
// the line colour, each from both sides. It has no dialog and holds no
// points.
#pragma once

#include "objects3d/solids/mv3dsolidobject.h"

class mv3dcursor;
class mv3dvectorobject;

class mvparallelepipedobject : public mv3dsolidobject {
public:
    enum : int32_t { TYPE_PARALLELEPIPED = 542 };
    // Six faces of two triangles, drawn twice.
    static constexpr UINT MeshVertices = 72;

    mvparallelepipedobject();
    explicit mvparallelepipedobject(StreamableInit);
    ~mvparallelepipedobject() override;

    // mvobject
    // "Parallelepiped".
    mvstring GetName() const override;
    // The volume from the three edges; kept while an edge is missing.
    void Recalculate() override;
    // Nothing to edit: 1.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TYPE_PARALLELEPIPED; }
    // 0 the corner, 1 to 3 the edges.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 4; }
    mvaxisobject* GetParent(int index) const override;
    // "Parallelepiped: Volume = 6", a tab, then the object's details.
    mvstring GetDetailsText(int flags) override;

    // mv3daxisobject

    // mv3dsolidobject
    HRESULT BuildMesh(IDirect3DDevice9* device) override;

    // New operations
    double GetVolume() const { return volume_; }

    DECLARE_STREAMER(mvparallelepipedobject, 1);

private:
    UINT FillMesh(mv3dvertex* vertices);

    mv3dcursor* corner_ = nullptr;
    mv3dvectorobject* edges_[3] = {nullptr, nullptr, nullptr};
    double volume_ = 0.0;
};

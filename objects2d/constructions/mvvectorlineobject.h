// mvvectorlineobject: a straight line in vector form r = a + λb (type id
// 276): kind 0 ("Vector Straight Line") with a and b typed as columns
// that may name constants, kind 1 ("Line from Vector") through a point
// along a vector, following both. It is a line through one point: the
// drawing, hits, points on it and its label are that line's; it adds a
// marker at a. A direction b = (0, 0) leaves the line as it was.
#pragma once

#include <array>

#include "core/mvtypeids.h"
#include "objects2d/constructions/mvlinefromonepointobject.h"

class mvvectorobject;

class mvvectorlineobject : public mvlinefromonepointobject {
public:
    static constexpr int32_t TypeId = TYPE_VECTOR_LINE;
    enum : int32_t { KIND_TYPED = 0, KIND_FROM_VECTOR = 1 };
    static constexpr int FirstNameStringId = 15109; // then the line from a vector

    mvvectorlineobject();
    explicit mvvectorlineobject(StreamableInit);

    // mvobject
    mvstring GetName() const override;
    // From the point and the vector (kind 1), then the line through a along b.
    void Recalculate() override;
    // Kind 0: "Edit Vector Straight Line" (1 after OK, 2 after cancel);
    // kind 1: 2, nothing to edit.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject
    int GetTypeId() const override { return TypeId; }
    // The line, then the marker at a while a is on the page.
    void Draw(TDC* dc, int mode, int drawMode) override;
    void OnConstantChanged(TDC* dc, const mvstring& name, int flag) override;
    // Kind 1: index 0 the point, 1 the vector; kind 0 has no parents.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    mvstring GetDetailsText(int flags) override;

    // Takes the four texts as the dialog's OK does: a x, a y, b x, b y.
    void SetTexts(const mvstring texts[4]);
    const mvevaluatedparameter& GetParameter(int index) const { return *Parameters()[index]; }
    bool HasNullDirection() const { return nullDirection_; }

    DECLARE_STREAMER(mvvectorlineobject, 1);

private:
    std::array<mvevaluatedparameter*, 4> Parameters();
    std::array<const mvevaluatedparameter*, 4> Parameters() const;
    mvstring MathMLDetails() const;

    mvvectorobject* vector_ = nullptr; // not owned
    mvevaluatedparameter ax_{0.0};
    mvevaluatedparameter ay_{0.0};
    mvevaluatedparameter bx_{1.0};
    mvevaluatedparameter by_{1.0};
    bool nullDirection_ = false;
};

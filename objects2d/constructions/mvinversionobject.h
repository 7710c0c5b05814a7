// mvinversionobject (type id 230): the inverses of points in a circle. For
// a circle of centre C and radius r the image of P != C is the point P' on
// the ray from C through P with |CP|·|CP'| = r². Parent 0 is the circle
// (any object answering GetCircle), parents 1 .. n the sources; each
// source that is a point has one image, drawn as a small filled square. A
// point at the centre keeps its last image. Points placed on the object go
// to the nearest image.
//
// The images are rebuilt, one per source, at every page attachment and
// recalculation, so a second attachment never leaves a stale set behind.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"

class mvinversionobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_INVERSION;
    static constexpr int NameStringId = 12327;     // "Inversion"
    static constexpr int SolutionStringId = 16314; // "Solution"

    mvinversionobject();
    explicit mvinversionobject(StreamableInit);
    mvinversionobject(const mvinversionobject&) = delete;
    mvinversionobject& operator=(const mvinversionobject&) = delete;

    // mvobject
    mvstring GetName() const override;
    void Recalculate() override;
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    // Within five pixels of an image, in view or not.
    int HitTest(TPoint* point) override;
    // To the nearest image (the first of equally near ones), unsnapped;
    // (0, 0) without images. Returns 0.
    int ConstrainPoint(mvgridsnap* snap, double* x, double* y, int flags) override;
    // Index 0 the circle; any other index appends a source.
    void SetParent(mvaxisobject* parent, int index) override;
    // The circle is forgotten, or the source leaves with its image.
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override;
    mvaxisobject* GetParent(int index) const override;
    // With flag 1 the name and one "Solution: x=…, y=…" line per image.
    mvstring GetDetailsText(int flags) override;

    const std::vector<mvpoint>& GetImages() const { return images_; }

    DECLARE_STREAMER(mvinversionobject, 1);

private:
    // One image per source: those there keep their places, new ones start
    // at the origin.
    void MatchImagesToSources();

    mvaxisobject* circle_ = nullptr;     // not owned: the object is its dependant
    std::vector<mvaxisobject*> sources_; // likewise
    std::vector<mvpoint> images_;
};

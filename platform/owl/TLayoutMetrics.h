// TLayoutMetrics: how a layout window places one child: four constraints,
// one for each of X (the left, right or centre edge), Y (the top, bottom or
// centre edge), Width (the width or the right edge) and Height (the height
// or the bottom edge). Each relates the child's edge to an edge or size of
// the parent (lmParent), of a sibling, or of the child itself: as it is
// (lmAsIs), a fixed place (lmAbsolute), the same place plus a value
// (lmSameAs), a margin beyond it (lmRightOf, lmBelow) or before it
// (lmLeftOf, lmAbove), or a percentage of a size (lmPercentOf). Values are
// in layout units (an eighth of the layout window's font height) unless the
// metrics say pixels.
#pragma once

class TWindow;

enum TEdge { lmLeft, lmTop, lmRight, lmBottom, lmCenter };
enum TWidthHeight { lmWidth = lmCenter + 1, lmHeight };
enum TRelationship {
    lmAsIs = 0,
    lmPercentOf = 1,
    lmAbove = 2,
    lmLeftOf = lmAbove,
    lmBelow = 3,
    lmRightOf = lmBelow,
    lmSameAs = 4,
    lmAbsolute = 5,
};
enum TMeasurementUnits { lmPixels, lmLayoutUnits };

// The parent as the window a constraint relates to.
inline TWindow* const lmParent = nullptr;

struct TLayoutConstraint {
    TWindow* RelWin = lmParent;
    int MyEdge = lmLeft;
    TRelationship Relationship = lmAsIs;
    int OtherEdge = lmLeft;
    TMeasurementUnits Units = lmLayoutUnits;
    // A margin, place or offset in Units; a percentage for lmPercentOf.
    int Value = 0;
};

struct TEdgeConstraint : TLayoutConstraint {
    void Set(int edge, TRelationship relationship, TWindow* other, int otherEdge, int value = 0) {
        MyEdge = edge;
        Relationship = relationship;
        RelWin = other;
        OtherEdge = otherEdge;
        Value = value;
    }
    void LeftOf(TWindow* sibling, int margin = 0) { Set(lmRight, lmLeftOf, sibling, lmLeft, margin); }
    void RightOf(TWindow* sibling, int margin = 0) { Set(lmLeft, lmRightOf, sibling, lmRight, margin); }
    void Above(TWindow* sibling, int margin = 0) { Set(lmBottom, lmAbove, sibling, lmTop, margin); }
    void Below(TWindow* sibling, int margin = 0) { Set(lmTop, lmBelow, sibling, lmBottom, margin); }
    void SameAs(TWindow* other, int edge) { Set(edge, lmSameAs, other, edge, 0); }
    void PercentOf(TWindow* other, int percent, int otherEdge) {
        Set(MyEdge, lmPercentOf, other, otherEdge, percent);
    }
    void Absolute(int edge, int value) { Set(edge, lmAbsolute, lmParent, edge, value); }
    void AsIs(int edge) { Set(edge, lmAsIs, lmParent, edge, 0); }
};

// The width or height: the same constraints with the size as the child's own edge.
struct TEdgeOrSizeConstraint : TEdgeConstraint {
    explicit TEdgeOrSizeConstraint(int size) : size_(size) {
        MyEdge = size;
        OtherEdge = size;
    }
    void Absolute(int value) { Set(MyEdge, lmAbsolute, lmParent, MyEdge, value); }
    void PercentOf(TWindow* other, int percent, int otherSize) {
        Set(Size(), lmPercentOf, other, otherSize, percent);
    }
    void SameAs(TWindow* other, int edge) {
        Set(edge == lmWidth || edge == lmHeight ? size_ : edge, lmSameAs, other, edge, 0);
    }
    int Size() const { return size_; }

private:
    int size_;
};

struct TLayoutMetrics {
    TEdgeConstraint X;
    TEdgeConstraint Y;
    TEdgeOrSizeConstraint Width{lmWidth};
    TEdgeOrSizeConstraint Height{lmHeight};

    TLayoutMetrics() {
        X.AsIs(lmLeft);
        Y.AsIs(lmTop);
        Width.Set(lmWidth, lmAsIs, lmParent, lmWidth);
        Height.Set(lmHeight, lmAsIs, lmParent, lmHeight);
    }
    void SetMeasurementUnits(TMeasurementUnits units) {
        X.Units = Y.Units = Width.Units = Height.Units = units;
    }
};

// TLayoutMetrics: how a layout window places one child: four constraints,
// one for each of X (the left or right edge), Y (the top or bottom edge),
// Width (the width or the right edge) and Height (the height or the bottom
// edge). Each relates the child's edge to an edge or size of the parent
// (lmParent), of a sibling, or of the child itself: as it is (lmAsIs), the
// same place plus a value (lmSameAs), a margin beyond it (lmRightOf,
// lmBelow) or before it (lmLeftOf, lmAbove), or a percentage of a size
// (lmPercentOf). Values are in layout units (an eighth of the layout
// window's font height) unless the metrics say pixels.
//
// Not here: centre edges and fixed places (lmCenter, lmAbsolute), which no
// layout here uses.
#pragma once

class TWindow;

// The class library's numbers.
enum TEdge { lmLeft, lmTop, lmRight, lmBottom };
enum TWidthHeight { lmWidth = 5, lmHeight };
enum TRelationship {
    lmAsIs = 0,
    lmPercentOf = 1,
    lmAbove = 2,
    lmLeftOf = lmAbove,
    lmBelow = 3,
    lmRightOf = lmBelow,
    lmSameAs = 4,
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
    // A margin or offset in Units; a percentage for lmPercentOf.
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
    void SameAs(TWindow* other, int edge) { Set(edge, lmSameAs, other, edge, 0); }
};

// The width or height: the same constraints with the size as the child's own edge.
struct TEdgeOrSizeConstraint : TEdgeConstraint {
    explicit TEdgeOrSizeConstraint(int size) : size_(size) {
        MyEdge = size;
        OtherEdge = size;
    }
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
        X.Set(lmLeft, lmAsIs, lmParent, lmLeft);
        Y.Set(lmTop, lmAsIs, lmParent, lmTop);
        Width.Set(lmWidth, lmAsIs, lmParent, lmWidth);
        Height.Set(lmHeight, lmAsIs, lmParent, lmHeight);
    }
    void SetMeasurementUnits(TMeasurementUnits units) {
        X.Units = Y.Units = Width.Units = Height.Units = units;
    }
};

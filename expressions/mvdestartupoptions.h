// mvdestartupoptions: the common part of the first-order and second-order
// differential-equation options: how the start points are given (clicked on
// the page, following a point object, or a typed point set) and the start
// points themselves, in the order they came. The equation builds one
// solution branch per start point (after the slope field, when a
// first-order equation shows one).
//
// Copies share the start-point list (the branches keep copies of their
// equation's options).
#pragma once

#include <cstdint>
#include <functional>

#include "core/mvdoublelist.h"
#include "core/mvpoint.h"
#include "expressions/mvequationstartupoptions.h"

class mvdestartupoptions : public mvequationstartupoptions {
public:
    // Start-point modes.
    enum : int32_t {
        MODE_MANUAL = 0,    // placed by clicks on the page
        MODE_POINT = 1,     // the start point follows a point object
        MODE_POINT_SET = 2, // typed in the options dialog
    };

    mvdestartupoptions();
    // For reading: an empty list; the record gives the mode.
    explicit mvdestartupoptions(StreamableInit);
    ~mvdestartupoptions() override;
    mvdestartupoptions(const mvdestartupoptions&) = default;
    mvdestartupoptions& operator=(const mvdestartupoptions&) = default;

    // Appends the start point (x, y, 0): the number of start points added,
    // 0 when none could be made. The second-order options add one per
    // start gradient.
    virtual int AddStartPoints(double x, double y);
    // Whether the equation's branch at index 0 is the slope field (a switch
    // of the first-order options).
    virtual bool ShowsSlopeField() const { return false; }

    int GetStartPointCount() const;
    // A copy of start point index; (0, 0, 0) when there is none.
    mvpoint GetStartPoint(int index) const;
    // Moves start point index: 1, or 0 when there is none.
    int SetStartPoint(int index, double x, double y);
    // True when every start point equals the first (also for none or one).
    bool AllStartPointsEqual() const;
    void RemoveAllStartPoints();
    // Appends an exact copy of the point (its z included): 1, or 0 when it
    // cannot be made.
    int AppendStartPoint(const mvpoint& point);
    // The start points as a point-set text: a line "x TAB y" a point, CR LF
    // between lines; a point at the same x and y as the one before is left
    // out (the copies of a second-order start point for its gradients).
    mvstring GetStartPointsText() const;

    // The entries of a point-set text in internal form (spaces left out):
    // as many as it has TABs; x is the text before the next TAB, y the text
    // after it up to the next CR (or the end), and the next entry starts
    // two characters after that CR. An entry that would start past the end
    // is skipped. A part missing from an entry comes as an empty text.
    using PointSetVisitor = std::function<void(const mvstring& x, const mvstring& y)>;
    static void ForEachPointSetEntry(const mvstring& text, const PointSetVisitor& visit);
    // The value of a number of a point-set text (internal form, evaluated
    // with x = 0 and no constants): 0 when it does not parse or evaluate to
    // a finite number.
    static double PointSetValue(const mvstring& text);

    int32_t startPointMode = MODE_MANUAL;
    mvdoublelist startPoints; // mvpoint, owned

    DECLARE_STREAMER(mvdestartupoptions, 1);

private:
    mvpoint* StartPointAt(int index) const;
};

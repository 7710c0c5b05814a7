// mvdirectcolumns: one step of the plot-state machine of direct plotting
// (plot mode 1), shared by the curves drawn column by column (or row by
// row) straight onto the window: which columns the step draws, whether in
// full (at once) or progressively, and what it does to the plot state. The
// curves differ only in where progressive drawing resumes after the
// position and where a repaint of the part done ends.
#pragma once

#include <algorithm>
#include <cstdint>

#include "curves2d/mvsampledcurve.h"

struct mvdirectcolumns {
    // The logical positions of one step.
    struct frame {
        int left;      // the window's first column minus one
        int right;     // its last plus one
        int64_t chunk; // the width drawn per progressive step
        int position;  // the column plotting has reached
        int resumeAt;  // where progressive drawing goes on
        int doneTo;    // where a repaint of the part done ends
    };

    bool draw = false;
    bool full = false;
    int from = 0;
    int to = 0;
    // The step starts progressive plotting (state 1 becomes 4).
    bool starts = false;
    // Fast forward: the head marker is taken off first.
    bool finishes = false;
    // A repaint of a plot in progress: the head marker is drawn again after.
    bool redrawsPlotting = false;

    static mvdirectcolumns Of(int32_t state, bool repaint, const frame& at) {
        const auto chunkEnd = [&](int begin) {
            return static_cast<int>(std::min<int64_t>(at.right, begin + at.chunk));
        };
        mvdirectcolumns step;
        switch (state) {
        case PLOT_COMPLETE:
            step.Set(repaint, true, at.left, at.right);
            break;
        case PLOT_START:
            step.Set(!repaint, false, at.left, chunkEnd(at.left));
            step.starts = step.draw;
            break;
        case PLOT_ALL_NOW:
            step.Set(true, true, at.left, at.right);
            break;
        case PLOT_PLOTTING:
            if (repaint) {
                step.Set(true, true, at.left, at.doneTo);
            } else {
                step.Set(true, false, at.resumeAt, chunkEnd(at.position));
            }
            step.redrawsPlotting = repaint;
            break;
        case PLOT_PAUSED:
            step.Set(repaint, true, at.left, at.doneTo);
            step.redrawsPlotting = repaint;
            break;
        case PLOT_FINISH:
            step.Set(true, true, at.resumeAt, at.right);
            step.finishes = true;
            break;
        default:
            break;
        }
        return step;
    }

private:
    void Set(bool drawn, bool inFull, int first, int last) {
        draw = drawn;
        full = inFull;
        from = first;
        to = last;
    }
};

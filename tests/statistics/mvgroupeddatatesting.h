// Shared by the tests of grouped data sets and the diagrams drawn from
// them: a data set of a source mode on a page grid (from 0 to 1 in x and
// y until a test sets other ranges), with its source set made.
#pragma once

#include <initializer_list>
#include <vector>

#include "scenes2d/mvgrid.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"

struct mvgroupeddatatest {
    explicit mvgroupeddatatest(int32_t mode = mvgroupeddatasetobject::SOURCE_CLASSES) : data(mode) {
        data.SetAxis(&grid);
        data.CreateSourceDataSet();
    }

    // The raw data set's values (EmptyValue for an empty cell).
    void Values(const std::vector<double>& values) {
        mvrawdatasetobject& raw = *data.GetRawDataSet();
        raw.SetCount(static_cast<int>(values.size()));
        int i = 0;
        for (double value : values) {
            raw.SetEntry(i++, value,
                         value == mvrawdatasetobject::EmptyValue ? mvrawdatasetobject::EmptyCellCode : 0);
        }
    }

    // Typed classes of the given width from start, with their frequencies
    // ("2, 3, 5").
    void Typed(double start, double width, int count, const char16_t* frequencies) {
        data.classStart = start;
        data.classWidth = width;
        data.classEnd = start + width * count;
        data.frequenciesText = mvstring(frequencies);
        data.Recalculate();
    }

    mvgrid grid;
    mvgroupeddatasetobject data;
};

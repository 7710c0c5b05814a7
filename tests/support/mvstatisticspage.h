// A statistics page made as a user makes one: raw data typed into the raw
// data dialog and grouped, a histogram, a box-and-whisker diagram and the
// mean ± 3 standard deviations on them and a text box that follows the
// histogram, each by the page's commands with their dialogs answered OK. Shared by the page tests, the
// examples and the fuzz seeds (free of GoogleTest: the caller checks the
// result).
#pragma once

#include <functional>

class TMVantaMDIStatisticsChild;

// Builds the page's contents on a shown page, pause running between two
// steps (so that each is an undo step of its own): false when a step failed.
bool BuildStatisticsPage(TMVantaMDIStatisticsChild& page, const std::function<void()>& pause);

// The same raw data grouped, and its cumulative frequency diagram as its
// dialog offers it.
bool BuildCumulativeFrequencyPage(TMVantaMDIStatisticsChild& page, const std::function<void()>& pause);

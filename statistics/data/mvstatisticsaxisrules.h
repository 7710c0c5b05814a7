// When the commands of a statistics page apply: the rules that the page's
// command table (TMVantaMDIStatisticsChild) names in its rows. Each reads
// the page's current data set and object and what the object list holds,
// and answers mvstatisticsaxis::COMMAND_UNAVAILABLE, _AVAILABLE or _CHECKED
// (mvstatisticsaxisstates.cpp).
#pragma once

// What every rule reads.
struct mvstatisticscontext;
using mvstatisticsrule = int (*)(const mvstatisticscontext& c);

namespace mvstatisticsrules {

int Always(const mvstatisticscontext& c);
// The selection takes lines, or is filled (the toolbars' line and fill).
int TakesLines(const mvstatisticscontext& c);
int Filled(const mvstatisticscontext& c);
// Ticked by the key's place and the grid snap.
int KeyBelow(const mvstatisticscontext& c);
int KeyRight(const mvstatisticscontext& c);
int ShowKey(const mvstatisticscontext& c);
int GridSnapOnes(const mvstatisticscontext& c);
int GridSnapTenths(const mvstatisticscontext& c);
int HasObjects(const mvstatisticscontext& c);
// The current object can move towards the front (the end of the object
// list) or the back (its start): not once it is there.
int MovesToFront(const mvstatisticscontext& c);
int MovesToBack(const mvstatisticscontext& c);
// The current data set: any; holding values; and, holding values,
// grouped, discrete, in raw-data mode (the diagrams and reports of its
// values). Grouping needs no values: the classes may be typed.
int HasDataSet(const mvstatisticscontext& c);
int DataSetWithData(const mvstatisticscontext& c);
int GroupedDataSet(const mvstatisticscontext& c);
int UngroupedDataSet(const mvstatisticscontext& c);
int DiscreteDataSet(const mvstatisticscontext& c);
int RawDataSet(const mvstatisticscontext& c);
int SampleMeans(const mvstatisticscontext& c);
int StemAndLeaf(const mvstatisticscontext& c);
// The current object's kind.
int LineGraphCurrent(const mvstatisticscontext& c);
int HistogramCurrent(const mvstatisticscontext& c);
int CumulativeFrequencyCurrent(const mvstatisticscontext& c);
int HasDistribution(const mvstatisticscontext& c);
int FitDependentNormal(const mvstatisticscontext& c);
int FitDependentPoisson(const mvstatisticscontext& c);
int FitToDataSet(const mvstatisticscontext& c);
int MeanThreeStdDevs(const mvstatisticscontext& c);
int TableOfStatistics(const mvstatisticscontext& c);
int DiscretePlotting(const mvstatisticscontext& c);
int ContinuousPlotting(const mvstatisticscontext& c);
int ChiSquared(const mvstatisticscontext& c);
int HideObjects(const mvstatisticscontext& c);
int UnhideObjects(const mvstatisticscontext& c);
int UnhideAll(const mvstatisticscontext& c);
int AnimateObject(const mvstatisticscontext& c);
int SelectAllScribbles(const mvstatisticscontext& c);
int SelectAll(const mvstatisticscontext& c);

} // namespace mvstatisticsrules

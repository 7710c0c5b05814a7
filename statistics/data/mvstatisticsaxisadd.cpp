// The statistics scene's add commands: data sets (raw or grouped),
// distributions and their approximations, probability calculations, the
// diagrams built on the current data set or object, and text boxes. Each
// new object takes the page grid, its dialog, the page's colour for it
// and its parents in the order its kind needs, and joins the object list
// as the current object; a cancelled dialog leaves the page as it was.
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "core/mvaxisobject.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvnumericutilities.h"
#include "core/mvtypeids.h"
#include "objects2d/calculus/mvdependenttextbox.h"
#include "objects2d/calculus/mvtextbox.h"
#include "platform/owl/TColorHLS.h"
#include "platform/owl/TDC.h"
#include "platform/win/windialog.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvgroupeddatasetobject.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvstatisticsaxis.h"
#include "statistics/data/mvstatisticsobjectlistcontrol.h"
#include "statistics/diagrams/mvboxandwhiskerobject.h"
#include "statistics/distributions/mvdistributionbaseobject.h"
#include "statistics/distributions/mvnormaldistributionobject.h"
#include "statistics/distributions/mvpoissondistributionobject.h"
#include "ui/mvaxisobjectdrawoptions.h"
#include "ui/mvselectdistributiondialog.h"

namespace {

constexpr int RawDataNameStringId = 15083;
constexpr int GroupedDataNameStringId = 15084;

// The distributions of "Select Probability Distribution", in the order of
// its buttons.
constexpr std::array<int32_t, mvselectdistributiondialog::ChoiceCount> DistributionChoices = {
    258, 259, TYPE_BINOMIAL, TYPE_POISSON, 262, TYPE_NORMAL, 263, 265};

// The pastel outline is a quarter darker than the fill.
constexpr double OutlineDarkening = 0.25;

bool HasType(const mvaxisobject* object, int32_t type) {
    return object != nullptr && object->GetTypeId() == type;
}

mvdistributionbaseobject* AsDistribution(mvaxisobject* object) {
    return dynamic_cast<mvdistributionbaseobject*>(object);
}

bool FitsDataSet(int32_t type) {
    return type == TYPE_BINOMIAL || type == TYPE_POISSON || type == TYPE_NORMAL;
}

} // namespace

// Data sets

// The raw values are not grouped until "Group Data Set..." asks for it.
int mvstatisticsaxis::AddRawDataSet(TWindow* page) {
    auto* dataSet = new mvgroupeddatasetobject(mvgroupeddatasetobject::SOURCE_RAW_DATA);
    dataSet->SetAxis(&grid);
    if (mvrawdatasetobject* raw = dataSet->GetRawDataSet()) {
        raw->grouped = false;
    }
    dataSet->SetName(dataSets.MakeUniqueName(mvstring::LoadLanguageText(RawDataNameStringId)));
    return AddDataSetThroughDialog(page, dataSet);
}

int mvstatisticsaxis::AddGroupedDataSet(TWindow* page) {
    auto* dataSet = new mvgroupeddatasetobject(mvgroupeddatasetobject::SOURCE_CLASSES);
    dataSet->SetAxis(&grid);
    dataSet->SetName(dataSets.MakeUniqueName(mvstring::LoadLanguageText(GroupedDataNameStringId)));
    return AddDataSetThroughDialog(page, dataSet);
}

int mvstatisticsaxis::AddDataSetThroughDialog(TWindow* page, mvgroupeddatasetobject* dataSet) {
    const int result = dataSet->EditAndRefresh(page);
    if (result < 1) {
        delete dataSet;
        return result;
    }
    if ((dataSet->labelSources & mvgroupeddatasetobject::LABEL_X_FROM_SOURCE) != 0) {
        labels[0] = dataSet->GetXLabel();
    }
    if ((dataSet->labelSources & mvgroupeddatasetobject::LABEL_F_FROM_SOURCE) != 0) {
        labels[1] = dataSet->GetFrequencyLabel();
    }
    dataSets.GetInstance()->Append(dataSet);
    FitXRangeToData(*dataSet);
    RefillKeyLists();
    UpdateStatusText();
    return result;
}

// The values and the x extents of the diagrams drawn, so that none falls
// off the axis; the frequency axis stays.
void mvstatisticsaxis::FitXRangeToData(const mvgroupeddatasetobject& dataSet) {
    double low = 0.0;
    double high = 0.0;
    if (AxesSetByUser() || !dataSet.GetValueRange(low, high)) {
        return;
    }
    // An object without an extent leaves the values as they are.
    ForEachMember<mvaxisobject>(objects, [&](mvaxisobject& object) {
        double x0 = std::nan(""), x1 = std::nan(""), y0 = 0, y1 = 0;
        object.GetExtent(&x0, &x1, &y0, &y1);
        if (std::isfinite(x0) && std::isfinite(x1) && x0 <= x1) {
            low = std::min(low, x0);
            high = std::max(high, x1);
        }
    });
    if (!std::isfinite(low) || !std::isfinite(high)) {
        return;
    }
    double xMin = 0.0;
    double xMax = 0.0;
    XRangeAround(low, high, xMin, xMax);
    mvstring texts[4] = {mvstring(xMin), rangeTexts[Y_MIN], mvstring(xMax), rangeTexts[Y_MAX]};
    ranges[X_MIN] = xMin;
    ranges[X_MAX] = xMax;
    SetRangeTexts(texts);
    CopyRangesToGrid();
    RememberFittedRanges();
}

void mvstatisticsaxis::XRangeAround(double low, double high, double& xMin, double& xMax) {
    constexpr double Steps = 10.0;
    double span = high - low;
    if (!(span > 0.0)) {
        // One value: a unit, or a fifth of its size, either side.
        span = std::max(std::fabs(low) * 0.4, 2.0);
        low -= span / 2;
        high += span / 2;
    }
    const double step = mvnumericutilities().NiceStepAbove(span / Steps, 1);
    xMin = std::floor(low / step - 0.5) * step;
    xMax = std::ceil(high / step + 0.5) * step;
}

void mvstatisticsaxis::RememberFittedRanges() {
    std::copy(std::begin(ranges), std::end(ranges), std::begin(fittedRanges_));
}

bool mvstatisticsaxis::AxesSetByUser() const {
    return !std::equal(std::begin(ranges), std::end(ranges), std::begin(fittedRanges_));
}

// Distributions

// The binomial, Poisson and normal distributions know the current data set
// from the start, for "Fit to Data Set".
int mvstatisticsaxis::AddDistribution(TWindow* page) {
    mvselectdistributiondialog::mvtransfer transfer;
    mvselectdistributiondialog choice(page, &transfer);
    const int chosen = choice.Execute();
    if (chosen != IDOK) {
        return chosen;
    }
    int32_t type = 0;
    for (size_t index = 0; index < DistributionChoices.size(); ++index) {
        if (transfer.states[index] != 0) {
            type = DistributionChoices[index];
            break;
        }
    }
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(type);
    if (AsDistribution(made) == nullptr) {
        delete made;
        return 0;
    }
    made->SetAxis(&grid);
    mvgroupeddatasetobject* dataSet = FitsDataSet(type) ? GetCurrentDataSet() : nullptr;
    if (dataSet != nullptr) {
        Attach(*made, *dataSet, 1);
    }
    mvstring caption;
    if (made->Edit(page, caption) != IDOK) {
        Discard(made);
        return chosen;
    }
    ColourNew(*made, false);
    Finish(*made);
    return 1;
}

int mvstatisticsaxis::AddNormalApproximation() {
    return AsDistribution(GetCurrentObject()) != nullptr ? AddDistributionApproximation(TYPE_NORMAL) : 0;
}

int mvstatisticsaxis::AddPoissonApproximation() {
    return HasType(GetCurrentObject(), TYPE_BINOMIAL) ? AddDistributionApproximation(TYPE_POISSON) : 0;
}

int mvstatisticsaxis::AddDistributionApproximation(int32_t type) {
    mvaxisobject* source = GetCurrentObject();
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(type);
    if (made == nullptr) {
        return 0;
    }
    made->SetAxis(&grid);
    if (auto* normal = dynamic_cast<mvnormaldistributionobject*>(made)) {
        normal->SetMode(mvdistributionbaseobject::MODE_APPROXIMATION);
    } else if (auto* poisson = dynamic_cast<mvpoissondistributionobject*>(made)) {
        poisson->SetMode(mvdistributionbaseobject::MODE_APPROXIMATION);
    }
    ColourNew(*made, false);
    Attach(*made, *source, 0);
    Finish(*made);
    return 1;
}

// The distribution learns of its calculation only once the dialog said OK.
int mvstatisticsaxis::AddProbabilityCalculation(TWindow* page) {
    mvdistributionbaseobject* distribution = AsDistribution(GetCurrentObject());
    if (distribution == nullptr) {
        return 0;
    }
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(
        distribution->IsContinuous() ? TYPE_CONTINUOUS_CALCULATIONS : TYPE_DISCRETE_CALCULATIONS);
    if (made == nullptr) {
        return 0;
    }
    made->SetAxis(&grid);
    made->SetParent(distribution, 0);
    mvstring caption;
    if (made->Edit(page, caption) != IDOK) {
        made->RemoveParent(distribution, 0);
        delete made;
        return 0;
    }
    ColourNew(*made, false);
    distribution->AddChild(made);
    Finish(*made);
    return 1;
}

// Diagrams

int mvstatisticsaxis::AddHistogram(TWindow* page) {
    return AddDiagram(page, TYPE_HISTOGRAM, GetCurrentDataSet(), {true, TDiagramDialog::BeforeAttach, true});
}

int mvstatisticsaxis::AddProbabilityByArea(TWindow* page) {
    mvaxisobject* histogram = GetCurrentObject();
    if (!HasType(histogram, TYPE_HISTOGRAM)) {
        return 0;
    }
    return AddDiagram(page, TYPE_PROBABILITY_BY_AREA, histogram, {true, TDiagramDialog::BeforeAttach, true});
}

int mvstatisticsaxis::AddCumulativeFrequency(TWindow* page) {
    return AddDiagram(page, TYPE_CUMULATIVE_FREQUENCY, GetCurrentDataSet(),
                      {false, TDiagramDialog::BeforeAttach, true});
}

int mvstatisticsaxis::AddCumFreqMeasurement(TWindow* page) {
    mvaxisobject* diagram = GetCurrentObject();
    if (!HasType(diagram, TYPE_CUMULATIVE_FREQUENCY)) {
        return 0;
    }
    return AddDiagram(page, TYPE_CUMFREQ_MEASUREMENTS, diagram, {false, TDiagramDialog::BeforeAttach, true});
}

// On a data set the box follows it; entered by hand it keeps its own five
// numbers.
int mvstatisticsaxis::AddBoxAndWhisker(TWindow* page, bool manual) {
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(mvboxandwhiskerobject::TypeId);
    auto* box = dynamic_cast<mvboxandwhiskerobject*>(made);
    if (box == nullptr) {
        delete made;
        return 0;
    }
    box->SetAxis(&grid);
    mvgroupeddatasetobject* dataSet = manual ? nullptr : GetCurrentDataSet();
    if (manual) {
        box->SetDataSource(mvboxandwhiskerobject::SOURCE_MANUAL);
    } else if (dataSet != nullptr) {
        Attach(*box, *dataSet, 0);
    }
    mvstring caption;
    if (box->Edit(page, caption) != IDOK) {
        Discard(box);
        return 0;
    }
    ColourNew(*box, true);
    Finish(*box);
    return 1;
}

int mvstatisticsaxis::AddLineGraph(TWindow* page) {
    return AddDiagram(page, TYPE_LINE_GRAPH, GetCurrentDataSet(), {false, TDiagramDialog::None, true});
}

int mvstatisticsaxis::AddMovingAverage(TWindow* page) {
    mvaxisobject* lineGraph = GetCurrentObject();
    if (!HasType(lineGraph, TYPE_LINE_GRAPH)) {
        return 0;
    }
    return AddDiagram(page, TYPE_MOVING_AVERAGE, lineGraph, {false, TDiagramDialog::AfterAttach, true});
}

int mvstatisticsaxis::AddDotPlot(TWindow* page) {
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    return AddDiagram(page, TYPE_DOT_PLOT, dataSet != nullptr ? dataSet->GetRawDataSet() : nullptr,
                      {false, TDiagramDialog::BeforeAttach, true});
}

// The sample means compute themselves in their dialog, which shows the
// data set's statistics: it opens once the data set is their parent.
int mvstatisticsaxis::AddSampleMeans(TWindow* page) {
    mvgroupeddatasetobject* dataSet = GetCurrentDataSet();
    return AddDiagram(page, TYPE_SAMPLE_MEANS, dataSet != nullptr ? dataSet->GetRawDataSet() : nullptr,
                      {false, TDiagramDialog::AfterAttach, false});
}

int mvstatisticsaxis::AddMeanPlusMinusThreeSD() {
    mvaxisobject* current = GetCurrentObject();
    mvaxisobject* parent = AsDistribution(current) != nullptr ? current : GetCurrentDataSet();
    return AddDiagram(nullptr, TYPE_MEAN_THREE_SD, parent, {false, TDiagramDialog::None, true});
}

// Text boxes

// A box made while the current object is selected follows that object's
// values; any other is plain.
void mvstatisticsaxis::AddTextBox(TWindow* page, TDC& dc) {
    const mvpoint anchor((grid.xMin + grid.xMax) / 2.0, (grid.yMin + grid.yMax) / 2.0, 0.0);
    mvaxisobject* source = GetCurrentObject();
    mvtextbox* box = nullptr;
    if (source != nullptr && source->IsSelected() != 0) {
        auto* dependent = new mvdependenttextbox(anchor);
        dependent->SetAxis(&grid);
        Attach(*dependent, *source, 0);
        dependent->PrefixSourceName();
        dependent->Recalculate();
        box = dependent;
    } else {
        box = new mvtextbox(anchor);
    }
    box->Attach(dc, &grid);
    mvstring caption;
    if (box->Edit(page, caption) != IDOK) {
        Discard(box);
        return;
    }
    box->Layout(dc);
    box->Paint(dc, 1);
    textBoxes.GetInstance()->Append(box);
}

// Helpers

// Strong: the line colour. Pastel: the fill colour, and an outline of the
// same hue a quarter darker (wrapping round when that falls below black).
void mvstatisticsaxis::ColourNew(mvaxisobject& object, bool pastel) const {
    mvaxisobjectdrawoptions colours;
    TColor colour;
    NextPaletteColour(colour, pastel);
    if (!pastel) {
        colours.lineColour = colour;
        object.SetDrawOptions(colours, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR);
        return;
    }
    TColorHLS outline(colour);
    double lightness = outline.GetLightness() - OutlineDarkening;
    if (lightness < 0) {
        lightness += 1;
    }
    outline.SetLightness(lightness);
    colours.fillColour1 = colour;
    colours.lineColour = outline.HLSToRGB();
    object.SetDrawOptions(colours, mvaxisobjectdrawoptions::CHANGE_LINE_COLOUR |
                                       mvaxisobjectdrawoptions::CHANGE_FILL_COLOUR_1);
}

void mvstatisticsaxis::Attach(mvaxisobject& object, mvaxisobject& parent, int index) {
    object.SetParent(&parent, index);
    parent.AddChild(&object);
}

void mvstatisticsaxis::Finish(mvaxisobject& object, bool recalculate) {
    if (recalculate) {
        object.Recalculate();
    }
    objects.GetInstance()->Append(&object);
    if (MemberCountOf(objects) == 1) {
        ZoomToFit();
    }
    RestyleObjects();
    RefillKeyLists();
    UpdateStatusText();
}

// An object that took parents is released once it has left them.
void mvstatisticsaxis::Discard(mvaxisobject* object) {
    object->AddReference();
    object->DetachFromParents(0, -1);
    if (object->ReleaseReference() < 1) {
        delete object;
    }
}

int mvstatisticsaxis::AddDiagram(TWindow* page, int32_t type, mvaxisobject* parent,
                                 const TDiagramSteps& steps) {
    if (parent == nullptr) {
        return 0;
    }
    mvaxisobject* made = mvaxisobject::CreateObjectOfType(type);
    if (made == nullptr) {
        return 0;
    }
    made->SetAxis(&grid);
    mvstring caption;
    if (steps.dialog == TDiagramDialog::BeforeAttach && made->Edit(page, caption) != IDOK) {
        delete made;
        return 0;
    }
    ColourNew(*made, steps.pastel);
    Attach(*made, *parent, 0);
    if (steps.dialog == TDiagramDialog::AfterAttach) {
        made->Recalculate();
        if (made->Edit(page, caption) != IDOK) {
            Discard(made);
            return 0;
        }
    }
    Finish(*made, steps.recalculate);
    return 1;
}

// mvsamplemeansdialog: "Edit Sample Means" (template 5092), the modeless
// tool window of a sample-means object: the list of means, the sample size
// n (1 to 1000) and the number of samples (1 to 10000), "Single Sample",
// "Sample", "Clear Samples", "Edit Dot Plot", and the data set's mean,
// standard deviation and standard error beside the mean and standard
// deviation of the means. Changes go to the page window as message 0x501.
#pragma once

#include "ui/mvanimationwindow.h"

class TEdit;
class mvequationeditcontrol;
class mvsamplemeansobject;

class mvsamplemeansdialog : public mvanimationwindow {
public:
    static constexpr int ResourceId = 5092;
    enum : int {
        MeansId = 7470,
        SampleSizeId = 7471,
        SingleSampleId = 7472,
        ClearSamplesId = 7473,
        SampleCountId = 7474,
        SampleId = 7475,
        StandardErrorLabelId = 7478,
        DataSizeId = 7479,
        DataMeanId = 7480,
        DataDeviationId = 7481,
        StandardErrorId = 7482,
        MeansCountId = 7483,
        MeanOfMeansId = 7484,
        DeviationOfMeansId = 7485,
        EditDotPlotId = 7486,
    };
    static constexpr int TextLimit = 255;
    static constexpr int MaxSampleSize = 1000;
    static constexpr int MaxSampleCount = 10000;
    // What the page window is sent after a change: repaint from the model.
    static constexpr UINT PageChangedMessage = 0x501;

    mvsamplemeansdialog(mvsamplemeansobject* object, TWindow* parent, TModule* module = nullptr);

    void SetupWindow() override;
    // The statistics fields from the object and its raw data set.
    void UpdateInformation();

protected:
    void SingleSample() { TakeSamples(true); }
    void Sample() { TakeSamples(false); }
    void ClearSamples();
    void EditDotPlot();
    void EnSampleSizeKillFocus();

private:
    // The object, while it lives.
    mvsamplemeansobject* Object() const;
    void TakeSamples(bool single);
    // n, and the sample count for many samples, from the edits.
    void ReadSizes(bool count);
    void NotifyPage() const;
    void ShowMeans();

    mvequationeditcontrol* means_;
    TEdit* sampleSize_;
    TEdit* sampleCount_;

    DECLARE_RESPONSE_TABLE(mvsamplemeansdialog);
};

// mvsamplemeansobject: the distribution of sample means on the statistics
// page (type id 269): random samples of size n drawn with replacement from
// a raw data set, the mean of each kept and shown as a dot plot (each mean
// a small square stacked over its column, the newest filled black), and
// after a single sample the values drawn marked by arrows down to the x
// axis. Its modeless dialog takes samples, clears them and shows the
// statistics; the object deletes the dialog when it goes. The raw data set
// is parent 0.
#pragma once

#include <cstdint>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvgridsnap.h"

class mvrawdatasetobject;
class mvsamplemeansdialog;

class mvsamplemeansobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_SAMPLE_MEANS;
    static constexpr int NameStringId = 15102; // "Sample Means"
    enum : int32_t { PLOT_DOWN = 0x1 };
    static constexpr int32_t DefaultSampleSize = 5;
    static constexpr int32_t DefaultSampleCount = 100;

    mvsamplemeansobject() = default;
    explicit mvsamplemeansobject(StreamableInit);
    ~mvsamplemeansobject() override;
    mvsamplemeansobject(const mvsamplemeansobject&) = delete;
    mvsamplemeansobject& operator=(const mvsamplemeansobject&) = delete;

    // mvobject
    mvstring GetName() const override;
    // Opens the modeless dialog (made on first use) over the parent: 1.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    // Binds the dot grid too, and seeds the random numbers with the time.
    void SetAxis(mvgrid* grid) override;
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    // 1 on a dot, else 0.
    int HitTest(TPoint* point) override;
    // Parent 0 is the raw data set.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override;
    // "Sample Means (n=5) - Raw Data 1\t" and the base's details.
    mvstring GetDetailsText(int flags) override;

    // One sample (whose values are kept for the arrows) or as many as the
    // sample count; 1, or 0 without a raw data set or without entries.
    int TakeSamples(TDC* dc, bool single);
    void ClearSamples();
    // The means at the page's precision, one a line.
    mvstring GetMeansText() const;
    double GetMeanOfMeans() const;
    double GetStandardDeviationOfMeans() const;
    // "Edit Dot Plot" over the parent: the direction and the spacings. A
    // spacing not above 0 is refused and the old one kept. The dialog's
    // result.
    int EditDotPlot(TWindow* parent);

    const std::vector<double>& GetMeans() const { return means_; }
    const std::vector<double>& GetLastSample() const { return lastSample_; }
    mvrawdatasetobject* GetRawDataSet() const { return raw_; }
    mvsamplemeansdialog* GetDialog() const { return dialog_; }
    // The dialog tells the object it has gone.
    void DialogClosed() { dialog_ = nullptr; }
    mvgridsnap& GetDotGrid() { return dotGrid_; }

    int32_t sampleSize = DefaultSampleSize;
    int32_t sampleCount = DefaultSampleCount;
    int32_t options = 0;

    DECLARE_STREAMER(mvsamplemeansobject, 1);

private:
    // Each mean's dot centre (logical units), stacked in its column; dc
    // rounds the centres to device pixels.
    std::vector<TPoint> DotCentres(TDC* dc) const;
    // The value of a random entry: drawn again while invalid, at most as
    // many times as there are entries.
    double DrawValue() const;
    void DrawArrows(TDC& dc) const;

    mvrawdatasetobject* raw_ = nullptr;     // parent 0, not owned
    mvsamplemeansdialog* dialog_ = nullptr; // owned; deleted with the object
    mvgridsnap dotGrid_;
    std::vector<double> means_;
    std::vector<double> lastSample_;
    int32_t latestMean_ = 0;
};

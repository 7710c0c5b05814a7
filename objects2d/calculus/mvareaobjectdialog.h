// mvareaobjectdialog: "Edit Area" (template 5062): the method of an area,
// its start and end as typed mathematics, the number of divisions (1 to
// 1000, refused on OK otherwise; the up-down goes to 32767) and whether the
// centroid is shown. The caller says whether the area has both limit points
// (the limits then follow the points: their boxes are disabled) and whether
// it is polar (always triangles: the methods are disabled).
#pragma once

#include <cstdint>

#include "core/mvequationstring.h"
#include "ui/mvdialog.h"

class TUpDown;

class mvareaobjectdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5062;
    static constexpr int MethodIds[4] = {7190, 7191, 7192, 7193};
    static constexpr int StartId = 7194;
    static constexpr int EndId = 7195;
    static constexpr int DivisionsId = 7196;
    static constexpr int DivisionsUpDownId = 7197;
    static constexpr int CentroidId = 7198;
    static constexpr int DivisionsLength = 10;
    static constexpr int LimitLength = 255;
    static constexpr int UpDownMost = 32767;
    // Bits of flags.
    enum : int32_t {
        HAS_LIMIT_POINTS = 0x1,
        POLAR = 0x2,
    };

    // The transfer buffer, in the order the controls are made.
    struct alignas(mvequationstring) mvtransfer {
        uint16_t methods[4] = {};
        mvequationstring start;
        mvequationstring end;
        WCHAR divisions[DivisionsLength] = {};
        uint16_t showCentroid = 0;

        // An area's settings as the dialog shows them: the method checked,
        // the limits as "%lG" texts (null leaves a box empty), the
        // divisions as a whole number.
        void Fill(int32_t method, const double* start, const double* end, int32_t divisions, bool centroid);
        // After OK: the method checked (none leaves it), each limit whose
        // text evaluates to a number, the divisions held to 1..1000 when
        // the text is a whole number, and the centroid box.
        void Take(int32_t& method, double& start, double& end, int32_t& divisions, bool& centroid) const;
    };

    mvareaobjectdialog(TWindow* parent, mvtransfer* transfer, TResId resId = ResourceId,
                       TModule* module = nullptr);

    void SetupWindow() override;

    int32_t flags = 0;

private:
    TUpDown* upDown_;
};

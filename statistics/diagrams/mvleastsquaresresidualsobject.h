// mvleastsquaresresidualsobject: how far points lie from a line, with the
// sum of the squared distances (type id 222): for each point the vertical
// ("y-on-x Residuals") or horizontal ("x-on-y Residuals") segment to the
// line, or the square built on it on the side away from the line. The line
// (a function of x or of y) is parent 0; the points, or the shape whose
// vertices they are, follow. The construction variant holds the
// direction: 0 x-on-y, anything else y-on-x.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/mvaxisobject.h"
#include "core/mvpoint.h"
#include "core/mvtypeids.h"
#include "objects2d/constructions/mvmeanparents.h"
#include "platform/owl/TRect.h"

class mvleastsquaresresidualsobject : public mvaxisobject {
public:
    static constexpr int32_t TypeId = TYPE_RESIDUALS;
    static constexpr int XOnYNameStringId = 15050; // "x-on-y Residuals"
    static constexpr int YOnXNameStringId = 15051; // "y-on-x Residuals"
    static constexpr int32_t X_ON_Y = 0;

    // One residual: from the point to the line.
    struct mvresidual {
        double px;
        double py;
        double lx; // where the segment meets the line
        double ly;
        double length;
    };

    mvleastsquaresresidualsobject();
    explicit mvleastsquaresresidualsobject(StreamableInit);
    ~mvleastsquaresresidualsobject() override;

    // mvobject
    mvstring GetName() const override;
    // The sum of the squared residuals.
    void Recalculate() override;
    // "Edit Residuals": 1 after OK, 2 after Cancel.
    int Edit(TWindow* parent, mvstring& caption) override;

    // mvaxisobject, in slot order
    int GetTypeId() const override { return TypeId; }
    void Draw(TDC* dc, int mode, int drawMode) override;
    // 1 on a residual's segment or square.
    int HitTest(TPoint* point) override;
    // 0: the line; any other index: a point, or a shape for all its vertices.
    void SetParent(mvaxisobject* parent, int index) override;
    void RemoveParent(mvaxisobject* parent, int index) override;
    int GetParentCount() const override { return 1 + points_.GetCount(); }
    mvaxisobject* GetParent(int index) const override;
    // "y-on-x Residuals: ∑R²=5\t" and the base's details.
    mvstring GetDetailsText(int flags) override;

    bool IsYOnX() const { return constructionVariant_ != X_ON_Y; }
    double GetSumOfSquares() const { return sumOfSquares_; }
    // The residuals of the points that have one, in list order.
    std::vector<mvresidual> Residuals() const;

    int32_t drawSquares = 1;
    int32_t alwaysSquare = 1;

    DECLARE_STREAMER(mvleastsquaresresidualsobject, 2);

private:
    std::optional<mvresidual> ResidualOf(const mvpoint& place) const;
    // The square on the residual, away from the line, in world units; none
    // when the line's gradient there cannot be evaluated.
    std::optional<std::pair<mvpoint, mvpoint>> SquareOf(const mvresidual& r) const;
    TRect LogicalBox(const std::pair<mvpoint, mvpoint>& corners) const;
    // The box made to look square on the page.
    TRect MadeSquare(TRect box) const;
    void DrawSmooth(TDC& dc, TColor line, TColor fill) const;
    void DrawPlain(TDC& dc, TColor line, TColor fill) const;

    mvaxisobject* line_ = nullptr; // parent 0, not owned
    mvmeanparents points_;
    double sumOfSquares_ = 0.0;
};

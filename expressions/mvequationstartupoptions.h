// mvequationstartupoptions: the type-dependent plot settings of an equation
// (range and step, pieces, scan grid, start points), the base of every
// options class. Each mvequation owns at most one, made for its type code
// (mvequation::CreateStartupOptions, through mvstartupoptionsregistration);
// it keeps a copy of the equation's typed text and trigonometric code and
// the page grid.
//
// The equation reaches the settings of the derived classes of the curve
// families through two operations that they override: TakeEquationSettings
// when the options are made, FitRangeToWindow when the equation fits them
// to the page's window. The base has none of those settings.
#pragma once

#include <cstdint>

#include "core/mvchangestamp.h"
#include "core/mvobject.h"
#include "core/mvstring.h"

class ipstream;
class mvgrid;
class opstream;
class TWindow;

class mvequationstartupoptions : public mvobject {
public:
    mvequationstartupoptions();
    // For reading: no grid and code 99; the record gives text and code.
    explicit mvequationstartupoptions(StreamableInit);
    ~mvequationstartupoptions() override;

    // mvobject: the settings dialog of the derived class; 1 here.
    int Edit(TWindow* parent, mvstring& caption) override;

    virtual void SetPage(mvgrid* pageGrid, int32_t code);
    // The settings that the owning equation gives newly made options: the
    // cartesian options take its curve kind, the differential options its
    // page, and an integral function's options (type code 33) lose the
    // slope field.
    virtual void TakeEquationSettings(int32_t typeCode, int32_t curveKind, mvgrid* pageGrid);
    // Fits an automatic range to the page's window along the independent
    // axis of the curve kind (x for y=f(x), y for x=f(y)) and keeps the
    // curve kind: the cartesian options do.
    virtual void FitRangeToWindow(int32_t curveKind);

    // The record as the base part of a derived options record.
    void WriteBase(opstream& os) const;
    int ReadBase(ipstream& is);

    const mvstring& GetEquationText() const { return equationText_; }
    void SetEquationText(const mvstring& text) { recordStamp_.Set(equationText_, text); }
    int32_t GetTrigCode() const { return trigCode_; }
    void SetTrigCode(int32_t code) { recordStamp_.Set(trigCode_, code); }

    mvgrid* grid = nullptr; // not owned

    DECLARE_STREAMER(mvequationstartupoptions, 1);

protected:
    // Renewed by every change of a field the record writes (derived
    // records' fields included).
    mvchangestamp recordStamp_;

private:
    mvstring equationText_;
    int32_t trigCode_ = 99;
};

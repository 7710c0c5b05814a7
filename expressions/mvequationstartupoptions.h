// mvequationstartupoptions: the type-dependent plot settings of an equation
// (range and step, pieces, scan grid, start points), the base of every
// options class. Each mvequation owns at most one, made for its type code
// (mvequation::CreateStartupOptions); it keeps a copy of the equation's
// typed text and trigonometric code and the page grid.
#pragma once

#include <cstdint>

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

    // The record as the base part of a derived options record.
    void WriteBase(opstream& os) const;
    int ReadBase(ipstream& is);

    mvgrid* grid = nullptr; // not owned
    mvstring equationText;
    int32_t trigCode = 99;

    DECLARE_STREAMER(mvequationstartupoptions, 1);
};

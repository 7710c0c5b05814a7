// Test doubles for the start-up options, records and families of equations:
// first-order differential options with the slope-field switch of the curve
// families, cartesian-like options that note how the equation fits them,
// and a branch class that streams (the curve families' branches write the
// branch record as their base part). mvrecordregistrations puts them in the
// factories for as long as it lives.
#pragma once

#include <memory>
#include <vector>

#include "core/mvtypeidregistration.h"
#include "expressions/mvbranchregistration.h"
#include "expressions/mvdestartupoptions.h"
#include "expressions/mvstartupoptionsregistration.h"
#include "tests/expressions/mvtestbranch.h"

class mvtestfirstorderoptions : public mvdestartupoptions {
public:
    static constexpr int32_t SlopeFieldFlag = 4;

    mvtestfirstorderoptions() = default;
    explicit mvtestfirstorderoptions(StreamableInit) : mvdestartupoptions(streamableInit) {}

    int Edit(TWindow*, mvstring&) override { return editResult; }
    void TakeEquationSettings(int32_t typeCode, int32_t curveKind, mvgrid* pageGrid) override;
    bool ShowsSlopeField() const override { return (flags & SlopeFieldFlag) != 0; }

    mvgrid* page = nullptr;
    int32_t flags = 15;
    int editResult = 1;

    DECLARE_STREAMER(mvtestfirstorderoptions, 1);
};

class mvtestcartesianoptions : public mvequationstartupoptions {
public:
    mvtestcartesianoptions() = default;
    explicit mvtestcartesianoptions(StreamableInit) : mvequationstartupoptions(streamableInit) {}

    void TakeEquationSettings(int32_t, int32_t kind, mvgrid*) override { curveKind = kind; }
    void FitRangeToWindow(int32_t kind) override;

    int32_t curveKind = -1;
    std::vector<int32_t> fits; // the curve kind of each fit

    DECLARE_STREAMER(mvtestcartesianoptions, 1);
};

class mvrecordbranch : public mvtestbranch {
public:
    mvrecordbranch() : mvtestbranch(nullptr, mvstring()) {}
    mvrecordbranch(mvequation* owner, const mvstring& branchText, int32_t type)
        : mvtestbranch(owner, branchText), typeId(type) {}
    explicit mvrecordbranch(StreamableInit) : mvrecordbranch() {}

    int GetTypeId() const override { return typeId; }
    // One parent: the point a solution branch follows.
    void SetParent(mvaxisobject* object, int index) override {
        if (index == 0) {
            parent = object;
        }
    }
    int GetParentCount() const override { return 1; }
    mvaxisobject* GetParent(int index) const override { return index == 0 ? parent : nullptr; }
    void CopyStartupOptions() override { ++optionCopies; }

    int32_t typeId = 100;
    int optionCopies = 0;
    mvaxisobject* parent = nullptr;

    DECLARE_STREAMER(mvrecordbranch, 1);
};

// mvrecordbranch for the y=f(x) (100) and first-order (130) branch types,
// in the branch factory and the type-id factory; the test options for
// cartesian, polar and first-order type codes.
class mvrecordregistrations {
public:
    mvrecordregistrations();

private:
    std::vector<std::unique_ptr<mvbranchregistration>> branches_;
    std::vector<std::unique_ptr<mvtypeidregistration>> types_;
    std::vector<std::unique_ptr<mvstartupoptionsregistration>> options_;
};

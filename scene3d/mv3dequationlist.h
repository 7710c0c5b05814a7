// mv3dequationlist: the 3D page's list of 3D equations. Beyond the 3D
// object list it gives every equation the grid, the default colour of the
// next equation, a list of equations its list dialog deleted (which the
// page removes with their dependants) and an option word, neither stored.
// Entries are 3D equations: objects answering an equation type code.
#pragma once

#include <cstdint>

#include "platform/owl/TColor.h"
#include "scene3d/mv3daxisobjectlist.h"

class mv3dequationlist : public mv3daxisobjectlist {
public:
    // The type codes a 3D equation answers as its type id.
    static bool IsEquationTypeId(int32_t typeId);
    // The type id under which the factory makes a 3D equation.
    static constexpr int32_t EquationTypeId = 70;

    mv3dequationlist();
    explicit mv3dequationlist(StreamableInit);
    ~mv3dequationlist() override = default;

    // Stores the grid and binds every equation to it.
    void SetGrid(mvdirectx3dgrid* grid) override;

    // The next equation's colour, by the count before it is added, modulo 8.
    void GetNextColour(TColor* out) const;

    mvdoublelist& GetDeletedEquations() { return deleted_; }
    int32_t GetOption() const { return option_; }
    void SetOption(int32_t option) { option_ = option; }

    DECLARE_STREAMER(mv3dequationlist, 1);

private:
    mvdoublelist deleted_;
    int32_t option_ = 0;
};

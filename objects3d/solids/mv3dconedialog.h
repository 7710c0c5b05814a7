// mv3dconedialog: "Edit Cone" (template 5133): whether the base is closed
// with a disc and whether the cone is paired with its mirror image through
// the apex. The cone fills the transfer record and takes it back after OK.
#pragma once

#include <cstdint>

#include "ui/mvdialog.h"

struct mv3dconetransfer {
    uint16_t closeBase = 0;
    uint16_t paired = 0;
};

class mv3dconedialog : public mvdialog {
public:
    static constexpr int ResourceId = 5133;
    static constexpr int CloseBaseId = 8170;
    static constexpr int PairedId = 8171;
    // Mode bit 0: the base may be closed.
    static constexpr uint8_t MODE_BASE = 0x1;

    mv3dconedialog(TWindow* parent, mv3dconetransfer& transfer, uint8_t mode, TModule* module = nullptr);

    void SetupWindow() override;

private:
    uint8_t mode_;
};

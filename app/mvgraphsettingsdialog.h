// mvgraphsettingsdialog: the modal "Edit Page Settings" dialog (template
// 5009) of every page kind: the page's name, its instructions file (typed,
// or chosen with Browse among the kinds of file the instructions windows
// show), the angle unit and the number of significant figures (1 to 10 on
// the spin buttons, at most two digits typed). The page fills the transfer
// record before the dialog runs and applies it after OK; at the Standard
// level "Radians" cannot be chosen but shows the record's state.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/windef.h"
#include "ui/mvdialog.h"

class TEdit;
class TUpDown;

class mvgraphsettingsdialog : public mvdialog {
public:
    static constexpr int ResourceId = 5009;
    static constexpr int NameId = 5500;
    static constexpr int InstructionsId = 5501;
    static constexpr int BrowseId = 5502;
    static constexpr int FiguresId = 5503;
    static constexpr int FiguresUpDownId = 5504;
    static constexpr int RadiansId = 5505;
    static constexpr int DegreesId = 5506;
    static constexpr int PathLength = 260;
    static constexpr int FiguresLength = 3;
    static constexpr int MinFigures = 1;
    static constexpr int MaxFigures = 10;
    // The open dialog's flags: resizable, file and path must exist, no
    // read-only box, replace prompt.
    static constexpr uint32_t BrowseFlags = 0x801806;

    // The record the page owns, in the order the dialog makes its controls.
    struct TTransfer {
        WCHAR name[PathLength] = {};
        WCHAR instructions[PathLength] = {};
        WCHAR figures[FiguresLength] = {};
        uint16_t degrees = 0;
        uint16_t radians = 0;
    };

    mvgraphsettingsdialog(TWindow* parent, TTransfer& transfer, TResId resId = ResourceId,
                          TModule* module = nullptr);

    void SetupWindow() override;
    // Radians cannot be chosen (the Standard level); set before Execute.
    void SetStandardLevel(bool standard) { standardLevel_ = standard; }

    // The file-type filter of Browse, in the class library's form.
    static std::u16string BrowseFilter();

protected:
    void CmBrowse();

private:
    bool standardLevel_ = false;
    TEdit* instructions_ = nullptr;
    TUpDown* figuresUpDown_ = nullptr;

    DECLARE_RESPONSE_TABLE(mvgraphsettingsdialog);
};

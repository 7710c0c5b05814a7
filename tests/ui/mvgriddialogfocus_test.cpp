// The dialogs whose first job is a grid of values give the grid the
// keyboard as they open (mvdialog::SetInitialFocus): what a user types at
// once goes into the grid's active cell, not into the first field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/mvobject.h"
#include "objects2d/constructions/mvgroupobject.h"
#include "objects2d/constructions/mvgroupobjectdialog.h"
#include "objects3d/solids/mv3dgroupdialog.h"
#include "objects3d/solids/mv3dgroupobject.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/spread.h"
#include "scenes2d/mvgrid.h"
#include "statistics/data/mvdatasetgroupobject.h"
#include "statistics/data/mvdatasetgroupobjectdialog.h"
#include "statistics/data/mvrawdatasetdialog.h"
#include "statistics/data/mvrawdatasetobject.h"
#include "statistics/data/mvxfrawdatasetdialog.h"
#include "statistics/data/mvxfrawdatasetobject.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

class GridDialogs : public mvdialogtest {
protected:
    // Opens the object's dialog, types a value and Return as it opens, and
    // cancels; what the grid showed in the cell active at the start.
    struct mvtyped {
        bool gridHadTheKeyboard = false;
        std::u16string cell;
    };
    mvtyped TypeAtOpen(mvobject& object, int gridId) {
        mvtyped typed;
        int col = 0;
        int row = 0;
        script_
            .Act([&](HWND dialog) {
                HWND grid = GetDlgItem(dialog, gridId);
                typed.gridHadTheKeyboard = grid != nullptr && GetFocus() == grid;
                SSGetActiveCell(grid, &col, &row);
                mvuserinput::TypeText(u"7");
                mvuserinput::PressKey(VK_RETURN);
            })
            .Act([&](HWND dialog) {
                char16_t text[16] = {};
                SSGetCellText(GetDlgItem(dialog, gridId), col, row, text, 16);
                typed.cell = text;
            })
            .Cancel();
        mvstring caption;
        object.Edit(nullptr, caption);
        return typed;
    }

    const mvscopedlocale english_{0x0409};
    mvscripteddialogs script_;
};

TEST_F(GridDialogs, KeysTypedAsTheDialogOpensGoIntoTheGrid) {
    mvgrid grid;
    mvrawdatasetobject raw;
    mvxfrawdatasetobject frequencies;
    mvdatasetgroupobject dataSetGroup;
    dataSetGroup.SetAxis(&grid);
    mvgroupobject shape;
    mv3dgroupobject shape3d;
    struct mvcase {
        const char* dialog;
        mvobject& object;
        int gridId;
    };
    for (const mvcase& test : {mvcase{"raw data", raw, mvrawdatasetdialog::GridId},
                               mvcase{"(x, f) raw data", frequencies, mvxfrawdatasetdialog::GridId},
                               mvcase{"data set group", dataSetGroup, mvdatasetgroupobjectdialog::GridId},
                               mvcase{"2D group", shape, mvgroupobjectdialog::GridId},
                               mvcase{"3D group", shape3d, mv3dgroupdialog::GridId}}) {
        SCOPED_TRACE(test.dialog);
        const mvtyped typed = TypeAtOpen(test.object, test.gridId);
        EXPECT_TRUE(typed.gridHadTheKeyboard);
        EXPECT_EQ(typed.cell, u"7");
    }
}

} // namespace

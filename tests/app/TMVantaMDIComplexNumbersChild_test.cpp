// The complex-numbers page window driven as a user would: numbers drawn,
// saved and read back to the same bytes, versions it refuses, commands on
// the selection with their undo steps, the enablers' answers from the
// scene, a constant moving a number, the toolbars' thickness and colours,
// and Copy Page (Bitmap) copying the page itself.
#include "app/TMVantaMDIComplexNumbersChild.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "app/mvappresults.h"
#include "core/mvmemoryinstream.h"
#include "expressions/mvconstant.h"
#include "expressions/mvconstantlist.h"
#include "mvtestfiles.h"
#include "objects2d/constructions/mvcursor.h"
#include "platform/owl/TClientDC.h"
#include "platform/owl/TCommandEnabler.h"
#include "platform/win/winclipboard.h"
#include "platform/win/wingdiblend.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvcomplexnumbercalcsobject.h"
#include "scenes2d/mvcomplexnumberobject.h"
#include "support/mvgraphpagetest.h"
#include "ui/mvaxisobjectdrawoptions.h"

namespace {

using TPage = mvgraphpagetest::TTopLevelComplexPage;

class ComplexNumbersPage : public mvgraphpagetest {
protected:
    std::unique_ptr<TPage> OpenPage() {
        auto page = std::make_unique<TPage>(20, 20, 420, 320);
        EXPECT_TRUE(page->Create());
        page->SetFocus();
        Pump();
        page->SaveUndoState(false);
        return page;
    }

    // A number typed in cartesian form, on the page and drawn.
    static mvcomplexnumberobject& Number(TPage& page, const char16_t* x, const char16_t* y, bool selected) {
        TClientDC dc(page.GetHandle());
        mvcomplexnumberobject* number =
            page.GetScene().CreatePoint(dc, mvcursor::STATE_FREE | mvcursor::STATE_MARKER, nullptr, 0, 0, 0);
        number->SetCartesianTexts(mvstring(x), mvstring(y));
        number->Recalculate();
        number->SetSelected(selected ? 1 : 0);
        page.Refresh();
        return *number;
    }

    static int32_t Points(TPage& page) { return page.GetScene().points.GetInstance()->GetCount(); }
    static mvcomplexnumberobject& Point(TPage& page, int32_t index) {
        return *dynamic_cast<mvcomplexnumberobject*>(page.GetScene().points.GetInstance()->GetAt(index));
    }
    static int32_t SnapshotCount(TPage& page) { return page.UndoList.GetInstance()->GetCount(); }
    static COLORREF Colour(const mvaxisobject& object) {
        return static_cast<COLORREF>(object.GetDrawOptions().lineColour);
    }
    static void Command(TPage& page, UINT id) { SendMessageW(page.GetHandle(), WM_COMMAND, id, 0); }

    mvtestfolder folder_;
};

TEST_F(ComplexNumbersPage, NumbersAreDrawnSavedAndReadBackToTheSameBytes) {
    auto page = OpenPage();
    const COLORREF colour = Colour(Number(*page, u"2", u"3", false));
    Pump();
    EXPECT_TRUE(ColourNear(*page, 2, 3, colour));
    EXPECT_FALSE(ColourNear(*page, -2, -3, colour));
    EXPECT_EQ(page->GetPageKindTag(), u"mvgcn");

    const std::string first = (folder_ / "argand.mvg").string();
    page->PageFilePath = mvstring::FromUtf8(first);
    ASSERT_EQ(page->SavePageFile(), 1);
    page.reset();
    Pump();

    auto reopened = std::make_unique<TPage>(20, 20, 420, 320);
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first)), 1);
    ASSERT_TRUE(reopened->Create());
    Pump();
    ASSERT_EQ(Points(*reopened), 1);
    EXPECT_DOUBLE_EQ(Point(*reopened, 0).GetX(), 2);
    EXPECT_DOUBLE_EQ(Point(*reopened, 0).GetY(), 3);
    EXPECT_TRUE(ColourNear(*reopened, 2, 3, colour)) << "the reopened page draws its number";
    const std::string second = (folder_ / "again.mvg").string();
    reopened->PageFilePath = mvstring::FromUtf8(second);
    ASSERT_EQ(reopened->SavePageFile(), 1);
    EXPECT_EQ(ReadWholeFile(second), ReadWholeFile(first));
}

TEST_F(ComplexNumbersPage, VersionsOutsideOneToSixAreRefusedBeforeTheBody) {
    auto page = OpenPage();
    Number(*page, u"1", u"1", false);
    for (const uint32_t version : {0u, 7u}) {
        std::stringbuf empty(std::ios::in);
        mvmemoryinstream is(&empty, false);
        EXPECT_EQ(page->ReadPage(is, version), MV_PAGE_NOT_LOADABLE) << version;
        EXPECT_EQ(Points(*page), 1) << "nothing read";
    }
}

TEST_F(ComplexNumbersPage, CommandsOnTheSelectionRecordTheirStepsAndUndo) {
    auto page = OpenPage();
    Number(*page, u"1", u"2", true);
    page->SaveUndoState(true);
    const int32_t snapshots = SnapshotCount(*page);
    application_.MouseMode = 1;
    clock_.Advance(5000);
    Command(*page, 2603); // Multiply by i
    ASSERT_EQ(Points(*page), 2);
    EXPECT_DOUBLE_EQ(Point(*page, 1).GetX(), -2);
    EXPECT_DOUBLE_EQ(Point(*page, 1).GetY(), 1);
    EXPECT_EQ(SnapshotCount(*page), snapshots + 1);
    EXPECT_EQ(application_.MouseMode, 0) << "back to the select tool";

    // Display Information goes back to the select tool even with nothing to show.
    page->GetScene().DeselectAll();
    application_.MouseMode = 1;
    Command(*page, 2380);
    EXPECT_EQ(application_.MouseMode, 0);

    // A command whose scene operation does nothing ends there.
    application_.MouseMode = 1;
    Command(*page, 2301); // Edit Object without a selection
    EXPECT_EQ(application_.MouseMode, 1);

    Point(*page, 1).SetSelected(1);
    clock_.Advance(5000);
    Command(*page, TMVantaMDIComplexNumbersChild::CmDeleteObjectsId);
    EXPECT_EQ(Points(*page), 1);
    Command(*page, TMVantaMDIBaseChild::CmUndo);
    EXPECT_EQ(Points(*page), 2) << "undo brings the product back";
}

TEST_F(ComplexNumbersPage, EnablersAnswerFromTheSceneAndTheTool) {
    auto page = OpenPage();
    struct TState {
        bool enabled;
        int check;
        std::u16string text;
    };
    const auto state = [&](UINT id) {
        TCommandEnabler enabler(id);
        page->EvCommandEnable(enabler);
        return TState{enabler.IsEnabled(), enabler.GetCheck(), enabler.GetText()};
    };
    EXPECT_EQ(state(2195).check, TCommandEnabler::Checked) << "the key shows on a new page";
    EXPECT_EQ(state(2195).text, u"Show Key");
    Command(*page, TMVantaMDIComplexNumbersChild::CmShowKeyId);
    EXPECT_EQ(state(2195).check, TCommandEnabler::Unchecked);
    EXPECT_EQ(state(2114).check, TCommandEnabler::Unchecked);
    Command(*page, TMVantaMDIComplexNumbersChild::CmEqualAspectId);
    EXPECT_EQ(state(2114).check, TCommandEnabler::Checked);
    Command(*page, TMVantaMDIComplexNumbersChild::CmGridSnapTenthsId);
    EXPECT_EQ(state(2198).check, TCommandEnabler::Checked);
    EXPECT_EQ(state(2197).check, TCommandEnabler::Unchecked);
    EXPECT_TRUE(state(2712).text.empty()) << "no caption string: the caption is left alone";
    EXPECT_FALSE(state(2712).enabled) << "nothing selected";

    application_.MouseMode = 13;
    EXPECT_EQ(state(2128).check, TCommandEnabler::Checked);
    EXPECT_TRUE(state(2128).enabled);
    Command(*page, TMVantaMDIComplexNumbersChild::CmScribbleId);
    EXPECT_EQ(application_.MouseMode, 20);
    EXPECT_EQ(state(2138).check, TCommandEnabler::Checked);
    EXPECT_EQ(state(2128).check, TCommandEnabler::Unchecked);

    EXPECT_FALSE(state(2160).enabled) << "no constants on the page";
    Number(*page, u"a", u"2", true);
    EXPECT_TRUE(state(2160).enabled);
    EXPECT_TRUE(state(2310).enabled) << "object commands are enabled outright";
}

TEST_F(ComplexNumbersPage, AChangedConstantMovesItsNumberAndRecordsTheFinalStep) {
    auto page = OpenPage();
    mvcomplexnumberobject& number = Number(*page, u"a", u"2", false);
    page->RefreshConstantController(true);
    mvconstantlist constants;
    page->GetScene().CollectConstants(constants);
    mvconstant* a = constants.Find(mvstring(u"a"));
    ASSERT_NE(a, nullptr);
    const int32_t snapshots = SnapshotCount(*page);

    a->value = 3;
    const mvstring name(u"a");
    SendMessageW(page->GetHandle(), TMVantaMDIComplexNumbersChild::ConstantChangedMessage,
                 reinterpret_cast<WPARAM>(&name), MAKELPARAM(1, 0));
    EXPECT_DOUBLE_EQ(number.GetX(), 3);
    EXPECT_EQ(SnapshotCount(*page), snapshots) << "still moving: no step";
    clock_.Advance(5000);
    SendMessageW(page->GetHandle(), TMVantaMDIComplexNumbersChild::ConstantChangedMessage,
                 reinterpret_cast<WPARAM>(&name), 0);
    EXPECT_EQ(SnapshotCount(*page), snapshots + 1);
}

TEST_F(ComplexNumbersPage, ToolbarThicknessAndColoursGoToTheSelection) {
    auto page = OpenPage();
    mvcomplexnumberobject& chosen = Number(*page, u"1", u"1", true);
    mvcomplexnumberobject& other = Number(*page, u"2", u"2", false);
    const mvaxisobjectdrawoptions before = other.GetDrawOptions();

    double thickness = 0.5;
    SendMessageW(page->GetHandle(), TMVantaMDIComplexNumbersChild::LineThicknessMessage, 5164,
                 reinterpret_cast<LPARAM>(&thickness));
    EXPECT_DOUBLE_EQ(chosen.GetDrawOptions().lineThickness, 0.5);
    thickness = 0.9;
    SendMessageW(page->GetHandle(), TMVantaMDIComplexNumbersChild::LineThicknessMessage, 5000,
                 reinterpret_cast<LPARAM>(&thickness));
    EXPECT_DOUBLE_EQ(chosen.GetDrawOptions().lineThickness, 0.5) << "only the thickness control counts";

    const UINT picked = TMVantaMDIComplexNumbersChild::ColourPickerMessage();
    SendMessageW(page->GetHandle(), picked, 5162, RGB(10, 20, 30));
    EXPECT_EQ(Colour(chosen), RGB(10, 20, 30));
    SendMessageW(page->GetHandle(), picked, 5163, 0x01000000);
    EXPECT_TRUE(chosen.GetDrawOptions().fillColour1.IsNone()) << "a set top byte is no colour";
    EXPECT_EQ(Colour(other), static_cast<COLORREF>(before.lineColour)) << "unselected numbers keep theirs";
}

TEST_F(ComplexNumbersPage, CopyPageBitmapCopiesThePageEvenUnderAnotherWindow) {
    auto page = OpenPage();
    const COLORREF colour = Colour(Number(*page, u"2", u"3", false));
    const POINT at = PixelOf(*page, 2, 3);
    TWindow cover(static_cast<TWindow*>(nullptr), u"cover");
    cover.Attr.Style = WS_POPUP | WS_VISIBLE;
    cover.Attr.X = 20 + at.x - 30;
    cover.Attr.Y = 20 + at.y - 30;
    cover.Attr.W = 60;
    cover.Attr.H = 60;
    ASSERT_TRUE(cover.Create());
    Pump();

    Command(*page, TMVantaMDIComplexNumbersChild::CmCopyPageBitmapId);
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto data = static_cast<HGLOBAL>(GetClipboardData(CF_DIB));
    ASSERT_NE(data, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(data));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof(header));
    const TRect client = page->GetClientRect();
    EXPECT_EQ(header.biWidth, client.Width());
    ASSERT_EQ(header.biHeight, client.Height()) << "rows bottom-up";
    EXPECT_EQ(header.biBitCount, 32);
    const auto pixel = [&](int x, int y) {
        const uint8_t* p =
            bytes + sizeof(header) + (static_cast<size_t>(header.biHeight - 1 - y) * header.biWidth + x) * 4;
        return RGB(p[2], p[1], p[0]);
    };
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            found = found || pixel(at.x + dx, at.y + dy) == colour;
        }
    }
    EXPECT_TRUE(found) << "the number under the covering window is in the copy";
    GlobalUnlock(data);
    CloseClipboard();
}

} // namespace

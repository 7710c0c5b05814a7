// The object list box in a dialog driven by keys as a user would: objects
// shown by name (and description), drawn by the control itself, single and
// extended selection coming back through the transfer buffer, the list kept
// in step by its operations, and the control's record.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/mvchangestamp.h"
#include "core/mvdoublelist.h"
#include "core/mvdoublelistcontrol.h"
#include "core/mvdoublelistinstance.h"
#include "core/mvmemoryinstream.h"
#include "core/mvmemoryoutstream.h"
#include "core/mvobject.h"
#include "core/mvstring.h"
#include "platform/display/mvwindowimage.h"
#include "platform/owl/TDialog.h"
#include "platform/owl/TFont.h"
#include "platform/owl/TListBoxData.h"
#include "platform/owl/TModule.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

constexpr int SingleDialogId = 800;
constexpr int ExtendedDialogId = 801;
constexpr int ObjectsId = 110;

// An object that answers a fixed name and description, and counts its deletion.
class mvnamedobject : public mvobject {
public:
    // The counter is optional and must outlive the object, since the destructor writes through the
    // pointer.
    mvnamedobject(std::u16string name, std::u16string description = u"", int* deletions = nullptr)
        : name_(std::move(name)), description_(std::move(description)), deletions_(deletions) {}
    ~mvnamedobject() override {
        if (deletions_ != nullptr) {
            ++*deletions_;
        }
    }
    mvstring GetName() const override { return mvstring(name_); }
    mvstring GetDescription() const override { return mvstring(description_); }

private:
    std::u16string name_;
    std::u16string description_;
    int* deletions_;
};

// The box leaves the drawing of its items to its owner, while LBS_HASSTRINGS still makes it keep
// their texts, so that GetString can answer them. The argument adds the selection style, and 0
// gives single selection.
mvdialogtemplate ObjectsTemplate(DWORD selectionStyle) {
    return DialogTemplate(
        u"Objects", {0, 0, 160, 120},
        {
            Item(u"ListBox", u"", ObjectsId,
                 LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | selectionStyle | WS_BORDER | WS_VSCROLL |
                     WS_TABSTOP,
                 {10, 10, 140, 70}),
            Item(u"Button", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, {10, 96, 50, 14}),
            Item(u"Button", u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, {70, 96, 50, 14}),
        });
}

TModule& ObjectDialogs() {
    // Built on the first call and kept until the program ends, so the dialogs of these tests share
    // it. The two templates differ only in the selection style.
    static TModule module(
        u"objectlistdialogs",
        DialogModule("objectlistdialogs", {{SingleDialogId, ObjectsTemplate(0)},
                                           {ExtendedDialogId, ObjectsTemplate(LBS_EXTENDEDSEL)}}));
    return module;
}

// Draws its text in a colour of its own, so the test can tell the
// control's drawing from the platform's, and can frame itself.
class mvcolouredlistcontrol : public mvdoublelistcontrol {
public:
    using mvdoublelistcontrol::mvdoublelistcontrol;
    void SetTextColour(TColor color) { textColor_ = color; }
    void SetFrame(TColor color, int width) {
        frameColor_ = color;
        frameWidth_ = width;
    }
};

// The dialog's controls read and write the transfer buffer in the order they were created, so the
// members have to match them one for one. The buttons come from the template alone and have no
// member here.
struct mvobjectstransfer {
    TListBoxData objects;
};

class mvobjectsdialog : public TDialog {
public:
    // The template is picked from the same flags the control gets, because the box takes its
    // selection style from the template and the two have to agree. The dialog works with the
    // addresses of the list and the buffer, so both have to outlive it.
    mvobjectsdialog(mvdoublelist& list, int flags, mvobjectstransfer& transfer)
        : TDialog(nullptr,
                  (flags & mvdoublelistcontrol::ExtendedSelection) != 0 ? ExtendedDialogId : SingleDialogId,
                  &ObjectDialogs()) {
        control = new mvcolouredlistcontrol(this, ObjectsId, &list, flags);
        control->SetTextColour(TextColour);
        SetTransferBuffer(&transfer);
    }

    static constexpr TColor TextColour{200, 0, 0};
    mvcolouredlistcontrol* control;
};

// Counts the pixels of a row of the box that are near the colour.
int PixelsNear(HWND box, int row, int itemHeight, COLORREF colour) {
    RECT client;
    GetClientRect(box, &client);
    int count = 0;
    // Takes the first item to be at the top of the box, so it holds only while the box is not
    // scrolled. With a height of 18, row 1 covers y from 18 to 35.
    for (int y = row * itemHeight; y < (row + 1) * itemHeight; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = mvReadWindowPixel(box, {x, y});
            // The distance is the sum of the three channel differences, so the softened edges of
            // the text can count too. Against 200, 0, 0 a pixel of 220, 30, 30 is 20 + 30 + 30 =
            // 80 away and counts; white is 55 + 255 + 255 = 565 away and does not.
            const int distance = std::abs(GetRValue(pixel) - GetRValue(colour)) +
                                 std::abs(GetGValue(pixel) - GetGValue(colour)) +
                                 std::abs(GetBValue(pixel) - GetBValue(colour));
            count += distance < 90 ? 1 : 0;
        }
    }
    return count;
}

class ObjectListControl : public mvdialogtest {
protected:
    void SetUp() override {
        mvdialogtest::SetUp();
        // Gives objects[0] Circle, objects[1] Line and objects[2] Point; only Line has a
        // description. The list holds the references, and the vector just remembers the pointers.
        for (const char16_t* name : {u"Circle", u"Line", u"Point"}) {
            objects.push_back(
                new mvnamedobject(name, name == std::u16string(u"Line") ? u"through A" : u"", &deletions));
            list.GetInstance()->Append(objects.back());
        }
    }

    // Runs the dialog with the code, then presses the keys and Enter.
    int Run(int flags, mvobjectstransfer& transfer, const std::function<void(mvobjectsdialog&)>& act,
            std::vector<std::pair<UINT, bool>> keys = {}) {
        mvobjectsdialog dialog(list, flags, transfer);
        mvscripteddialogs script;
        // Execute returns only after the dialog is closed, so the action and the keys are queued
        // first and run while it is open. The action comes before the keys and so sees the dialog
        // as it opened.
        script.Act([&](HWND) {
            act(dialog);
            for (const auto& [key, withShift] : keys) {
                if (withShift) {
                    mvuserinput::KeyDown(VK_SHIFT);
                }
                mvuserinput::PressKey(key);
                if (withShift) {
                    mvuserinput::KeyUp(VK_SHIFT);
                }
            }
            // Enter presses the default OK button, and closing with OK is what fills the transfer
            // buffer from the controls.
            mvuserinput::PressKey(VK_RETURN);
        });
        const int result = dialog.Execute();
        // Shows that the action really ran; otherwise its checks would be skipped without a
        // failure.
        EXPECT_EQ(script.Unused(), 0u);
        return result;
    }

    // Declared before the list so that it is destroyed after it: objects deleted along with the
    // list still write to this counter.
    int deletions = 0;
    std::vector<mvobject*> objects;
    mvdoublelist list;
};

TEST_F(ObjectListControl, ShowsTheObjectsByNameDrawnByItselfAndReturnsTheChosenOne) {
    mvobjectstransfer transfer;
    std::vector<std::u16string> texts;
    int selectedRows[3] = {};
    int plainRows[3] = {};
    int itemHeight = 0;
    COLORREF firstRowBackground = 0;
    const int result =
        Run(0, transfer,
            [&](mvobjectsdialog& dialog) {
                HWND box = dialog.control->GetHandle();
                for (int index = 0; index < dialog.control->GetCount(); ++index) {
                    texts.push_back(dialog.control->GetString(index));
                }
                itemHeight = dialog.control->GetItemHeight();
                EXPECT_EQ(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0), itemHeight);
                EXPECT_EQ(dialog.control->GetSelIndex(), 0)
                    << "the first item is selected when the box opens";
                // The pixels are read from what has been drawn, so the painting has to be done
                // first. Row 0 is still selected at this point, as the keys come after this
                // action.
                UpdateWindow(dialog.GetHandle());
                for (int row = 0; row < 3; ++row) {
                    plainRows[row] = PixelsNear(box, row, itemHeight, mvobjectsdialog::TextColour);
                    selectedRows[row] = PixelsNear(box, row, itemHeight, GetSysColor(COLOR_HIGHLIGHTTEXT));
                }
                firstRowBackground = mvReadWindowPixel(box, {1, 1});
                EXPECT_TRUE(mvSaveWindowPng(box, (testing::TempDir() + "objectlistbox.png").c_str()));
            },
            {{VK_DOWN, false}, {VK_DOWN, false}});

    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(texts, (std::vector<std::u16string>{u"Circle", u"Line: through A", u"Point"}));
    // 9 points at 96 dpi: a 12-pixel font in 18-pixel lines.
    EXPECT_EQ(itemHeight, 18);
    EXPECT_EQ(firstRowBackground, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_GT(selectedRows[0], 10) << "the selected name is drawn in the highlight text colour";
    EXPECT_EQ(plainRows[0], 0);
    EXPECT_GT(plainRows[1], 10) << "names are drawn in the control's own text colour";
    EXPECT_GT(plainRows[2], 10);
    EXPECT_GT(plainRows[1], plainRows[2]) << "the line with a description carries more text";

    // Two presses of Down go from row 0 to row 2. The size check that follows stops the test on
    // failure, because the line after it indexes into the result.
    ASSERT_EQ(transfer.objects.GetSelIndices(), std::vector<int>{2});
    ASSERT_EQ(transfer.objects.GetItemDatas().size(), 3u);
    EXPECT_EQ(transfer.objects.GetItemDatas()[2], reinterpret_cast<LPARAM>(objects[2]))
        << "the chosen entry comes back with its object";
    EXPECT_EQ(transfer.objects.GetStrings()[1], u"Line: through A");
}

TEST_F(ObjectListControl, ExtendedSelectionReturnsEveryChosenEntry) {
    mvobjectstransfer transfer;
    std::vector<mvobject*> chosen;
    const int result = Run(mvdoublelistcontrol::ExtendedSelection, transfer,
                           [&](mvobjectsdialog& dialog) {
                               EXPECT_TRUE(dialog.control->IsMultipleSel());
                               // Down alone moves the selection from 0 to 1, and Shift with Down
                               // extends it from 1 to 2, which gives 1 and 2 without 0.
                               EXPECT_EQ(dialog.control->GetSelIndexes(), std::vector<int>{0});
                           },
                           {{VK_DOWN, false}, {VK_DOWN, true}});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(transfer.objects.GetSelIndices(), (std::vector<int>{1, 2}));

    // The buffer's selection is put back when the dialog opens again, and the
    // control answers with the objects.
    Run(mvdoublelistcontrol::ExtendedSelection, transfer, [&](mvobjectsdialog& dialog) {
        EXPECT_EQ(dialog.control->GetSelectedObject(), objects[1]);
        mvdoublelist selected = dialog.control->GetSelectedObjects();
        for (int32_t index = 0; index < selected.GetInstance()->GetCount(); ++index) {
            chosen.push_back(selected.GetInstance()->GetAt(index));
        }
    });
    EXPECT_EQ(chosen, (std::vector<mvobject*>{objects[1], objects[2]}));
}

TEST_F(ObjectListControl, TheBufferSelectionWinsOverTheDefaultOne) {
    mvobjectstransfer chosenLast;
    // These strings match no shown object, so the selection can only be carried over by index:
    // entry 1 is marked, and row 1 is selected in place of the default row 0. After OK the box's
    // own strings stand in the buffer.
    chosenLast.objects.AddString(u"a");
    chosenLast.objects.AddString(u"b", true);
    int shownSelection = -1;
    int shownCount = 0;
    Run(0, chosenLast, [&](mvobjectsdialog& dialog) {
        shownSelection = dialog.control->GetSelIndex();
        shownCount = dialog.control->GetCount();
    });
    EXPECT_EQ(shownSelection, 1);
    EXPECT_EQ(shownCount, 3) << "the buffer's strings do not replace the shown list";
    EXPECT_EQ(chosenLast.objects.GetStrings()[0], u"Circle");
}

TEST_F(ObjectListControl, OperationsKeepTheBoxAndTheListInStep) {
    mvobjectstransfer transfer;
    mvdoublelist elsewhere;
    // A second reference to Circle, so that removing it from the shown list leaves the count at 1
    // and the object alive.
    elsewhere.GetInstance()->Append(objects[0]);
    Run(0, transfer, [&](mvobjectsdialog& dialog) {
        mvdoublelistcontrol& control = *dialog.control;
        // Deleting the selected first item leaves nothing selected; the object
        // is still held by the other list.
        control.DeleteSelected(true);
        EXPECT_EQ(control.GetCount(), 2);
        EXPECT_EQ(control.GetSelIndex(), -1);
        EXPECT_EQ(list.GetInstance()->GetCount(), 2);
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(control.GetSelectedObject(), nullptr);
        EXPECT_EQ(control.GetSelectedObjects().GetInstance()->GetCount(), 0)
            << "no selection gives no objects, not the one at the list's cursor";
        control.DeleteSelected(true);
        EXPECT_EQ(control.GetCount(), 2) << "nothing selected: nothing deleted";

        // Deleting the second moves the selection up and deletes the object.
        control.SelectObject(objects[2]);
        EXPECT_EQ(control.GetSelIndex(), 1);
        // Point is held by the shown list alone, so this deletes it, and objects[2] must not be
        // used afterwards.
        control.DeleteSelected(true);
        EXPECT_EQ(deletions, 1);
        EXPECT_EQ(control.GetSelIndex(), 0);
        EXPECT_EQ(control.GetSelectedObject(), objects[1]);

        // A refill keeps the index even when another object is there now.
        list.GetInstance()->Prepend(new mvnamedobject(u"Arc", u"", &deletions));
        // The list is now Arc and Line. The selected index 0 was Line before the refill and is Arc
        // after it.
        control.Refill();
        EXPECT_EQ(control.GetSelIndex(), 0);
        EXPECT_EQ(control.GetString(0), u"Arc");

        // Deleting from the box only leaves the list alone.
        control.DeleteSelected(false);
        EXPECT_EQ(control.GetCount(), 1);
        EXPECT_EQ(list.GetInstance()->GetCount(), 2);
    });
    EXPECT_EQ(deletions, 1);
}

// An object whose name a test changes.
// Tracked unless told otherwise: a rename renews its record stamp.
class mvrenamedobject : public mvobject {
public:
    explicit mvrenamedobject(std::u16string name, bool tracked = true)
        : name(std::move(name)), tracked_(tracked) {}
    mvstring GetName() const override { return mvstring(name); }
    mvstring GetDescription() const override { return mvstring(); }
    // An untracked object answers 0, so a refill has no stamp to notice its rename by and still
    // has to show the new text.
    uint64_t GetRecordStamp() const override { return tracked_ ? stamp_.Get() : 0; }
    // Changes the name and the stamp together. A direct write to name leaves the stamp as it was,
    // which only suits an untracked object.
    void Rename(std::u16string to) { stamp_.Set(name, std::move(to)); }
    std::u16string name;

private:
    bool tracked_;
    mvchangestamp stamp_;
};

// A refill keeps the items that still show the list in order and redoes the
// rest: after each change to the list the box holds exactly its objects, in
// its order, with their present texts.
TEST_F(ObjectListControl, ARefillShowsTheListAsItIsAfterEachKindOfChange) {
    struct Edit {
        const char* what;
        // Each edit has to leave the list and the vector alike, since the vector is what the box
        // is compared with after the refill.
        std::function<void(mvdoublelistinstance&, std::vector<mvrenamedobject*>&)> apply;
    };
    // Null until the dialog runs. The edit that needs it captures the variable by reference and so
    // sees the control set later.
    mvdoublelistcontrol* box = nullptr;
    // The edits build on each other, so their order matters. After "remove the second" the rows
    // are Arc, Point and Normal, and "prepend" makes them Axis, Arc, Point and Normal.
    const Edit edits[] = {
        {"append",
         [](mvdoublelistinstance& shown, std::vector<mvrenamedobject*>& made) {
             made.push_back(new mvrenamedobject(u"Tangent"));
             shown.Append(made.back());
         }},
        {"rename the first",
         [](mvdoublelistinstance&, std::vector<mvrenamedobject*>& made) { made[0]->Rename(u"Arc"); }},
        {"rename the untracked second",
         [](mvdoublelistinstance&, std::vector<mvrenamedobject*>& made) { made[1]->name = u"Ray"; }},
        {"rename the last",
         [](mvdoublelistinstance&, std::vector<mvrenamedobject*>& made) { made.back()->Rename(u"Normal"); }},
        {"rename the first back and forth",
         [](mvdoublelistinstance&, std::vector<mvrenamedobject*>& made) {
             // The text ends as it began although the object was renamed twice, so a refill has to
             // cope with an object that changed but looks the same.
             made[0]->Rename(u"Segment");
             made[0]->Rename(u"Arc");
         }},
        {"remove the second",
         [](mvdoublelistinstance& shown, std::vector<mvrenamedobject*>& made) {
             // Deletes the object, as the list holds the only reference, so its pointer is taken
             // out of the vector at once.
             shown.RemoveObject(made[1], mvdoublelistinstance::RemoveByFlag);
             made.erase(made.begin() + 1);
         }},
        {"prepend",
         [](mvdoublelistinstance& shown, std::vector<mvrenamedobject*>& made) {
             made.insert(made.begin(), new mvrenamedobject(u"Axis"));
             shown.Prepend(made.front());
         }},
        {"another object of the same name",
         [](mvdoublelistinstance& shown, std::vector<mvrenamedobject*>& made) {
             // Made before the old object is removed, because it takes its name from that object.
             // As both exist at once their addresses differ, and comparing the texts alone would
             // miss the change.
             auto* twin = new mvrenamedobject(made.back()->name);
             shown.RemoveObject(made.back(), mvdoublelistinstance::RemoveByFlag);
             made.back() = twin;
             shown.Append(twin);
         }},
        {"the last deleted from the box alone, then one added through it",
         [&box](mvdoublelistinstance&, std::vector<mvrenamedobject*>& made) {
             // Before the refill the box shows Axis, Arc, Point and Chord while the list still has
             // Normal before Chord, so the refill has to bring back a row in the middle.
             box->SetSelIndex(box->GetCount() - 1);
             box->DeleteSelected(false);
             made.push_back(new mvrenamedobject(u"Chord"));
             box->AddObject(made.back(), mvstring(u"Chord"));
         }},
        {"empty",
         [](mvdoublelistinstance& shown, std::vector<mvrenamedobject*>& made) {
             shown.RemoveAll(mvdoublelistinstance::RemoveByFlag);
             made.clear();
         }},
    };
    mvdoublelist shown;
    std::vector<mvrenamedobject*> made;
    for (const char16_t* name : {u"Circle", u"Line", u"Point"}) {
        made.push_back(new mvrenamedobject(name, name != std::u16string_view(u"Line")));
        shown.GetInstance()->Append(made.back());
    }
    mvobjectstransfer transfer;
    mvobjectsdialog dialog(shown, 0, transfer);
    mvscripteddialogs script;
    script.Act([&](HWND) {
        mvdoublelistcontrol& control = *dialog.control;
        box = &control;
        for (const Edit& edit : edits) {
            edit.apply(*shown.GetInstance(), made);
            control.Refill();
            ASSERT_EQ(control.GetCount(), static_cast<int>(made.size())) << edit.what;
            for (size_t index = 0; index < made.size(); ++index) {
                const int item = static_cast<int>(index);
                EXPECT_EQ(control.GetString(item), made[index]->name) << edit.what << ", item " << index;
                EXPECT_EQ(control.GetItemData(item), reinterpret_cast<LPARAM>(made[index]))
                    << edit.what << ", item " << index;
            }
        }
        mvuserinput::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

TEST_F(ObjectListControl, AddingToASortedBoxSortsTheListAndSelectsWhenNothingIs) {
    mvobjectstransfer transfer;
    Run(mvdoublelistcontrol::Sorted, transfer, [&](mvobjectsdialog& dialog) {
        mvdoublelistcontrol& control = *dialog.control;
        // The box opens with item 0 selected. Clearing that lets the first AddObject select the
        // new object, while the second finds a selection and leaves it.
        control.SetSelIndex(-1);
        auto* added = new mvnamedobject(u"Asymptote");
        control.AddObject(added, mvstring(u"Asymptote"));
        EXPECT_EQ(added->GetReferenceCount(), 1) << "the shown list holds the new object";
        EXPECT_EQ(list.GetInstance()->GetAt(0), added) << "the list is sorted by name";
        EXPECT_EQ(list.GetInstance()->GetCount(), 4);
        EXPECT_EQ(control.GetSelectedObject(), added);
        control.AddObject(new mvnamedobject(u"Zero"), mvstring(u"Zero"));
        EXPECT_EQ(control.GetSelectedObject(), added) << "a selection stays";
    });
}

TEST_F(ObjectListControl, AnEmptyListShowsNothingAndAnswersNull) {
    mvdoublelist empty;
    mvobjectstransfer transfer;
    mvobjectsdialog dialog(empty, mvdoublelistcontrol::ExtendedSelection, transfer);
    mvscripteddialogs script;
    script.Act([&](HWND) {
        EXPECT_EQ(dialog.control->GetCount(), 0);
        EXPECT_EQ(dialog.control->GetSelectedObject(), nullptr);
        EXPECT_EQ(dialog.control->GetSelectedObjects().GetInstance()->GetCount(), 0);
        dialog.control->DeleteSelected(true);
        dialog.control->SetList(&list);
        EXPECT_EQ(dialog.control->GetCount(), 3);
        mvuserinput::PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

TEST_F(ObjectListControl, AFrameIsDrawnOnlyWithAWidthAndAColour) {
    struct Case {
        TColor colour;
        int width;
        bool framed;
    };
    for (const Case& test : {Case{TColor(0, 160, 0), 2, true}, Case{TColor(0, 160, 0), 0, false},
                             Case{TColor::None, 2, false}}) {
        mvobjectstransfer transfer;
        COLORREF corner = 0;
        Run(0, transfer, [&](mvobjectsdialog& dialog) {
            // The frame is set after the box has opened, and the setter does not repaint, so the
            // redraw below has to finish before the pixel is read. RDW_UPDATENOW sees to that.
            dialog.control->SetFrame(test.colour, test.width);
            HWND box = dialog.control->GetHandle();
            RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            RECT place;
            // The corner of the box lies in its border, outside its client area, so it is read
            // from the dialog. For that the point goes from screen coordinates to the dialog's
            // client coordinates.
            GetWindowRect(box, &place);
            POINT topLeft{place.left, place.top};
            ScreenToClient(dialog.GetHandle(), &topLeft);
            corner = mvReadWindowPixel(dialog.GetHandle(), topLeft);
        });
        EXPECT_EQ(corner == RGB(0, 160, 0), test.framed) << "width " << test.width;
    }
}

// The record, as its Streamer writes it.
std::string ControlBody(mvdoublelistcontrol& control) {
    // A local that is read after the stream has written to it, so the stream is told false;
    // ReadControlBody, which gives its stream a new buffer, passes true.
    std::stringbuf buffer;
    mvmemoryoutstream os(&buffer, false);
    mvdoublelistcontrol::Streamer(&control).Write(os);
    return buffer.str();
}

int ReadControlBody(const std::string& body, uint32_t version, mvdoublelistcontrol& control) {
    mvmemoryinstream is(new std::stringbuf(body), true);
    return mvdoublelistcontrol::Streamer(&control).Read(is, version);
}

TEST(ObjectListControlRecord, KeepsColoursAndTheFont) {
    mvdoublelist list;
    mvdoublelistcontrol written(nullptr, 1, 0, 0, 100, 100, &list, 0);
    written.SetBackgroundColor(TColor(1, 2, 3));
    written.SetFont(new TFont(u"Arial", -16, 0, 0, 0, FW_BOLD), true);
    // Half as much again as the font height: 16 + 8 = 24.
    EXPECT_EQ(written.GetItemHeight(), 24);
    const std::string body = ControlBody(written);
    EXPECT_EQ(body.substr(0, 4), std::string("\x01\x02\x03\x00", 4));

    mvdoublelistcontrol read(streamableInit);
    ASSERT_GE(ReadControlBody(body, 2, read), 0);
    LOGFONTW font{};
    ASSERT_TRUE(read.GetFont()->GetObject(font));
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial");
    EXPECT_EQ(read.GetItemHeight(), 24);
    // Writing what was read gives the same bytes, which also covers the fields not checked one by
    // one.
    EXPECT_EQ(ControlBody(read), body);

    // Any stored height gives an item height without overflowing.
    std::string extreme = body;
    // The font height follows the first 16 bytes. These bits are the lowest 32-bit integer,
    // -2147483648, whose magnitude does not fit in a signed 32-bit value, so the item height stops
    // at INT32_MAX.
    const uint32_t lowest = 0x80000000u;
    std::memcpy(extreme.data() + 16, &lowest, 4);
    mvdoublelistcontrol huge(streamableInit);
    ASSERT_GE(ReadControlBody(extreme, 2, huge), 0);
    EXPECT_EQ(huge.GetItemHeight(), INT32_MAX);

    // Version 1 holds the colours and frame only; the font stays as it was.
    mvdoublelistcontrol older(streamableInit);
    ASSERT_GE(ReadControlBody(body.substr(0, 16), 1, older), 0);
    ASSERT_TRUE(older.GetFont()->GetObject(font));
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Arial for Mirovanta Uni");
    EXPECT_EQ(ControlBody(older).substr(0, 16), body.substr(0, 16));
    // Version 3 is refused with a negative result even though the body itself is a good version 2
    // record.
    EXPECT_LT(ReadControlBody(body, 3, older), 0);
}

} // namespace

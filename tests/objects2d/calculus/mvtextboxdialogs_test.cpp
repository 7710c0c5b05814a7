// The text box dialogs as a user drives them: the plain box's text,
// alignment and presets; the object text kept read-only between its
// markers; pictures pasted, kept by the boxes that keep them and refused
// with a message by the others; and the frame dialog's transparency.
#include <gtest/gtest.h>

#include <string>

#include "objects2d/calculus/mvdependentmathstextbox.h"
#include "objects2d/calculus/mvdependenttextboxdialog.h"
#include "objects2d/calculus/mvframepropertiesdialog.h"
#include "platform/win/commctrl.h"
#include "platform/win/mvdib.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/richedit.h"
#include "platform/win/unicode.h"
#include "platform/win/winclipboard.h"
#include "tests/objects2d/calculus/mvtextboxdialogtesting.h"
#include "tests/objects2d/calculus/mvtextboxtesting.h"

namespace {

// A 40 by 30 red picture, as another program copies one.
void PutPictureOnClipboard() {
    const std::vector<uint32_t> pixels(40 * 30, 0xDC0000);
    const std::vector<uint8_t> dib = mvPackDib(pixels.data(), 40, 30);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_DIB, mvGlobalCopy(dib.data(), dib.size()));
    CloseClipboard();
}

// "AB" typed before the object text, a picture pasted between: the
// editor's text.
std::u16string TypeAndPastePicture(HWND dialog) {
    HWND editor = GetDlgItem(dialog, mvtextboxdialog::IdEditor);
    SendMessageW(editor, EM_SETSEL, 0, 0);
    SendMessageW(editor, WM_CHAR, u'A', 0);
    SendMessageW(editor, WM_CHAR, u'B', 0);
    SendMessageW(editor, EM_SETSEL, 1, 1);
    PutPictureOnClipboard();
    SendMessageW(editor, WM_PASTE, 0, 0);
    return TextOf(editor);
}

bool HoldsPicture(const mvstring& text) {
    return text.View().starts_with(u"{\\rtf") && text.View().find(u"\\pict") != std::u16string_view::npos;
}

// An object whose details run over two lines.
class twolineobject : public mvaxisobject {
public:
    int GetTypeId() const override { return 290; }
    mvstring GetDetailsText(int) override { return mvstring(u"first\r\nsecond"); }
};

} // namespace

class TextBoxDialogs : public mvtextboxtest {
protected:
    void SetUp() override {
        mvtextboxtest::SetUp();
        previous_ =
            mvscripteddialogs::SetFailureHandler([](const std::string& reason) { ADD_FAILURE() << reason; });
    }
    void TearDown() override {
        mvscripteddialogs::SetFailureHandler(previous_);
        mvtextboxtest::TearDown();
    }

    mvscripteddialogs::mvfailurehandler previous_;
    mvstring noCaption_;
};

// The closed preset list starts with its prompt; a preset chosen acts on
// the box at once and stays on cancel; OK takes text, alignment and the
// list's selection.
TEST_F(TextBoxDialogs, PlainBoxTextAlignmentAndPresets) {
    auto box = PlaceBox(u"old", 0, 0);
    std::u16string prompt;
    int entries = 0;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            HWND presets = GetDlgItem(dialog, mvtextboxdialog::IdPresets);
            entries = static_cast<int>(SendMessageW(presets, CB_GETCOUNT, 0, 0));
            WCHAR first[64] = {};
            SendMessageW(presets, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
            prompt = first;
            SetWindowTextW(GetDlgItem(dialog, mvtextboxdialog::IdEditor), u"a\tb");
            // "Colourful", the third preset, is the list's fourth entry.
            ChoosePreset(dialog, 3);
        })
        .Press(IDOK);
    ASSERT_EQ(box->Edit(nullptr, noCaption_), IDOK);
    EXPECT_EQ(prompt, u"Select Preset Style...");
    EXPECT_EQ(entries, 5);
    EXPECT_EQ(box->GetText(), u"a   b");
    EXPECT_EQ(box->GetAlignment(), 1) << "Colourful is centred";
    EXPECT_EQ(box->GetStyle().textColour, TColor::LtYellow);
    EXPECT_EQ(box->GetPresetIndex(), 3);

    // A preset chosen and then cancelled keeps its style.
    script.Act([&](HWND dialog) { ChoosePreset(dialog, 1); }).Cancel();
    EXPECT_EQ(box->Edit(nullptr, noCaption_), IDCANCEL);
    EXPECT_EQ(box->GetText(), u"a   b");
    EXPECT_TRUE(box->GetStyle().fillColour.IsNone()) << "Normal";
}

// The object text is bold, red and protected: typing in it is refused,
// typing just before "{{" gets in, in plain black, and so does typing (a
// character, then Return) just after "}}" at the end of the text; Backspace
// there is refused.
TEST_F(TextBoxDialogs, ObjectTextIsReadOnly) {
    mvcursor& point = AddPoint(1, 2);
    mvdependenttextbox box(mvpoint(0, 0, 0));
    box.SetParent(&point, 0);
    box.Attach(*dc_, &grid);
    box.Recalculate();
    std::u16string shown, afterInside, afterBefore, afterAfter;
    CHARFORMATW block, typed, typedAfter;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            HWND editor = GetDlgItem(dialog, mvtextboxdialog::IdEditor);
            shown = TextOf(editor);
            block = FormatAt(editor, 3);
            SendMessageW(editor, EM_SETSEL, 3, 3);
            SendMessageW(editor, WM_CHAR, u'x', 0);
            SendMessageW(editor, WM_CHAR, VK_BACK, 0);
            afterInside = TextOf(editor);
            SendMessageW(editor, EM_SETSEL, 0, 0);
            SendMessageW(editor, WM_CHAR, u'A', 0);
            afterBefore = TextOf(editor);
            typed = FormatAt(editor, 0);
            const auto end = static_cast<WPARAM>(afterBefore.size());
            SendMessageW(editor, EM_SETSEL, end, static_cast<LPARAM>(end));
            SendMessageW(editor, WM_CHAR, VK_BACK, 0);
            SendMessageW(editor, WM_CHAR, u'z', 0);
            SendMessageW(editor, WM_CHAR, VK_RETURN, 0);
            afterAfter = TextOf(editor);
            typedAfter = FormatAt(editor, static_cast<int>(end));
        })
        .Press(IDOK);
    ASSERT_EQ(box.Edit(nullptr, noCaption_), IDOK);
    const std::u16string object(box.GetObjectText(mvdependenttextbox::TEXT_DEFAULT).View());
    EXPECT_EQ(shown, u"{{" + object + u"}}");
    EXPECT_NE(block.dwEffects & CFE_PROTECTED, 0u);
    EXPECT_NE(block.dwEffects & CFE_BOLD, 0u);
    EXPECT_EQ(block.crTextColor, TColor::LtRed.GetValue());
    EXPECT_EQ(afterInside, shown);
    EXPECT_EQ(afterBefore, u"A" + shown);
    EXPECT_EQ(typed.dwEffects & (CFE_PROTECTED | CFE_BOLD), 0u);
    EXPECT_EQ(typed.crTextColor, TColor::Black.GetValue());
    EXPECT_EQ(afterAfter, afterBefore + u"z\r\n");
    EXPECT_EQ(typedAfter.dwEffects & (CFE_PROTECTED | CFE_BOLD), 0u);
    EXPECT_EQ(typedAfter.crTextColor, TColor::Black.GetValue());
    EXPECT_TRUE(box.IsLive());
    EXPECT_EQ(box.GetTextBefore(), u"A");
    EXPECT_EQ(box.GetTextAfter(), u"z\r\n") << "what is typed after the object text is kept";
}

// Removing the block and inserting it again puts "}}" right after the
// object text's second line; converting leaves plain text.
TEST_F(TextBoxDialogs, InsertRemoveAndConvertObjectText) {
    mvaxisobjectlist owner;
    auto* source = new twolineobject();
    owner.GetInstance()->Append(source);
    mvdependenttextbox box(mvpoint(0, 0, 0));
    box.SetParent(source, 0);
    box.Attach(*dc_, &grid);
    box.Recalculate();
    std::u16string removed, inserted, button, converted;
    CHARFORMATW block;
    mvscripteddialogs script;
    script
        .Act([&](HWND dialog) {
            HWND editor = GetDlgItem(dialog, mvtextboxdialog::IdEditor);
            Click(dialog, mvdependenttextboxdialog::IdInsertObjectText);
            removed = TextOf(editor);
            button = TextOf(GetDlgItem(dialog, mvdependenttextboxdialog::IdInsertObjectText));
            SetWindowTextW(editor, u"ab");
            SendMessageW(editor, EM_SETSEL, 1, 1);
            Click(dialog, mvdependenttextboxdialog::IdInsertObjectText);
            inserted = TextOf(editor);
            block = FormatAt(editor, 4);
            Click(dialog, mvdependenttextboxdialog::IdConvertToStatic);
            converted = TextOf(editor);
        })
        .Press(IDOK);
    ASSERT_EQ(box.Edit(nullptr, noCaption_), IDOK);
    EXPECT_EQ(removed, u"");
    EXPECT_EQ(button, u"Insert Object Text");
    EXPECT_EQ(inserted, u"a{{first\r\nsecond}}b");
    EXPECT_NE(block.dwEffects & CFE_PROTECTED, 0u);
    EXPECT_EQ(converted, u"afirst\r\nsecondb");
    EXPECT_FALSE(box.IsLive());
    EXPECT_EQ(box.GetText(), u"afirst\r\nsecondb");
}

TEST_F(TextBoxDialogs, FrameTransparencyPreviewAndFullTransparency) {
    EXPECT_EQ(mvframepropertiesdialog::PreviewColour(TColor::White, 30), TColor::White);
    EXPECT_EQ(mvframepropertiesdialog::PreviewColour(TColor::Black, 30), TColor(77, 77, 77));

    mvtextboxdrawoptions style;
    style.fillColour = TColor(0, 0, 255);
    mvscripteddialogs script;
    script
        .Act([](HWND dialog) {
            SetWindowTextW(GetDlgItem(dialog, mvframepropertiesdialog::IdTransparencyText), u"100 %");
            SetWindowTextW(GetDlgItem(dialog, mvframepropertiesdialog::IdMargin), u"3.5");
        })
        .Press(IDOK);
    ASSERT_EQ(style.EditFrameProperties(nullptr), IDOK);
    EXPECT_TRUE(style.fillColour.IsNone());
    EXPECT_TRUE(style.secondFillColour.IsNone());
    EXPECT_TRUE(style.gradientFill) << "no fill even with the gradient on";
    EXPECT_DOUBLE_EQ(style.margin, 3.5);
    EXPECT_NEAR(style.frameThickness, mvtextboxdrawoptions().frameThickness, 1e-9);

    // Cancel leaves the style as it was.
    style.fillColour = TColor(1, 2, 3);
    script.Act([](HWND dialog) { CheckDlgButton(dialog, mvframepropertiesdialog::IdNoFrame, BST_CHECKED); })
        .Cancel();
    EXPECT_EQ(style.EditFrameProperties(nullptr), IDCANCEL);
    EXPECT_EQ(style.fillColour, TColor(1, 2, 3));
    EXPECT_EQ(style.frameShown, 1);
}

// A picture pasted into the editor before the object text stays in a box
// that shows an object's values: through OK, the next recalculation, the
// dialog opened again and the record. A maths box refuses it at once with
// a message, wherever the caret stands, and its dialog's text never holds it.
TEST_F(TextBoxDialogs, PastedPicturesAreKeptOrRefusedWithAMessage) {
    mvcursor& point = AddPoint(1, 2);
    mvdependenttextbox box(mvpoint(0, 0, 0));
    box.SetParent(&point, 0);
    box.Attach(*dc_, &grid);
    box.Recalculate();
    std::u16string pasted;
    mvscripteddialogs script;
    script.Act([&](HWND dialog) { pasted = TypeAndPastePicture(dialog); }).Press(IDOK);
    ASSERT_EQ(box.Edit(nullptr, noCaption_), IDOK);
    EXPECT_EQ(script.Asked().size(), 1u) << "no message for a box that keeps pictures";
    const std::u16string object(box.GetObjectText(mvdependenttextbox::TEXT_DEFAULT).View());
    const std::u16string picture(1, ObjectCharacter);
    EXPECT_EQ(pasted, u"A" + picture + u"B{{" + object + u"}}");
    EXPECT_TRUE(box.IsLive());
    EXPECT_TRUE(HoldsPicture(box.GetTextBefore()));
    EXPECT_TRUE(HoldsPicture(box.GetText())) << "the box shows the picture";
    EXPECT_EQ(mvpicturetext::WithoutPictures(box.GetText()), u"AB" + object);

    // The point moves: the values change, the picture stays.
    point.SetSnapping(0);
    point.MoveTo(dc_.get(), -3, 4, 0);
    box.Recalculate();
    const mvstring moved = box.GetObjectText(mvdependenttextbox::TEXT_DEFAULT);
    EXPECT_NE(std::u16string(moved.View()), object);
    EXPECT_TRUE(HoldsPicture(box.GetText()));
    EXPECT_EQ(mvpicturetext::WithoutPictures(box.GetText()), mvstring(u"AB") + moved);

    // Opened again, the dialog shows the picture before the object text.
    std::u16string shownAgain;
    script.Act([&](HWND dialog) { shownAgain = TextOf(GetDlgItem(dialog, mvtextboxdialog::IdEditor)); })
        .Cancel();
    EXPECT_EQ(box.Edit(nullptr, noCaption_), IDCANCEL);
    EXPECT_EQ(shownAgain, u"A" + picture + u"B{{" + std::u16string(moved.View()) + u"}}");

    // The record alone, without the point it names.
    box.RemoveParent(&point, 0);
    mvdependenttextbox read(streamableInit);
    ASSERT_EQ(ReadInto(Bytes(box), read), PS_OK);
    EXPECT_EQ(read.GetTextBefore(), box.GetTextBefore());
    EXPECT_EQ(read.GetText(), box.GetText());

    // The maths box of the point says which box it is and why, and takes
    // nothing.
    mvdependentmathstextbox maths(mvpoint(0, 0, 0));
    maths.SetConstructionVariant(mvdependenttextbox::SOURCE_IS_POINT);
    maths.SetParent(&point, 0);
    maths.Attach(*dc_, &grid);
    maths.Recalculate();
    std::u16string refused;
    mvscripteddialogs mathsScript;
    mathsScript
        .Act([&](HWND dialog) {
            // Right before the object text, where only typing goes in.
            HWND editor = GetDlgItem(dialog, mvtextboxdialog::IdEditor);
            SendMessageW(editor, EM_SETSEL, 0, 0);
            PutPictureOnClipboard();
            SendMessageW(editor, WM_PASTE, 0, 0);
            refused = TextOf(editor);
        })
        .Press(IDOK)
        .Press(IDOK);
    ASSERT_EQ(maths.Edit(nullptr, noCaption_), IDOK);
    ASSERT_EQ(mathsScript.Asked().size(), 2u);
    const mvaskeddialog& message = mathsScript.Asked()[1];
    EXPECT_EQ(message.kind, mvdialogkind::MessageBox);
    EXPECT_NE(message.text.find(u"the point's co-ordinates"), std::u16string::npos)
        << Utf16ToUtf8(message.text);
    EXPECT_NE(message.text.find(u"Text Box"), std::u16string::npos) << "where a picture can go";
    EXPECT_EQ(message.caption, u"Edit Text Box");
    EXPECT_EQ(refused.find(ObjectCharacter), std::u16string::npos) << "nothing was pasted";
    EXPECT_FALSE(HoldsPicture(maths.GetText()));
}

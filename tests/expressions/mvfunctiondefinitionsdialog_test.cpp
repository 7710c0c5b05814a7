// The Edit Function Definitions dialog: opened over the page's definitions
// with the focus on f(x), refusing a definition that calls its own
// function (with any argument, or through the other one) with its message
// while staying open, and handing both definitions back on OK only.
#include "expressions/mvfunctiondefinitionsdialog.h"

#include <gtest/gtest.h>

#include "expressions/mvequationlist.h"
#include "expressions/mvexpressionresults.h"
#include "platform/win/locale.h"
#include "tests/platform/win/dialog_testing.h"

namespace {

using namespace mvexpressionresults;

// Converts the typed text to the internal form first, because CheckDefinitions and the stored pair
// are given converted strings here, not raw typing.
mvequationstring Definition(const char16_t* typed) {
    mvequationstring definition{mvstring(typed)};
    definition.ToInternalForm();
    return definition;
}

// The zeroed buffer makes a failed read come back as an empty string; text beyond 255 characters
// would be cut.
std::u16string FieldText(HWND dialog, int id) {
    WCHAR text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

class FunctionDefinitions : public mvdialogtest {
protected:
    // Types the two definitions into the dialog's fields.
    static std::function<void(HWND)> Type(const char16_t* f, const char16_t* g) {
        // The lambda copies the two pointers, not the characters, so the texts must live until the
        // script has run. String literals do.
        return [f, g](HWND dialog) {
            SetDlgItemTextW(dialog, mvfunctiondefinitionsdialog::FEditId, f);
            SetDlgItemTextW(dialog, mvfunctiondefinitionsdialog::GEditId, g);
        };
    }

    // Held for the whole life of the fixture, since the captions and messages compared below are
    // the English ones (0x0409 is US English).
    const mvscopedlocale english{0x0409};
};

TEST_F(FunctionDefinitions, EveryCallOfAFunctionInItsOwnDefinitionIsRefused) {
    struct definitioncase {
        const char16_t* f;
        const char16_t* g;
        int code;
    };
    // The code says which definition is at fault. In the mutual pair, putting f = g(x)+1 into g =
    // 2f(x) gives a g that calls itself, so g is reported. The one-way pair g(x)+1 and x^2 ends
    // after one substitution and gives 0.
    const definitioncase cases[] = {
        {u"x^2", u"1", 0},
        {u"g(x)+1", u"x^2", 0},
        {u"sin(f(x))", u"1", FDefinitionCallsF},
        {u"f(2)+1", u"1", FDefinitionCallsF}, // not "f(x": substitution would never end
        {u"f(x^2)", u"x", FDefinitionCallsF},
        {u"x", u"g(x)+1", GDefinitionCallsG},
        {u"x", u"3g(2x)", GDefinitionCallsG},
        {u"x", u"g(x)^2", GDefinitionCallsG},
        {u"g(x)+1", u"2f(x)", GDefinitionCallsG}, // through each other
        {u"log(x)", u"x", 0},                     // "log(" is no call of g
    };
    for (const definitioncase& c : cases) {
        EXPECT_EQ(mvfunctiondefinitionsdialog::CheckDefinitions(Definition(c.f), Definition(c.g)), c.code)
            << mvstring(c.f).ToUtf8() << " / " << mvstring(c.g).ToUtf8();
    }
}

TEST_F(FunctionDefinitions, ASelfCallStaysOpenWithItsMessageUntilItIsMended) {
    mvequationstringpair definitions{Definition(u"1"), Definition(u"1")};
    std::u16string shownF;
    bool focusOnF = false;
    mvscripteddialogs script;
    // A refused attempt takes two presses: the first OK raises the message and the second closes
    // it, after which the next Act meets the same dialog again. Three attempts, two of them
    // refused, make five presses.
    script
        .Act([&](HWND dialog) {
            // Read before Type overwrites the field, so this is the text the dialog opened with.
            shownF = FieldText(dialog, mvfunctiondefinitionsdialog::FEditId);
            focusOnF = GetFocus() == GetDlgItem(dialog, mvfunctiondefinitionsdialog::FEditId);
            Type(u"f(2)+1", u"x")(dialog);
        })
        .Press(IDOK)
        .Press(IDOK) // the message
        .Act([&](HWND dialog) {
            EXPECT_EQ(FieldText(dialog, mvfunctiondefinitionsdialog::FEditId), u"f(2)+1") << "the text stays";
            Type(u"x", u"g(x)^2")(dialog);
        })
        .Press(IDOK)
        .Press(IDOK)
        .Act(Type(u"g(x)+1", u"x^2"))
        .Press(IDOK);
    EXPECT_EQ(mvfunctiondefinitionsdialog::Run(nullptr, definitions), IDOK);
    // A step left over would mean that the dialog closed before the third attempt.
    EXPECT_EQ(script.Unused(), 0u);
    EXPECT_EQ(shownF, u"1");
    EXPECT_TRUE(focusOnF);

    // Asserted rather than expected, because the entries at 1 and 2 are indexed next.
    ASSERT_EQ(script.Asked().size(), 3u) << "the dialog and its two messages";
    const mvaskeddialog& fMessage = script.Asked()[1];
    EXPECT_EQ(fMessage.kind, mvdialogkind::MessageBox);
    EXPECT_EQ(fMessage.caption, u"Mirovanta Error");
    EXPECT_EQ(fMessage.text, u"The f(x) definition cannot contain other instances of f(x)");
    EXPECT_EQ(fMessage.style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(script.Asked()[2].text, u"The g(x) definition cannot contain other instances of g(x)");

    EXPECT_EQ(definitions.first, u"g(x)+1");
    // The accepted text must also come back converted, equal to what Definition makes of the same
    // typing.
    EXPECT_EQ(definitions.first.GetInternalForm(), Definition(u"g(x)+1").GetInternalForm());
    EXPECT_EQ(definitions.second, u"x^2");
}

TEST_F(FunctionDefinitions, CancelHandsNothingBack) {
    mvequationstringpair definitions{Definition(u"x"), Definition(u"2")};
    mvscripteddialogs script;
    // Both typed texts are valid definitions, so it is Cancel and not a refusal that leaves x and
    // 2 in place.
    script.Act(Type(u"x^3", u"5")).Cancel();
    EXPECT_EQ(mvfunctiondefinitionsdialog::Run(nullptr, definitions), IDCANCEL);
    EXPECT_EQ(definitions.first, u"x");
    EXPECT_EQ(definitions.second, u"2");
}

TEST_F(FunctionDefinitions, ThePagesListOpensItAndAppliesTheNewDefinitions) {
    mvequationlist list;
    mvscripteddialogs script;
    script.Act(Type(u"x^2", u"1")).Press(IDOK);
    EXPECT_EQ(list.EditFunctionDefinitions(nullptr), IDOK);
    EXPECT_EQ(list.fDefinition, u"x^2");
    EXPECT_EQ(script.Asked().front().caption, u"Edit Function Definitions");
}

} // namespace

// The results box: the application's results text shown when the window is
// made, each later result appended line for line, the last line kept in
// view, the show and hide toggle, and the view's place in the window.
#include "ui/mvresultsboxdialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/TMVantaApp.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "tests/platform/win/mvwintesting.h"
#include "tests/ui/mvtoolwindowtesting.h"
#include "ui/mvrichedit.h"

namespace {

// Exercises the results box through the application object, which keeps the results text whether
// or not a window exists. Each result is stored with this rule after it: a line break, 70
// underscores, a line break and an empty line. An open box shows the same text, but with its rules
// fitted to the view's width and, in a right-to-left locale, with marks around numbers. Tests
// therefore pass the view's text through Unfitted before comparing it with the stored form, and
// pump messages before most measurements of the layout.
const std::u16string Rule = u"\r\n" + std::u16string(70, u'_') + u"\r\n\r\n";

// The view's text with each line of underscores (a rule fitted to the
// view) back at the results text's 70.
std::u16string Unfitted(std::u16string text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\r', start);
        end = end == std::u16string::npos ? text.size() : end;
        // A rule is a non-empty line with no other character before its end. When nothing but
        // underscores follows, the search gives npos, which is larger than any end and passes too.
        if (end > start && text.find_first_not_of(u'_', start) >= end) {
            text.replace(start, end - start, std::u16string(70, u'_'));
            // The line's length may have changed, so the end moves with it: a rule of 12 at 30
            // ended at 42 and now ends at 100.
            end = start + 70;
        }
        // The end stands on the carriage return, so the next line starts one past the line feed.
        // With no line feed left, start becomes the text's size and the loop ends.
        start = text.find(u'\n', end);
        start = start == std::u16string::npos ? text.size() : start + 1;
    }
    return text;
}

// The length of the first rule the view shows.
size_t FirstRuleLength(const std::u16string& text) {
    const size_t at = text.find(u'_');
    // Needs some character after the underscores, as the line breaks closing each rule provide. An
    // underscore within an earlier result would be measured instead.
    return at == std::u16string::npos ? 0 : text.find_first_not_of(u'_', at) - at;
}

class ResultsBox : public mvwindowtest {
protected:
    void TearDown() override { mvwindowtest::TearDown(); }
    // Call only while the box has a window. The handle is looked up each time, because a box
    // closed and made again may have a new one.
    HWND View() const { return application_.ResultsBox.Window->GetRichEdit()->GetHandle(); }

    // GoogleTest makes a new fixture for each test, so no results or window carry over from one
    // test to the next.
    TMVantaApp application_;
};

TEST_F(ResultsBox, ShowsEarlierResultsAndAppendsLaterOnes) {
    application_.AddToResultsBox(mvstring(u"Equation Solver: (1, 0)"));
    EXPECT_EQ(application_.ResultsBox.Window, nullptr) << "adding makes no window";
    ASSERT_EQ(application_.ToggleResultsBox(nullptr), 1);
    mvmessagepump::PumpPending();
    ASSERT_NE(application_.ResultsBox.Window, nullptr);
    EXPECT_TRUE(application_.ResultsBox.Window->IsWindowVisible());
    EXPECT_EQ(WindowTextOf(application_.ResultsBox.Window->GetHandle()), u"Results Box");
    EXPECT_EQ(Unfitted(WindowTextOf(View())), u"Equation Solver: (1, 0)" + Rule);

    application_.AddToResultsBox(mvstring(u"1.5\t0.5"));
    EXPECT_EQ(Unfitted(WindowTextOf(View())), u"Equation Solver: (1, 0)" + Rule + u"1.5\t0.5" + Rule);
    // The stored text keeps its rules at 70 whatever the view's width.
    EXPECT_EQ(application_.ResultsBox.ResultsText.View(), Unfitted(WindowTextOf(View())));
    EXPECT_TRUE(application_.ResultsBox.Window->GetRichEdit()->IsProtected());

    ASSERT_EQ(application_.ToggleResultsBox(nullptr), 1);
    EXPECT_FALSE(application_.ResultsBox.Window->IsWindowVisible());
    // The next result comes while the box is closed, and must still be there when the toggle opens
    // it again.
    application_.ResultsBox.Window->CloseWindow();
    application_.AddToResultsBox(mvstring(u"later"));
    ASSERT_EQ(application_.ToggleResultsBox(nullptr), 1);
    EXPECT_TRUE(application_.ResultsBox.Window->IsWindowVisible());
    EXPECT_EQ(Unfitted(WindowTextOf(View())), application_.ResultsBox.ResultsText.View())
        << "made again with all the text";
}

TEST_F(ResultsBox, TheLastLineStaysInView) {
    application_.CreateResultsBox(nullptr);
    application_.ResultsBox.Window->ShowWindow(SW_SHOW);
    // Each result takes three line breaks, so 60 of them make 180, enough that the box must
    // scroll.
    for (int i = 0; i < 60; ++i) {
        application_.AddToResultsBox(mvstring(u"result ") + mvstring(i));
    }
    mvmessagepump::PumpPending();
    const int length = GetWindowTextLengthW(View());
    // With a rule of 70 the last result takes 85 characters, 9 of its own and 76 for the rule and
    // its line breaks, so 80 from the end falls in its text. A shorter rule moves the point into
    // the result before.
    const LRESULT position = SendMessageW(View(), EM_POSFROMCHAR, static_cast<WPARAM>(length - 80), 0);
    RECT client{};
    GetClientRect(View(), &client);
    // The y is in the high word. The signed cast keeps a line scrolled off the top negative, so
    // that the check against 0 can catch it.
    const int y = static_cast<short>(HIWORD(position));
    EXPECT_GE(y, 0);
    EXPECT_LT(y, client.bottom);
    EXPECT_GT(SendMessageW(View(), EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

// The rule under each result takes one line of the view at any width: a
// narrower box shows it shorter, a wider one longer again.
TEST_F(ResultsBox, TheRuleUnderEachResultNeverWraps) {
    application_.AddToResultsBox(mvstring(u"a"));
    application_.CreateResultsBox(nullptr);
    mvresultsboxdialog& box = *application_.ResultsBox.Window;
    application_.AddToResultsBox(mvstring(u"b"));
    // The rule's length at the width before. It is compared only at 180, the second width, so the
    // starting 0 is not used.
    size_t wider = 0;
    for (const int width : {mvresultsboxdialog::Width, 180, 900}) {
        box.MoveWindow(0, 0, width, 300, true);
        mvmessagepump::PumpPending();
        const std::u16string text = WindowTextOf(View());
        // The text has six line breaks and so seven lines. The view counts lines as displayed, so
        // a wrapped rule would make its count larger.
        const auto lines = static_cast<LRESULT>(std::count(text.begin(), text.end(), u'\n') + 1);
        EXPECT_EQ(SendMessageW(View(), EM_GETLINECOUNT, 0, 0), lines) << "nothing wraps at " << width;
        EXPECT_EQ(Unfitted(text), u"a" + Rule + u"b" + Rule);
        const size_t rule = FirstRuleLength(text);
        EXPECT_GT(rule, 10u) << width;
        if (width == 180) {
            EXPECT_LT(rule, wider) << "a narrower box shows a shorter rule";
        }
        wider = rule;
    }
}

// A table in a box as narrow as a docked pane: each row stays one line,
// and each column starts at one x in every row, whatever its cells hold.
TEST_F(ResultsBox, ATableKeepsItsRowsAndColumnsInANarrowBox) {
    const std::u16string table = u"r (or group)\tf(data)\tf(prob)\r\n"
                                 u"0\t8\t7.9834\r\n"
                                 u"12\t10.5\t0.25\r\n"
                                 u"304\t1\t12.875";
    application_.CreateResultsBox(nullptr);
    mvresultsboxdialog& box = *application_.ResultsBox.Window;
    box.MoveWindow(0, 0, 200, 300, true);
    application_.AddToResultsBox(mvstring(table));
    mvmessagepump::PumpPending();
    const std::u16string text = WindowTextOf(View());
    const auto lines = static_cast<LRESULT>(std::count(text.begin(), text.end(), u'\n') + 1);
    EXPECT_EQ(SendMessageW(View(), EM_GETLINECOUNT, 0, 0), lines) << "no row breaks";
    // The x of each column's first character, row by row.
    std::vector<std::vector<int>> columns;
    size_t rowStart = 0;
    for (int row = 0; row < 4; ++row) {
        std::vector<int> starts;
        const size_t rowEnd = text.find(u'\r', rowStart);
        // Steps from cell to cell, each starting one past a tab: in the first row at 0, 13 and 21.
        for (size_t at = rowStart; at < rowEnd; at = text.find(u'\t', at) + 1) {
            const LRESULT place = SendMessageW(View(), EM_POSFROMCHAR, static_cast<WPARAM>(at), 0);
            starts.push_back(static_cast<short>(LOWORD(place)));
            // The last cell has no tab before the row's end. Without this stop the search would
            // run into the next row, or in the last row give npos, and adding 1 would wrap to 0
            // and start over.
            if (text.find(u'\t', at) >= rowEnd) {
                break;
            }
        }
        columns.push_back(starts);
        rowStart = rowEnd + 2;
    }
    ASSERT_EQ(columns[0].size(), 3u);
    EXPECT_LT(columns[0][0], columns[0][1]);
    EXPECT_LT(columns[0][1], columns[0][2]);
    for (size_t row = 1; row < columns.size(); ++row) {
        // Comparing whole vectors checks the number of cells as well as each x.
        EXPECT_EQ(columns[row], columns[0]) << "row " << row;
    }
}

TEST_F(ResultsBox, TheViewFillsTheWindowInsideItsMargin) {
    application_.CreateResultsBox(nullptr);
    mvresultsboxdialog& box = *application_.ResultsBox.Window;
    box.MoveWindow(0, 0, 500, 400, true);
    // At 6 on every side, the view is 12 narrower and 12 lower than the area that holds it.
    const RECT inset = InsetInParent(box.GetHandle(), View());
    EXPECT_EQ(inset.left, 6);
    EXPECT_EQ(inset.top, 6);
    EXPECT_EQ(inset.right, 6);
    EXPECT_EQ(inset.bottom, 6);
}

TEST_F(ResultsBox, RightToLeftLocalesMarkNumbersInTheViewOnly) {
    mvscopedlocale arabic(0x0401);
    application_.CreateResultsBox(nullptr);
    application_.AddToResultsBox(mvstring(u"(1) x"));
    const std::u16string mark = u"\u200E";
    // U+200E is the left-to-right mark. The view gets three, before the bracket and on both sides
    // of the digit, so the five characters of the result become eight there.
    EXPECT_EQ(Unfitted(WindowTextOf(View())), mark + u"(" + mark + u"1" + mark + u") x" + Rule);
    EXPECT_EQ(application_.ResultsBox.ResultsText.View(), u"(1) x" + Rule);
}

} // namespace

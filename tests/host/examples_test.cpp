// The sample pages in examples/ are written by the program itself: each is
// made here as a user makes it (equations typed into the equation dialog of
// a 2D page) and saved by the page. With MV_WRITE_EXAMPLES=1 the test
// writes them into examples/; otherwise it checks that the committed files
// still open and hold what they were made with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "platform/win/mvmessagepump.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvgraphpagetest.h"
#include "support/mvtypedequation.h"

namespace {

struct mvexample {
    const char* file;
    std::vector<std::u16string> equations;
};

const std::vector<mvexample>& SamplePages() {
    static const std::vector<mvexample> examples = {
        {"parabola.mvg2d", {u"y=x^2"}},
        {"trigonometry.mvg2d", {u"y=sin(x)", u"y=cos(x)"}},
        {"cubic.mvg2d", {u"y=x^3-3x", u"y=3x^2-3"}},
    };
    return examples;
}

// The equations as the page keeps them: the equation field types a minus sign for '-'.
std::vector<std::u16string> AsKept(std::vector<std::u16string> equations) {
    for (std::u16string& text : equations) {
        std::replace(text.begin(), text.end(), u'-', u'\u2212');
    }
    return equations;
}

std::filesystem::path ExamplesFolder() {
    return std::filesystem::path(MV_FIXTURES_DIR).parent_path().parent_path() / "examples";
}

class TExamplePage : public mvgraphpagetest::TTopLevelPage {
public:
    TExamplePage() : TTopLevelPage(0, 0, 640, 480) {}
};

class Examples : public mvgraphpagetest {
protected:
    static void Enter(TMVantaMDIGraphChild& page, const std::u16string& text) {
        EXPECT_EQ(EnterEquation(page.GetHandle(), text), 0u);
    }

    static std::vector<std::u16string> EquationsOf(TMVantaMDIGraphChild& page) {
        std::vector<std::u16string> texts;
        ForEachMember<mvequation>(page.GetScene().equations,
                                  [&](mvequation& equation) { texts.emplace_back(equation.text.View()); });
        return texts;
    }
};

TEST_F(Examples, AreWrittenByThePageAndOpenWithTheirEquations) {
    const bool writing = std::getenv("MV_WRITE_EXAMPLES") != nullptr;
    for (const mvexample& example : SamplePages()) {
        SCOPED_TRACE(example.file);
        const mvstring path = mvstring::FromUtf8((ExamplesFolder() / example.file).string());
        if (writing) {
            TExamplePage page;
            ASSERT_TRUE(page.Create());
            mvmessagepump::PumpPending();
            for (const std::u16string& equation : example.equations) {
                clock_.Advance(1000);
                Enter(page, equation);
            }
            ASSERT_EQ(EquationsOf(page), AsKept(example.equations));
            page.PageFilePath = path;
            ASSERT_EQ(page.SavePageFile(), 1);
        }
        TExamplePage reopened;
        ASSERT_EQ(reopened.ReadPageFile(path), 1) << "the example opens";
        EXPECT_EQ(EquationsOf(reopened), AsKept(example.equations));
    }
}

} // namespace

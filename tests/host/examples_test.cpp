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

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "expressions/mvequation.h"
#include "expressions/mvequationdialog.h"
#include "platform/win/clock.h"
#include "platform/win/locale.h"
#include "platform/win/mvmessagepump.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/mvuserinput.h"
#include "platform/win/winkeys.h"
#include "platform/win/winmessages.h"
#include "scenes2d/mvgraphaxiswalk.h"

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

class TExamplePage : public TMVantaMDIGraphChild {
public:
    TExamplePage() : TMVantaMDIGraphChild(nullptr) {
        Attr.X = 0;
        Attr.Y = 0;
        Attr.W = 640;
        Attr.H = 480;
        Attr.Style = WS_POPUP | WS_VISIBLE;
    }
};

class Examples : public ::testing::Test {
protected:
    Examples()
        : previousHandler_(mvscripteddialogs::SetFailureHandler(
              [](const std::string& reason) { ADD_FAILURE() << reason; })) {}
    ~Examples() override {
        mvmessagepump::PumpPending();
        mvscripteddialogs::SetFailureHandler(previousHandler_);
    }

    static void Enter(TMVantaMDIGraphChild& page, const std::u16string& text) {
        mvscripteddialogs script;
        script.Act([text](HWND dialog) {
            mvuserinput::Click(GetDlgItem(dialog, mvequationdialog::EquationId), POINT{4, 4});
            mvuserinput::TypeText(text);
            mvuserinput::Click(GetDlgItem(dialog, IDOK), POINT{4, 4});
        });
        SendMessageW(page.GetHandle(), WM_COMMAND, TMVantaMDIGraphChild::CmEnterEquationId, 0);
        EXPECT_EQ(script.Unused(), 0u);
        mvmessagepump::PumpPending();
    }

    static std::vector<std::u16string> EquationsOf(TMVantaMDIGraphChild& page) {
        std::vector<std::u16string> texts;
        ForEachMember<mvequation>(page.GetScene().equations,
                                  [&](mvequation& equation) { texts.emplace_back(equation.text.View()); });
        return texts;
    }

    mvscripteddialogs::mvfailurehandler previousHandler_;
    const mvscopedlocale english_{0x0409};
    mvscopedmanualclock clock_{1000};
    TMVantaApp application_;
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

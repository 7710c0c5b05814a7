// The host without a user (--screenshot): a page that cannot be shown says
// why on stderr and ends the run with status 1, at once, whatever it was
// given; a page that opens ends with 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/mvtestfiles.h"

namespace {

struct mvrun {
    int status = -1;
    std::string output;
};

// mvantaview --screenshot on the page, with what it printed.
mvrun Screenshot(const std::string& page) {
    const mvtestfolder folder;
    const std::string picture = (folder / "page.png").string();
    const std::string command = "MV_DISPLAY=headless '" MV_BINARY_DIR "/mvantaview' --screenshot '" +
                                picture + "' '" + page + "' 2>&1";
    mvrun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, read);
    }
    const int ended = pclose(pipe);
    run.status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
    return run;
}

TEST(Screenshot, APageThatCannotBeShownEndsWithItsMessageAndStatusOne) {
    const mvtestfolder folder;
    std::ofstream(folder / "text.mvg2d") << "y=x^2\n";
    const struct {
        std::string page;
        const char* message;
    } cases[] = {
        {(folder / "missing.mvg2d").string(), "The page file could not be found."},
        {(folder / "text.mvg2d").string(), "This is not a Mirovanta page file."},
        {"/dev/zero", "This is not a Mirovanta page file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const mvrun run = Screenshot(c.page);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    const mvrun sample = Screenshot(std::string(MV_FIXTURES_DIR) + "/../../examples/parabola.mvg2d");
    EXPECT_EQ(sample.status, 0) << sample.output;
}

} // namespace

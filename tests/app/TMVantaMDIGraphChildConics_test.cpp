// A 2D page with a conic through five points and an ellipse by its foci:
// made as a user makes them, saved, opened and saved again to the same
// bytes; the conic drawn on the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "app/TMVantaMDIGraphChild.h"
#include "mvtestfiles.h"
#include "objects2d/constructions/mvconicobject.h"
#include "objects2d/constructions/mvparametricellipseobject.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvconicspage.h"
#include "support/mvgraphpagetest.h"

namespace {

class TConicsPage : public mvgraphpagetest::TTopLevelPage {
public:
    TConicsPage() : TTopLevelPage(20, 20, 480, 400) {}
};

class PageConics : public mvgraphpagetest {
protected:
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    mvtestfolder folder_;
};

// As for the other construction pages, the page is compared from its first
// reading on (the first reading may store the equation's start-up options
// and order dependants as the stream met them).
TEST_F(PageConics, APageOfConicsOpensAndSavesTheSame) {
    const std::filesystem::path made = folder_ / "conics.mvg";
    const std::filesystem::path first = folder_ / "conics-read.mvg";
    const std::filesystem::path second = folder_ / "conics-read-again.mvg";
    {
        TConicsPage page;
        ASSERT_TRUE(page.Create());
        Pump();
        ASSERT_TRUE(BuildConicsPage(page));
        page.PageFilePath = mvstring::FromUtf8(made.string());
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    Pump();
    for (const auto& [from, to] : {std::pair{made, first}, std::pair{first, second}}) {
        TConicsPage reopened;
        ASSERT_EQ(reopened.ReadPageFile(mvstring::FromUtf8(from.string())), 1);
        ASSERT_TRUE(reopened.Create());
        Pump();
        int conics = 0;
        ForEachMember<mvconicobject>(reopened.GetScene().objects, [&](mvconicobject& conic) {
            ++conics;
            EXPECT_TRUE(conic.IsValid());
            EXPECT_NEAR(conic.GetCoefficients()[0], -1, 1e-12);
            EXPECT_NEAR(conic.GetCoefficients()[5], 1, 1e-12);
            EXPECT_EQ(conic.GetParentCount(), 5);
        });
        EXPECT_EQ(conics, 1);
        int ellipses = 0;
        ForEachMember<mvparametricellipseobject>(reopened.GetScene().objects,
                                                 [&](mvparametricellipseobject& ellipse) {
                                                     ++ellipses;
                                                     EXPECT_EQ(ellipse.GetSum(), 10);
                                                     EXPECT_EQ(ellipse.GetSemiMinorAxis(), 4);
                                                     EXPECT_NE(ellipse.GetParent(1), nullptr);
                                                 });
        EXPECT_EQ(ellipses, 1);
        reopened.PageFilePath = mvstring::FromUtf8(to.string());
        ASSERT_EQ(reopened.SavePageFile(), 1);
    }
    EXPECT_EQ(Bytes(first), Bytes(second));
}

} // namespace

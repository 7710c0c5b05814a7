// A 2D page with a bisection, a scribble drawn with the mouse, equally
// spaced points and the fractal: made as a user makes them, saved, opened
// and saved again to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "app/TMVantaMDIGraphChild.h"
#include "mvtestfiles.h"
#include "objects2d/calculus/mvbisectionmethoditerationobject.h"
#include "objects2d/calculus/mvequallyspacedpointgroup.h"
#include "objects2d/calculus/mvfractalobject.h"
#include "objects2d/constructions/mvscribbleobject.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "support/mvcalculuspage.h"
#include "support/mvgraphpagetest.h"

namespace {

class TCalculusPage : public mvgraphpagetest::TTopLevelPage {
public:
    TCalculusPage() : TTopLevelPage(20, 20, 480, 400) {}
};

class PageCalculus : public mvgraphpagetest {
protected:
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    template <class T> static int Count(TMVantaMDIGraphChild& page) {
        int count = 0;
        ForEachMember<T>(page.GetScene().objects, [&](T&) { ++count; });
        return count;
    }

    mvtestfolder folder_;
};

// The first reading may order a curve's dependants as the stream met them
// (a dependant's parent read inside another dependant), so the page is
// compared from its first reading on: opened and saved again, the same bytes.
TEST_F(PageCalculus, APageOfCalculusObjectsOpensAndSavesTheSame) {
    const std::filesystem::path made = folder_ / "calculus.mvg";
    const std::filesystem::path first = folder_ / "calculus-read.mvg";
    const std::filesystem::path second = folder_ / "calculus-read-again.mvg";
    {
        TCalculusPage page;
        ASSERT_TRUE(page.Create());
        Pump();
        ASSERT_TRUE(BuildCalculusPage(page));
        page.PageFilePath = mvstring::FromUtf8(made.string());
        ASSERT_EQ(page.SavePageFile(), 1);
    }
    Pump();
    for (const auto& [from, to] : {std::pair{made, first}, std::pair{first, second}}) {
        TCalculusPage reopened;
        ASSERT_EQ(reopened.ReadPageFile(mvstring::FromUtf8(from.string())), 1);
        ASSERT_TRUE(reopened.Create());
        Pump();
        EXPECT_EQ(Count<mvfractalobject>(reopened), 1);
        EXPECT_EQ(Count<mvscribbleobject>(reopened), 1);
        ASSERT_EQ(Count<mvbisectionmethoditerationobject>(reopened), 1);
        ForEachMember<mvbisectionmethoditerationobject>(reopened.GetScene().objects,
                                                        [](mvbisectionmethoditerationobject& bisection) {
                                                            EXPECT_EQ(bisection.GetStepCount(), 3);
                                                            EXPECT_EQ(bisection.GetCurrentA(), 1);
                                                            EXPECT_EQ(bisection.GetCurrentB(), 1.5);
                                                        });
        ASSERT_EQ(Count<mvequallyspacedpointgroup>(reopened), 1);
        ForEachMember<mvequallyspacedpointgroup>(
            reopened.GetScene().objects, [](mvequallyspacedpointgroup& row) {
                EXPECT_EQ(row.GetCount(), 4);
                EXPECT_EQ(row.GetEndIndex(), 3) << "the outline stays open";
            });
        reopened.PageFilePath = mvstring::FromUtf8(to.string());
        ASSERT_EQ(reopened.SavePageFile(), 1);
    }
    const std::string before = Bytes(first);
    const std::string after = Bytes(second);
    EXPECT_EQ(before.size(), after.size());
    const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    EXPECT_TRUE(differ.first == before.end())
        << "first difference at byte " << (differ.first - before.begin());
}

} // namespace

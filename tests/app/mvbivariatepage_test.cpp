// A 2D page with a data set and the objects built on it from the selection
// (a regression line and a quadrants test over its points, an attribute
// plot of it), as the page's commands make them; the page saved, reopened
// and saved to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/TMVantaMDIGraphChild.h"
#include "mvtestfiles.h"
#include "platform/win/mvmessagepump.h"
#include "scenes2d/mvgraphaxiswalk.h"
#include "statistics/data/mvdatasetgroupobject.h"
#include "statistics/data/mvquadrantstestobject.h"
#include "statistics/data/mvregressionlineobject.h"
#include "statistics/data/mvxyattributeplotobject.h"
#include "support/mvbivariatepage.h"
#include "support/mvgraphpagetest.h"

namespace {

class TBivariatePage : public mvgraphpagetest::TTopLevelPage {
public:
    TBivariatePage() : TTopLevelPage(20, 20, 420, 320) {}
};

class BivariatePage : public mvgraphpagetest {
protected:
    // Creation messages are handled before the page is returned, so objects are built on a settled
    // window. A failed Create is recorded, but the page is still returned.
    std::unique_ptr<TBivariatePage> OpenPage() {
        auto page = std::make_unique<TBivariatePage>();
        EXPECT_TRUE(page->Create());
        mvmessagepump::PumpPending();
        return page;
    }
    // Gives the last object of the type in the scene's list, or null when there is none. The
    // pointer is borrowed from the page and must not outlive it.
    template <class Object> static Object* Find(TBivariatePage& page) {
        Object* found = nullptr;
        ForEachMember<Object>(page.GetScene().objects, [&found](Object& object) { found = &object; });
        return found;
    }

    mvtestfolder folder_;
};

TEST_F(BivariatePage, APageOfEachKindSavesReopensAndSavesTheSameBytes) {
    const std::filesystem::path first = folder_ / "first.mvg";
    const std::filesystem::path second = folder_ / "second.mvg";
    {
        // The block ends the first page before the file is read again, so nothing below can lean
        // on its objects.
        auto page = OpenPage();
        ASSERT_TRUE(BuildBivariatePage(*page));
        auto* data = Find<mvdatasetgroupobject>(*page);
        ASSERT_NE(data, nullptr);
        auto* line = Find<mvregressionlineobject>(*page);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetParent(0), data) << "the data set, not its points";
        EXPECT_EQ(line->GetParentCount(), 1);
        auto* test = Find<mvquadrantstestobject>(*page);
        ASSERT_NE(test, nullptr);
        EXPECT_EQ(test->GetT1() + test->GetT2(), 4);
        auto* plot = Find<mvxyattributeplotobject>(*page);
        ASSERT_NE(plot, nullptr);
        EXPECT_EQ(plot->GetXSource(), data);
        // SavePageFile takes no path, so its target has to be set first.
        page->PageFilePath = mvstring::FromUtf8(first.string());
        ASSERT_EQ(page->SavePageFile(), 1);
    }
    mvmessagepump::PumpPending();
    auto reopened = std::make_unique<TBivariatePage>();
    // The file is read before the window is created, the reverse of OpenPage followed by building.
    ASSERT_EQ(reopened->ReadPageFile(mvstring::FromUtf8(first.string())), 1);
    ASSERT_TRUE(reopened->Create());
    mvmessagepump::PumpPending();
    auto* data = Find<mvdatasetgroupobject>(*reopened);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetVertices().GetInstance()->GetCount(), 4);
    auto* line = Find<mvregressionlineobject>(*reopened);
    ASSERT_NE(line, nullptr);
    // The link must lead to the data set object of the reopened page itself, found separately
    // above.
    EXPECT_EQ(line->GetParent(0), data);
    auto* plot = Find<mvxyattributeplotobject>(*reopened);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetXSource(), data);
    EXPECT_NE(Find<mvquadrantstestobject>(*reopened), nullptr);
    // A new target keeps the first file intact for the comparison.
    reopened->PageFilePath = mvstring::FromUtf8(second.string());
    ASSERT_EQ(reopened->SavePageFile(), 1);
    const std::string before = ReadWholeFile(first);
    const std::string after = ReadWholeFile(second);
    // Compared as a bool so that a failure prints an offset and not two binary files. If the first
    // file is merely a prefix of the second, the offset printed equals its size.
    EXPECT_TRUE(before == after)
        << "the second save differs from byte "
        << std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first - before.begin()
        << " of " << before.size();
}

} // namespace

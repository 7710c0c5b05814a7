// The id table of output streams keeps every id through its growth and
// gives a known object its first id again.
#include <gtest/gtest.h>

#include <vector>

#include "core/mvobjectidtable.h"
#include "core/mvstring.h"

namespace {

TEST(ObjectIdTable, KeepsEveryIdThroughGrowth) {
    // Neighbouring addresses, which differ only in low bits.
    std::vector<mvstring> objects(1000);
    mvobjectidtable table;
    EXPECT_EQ(table.Find(&objects[0]), 0);
    table.Reserve(300); // grown past what was reserved, too
    for (size_t index = 0; index < objects.size(); ++index) {
        const auto [id, added] = table.Add(&objects[index], static_cast<int32_t>(index + 1));
        EXPECT_EQ(id, static_cast<int32_t>(index + 1));
        EXPECT_TRUE(added);
    }
    EXPECT_EQ(table.Size(), objects.size());
    for (size_t index = 0; index < objects.size(); ++index) {
        ASSERT_EQ(table.Find(&objects[index]), static_cast<int32_t>(index + 1)) << index;
    }
    const auto [again, added] = table.Add(&objects[7], 5000);
    EXPECT_EQ(again, 8);
    EXPECT_FALSE(added);
    EXPECT_EQ(table.Find(nullptr), 0);
    const mvstring stranger;
    EXPECT_EQ(table.Find(&stranger), 0);

    // Cleared for the next stream, it knows none and gives new ids again.
    table.Clear();
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Find(&objects[7]), 0);
    const auto [renewed, addedAgain] = table.Add(&objects[999], 1);
    EXPECT_EQ(renewed, 1);
    EXPECT_TRUE(addedAgain);
    EXPECT_EQ(table.Find(&objects[0]), 0);
}

} // namespace

#include "core/mvfunctionnametable.h"

#include <gtest/gtest.h>

#include "core/mvequationstring.h"
#include "mvtestlanguagemodule.h"
#include "platform/win/locale.h"
#include "platform/win/resource.h"
#include "resources/mvresources.h"
#include "support/mvtestlocales.h"

namespace {

// An Arabic-style module: localised sin and arcsin (the latter containing
// the former), a few letters, and nothing for cos (19030-19032).
std::vector<mvtestlanguagemodule::Entry> ArabicNames() {
    return {
        {17000, u"RTL"}, {19027, u"قاجا"}, {19029, u"جا"}, {19061, u"أ"},   {19081, u"س"},
        {19082, u"ص"},   {19077, u"ت"},    {19094, u"هـ"}, {19097, u"ص/س"},
    };
}

TEST(mvfunctionnametableTest, StringIdsOfTheEntries) {
    const std::pair<int, int> cases[] = {{0, 19000},  {63, 19063}, {88, 19088}, {89, 19090},
                                         {93, 19094}, {94, 19089}, {95, 19096}, {99, 19100}};
    for (const auto& [entry, id] : cases) {
        EXPECT_EQ(mvfunctionnametable::EntryStringId(entry), id) << entry;
    }
}

TEST(mvfunctionnametableTest, OwnStringsAreTheInternalNames) {
    mvfunctionnametable names;
    names.LoadLocalisedNames(GetLibraryInstance());
    EXPECT_EQ(names.GetEntry(1), mvstring(u"cosech\uF10C"));
    EXPECT_EQ(names.GetEntry(58), mvstring(u"π"));
    EXPECT_EQ(names.GetEntry(92), mvstring(u"r"));
    EXPECT_EQ(names.GetEntry(94), mvstring(u"φ"));
    EXPECT_EQ(names.GetEntry(97), mvstring(u"d²y/dx²"));
    for (int i = 0; i < mvfunctionnametable::EntryCount; ++i) {
        EXPECT_FALSE(names.GetEntry(i).IsEmpty()) << i;
    }
    const mvstring text(u"arcsin\uF10C x + sin\uF10C(t) + a·b·λ·θ dy/dx");
    EXPECT_EQ(names.ToInternalNames(text), text);
    EXPECT_EQ(names.LocaliseConstantNames(text), text);
    EXPECT_EQ(names.LocaliseVariableNames(text), text);
}

TEST(mvfunctionnametableTest, LocalisedNamesBothWays) {
    mvtestlanguagemodule module(ArabicNames());
    ASSERT_NE(module.Handle(), nullptr);
    mvfunctionnametable names;
    names.LoadLocalisedNames(module.Handle());
    // arcsin is converted before sin, so the sin inside it is not converted twice.
    EXPECT_EQ(names.ToInternalNames(mvstring(u"قاجاس+جاس")), mvstring(u"arcsinx+sinx"));
    EXPECT_EQ(names.ToInternalNames(mvstring(u"ص/س=أس")), mvstring(u"dy/dx=ax"));
    // A missing entry passes its text unchanged.
    EXPECT_EQ(names.ToInternalNames(mvstring(u"cos")), mvstring(u"cos"));

    EXPECT_EQ(names.LocaliseConstantNames(mvstring(u"a+b+t+x")), mvstring(u"أ+b+ت+x"));
    EXPECT_EQ(names.LocaliseVariableNames(mvstring(u"y=x+θ+t")), mvstring(u"ص=س+هـ+t"));
}

// Tables share what they loaded: loading again (over the library's names,
// or into the original of a copy) must change no other table. A module's
// missing names keep the entries loaded before.
TEST(mvfunctionnametableTest, LoadingAgainChangesNoOtherTable) {
    mvtestlanguagemodule module(ArabicNames());
    ASSERT_NE(module.Handle(), nullptr);
    mvfunctionnametable own;
    own.LoadLocalisedNames(GetLibraryInstance());
    mvfunctionnametable mixed;
    mixed.LoadLocalisedNames(GetLibraryInstance());
    const mvfunctionnametable copy = mixed;
    mixed.LoadLocalisedNames(module.Handle());

    EXPECT_EQ(mixed.GetEntry(29), mvstring(u"جا")) << "sin from the module";
    EXPECT_EQ(mixed.GetEntry(30), own.GetEntry(30)) << "cos, missing there, stays the library's";
    for (const mvfunctionnametable* unchanged : {static_cast<const mvfunctionnametable*>(&own), &copy}) {
        EXPECT_EQ(unchanged->GetEntry(29), mvfunctionnametable::InternalName(29));
    }
    mvfunctionnametable empty;
    EXPECT_TRUE(empty.GetEntry(29).IsEmpty());
    empty.LoadLocalisedNames(nullptr);
    EXPECT_TRUE(empty.GetEntry(29).IsEmpty());
}

TEST(mvfunctionnametableTest, InternalFormOfLocalisedTyping) {
    mvtestlanguagemodule module(ArabicNames());
    mvscopedlanguagemodule language(module.Handle());
    const mvstring typed(u"ص = \u200Fجا س");
    {
        mvscopedlocale arabic(Arabic);
        mvequationstring text(typed);
        text.ToInternalForm();
        EXPECT_EQ(text.GetInternalForm(), mvstring(u"y=SIN(x)"));
    }
    // Without a right-to-left locale the names are not translated.
    mvscopedlocale english(1033);
    mvequationstring text(typed);
    text.ToInternalForm();
    EXPECT_EQ(text.GetInternalForm(), mvstring(u"ص=\u200Fجاس"));
}

} // namespace

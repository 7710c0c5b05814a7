// Global atoms and the packing of DDE message parameters.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/dde.h"
#include "platform/win/winatom.h"

namespace {

// The returned count is used as the length, so an atom without a name gives an empty string and
// the unset buffer is not read. The size includes the terminator and must not exceed the 256 of
// the buffer.
std::u16string Name(ATOM atom, int size = 256) {
    WCHAR buffer[256];
    return std::u16string(buffer, GlobalGetAtomNameW(atom, buffer, size));
}

TEST(GlobalAtoms, NamesMatchWithoutRegardToCaseAndCountTheirUses) {
    const ATOM atom = GlobalAddAtomW(u"Mirovanta");
    // Atoms made from strings start at 0xC000; smaller values are integer atoms.
    ASSERT_GE(atom, 0xC000);
    // The second add finds the same atom and raises its count to 2, while the spelling of the
    // first add is kept. It therefore takes two deletes to remove the name.
    EXPECT_EQ(GlobalAddAtomW(u"MIROVANTA"), atom);
    EXPECT_EQ(GlobalFindAtomW(u"mirovanta"), atom);
    EXPECT_EQ(Name(atom), u"Mirovanta");
    EXPECT_EQ(Name(atom, 5), u"Miro"); // cut to the buffer, terminator included
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(Name(atom), u"Mirovanta"); // one use is left
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalFindAtomW(u"Mirovanta"), 0);
    EXPECT_EQ(Name(atom), u"");
    // GlobalDeleteAtom answers 0 on success and the atom itself on failure, so this shows that the
    // atom was already gone.
    EXPECT_EQ(GlobalDeleteAtom(atom), atom);
}

TEST(GlobalAtoms, NamesNoAtomCanHoldAreRefused) {
    EXPECT_EQ(GlobalAddAtomW(u""), 0);
    EXPECT_EQ(GlobalAddAtomW(nullptr), 0);
    // The limit itself is still accepted and one character more is refused. The atom is deleted
    // again so that it does not stay in the global table.
    const std::u16string longest(MaxAtomNameLength, u'a');
    const ATOM atom = GlobalAddAtomW(longest.c_str());
    EXPECT_NE(atom, 0);
    EXPECT_EQ(Name(atom), longest);
    GlobalDeleteAtom(atom);
    EXPECT_EQ(GlobalAddAtomW((longest + u"a").c_str()), 0);
    EXPECT_EQ(Name(0), u"");
    EXPECT_EQ(Name(0x1234), u"");
}

TEST(DdeParameters, AcknowledgementsPackIntoAHandleThatIsFreedOnce) {
    // The second value needs 45 bits, so the pair cannot share one LPARAM and is kept behind a
    // handle.
    const LPARAM packed = PackDDElParam(WM_DDE_ACK, DDE_FACK, 0x12345678ABCDULL);
    UINT_PTR low = 0;
    UINT_PTR high = 0;
    ASSERT_TRUE(UnpackDDElParam(WM_DDE_ACK, packed, &low, &high));
    EXPECT_EQ(low, DDE_FACK);
    EXPECT_EQ(high, 0x12345678ABCDULL);
    EXPECT_TRUE(FreeDDElParam(WM_DDE_ACK, packed));
    EXPECT_FALSE(FreeDDElParam(WM_DDE_ACK, packed));
    // Unpacking a freed handle fails and also zeroes both outputs, which still held the earlier
    // values.
    EXPECT_FALSE(UnpackDDElParam(WM_DDE_ACK, packed, &low, &high));
    EXPECT_EQ(low, 0u);
    EXPECT_EQ(high, 0u);
    EXPECT_FALSE(UnpackDDElParam(WM_DDE_ACK, 12345, &low, &high));
}

TEST(DdeParameters, ExecuteCarriesItsHandleAndOthersTheirWords) {
    const LPARAM execute = PackDDElParam(WM_DDE_EXECUTE, 0, 0x5000000ULL);
    EXPECT_EQ(execute, 0x5000000);
    // This starts at 1 so that the 0 written by the unpacking can be seen.
    UINT_PTR low = 1;
    UINT_PTR high = 0;
    EXPECT_TRUE(UnpackDDElParam(WM_DDE_EXECUTE, execute, &low, &high));
    EXPECT_EQ(low, 0u);
    EXPECT_EQ(high, 0x5000000u);
    EXPECT_TRUE(FreeDDElParam(WM_DDE_EXECUTE, execute));

    const LPARAM initiate = PackDDElParam(WM_DDE_INITIATE, 0xC001, 0xC002);
    // INITIATE needs no handle: its two atoms are 16 bits wide and fit side by side in the
    // parameter.
    EXPECT_EQ(initiate, MAKELPARAM(0xC001, 0xC002));
    EXPECT_TRUE(UnpackDDElParam(WM_DDE_INITIATE, initiate, &low, &high));
    EXPECT_EQ(low, 0xC001u);
    EXPECT_EQ(high, 0xC002u);
}

} // namespace

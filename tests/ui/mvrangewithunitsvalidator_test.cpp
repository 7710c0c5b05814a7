// The range validator that admits a unit after the number.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "ui/mvrangewithunitsvalidator.h"

namespace {

// Separates what may be typed from what may be accepted: IsValidInput looks at the characters,
// while IsValid also wants a number within the range. So "101 %" may be typed but is not valid for
// 0 to 100, and " %" fails for want of a number. A minus is refused where the range has no
// negative values. The second test writes a validator to a stream and reads it into another, which
// gets the limits back but not the units.
TEST(RangeWithUnitsValidator, TypingAdmitsBlanksAndTheUnitsCharacters) {
    mvrangewithunitsvalidator percent(0, 100, mvstring(u"%"));
    mvrangewithunitsvalidator degrees(-90, 90, mvstring(u"\u00B0"));
    struct Case {
        mvrangewithunitsvalidator& validator;
        const char16_t* text;
        bool input;
        bool valid;
    };
    const Case cases[] = {
        {percent, u"50 %", true, true},      {percent, u"50%", true, true},
        {percent, u"100", true, true},       {percent, u"101 %", true, false},
        {percent, u"-5 %", false, false},    {percent, u"5 x", false, false},
        {percent, u" %", true, false},       {degrees, u"-45 \u00B0", true, true},
        {degrees, u"91\u00B0", true, false}, {degrees, u"45 %", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.validator.IsValidInput(c.text), c.input) << std::u16string_view(c.text).size();
        EXPECT_EQ(c.validator.IsValid(c.text), c.valid) << std::u16string_view(c.text).size();
    }
    EXPECT_EQ(percent.GetUnits(), u"%");
}

TEST(RangeWithUnitsValidator, ItsRecordIsTheRangeValidatorsLimits) {
    mvrangewithunitsvalidator written(-3, 250, mvstring(u"%"));
    std::stringbuf buffer;
    opstream os(&buffer);
    ASSERT_EQ(os.writeObject(written), PS_OK);
    // An empty object for the stream to fill; its limits come from the record alone.
    mvrangewithunitsvalidator read(streamableInit);
    ipstream is(&buffer);
    ASSERT_EQ(is.readObject(read), PS_OK);
    EXPECT_EQ(read.GetMin(), -3);
    EXPECT_EQ(read.GetMax(), 250);
    EXPECT_TRUE(read.IsValidInput(u"-2 "));
    EXPECT_TRUE(read.GetUnits().View().empty()) << "the units are not stored";
}

} // namespace

// GUIDs, strings and VARIANT conversions.
#include <gtest/gtest.h>

#include "platform/com/mvvariant.h"
#include "platform/com/oleauto.h"

namespace {

// Pins down the COM value types that other code passes around: identifiers, counted strings and
// variants. Text forms must survive a round trip, and malformed input must give the documented
// error together with a defined result. The conversions run from a table, so a new case needs a
// row and no new code. Ownership is tested as well: a copied variant has its own string, and a
// moved one gives its string up.
constexpr GUID Sample = mvguid("12345678-9ABC-DEF0-0123-456789abcdef");

TEST(Guid, TextRoundTripsAndComparesByValue) {
    EXPECT_EQ(Sample.Data1, 0x12345678u);
    EXPECT_EQ(Sample.Data2, 0x9ABC);
    EXPECT_EQ(Sample.Data3, 0xDEF0);
    // The first three fields are numbers, while the last eight bytes are kept in the order of the
    // text, from 01 to EF.
    EXPECT_EQ(Sample.Data4[0], 0x01);
    EXPECT_EQ(Sample.Data4[7], 0xEF);
    // Output is in capitals with braces, although the constant was written in mixed case without
    // them.
    EXPECT_EQ(GuidToString(Sample), u"{12345678-9ABC-DEF0-0123-456789ABCDEF}");

    CLSID parsed;
    ASSERT_EQ(CLSIDFromString(u"{12345678-9abc-def0-0123-456789ABCDEF}", &parsed), S_OK);
    EXPECT_TRUE(IsEqualGUID(parsed, Sample));
    EXPECT_FALSE(IsEqualGUID(parsed, GUID_NULL));
    EXPECT_NE(IUnknown::Iid, IDispatch::Iid);

    WCHAR text[39];
    // The text has 38 characters and the terminator makes 39; the count returned on success
    // includes it, and 0 means it did not fit.
    EXPECT_EQ(StringFromGUID2(Sample, text, 38), 0) << "no room for the terminator";
    ASSERT_EQ(StringFromGUID2(Sample, text, 39), 39);
    EXPECT_EQ(std::u16string(text), GuidToString(Sample));
}

TEST(Guid, MalformedTextIsRefused) {
    const char16_t* cases[] = {
        u"",
        u"12345678-9ABC-DEF0-0123-456789ABCDEF",    // no braces
        u"{12345678-9ABC-DEF0-0123-456789ABCDE}",   // a digit short
        u"{12345678-9ABC-DEF0-0123-456789ABCDEFF}", // a digit long
        u"{12345678+9ABC-DEF0-0123-456789ABCDEF}",  // wrong separator
        u"{1234567G-9ABC-DEF0-0123-456789ABCDEF}",  // not hex
        u"{12345678-9ABC-DEF0-0123-456789ABCDEF",   // unclosed
    };
    for (const char16_t* text : cases) {
        // Starting from a real value shows that a refused text clears the result instead of
        // leaving it alone.
        CLSID parsed = Sample;
        EXPECT_EQ(CLSIDFromString(text, &parsed), CO_E_CLASSSTRING);
        EXPECT_EQ(parsed, GUID_NULL);
    }
    CLSID parsed;
    EXPECT_EQ(CLSIDFromString(nullptr, &parsed), CO_E_CLASSSTRING);
}

TEST(Bstr, KeepsLengthEmbeddedZerosAndNull) {
    const WCHAR withZero[] = {u'a', 0, u'b'};
    // The length is passed because the zero in the middle would end an ordinary string after "a".
    BSTR text = SysAllocStringLen(withZero, 3);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(text[1], 0);
    EXPECT_EQ(text[3], 0) << "terminated after the last character";
    SysFreeString(text);

    // A null BSTR counts as an empty string for its length and may be freed, but an allocated
    // empty string is still a real pointer.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
}

// When the result is a failure, expected is not looked at.
struct mvconversion {
    const char* name;
    mvvariant from;
    VARTYPE to;
    HRESULT result;
    LONGLONG expected; // the converted number or boolean
};

TEST(Variant, ChangeTypeConvertsTheTypesPassedAround) {
    // Some rows differ by a detail: an empty variant becomes 0, but empty text and a missing
    // argument are type mismatches. 0x80000005 is above 0x7FFFFFFF, the largest VT_I4, so it
    // overflows, and any non-zero number becomes true.
    const mvconversion cases[] = {
        {"text to integer", mvvariant(u" -42 "), VT_I4, S_OK, -42},
        {"text to colour", mvvariant(u"16777215"), VT_UI4, S_OK, 0xFFFFFF},
        {"negative text to colour", mvvariant(u"-1"), VT_UI4, DISP_E_OVERFLOW, 0},
        {"text beyond 32 bits", mvvariant(u"99999999999"), VT_I4, DISP_E_OVERFLOW, 0},
        {"not a number", mvvariant(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {"empty text to integer", mvvariant(u""), VT_I4, DISP_E_TYPEMISMATCH, 0},
        {"true in any case", mvvariant(u"TrUe"), VT_BOOL, S_OK, VARIANT_TRUE},
        {"false", mvvariant(u"false"), VT_BOOL, S_OK, VARIANT_FALSE},
        {"number text to boolean", mvvariant(u"-1"), VT_BOOL, S_OK, VARIANT_TRUE},
        {"zero text to boolean", mvvariant(u"0"), VT_BOOL, S_OK, VARIANT_FALSE},
        {"word to boolean", mvvariant(u"yes"), VT_BOOL, DISP_E_TYPEMISMATCH, 0},
        {"integer to boolean", mvvariant(LONG{5}), VT_BOOL, S_OK, VARIANT_TRUE},
        {"boolean to integer", mvvariant(true), VT_I4, S_OK, -1},
        {"colour beyond integer", mvvariant(OLE_COLOR{0x80000005}), VT_I4, DISP_E_OVERFLOW, 0},
        {"empty to integer", mvvariant(), VT_I4, S_OK, 0},
        {"a missing argument", mvvariant::Missing(), VT_I4, DISP_E_TYPEMISMATCH, 0},
    };
    for (const mvconversion& item : cases) {
        SCOPED_TRACE(item.name);
        mvvariant result;
        ASSERT_EQ(VariantChangeType(&result, &item.from, 0, item.to), item.result);
        if (FAILED(item.result)) {
            EXPECT_EQ(result.vt, VT_EMPTY);
            continue;
        }
        ASSERT_EQ(result.vt, item.to);
        // The value is read from the union member that matches the target type. ulVal is widened
        // without a sign, so large colours stay positive, and VARIANT_TRUE arrives as -1.
        const LONGLONG value = item.to == VT_BOOL  ? result.boolVal
                               : item.to == VT_UI4 ? static_cast<LONGLONG>(result.ulVal)
                                                   : result.lVal;
        EXPECT_EQ(value, item.expected);
    }
}

TEST(Variant, ChangeTypeToTextAndInPlace) {
    mvvariant number(LONG{-7});
    ASSERT_EQ(number.ChangeType(VT_BSTR), S_OK);
    EXPECT_EQ(number.Text(), u"-7");

    mvvariant flag(true);
    mvvariant text;
    ASSERT_EQ(VariantChangeType(&text, &flag, 0, VT_BSTR), S_OK);
    // True is stored as -1 and is written that way unless VARIANT_ALPHABOOL asks for the word.
    EXPECT_EQ(text.Text(), u"-1");
    ASSERT_EQ(VariantChangeType(&text, &flag, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(text.Text(), u"True");

    // A failed conversion in place leaves the value as it was.
    mvvariant word(u"maybe");
    EXPECT_EQ(word.ChangeType(VT_BOOL), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(word.Text(), u"maybe");
}

TEST(Variant, CopiesOwnTheirStrings) {
    mvvariant original(u"page.mvg");
    mvvariant copy = original;
    ASSERT_EQ(copy.vt, VT_BSTR);
    // The pointers must differ, or clearing the original would free the text that the copy still
    // uses.
    EXPECT_NE(copy.bstrVal, original.bstrVal);
    original.Clear();
    EXPECT_EQ(copy.Text(), u"page.mvg");
    mvvariant moved = std::move(copy);
    // The source is left empty after the move, so the string has one owner and is freed once.
    EXPECT_EQ(copy.vt, VT_EMPTY);
    EXPECT_EQ(moved.Text(), u"page.mvg");
}

} // namespace

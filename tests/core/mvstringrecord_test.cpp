/*
 * Checks the stream record of mvstring by building record bytes by hand and by passing texts
 * through WriteString and ReadString. Version 5, the one written, consists of 32-bit words for
 * version, form, writer's locale, capacity and length, followed by the text. Version 4 has no
 * locale, and versions 1 to 3 have neither locale nor form. Reading converts separators from the
 * writer's locale to the reader's and maps the symbol codes of narrow texts. A failed read returns
 * an error code and leaves the target as it was, which is why ReadRecord fills it with "old"
 * first.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/mvstring.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/locale.h"
#include "support/mvtestlocales.h"

namespace {

// Raw record bytes, as an old or a corrupt writer left them.
class mvrecordbytes {
public:
    mvrecordbytes& Word(uint32_t value) {
        // Lowest byte first, spelled out with shifts so that the bytes do not depend on the
        // machine.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_ += static_cast<char>((value >> shift) & 0xFF);
        }
        return *this;
    }
    mvrecordbytes& Narrow(std::string_view text) {
        // Narrow text brings its own length word. Wide writes none, so a caller puts the length
        // there with Word, which also lets a test state a wrong one.
        Word(static_cast<uint32_t>(text.size()));
        bytes_ += text;
        return *this;
    }
    mvrecordbytes& Wide(std::u16string_view text) {
        for (char16_t unit : text) {
            bytes_ += static_cast<char>(unit & 0xFF);
            bytes_ += static_cast<char>(unit >> 8);
        }
        return *this;
    }
    // Refers to a member, so with a chained temporary the bytes must be copied before the full
    // expression ends; the tests here do that by storing them in a std::string.
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// Writes with WriteString under the current locale and returns the bytes.
std::string WriteRecord(const mvstring& text) {
    // Declared before the stream, which holds a pointer to it and so must be destroyed first.
    std::stringbuf buffer;
    opstream os(&buffer);
    WriteString(os, text);
    EXPECT_TRUE(os.good());
    return buffer.str();
}

// Reads with ReadString into a string that holds "old" beforehand.
int ReadRecord(const std::string& bytes, mvstring& text) {
    std::stringbuf buffer(bytes);
    ipstream is(&buffer);
    text = mvstring(u"old");
    return ReadString(is, text);
}

TEST(mvstringRecordTest, EmptyStringRecord) {
    mvscopedlocale locale(German);
    // An empty text still has capacity 1, for the terminator, and length 0.
    const std::string expected = mvrecordbytes().Word(5).Word(1).Word(German).Word(1).Word(0).Bytes();
    EXPECT_EQ(WriteRecord(mvstring()), expected);
}

TEST(mvstringRecordTest, TextsRoundTripAsPlainDataAndAsObjects) {
    mvscopedlocale locale(English);
    // One text that fits inline, one that needs a block, and the empty one.
    for (const mvstring& text :
         {mvstring(u"y=x²"), mvstring(u"a text longer than seven: π ≤ 3.2, \uF110"), mvstring()}) {
        mvstring read;
        EXPECT_EQ(ReadRecord(WriteRecord(text), read), PS_OK);
        EXPECT_EQ(read, text);

        std::stringbuf buffer;
        opstream os(&buffer);
        EXPECT_EQ(os.writeObject(text), PS_OK);
        ipstream is(&buffer);
        // Not empty beforehand, so reading the empty text must really clear it.
        mvstring embedded(u"old");
        EXPECT_EQ(is.readObject(embedded), PS_OK);
        EXPECT_EQ(embedded, text);
    }
}

TEST(mvstringRecordTest, SeparatorsFollowTheReadersLocale) {
    std::string written;
    {
        mvscopedlocale german(German);
        written = WriteRecord(mvstring(u"1,5;2"));
    }
    mvstring read;
    {
        mvscopedlocale english(English);
        EXPECT_EQ(ReadRecord(written, read), PS_OK);
        // Both separators change: the decimal "," becomes "." and the list ";" becomes ",".
        EXPECT_EQ(read.View(), u"1.5,2");
        // ... and back: the list separator of the writer becomes the reader's.
        written = WriteRecord(mvstring(u"f(1.5,2)"));
    }
    mvscopedlocale german(German);
    EXPECT_EQ(ReadRecord(written, read), PS_OK);
    // The two replacements must not feed each other. Turning "." into "," and then every "," into
    // ";" would give f(1;5;2).
    EXPECT_EQ(read.View(), u"f(1,5;2)");
}

TEST(mvstringRecordTest, SameLocaleIsNeverConverted) {
    // Decimal and list separator both ",": a conversion would turn "1,5"
    // into "1;5" here.
    static const mvlocaleinfo commas{9997, "xx_XX", u",", u",", u"XXX", false, 1252};
    mvscopedlocale locale(commas);
    mvstring read;
    EXPECT_EQ(ReadRecord(WriteRecord(mvstring(u"1,5")), read), PS_OK);
    EXPECT_EQ(read.View(), u"1,5");
}

TEST(mvstringRecordTest, UnknownWriterLocaleIsNotConverted) {
    mvscopedlocale locale(English);
    // No separators are known for locale 0x7777, so ";" stays even though the reader's list
    // separator is ",".
    const std::string record =
        mvrecordbytes().Word(5).Word(1).Word(0x7777).Word(4).Word(3).Wide(u"1;2").Bytes();
    mvstring read;
    EXPECT_EQ(ReadRecord(record, read), PS_OK);
    EXPECT_EQ(read.View(), u"1;2");
}

TEST(mvstringRecordTest, OlderVersions) {
    mvscopedlocale locale(English); // Windows-1252
    struct OldCase {
        const char* name;
        std::string record;
        std::u16string text;
    };
    // Narrow bytes are symbol codes, not plain 1252 characters: A4 reads as π. Versions 1 and 2
    // first move some codes, so C0 in version 1 becomes C2 and then U+F110, and D7 in version 2
    // becomes D8 and then α. Version 3 moves nothing, and its D7 is ×.
    const OldCase cases[] = {
        {"v4 narrow pi", mvrecordbytes().Word(4).Word(0).Word(2).Narrow("\xA4").Bytes(), u"π"},
        {"v4 wide", mvrecordbytes().Word(4).Word(1).Word(3).Word(2).Wide(u"xy").Bytes(), u"xy"},
        {"v5 narrow",
         mvrecordbytes()
             .Word(5)
             .Word(0)
             .Word(English)
             .Word(4)
             .Narrow("x\xA7"
                     "1")
             .Bytes(),
         u"x≤1"},
        {"v1 root of two", mvrecordbytes().Word(1).Word(2).Narrow("\xC0").Bytes(), u"\uF110"},
        {"v1 integral", mvrecordbytes().Word(1).Word(2).Narrow("\xDF").Bytes(), u"∫"},
        {"v2 alpha", mvrecordbytes().Word(2).Word(2).Narrow("\xD7").Bytes(), u"α"},
        {"v3 plain", mvrecordbytes().Word(3).Word(4).Narrow("\xD7\xA5").Bytes(), u"×∞"},
    };
    for (const OldCase& c : cases) {
        SCOPED_TRACE(c.name);
        mvstring read;
        EXPECT_EQ(ReadRecord(c.record, read), PS_OK);
        EXPECT_EQ(read.View(), c.text);
    }
}

TEST(mvstringRecordTest, CorruptRecordsFailWithACode) {
    mvscopedlocale locale(English);
    struct CorruptCase {
        const char* name;
        std::string record;
        int result;
    };
    // A length must be below the capacity, leaving room for the terminator, and must not exceed
    // what the stream still holds. The huge lengths pass the first check because the capacity is
    // larger still, so only the second can stop them. Version and form have a code of their own.
    const CorruptCase cases[] = {
        {"length not below capacity",
         mvrecordbytes().Word(5).Word(1).Word(English).Word(2).Word(2).Wide(u"ab").Bytes(), PS_BAD_LENGTH},
        {"length above capacity",
         mvrecordbytes().Word(4).Word(1).Word(1).Word(40).Wide(std::u16string(40, u'a')).Bytes(),
         PS_BAD_LENGTH},
        {"length past the end",
         mvrecordbytes().Word(5).Word(1).Word(English).Word(0xFFFFFFFF).Word(0x7FFFFFFF).Wide(u"ab").Bytes(),
         PS_BAD_LENGTH},
        {"narrow past capacity", mvrecordbytes().Word(4).Word(0).Word(2).Narrow("abc").Bytes(),
         PS_BAD_LENGTH},
        {"old narrow past capacity", mvrecordbytes().Word(1).Word(0).Narrow("").Bytes(), PS_BAD_LENGTH},
        {"narrow past the end", mvrecordbytes().Word(2).Word(0xFFFFFFFF).Word(0xFFFFFFF0).Bytes(),
         PS_BAD_LENGTH},
        {"unknown form", mvrecordbytes().Word(5).Word(2).Word(English).Word(1).Word(0).Bytes(),
         PS_UNKNOWN_VERSION},
        {"unknown version", mvrecordbytes().Word(6).Word(1).Word(English).Word(1).Word(0).Bytes(),
         PS_UNKNOWN_VERSION},
        {"version 0", mvrecordbytes().Word(0).Bytes(), PS_UNKNOWN_VERSION},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        mvstring read;
        EXPECT_EQ(ReadRecord(c.record, read), c.result);
        // The target must not be touched before the whole record has been accepted.
        EXPECT_EQ(read.View(), u"old");
    }
}

TEST(mvstringRecordTest, TruncatedRecordsFailAtEveryLength) {
    mvscopedlocale locale(English);
    const std::string record = WriteRecord(mvstring(u"a text of some length"));
    // The full record has 20 bytes of words and 42 of text. Cuts at 0 to 61 reach into every
    // field, and even a single missing byte must give a negative code.
    for (size_t length = 0; length < record.size(); ++length) {
        mvstring read;
        EXPECT_LT(ReadRecord(record.substr(0, length), read), 0) << length;
        EXPECT_EQ(read.View(), u"old");
    }
}

TEST(mvstringLegacyTest, SymbolCodesOfOldRecords) {
    mvscopedlocale locale(English);
    struct LegacyCase {
        std::string narrow;
        std::u16string text;
    };
    // Literals are split where a hex digit follows an escape: "\xA7" and "0" written together
    // would be read as one number.
    const LegacyCase cases[] = {
        {"\xA4x", u"πx"},
        {"x\xA7"
         "0",
         u"x≤0"},
        {"y\xA8"
         "0",
         u"y≥0"},
        {"\xC2", u"\uF110"},
        {"\xD2\xD8\xDE", u"\uF108ασ"},
        {"x\xB2+\xBD", u"x²+½"}, // codes that stand for themselves
        {"\xD7\xDF", u"×ß"},
        {"plain", u"plain"},
        {"", u""},
    };
    for (const LegacyCase& c : cases) {
        mvstring text(u"old");
        // Takes the codes as they are, without the moves of versions 1 and 2: C2 gives U+F110
        // directly.
        EXPECT_EQ(text.SetFromLegacyText(c.narrow), 1);
        EXPECT_EQ(text.View(), c.text);
    }
}

TEST(mvstringLegacyTest, FontCodesOfVersionsOneAndTwoMove) {
    mvstring first(u"\u00C0\u00C2\u00DF");
    first.ConvertLegacySymbols(1);
    // C0 becomes C2 after C2 has become D3, so it is not moved twice.
    EXPECT_EQ(first.View(), u"\u00C2\u00D3\u00A6");

    mvstring second(u"\u00D7\u00D8");
    second.ConvertLegacySymbols(2);
    // D7 and D8 form a chain as well: D8 has to go to D9 before D7 takes its place, or both would
    // end up as D9.
    EXPECT_EQ(second.View(), u"\u00D8\u00D9");

    mvstring later(u"\u00C0\u00D7");
    // From version 3 on the codes are in their final places, so even those moved for versions 1
    // and 2 stay.
    later.ConvertLegacySymbols(3);
    EXPECT_EQ(later.View(), u"\u00C0\u00D7");
}

} // namespace

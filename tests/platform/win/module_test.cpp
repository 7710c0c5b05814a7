/*
 * Tests resource modules all the way from bytes to strings: an image is built in memory, written
 * to a temporary folder, loaded by path and read back by string id. Loads of the same file share
 * one module, which stays until each load has been matched by FreeLibrary, whereas the library's
 * own module outlasts a FreeLibrary. The builder checks nothing, so it can also produce the broken
 * images that the loader has to refuse.
 */
#include "platform/win/module.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/resource.h"
#include "platform/win/unicode.h"
#include "resources/mvresources.h"

namespace {

// Builds resource module images record by record.
class mvimage {
public:
    // The count is written as given and not compared with the records that follow, so an image can
    // claim two records and hold one.
    mvimage& Header(std::string_view magic = "MVRS", uint32_t version = ResourceModuleVersion,
                    uint32_t count = 0) {
        bytes_.append(magic);
        Word(version);
        Word(count);
        return *this;
    }
    // A record is three words, namely type, id and length in bytes, followed by UTF-16 text with
    // the low byte first. For u"a" the length is 2 and the text is 61 00, which makes 14 bytes in
    // all.
    mvimage& String(uint32_t id, std::u16string_view text) {
        Word(RT_STRING);
        Word(id);
        Word(static_cast<uint32_t>(text.size() * 2));
        for (char16_t unit : text) {
            bytes_ += static_cast<char>(unit & 0xFF);
            bytes_ += static_cast<char>(unit >> 8);
        }
        return *this;
    }
    // Writes the low byte first whatever the byte order of the host, so 3 becomes 03 00 00 00.
    mvimage& Word(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_ += static_cast<char>((value >> shift) & 0xFF);
        }
        return *this;
    }
    mvimage& Raw(std::string_view bytes) {
        bytes_.append(bytes);
        return *this;
    }
    // The reference is valid only as long as the builder. For a temporary that is the end of the
    // full expression, so callers copy the bytes or write them out within it.
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "mvmodules-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so the pattern must be writable and is the real
        // path only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::u16string Write(const std::string& name, const std::string& bytes) {
        std::filesystem::create_directories((folder_ / name).parent_path());
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // its path is handed to a loader.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return Utf8ToUtf16((folder_ / name).string());
    }

    std::filesystem::path folder_;
};

// A failed load comes back as an empty string. The buffer has at least one unit even for size 0,
// while LoadStringW still receives the size as asked.
std::u16string Load(HINSTANCE module, UINT id, int size = 1000) {
    std::vector<WCHAR> buffer(static_cast<size_t>(std::max(size, 1)), u'#');
    const int length = LoadStringW(module, id, buffer.data(), size);
    return std::u16string(buffer.data(), static_cast<size_t>(std::max(length, 0)));
}

TEST_F(Modules, LanguageModuleStringsLoadAndCut) {
    const std::u16string path = Write("Languages/mvantaDEU.dll", mvimage()
                                                                     .Header("MVRS", 1, 3)
                                                                     .String(4000, u"Mirovanta-Fehler")
                                                                     .String(17000, u"LTR")
                                                                     .String(0, u"null")
                                                                     .Bytes());
    HINSTANCE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Load(module, 4000), u"Mirovanta-Fehler");
    EXPECT_EQ(Load(module, 0), u"null");
    EXPECT_EQ(Load(module, 4001), u"");
    // An id beyond 16 bits must not wrap round to 4000.
    EXPECT_EQ(Load(module, 4000 + 65536), u"");
    // A buffer of n takes n - 1 characters and the terminator.
    WCHAR small[6];
    EXPECT_EQ(LoadStringW(module, 4000, small, 6), 5);
    EXPECT_EQ(std::u16string(small), u"Mirov");
    EXPECT_EQ(LoadStringW(module, 4000, small, 0), 0);
    EXPECT_EQ(LoadStringW(module, 4000, nullptr, 6), 0);

    WCHAR fileName[512];
    const DWORD length = GetModuleFileNameW(module, fileName, 512);
    EXPECT_EQ(std::u16string(fileName, length), path);
    // A path that does not fit returns the buffer size, 4, and leaves three characters and the
    // terminator.
    EXPECT_EQ(GetModuleFileNameW(module, fileName, 4), 4u);
    EXPECT_EQ(std::u16string(fileName).size(), 3u);

    EXPECT_EQ(FreeLibrary(module), TRUE);
    EXPECT_EQ(Load(module, 4000), u"");
    EXPECT_EQ(FreeLibrary(module), FALSE);
}

TEST_F(Modules, LoadingTheSameFileTwiceSharesTheModule) {
    const std::u16string path =
        Write("mvantaFRA.dll", mvimage().Header("MVRS", 1, 1).String(1, u"un").Bytes());
    HINSTANCE first = LoadLibraryW(path.c_str());
    std::u16string backslashed = path;
    // Both spellings name one file, so the second load returns the same handle and adds a claim to
    // it. Only the second FreeLibrary ends the module.
    std::replace(backslashed.begin(), backslashed.end(), u'/', u'\\');
    HINSTANCE second = LoadLibraryW(backslashed.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    FreeLibrary(first);
    EXPECT_EQ(Load(second, 1), u"un");
    FreeLibrary(second);
    EXPECT_EQ(Load(second, 1), u"");
}

TEST_F(Modules, MalformedModulesAreRefused) {
    const std::string goodRecord = mvimage().String(1, u"a").Bytes();
    // The length 0xFFFFFFF0 is even, so a test for odd lengths cannot catch it, and added in 32
    // bits to the text's offset of 24 it would wrap round to 8. The odd length has all three of
    // its bytes present, so only its parity is wrong.
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"short header", "MVRS\x01"},
        {"wrong magic", mvimage().Header("MVRZ", 1, 1).Raw(goodRecord).Bytes()},
        {"unknown version", mvimage().Header("MVRS", 2, 1).Raw(goodRecord).Bytes()},
        {"count past the end", mvimage().Header("MVRS", 1, 2).Raw(goodRecord).Bytes()},
        {"bytes left over", mvimage().Header("MVRS", 1, 1).Raw(goodRecord).Raw("x").Bytes()},
        {"record cut short",
         mvimage().Header("MVRS", 1, 1).Raw(goodRecord.substr(0, goodRecord.size() - 1)).Bytes()},
        {"length past the end",
         mvimage().Header("MVRS", 1, 1).Word(RT_STRING).Word(1).Word(0xFFFFFFF0).Bytes()},
        {"odd string length",
         mvimage().Header("MVRS", 1, 1).Word(RT_STRING).Word(1).Word(3).Raw("abc").Bytes()},
        {"repeated id", mvimage().Header("MVRS", 1, 2).Raw(goodRecord).Raw(goodRecord).Bytes()},
    };
    for (const auto& c : cases) {
        const std::u16string path = Write("bad.dll", c.bytes);
        EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr) << c.name;
    }
    EXPECT_EQ(LoadLibraryW((Utf8ToUtf16(folder_.string()) + u"/missing.dll").c_str()), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_EQ(LoadLibraryW(u""), nullptr);
}

TEST_F(Modules, TheLibrarysOwnResources) {
    HINSTANCE library = GetLibraryInstance();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetModuleHandleW(u"mvantaax"), library);
    EXPECT_EQ(GetModuleHandleW(u"MVANTAAX.DLL"), library);
    EXPECT_EQ(GetModuleHandleW(u"other"), nullptr);
    EXPECT_EQ(GetModuleHandleW(nullptr), nullptr);
    EXPECT_EQ(Load(library, 17000), u"LTR");
    EXPECT_EQ(Load(library, 4000), u"Mirovanta Error");
    EXPECT_EQ(Load(library, 65332), u"Unable to create axis object");
    // Freeing the library's own module reports success but leaves its strings readable.
    EXPECT_EQ(FreeLibrary(library), TRUE);
    EXPECT_EQ(Load(library, 4000), u"Mirovanta Error");

    WCHAR fileName[1024];
    const DWORD length = GetModuleFileNameW(library, fileName, 1024);
    ASSERT_GT(length, 0u);
    // The library's file; the application looks for Languages/ beside it.
    EXPECT_TRUE(std::filesystem::exists(Utf16ToUtf8(std::u16string(fileName, length))));
}

TEST_F(Modules, TheLanguageModuleIsTheLibrarysUntilOneIsChosen) {
    EXPECT_EQ(GetLanguageModule(), GetLibraryInstance());
    const std::u16string path =
        Write("mvantaARA.dll", mvimage().Header("MVRS", 1, 1).String(17000, u"RTL").Bytes());
    HINSTANCE arabic = LoadLibraryW(path.c_str());
    {
        // The scope ends before FreeLibrary, so the language module is not left pointing at a
        // module that is gone.
        mvscopedlanguagemodule chosen(arabic);
        EXPECT_EQ(GetLanguageModule(), arabic);
        EXPECT_EQ(Load(GetLanguageModule(), 17000), u"RTL");
    }
    EXPECT_EQ(GetLanguageModule(), GetLibraryInstance());
    FreeLibrary(arabic);
}

} // namespace

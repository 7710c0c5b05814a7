#include "core/mvstringlocale.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>
#include <string>

#include "platform/win/resource.h"

namespace {

constexpr int RightToLeftStringId = 17000;
constexpr std::u16string_view RightToLeftMark = u"RTL";
constexpr WCHAR ArabicComma = u'\u060C';
// Buffer the separators are fetched into, terminator included.
constexpr int SeparatorBufferSize = 5;
// LOCALE_FONTSIGNATURE is answered in a buffer of this many characters.
constexpr int FontSignatureBufferSize = 80;

// The code page a locale without one (Unicode-only) converts narrow text with.
constexpr UINT FallbackCodePage = 1252;
constexpr UINT Utf8CodePage = 65001;
constexpr char ReplacementByte = '?';
constexpr char16_t ReplacementCharacter = u'?';

// The ANSI code pages (Thai, Japanese, Chinese, Korean, Central European
// to Vietnamese) and UTF-8: each takes the bytes 0 to 127 as ASCII.
bool TakesAsciiAsItIs(UINT codePage) {
    constexpr std::array<UINT, 6> DoubleByteAndThai = {874, 932, 936, 949, 950, Utf8CodePage};
    return (codePage >= 1250 && codePage <= 1258) ||
           std::find(DoubleByteAndThai.begin(), DoubleByteAndThai.end(), codePage) != DoubleByteAndThai.end();
}

std::string IconvName(UINT codePage) {
    if (codePage == Utf8CodePage) {
        return "UTF-8";
    }
    return "CP" + std::to_string(codePage);
}

// The iconv name of a code page, or of the fallback when iconv lacks it.
std::string SupportedCodePageName(UINT codePage) {
    const std::string name = IconvName(codePage);
    const iconv_t probe = iconv_open("UTF-16LE", name.c_str());
    if (probe == reinterpret_cast<iconv_t>(-1)) {
        return IconvName(FallbackCodePage);
    }
    iconv_close(probe);
    return name;
}

// One conversion descriptor for a call; "?" stands in where the code page
// has no mapping, so a conversion never fails as a whole.
class mviconv {
public:
    mviconv(const std::string& to, const std::string& from) : handle_(iconv_open(to.c_str(), from.c_str())) {}
    ~mviconv() {
        if (IsOpen()) {
            iconv_close(handle_);
        }
    }
    mviconv(const mviconv&) = delete;
    mviconv& operator=(const mviconv&) = delete;

    bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts input; each unit that cannot be converted (unitSize bytes) is
    // replaced by the replacement bytes.
    std::string Convert(std::string_view input, size_t unitSize, std::string_view replacement) {
        std::string output;
        if (!IsOpen()) {
            return output;
        }
        std::array<char, 256> buffer;
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char* out = buffer.data();
            size_t outLeft = buffer.size();
            const size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer.data(), buffer.size() - outLeft);
            if (result == static_cast<size_t>(-1) && errno != E2BIG) {
                // An unconvertible or incomplete unit: replace it and go on.
                const size_t skipped = std::min(unitSize, inLeft);
                in += skipped;
                inLeft -= skipped;
                output.append(replacement);
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return output;
    }

private:
    iconv_t handle_;
};

} // namespace

bool IsRightToLeft() {
    mvstring text;
    return text.LoadString(RightToLeftStringId, GetLanguageModule()) == 1 && text.View() == RightToLeftMark;
}

bool IsRightToLeftLocale(LCID locale) {
    WCHAR signature[FontSignatureBufferSize] = {};
    if (GetLocaleInfoW(locale, LOCALE_FONTSIGNATURE, signature, FontSignatureBufferSize) == 0) {
        return false;
    }
    const int unit = LocaleSignatureRightToLeftBit / 16;
    const int bit = LocaleSignatureRightToLeftBit % 16;
    return (signature[unit] & (1u << bit)) != 0;
}

bool IsRightToLeftInterface() {
    return IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
}

int GetListSeparator(WCHAR* destination, LCID locale) {
    if (IsRightToLeftInterface()) {
        destination[0] = ArabicComma;
        destination[1] = 0;
        return 2;
    }
    WCHAR decimal[SeparatorBufferSize] = {};
    WCHAR list[SeparatorBufferSize] = {};
    GetLocaleInfoW(locale, LOCALE_SDECIMAL, decimal, SeparatorBufferSize);
    const int listCount = GetLocaleInfoW(locale, LOCALE_SLIST, list, SeparatorBufferSize);
    if (std::u16string_view(decimal) != std::u16string_view(list)) {
        std::char_traits<WCHAR>::copy(destination, list, SeparatorBufferSize);
        return listCount;
    }
    destination[0] = std::u16string_view(decimal) == u";" ? u',' : u';';
    destination[1] = 0;
    return 2;
}

mvstring GetListSeparator(LCID locale) {
    WCHAR separator[ListSeparatorCapacity] = {};
    GetListSeparator(separator, locale);
    return mvstring(separator);
}

mvstring GetDecimalSeparator(LCID locale) {
    WCHAR separator[SeparatorBufferSize] = {};
    GetLocaleInfoW(locale, LOCALE_SDECIMAL, separator, SeparatorBufferSize);
    return mvstring(separator);
}

UINT GetThreadAnsiCodePage() {
    const mvlocaleinfo* info = FindLocaleInfo(LOCALE_USER_DEFAULT);
    return info != nullptr && info->ansiCodePage != 0 ? info->ansiCodePage : FallbackCodePage;
}

std::u16string AnsiToWide(std::string_view text, UINT codePage) {
    // Plain ASCII (a layout file, most texts) reads the same in every code
    // page that takes ASCII as it is: no converter is opened for it.
    if (TakesAsciiAsItIs(codePage) &&
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::u16string(text.begin(), text.end());
    }
    mviconv converter("UTF-16LE", SupportedCodePageName(codePage));
    const char16_t replacement = ReplacementCharacter;
    const std::string bytes =
        converter.Convert(text, 1, std::string_view(reinterpret_cast<const char*>(&replacement), 2));
    std::u16string wide(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < wide.size(); ++i) {
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return wide;
}

std::string WideToAnsi(std::u16string_view text, UINT codePage) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    mviconv converter(SupportedCodePageName(codePage), "UTF-16LE");
    return converter.Convert(bytes, 2, std::string_view(&ReplacementByte, 1));
}

#include "core/mvstring.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>

#include "platform/win/locale.h"
#include "platform/win/numberformat.h"
#include "platform/win/resource.h"
#include "platform/win/unicode.h"

namespace {

void* AllocateWithMalloc(size_t bytes) {
    return std::malloc(bytes);
}

mvstring::BlockAllocator blockAllocator = &AllocateWithMalloc;

// The length of a text that ends at its first zero or after count units.
int BoundedLength(const WCHAR* text, int count) {
    const WCHAR* end = std::char_traits<WCHAR>::find(text, static_cast<size_t>(count), u'\0');
    return end != nullptr ? static_cast<int>(end - text) : count;
}

constexpr std::u16string_view LineBreak = u"\r\n";

} // namespace

// ---------------------------------------------------------------------------
// Construction

mvstring::mvstring() noexcept = default;

mvstring::mvstring(const WCHAR* text) {
    if (text != nullptr) {
        Assign(std::u16string_view(text, WideLength(text)));
    }
}

mvstring::mvstring(const WCHAR* text, int count) {
    if (text != nullptr && count > 0) {
        Assign(std::u16string_view(text, static_cast<size_t>(BoundedLength(text, count))));
    }
}

mvstring::mvstring(std::u16string_view text) {
    Assign(text.substr(0, text.find(u'\0')));
}

mvstring::mvstring(const mvstring& other) noexcept : mvobject() {
    Share(other);
}

mvstring::mvstring(mvstring&& other) noexcept : mvobject() {
    TakeFrom(other);
}

mvstring::mvstring(WCHAR character) {
    if (character != u'\0') {
        SetInline(std::u16string_view(&character, 1));
    }
}

mvstring::mvstring(int value) {
    Assign(FormatInteger(value));
}

mvstring::mvstring(long value) {
    Assign(FormatInteger(value));
}

mvstring::mvstring(double value) {
    Assign(FormatDouble(value, 'G', 6));
}

// Number texts are bounded by the 50-unit buffer they have always been
// printed into: a text with more digits than fit (a precision past 42
// significant digits) is printed at the most that always fit, as a cut-off
// text would be a different number. No text within the bound shows more
// digits than it has units, so a larger precision is first taken as that.
mvstring::mvstring(double value, int precision) {
    const int bounded = std::min(precision, static_cast<int>(MaxDoubleTextLength));
    std::u16string text = FormatDouble(value, 'G', bounded);
    if (text.size() > MaxDoubleTextLength) {
        // Besides its digits, a text holds at most a sign, a separator and an exponent.
        const size_t besidesDigits = GeneralFormatLengthLimit(1, GetUserDecimalSeparator().size()) - 1;
        const size_t fitting = MaxDoubleTextLength - std::min(besidesDigits, MaxDoubleTextLength - 1);
        text = FormatDouble(value, 'G', static_cast<int>(fitting));
    }
    Assign(text);
}

mvstring::~mvstring() {
    DropShare();
}

// The other's block gains its share before this one drops its own, so
// assigning a string to itself is harmless.
mvstring& mvstring::operator=(const mvstring& other) noexcept {
    if (other.block_ != nullptr) {
        ++*other.block_;
    }
    int32_t* block = other.block_;
    int length = other.length_;
    std::u16string_view inlineText = other.View();
    WCHAR copy[InlineCapacity + 1] = {};
    if (block == nullptr) {
        std::char_traits<WCHAR>::copy(copy, inlineText.data(), inlineText.size());
    }
    DropShare();
    if (block != nullptr) {
        HoldBlock(block, length);
    } else {
        SetInline(std::u16string_view(copy, inlineText.size()));
    }
    return *this;
}

mvstring& mvstring::operator=(mvstring&& other) noexcept {
    if (this != &other) {
        DropShare();
        TakeFrom(other);
    }
    return *this;
}

// ---------------------------------------------------------------------------
// Overridden operations

mvstring mvstring::GetName() const {
    return *this;
}

// ---------------------------------------------------------------------------
// New operations

// Both texts are read before the old share is dropped, so appending a string
// to itself doubles it. Within the inline buffer the text grows in place.
mvstring& mvstring::operator+=(const mvstring& other) {
    std::u16string_view own = View();
    std::u16string_view added = other.View();
    if (own.size() + added.size() <= static_cast<size_t>(InlineCapacity)) {
        WCHAR copy[InlineCapacity + 1] = {};
        std::char_traits<WCHAR>::copy(copy, added.data(), added.size());
        std::char_traits<WCHAR>::copy(inline_ + own.size(), copy, added.size());
        length_ += static_cast<int32_t>(added.size());
        inline_[length_] = u'\0';
        return *this;
    }
    int32_t* block = MakeBlock(own, added);
    if (block != nullptr) {
        DropShare();
        HoldBlock(block, static_cast<int>(own.size() + added.size()));
    }
    return *this;
}

mvstring& mvstring::operator+=(WCHAR character) {
    if (character != u'\0') {
        *this += mvstring(character);
    }
    return *this;
}

mvstring mvstring::operator+(const mvstring& other) const {
    mvstring result(*this);
    result += other;
    return result;
}

int mvstring::IsEqual(const mvstring& other) const {
    return View() == other.View() ? 1 : 0;
}

int mvstring::IsDifferent(const mvstring& other) const {
    return View() == other.View() ? 0 : 1;
}

mvstring mvstring::Mid(int first, int last) const {
    if (first < 0 || first >= length_ || last >= length_ || last < first) {
        return mvstring();
    }
    return mvstring(View().substr(static_cast<size_t>(first), static_cast<size_t>(last - first + 1)));
}

int mvstring::Find(const mvstring& pattern, int start) const {
    if (start < 0 || start >= length_) {
        return -1;
    }
    size_t found = View().find(pattern.View(), static_cast<size_t>(start));
    return found == std::u16string_view::npos ? -1 : static_cast<int>(found);
}

int mvstring::CountOccurrences(const mvstring& pattern) const {
    std::u16string_view text = View();
    std::u16string_view sought = pattern.View();
    if (sought.empty()) {
        return 0;
    }
    int count = 0;
    for (size_t at = text.find(sought); at != std::u16string_view::npos;
         at = text.find(sought, at + sought.size())) {
        ++count;
    }
    return count;
}

int mvstring::CountLines() const {
    return CountOccurrences(mvstring(LineBreak)) + 1;
}

mvstring mvstring::GetLine(int index) const {
    if (index < 0) {
        return mvstring();
    }
    std::u16string_view text = View();
    size_t start = 0;
    for (int line = 0; line < index; ++line) {
        size_t pair = text.find(LineBreak, start);
        if (pair == std::u16string_view::npos) {
            return mvstring();
        }
        start = pair + LineBreak.size();
    }
    size_t end = text.find(LineBreak, start);
    return mvstring(
        text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
}

// Scanning the original text left to right gives the same result as
// searching the growing work text just past each inserted replacement.
void mvstring::Replace(const mvstring& find, const mvstring& with) {
    std::u16string_view sought = find.View();
    if (sought.empty() || find.IsEqual(with)) {
        return;
    }
    std::u16string_view text = View();
    std::u16string work;
    size_t scan = 0;
    for (size_t at = text.find(sought); at != std::u16string_view::npos; at = text.find(sought, scan)) {
        work.append(text.substr(scan, at - scan)).append(with.View());
        scan = at + sought.size();
    }
    work.append(text.substr(scan));
    // The string ends up with a text of its own even when nothing was found.
    Assign(work);
}

int mvstring::Insert(const mvstring& text, int position) {
    if (position < 0 || position > length_) {
        return -1;
    }
    std::u16string joined(View().substr(0, static_cast<size_t>(position)));
    joined.append(text.View()).append(View().substr(static_cast<size_t>(position)));
    Assign(joined);
    return 1;
}

int mvstring::Delete(int start, int count) {
    if (start < 0 || start >= length_ || count < 0) {
        return -1;
    }
    size_t removed = std::min(static_cast<size_t>(count), static_cast<size_t>(length_ - start));
    std::u16string kept(View().substr(0, static_cast<size_t>(start)));
    kept.append(View().substr(static_cast<size_t>(start) + removed));
    Assign(kept);
    return 1;
}

int mvstring::IsUnsignedNumber() const {
    const std::u16string separator = GetUserDecimalSeparator();
    const WCHAR point = separator.empty() ? u'\0' : separator.front();
    auto isNumberCharacter = [point](WCHAR c) { return (c >= u'0' && c <= u'9') || c == point; };
    std::u16string_view text = View();
    return std::all_of(text.begin(), text.end(), isNumberCharacter) ? 1 : 0;
}

// Works in place; a shared block is first made this string's own, so no
// other string sees the change.
int mvstring::MakeLowerAscii() {
    if (block_ != nullptr && *block_ > 1) {
        if (int32_t* block = MakeBlock(View())) {
            const int length = length_;
            DropShare();
            HoldBlock(block, length);
        } else {
            return 1;
        }
    }
    WCHAR* text = block_ != nullptr ? BlockText(block_) : inline_;
    for (int i = 0; i < length_; ++i) {
        if (text[i] >= u'A' && text[i] <= u'Z') {
            text[i] = static_cast<WCHAR>(text[i] - u'A' + u'a');
        }
    }
    return 1;
}

mvstring mvstring::LoadLanguageText(int id) {
    mvstring text;
    text.LoadString(id, GetLanguageModule());
    return text;
}

// The new text is made before the old share is dropped, so a failed
// allocation leaves the string as it was (and is reported as a failure).
int mvstring::LoadString(int id, HINSTANCE module) {
    constexpr int BufferSize = 1000;
    if (id < -65536 || id > 65535) {
        return LoadFailed;
    }
    WCHAR buffer[BufferSize];
    const int loaded = ::LoadStringW(module, static_cast<UINT>(id) & 0xFFFF, buffer, BufferSize);
    // A text ends at its first zero, whatever the module holds after it.
    const int length = loaded > 0 ? BoundedLength(buffer, loaded) : 0;
    if (length == 0) {
        return LoadFailed;
    }
    return Assign(std::u16string_view(buffer, static_cast<size_t>(length))) ? 1 : LoadFailed;
}

std::string mvstring::ToUtf8() const {
    return Utf16ToUtf8(View());
}

mvstring mvstring::FromUtf8(std::string_view text) {
    return mvstring(Utf8ToUtf16(text));
}

mvstring::BlockAllocator mvstring::SetBlockAllocator(BlockAllocator allocator) {
    BlockAllocator previous = blockAllocator;
    blockAllocator = allocator != nullptr ? allocator : &AllocateWithMalloc;
    return previous;
}

// ---------------------------------------------------------------------------
// Helpers

// A block with room for exactly the two texts joined, share count 1; null
// when the allocator fails.
int32_t* mvstring::MakeBlock(std::u16string_view first, std::u16string_view second) {
    size_t length = first.size() + second.size();
    auto* block = static_cast<int32_t*>(blockAllocator(sizeof(int32_t) + sizeof(WCHAR) * (length + 1)));
    if (block == nullptr) {
        return nullptr;
    }
    *block = 1;
    WCHAR* text = BlockText(block);
    std::char_traits<WCHAR>::copy(text, first.data(), first.size());
    std::char_traits<WCHAR>::copy(text + first.size(), second.data(), second.size());
    text[length] = u'\0';
    return block;
}

// Gives the string a new text, inline when it fits. False (text unchanged)
// when the block cannot be made.
bool mvstring::Assign(std::u16string_view text) {
    if (text.size() <= static_cast<size_t>(InlineCapacity)) {
        WCHAR copy[InlineCapacity + 1] = {};
        std::char_traits<WCHAR>::copy(copy, text.data(), text.size());
        DropShare();
        SetInline(std::u16string_view(copy, text.size()));
        return true;
    }
    int32_t* block = MakeBlock(text);
    if (block == nullptr) {
        return false;
    }
    DropShare();
    HoldBlock(block, static_cast<int>(text.size()));
    return true;
}

// Used by the copy constructor only: this string holds nothing yet.
void mvstring::Share(const mvstring& other) {
    if (other.block_ != nullptr) {
        ++*other.block_;
        HoldBlock(other.block_, other.length_);
    } else {
        SetInline(other.View());
    }
}

// Takes the other's block, leaving the other empty, or copies its inline text;
// this string holds nothing yet.
void mvstring::TakeFrom(mvstring& other) {
    if (other.block_ != nullptr) {
        HoldBlock(other.block_, other.length_);
        other.block_ = nullptr;
        other.SetInline({});
    } else {
        SetInline(other.View());
    }
}

void mvstring::DropShare() {
    if (block_ != nullptr && --*block_ < 1) {
        std::free(block_);
    }
    block_ = nullptr;
    length_ = 0;
    inline_[0] = u'\0';
}

void mvstring::HoldBlock(int32_t* block, int length) {
    block_ = block;
    length_ = length;
    inline_[0] = u'\0';
}

void mvstring::SetInline(std::u16string_view first, std::u16string_view second) {
    block_ = nullptr;
    std::char_traits<WCHAR>::move(inline_, first.data(), first.size());
    std::char_traits<WCHAR>::move(inline_ + first.size(), second.data(), second.size());
    length_ = static_cast<int32_t>(first.size() + second.size());
    inline_[length_] = u'\0';
}

void PrintTo(const mvstring& text, std::ostream* out) {
    *out << '"' << text.ToUtf8() << '"';
}

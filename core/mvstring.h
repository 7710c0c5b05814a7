// mvstring: the one text type of the system. UTF-16 text ending at its first
// zero code unit. A text of up to 7 code units lives in a buffer inside the
// object; a longer one lives in a heap block (a share count followed by the
// text) that copies share, so passing strings by value and assigning them
// never copies characters. There is no copy-on-write: every operation that
// changes a text builds the new text and assigns it, except appending within
// the inline buffer and MakeLowerAscii. Share counts are plain integers:
// strings belong to the user-interface thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/mvobject.h"
#include "platform/win/windef.h"

class mvstring : public mvobject {
public:
    // Longest text kept in the inline buffer.
    static constexpr int InlineCapacity = 7;
    // Result of LoadString when nothing was loaded.
    static constexpr int LoadFailed = -99;

    mvstring() noexcept;
    // The text up to its terminator; null gives the empty text.
    mvstring(const WCHAR* text);
    // The first count code units (a zero among them ends the text early);
    // null or a negative count gives the empty text.
    mvstring(const WCHAR* text, int count);
    mvstring(std::u16string_view text);
    mvstring(const mvstring& other) noexcept;
    mvstring(mvstring&& other) noexcept;
    // Number texts, formatted as the C library's printf does in the "C" locale
    // ("%c", "%i", "%li", "%lG", "%.*lG"), with the user's decimal separator.
    explicit mvstring(WCHAR character);
    explicit mvstring(int value);
    explicit mvstring(long value);
    explicit mvstring(double value);
    // At most MaxDoubleTextLength code units: a precision above it is taken
    // as it, and one whose text would be longer is lowered to the most
    // significant digits that always fit.
    mvstring(double value, int precision);
    static constexpr size_t MaxDoubleTextLength = 49;
    // Streaming constructor: the empty text, which the record reader fills.
    explicit mvstring(StreamableInit) noexcept : mvobject(streamableInit) {}
    ~mvstring() override;

    mvstring& operator=(const mvstring& other) noexcept;
    mvstring& operator=(mvstring&& other) noexcept;

    // mvobject
    mvstring GetName() const override;

    mvstring& operator+=(const mvstring& other);
    mvstring& operator+=(WCHAR character);
    mvstring operator+(const mvstring& other) const;

    // 1 when both texts are equal code unit by code unit, else 0.
    int IsEqual(const mvstring& other) const;
    // 0 when both texts are equal, else 1.
    int IsDifferent(const mvstring& other) const;

    // Characters first to last, both included; empty when either is outside
    // the text or last is below first.
    mvstring Mid(int first, int last) const;
    // Index of the first occurrence at or after start, or -1.
    int Find(const mvstring& pattern, int start) const;
    // Non-overlapping occurrences counted from the left (0 for an empty pattern).
    int CountOccurrences(const mvstring& pattern) const;
    // CR LF pairs plus one.
    int CountLines() const;
    // Line index of the text cut at each CR LF pair; empty when out of range.
    mvstring GetLine(int index) const;
    // Replaces every occurrence of find from the left; inserted texts are not
    // searched again.
    void Replace(const mvstring& find, const mvstring& with);
    // Inserts text before position (position = length appends): 1, or -1 with
    // the text unchanged when position is outside 0..length.
    int Insert(const mvstring& text, int position);
    // Removes count characters from start, clipped at the end: 1, or -1 with the
    // text unchanged when start is outside the text or count is negative.
    int Delete(int start, int count);
    // 1 when every character is a decimal digit or the first character of the
    // user's decimal separator (the empty text included), else 0.
    int IsUnsignedNumber() const;
    // Lower-cases the ASCII letters in place; returns 1.
    int MakeLowerAscii();
    // Replaces the text with string-table entry id of module (a negative id -N
    // loads entry 65536 - N): 1, or LoadFailed with the text unchanged.
    int LoadString(int id, HINSTANCE module);
    // String-table entry id of the current language module (empty when it
    // has none).
    static mvstring LoadLanguageText(int id);

    // Conversions of texts read from old records (core/mvstringrecord.cpp):
    // the maths-font codes of record versions 1 and 2 moved to their later
    // positions; a narrow text converted with the thread's code page and its
    // maths-font codes mapped to their characters (returns 1).
    void ConvertLegacySymbols(int version);
    int SetFromLegacyText(std::string_view narrow);

    const WCHAR* GetText() const { return block_ != nullptr ? BlockText(block_) : inline_; }
    int GetLength() const { return length_; }
    bool IsEmpty() const { return length_ == 0; }
    std::u16string_view View() const { return {GetText(), static_cast<size_t>(length_)}; }
    WCHAR operator[](int index) const { return GetText()[index]; }
    std::string ToUtf8() const;
    static mvstring FromUtf8(std::string_view text);

    friend bool operator==(const mvstring& a, const mvstring& b) { return a.View() == b.View(); }
    friend bool operator==(const mvstring& a, std::u16string_view b) { return a.View() == b; }
    friend bool operator==(const mvstring& a, const WCHAR* b) { return b != nullptr && a.View() == b; }

    // How the text is held: true for the inline buffer.
    bool IsInline() const { return block_ == nullptr; }
    // Number of strings sharing the heap block; 0 for an inline text.
    int32_t GetShareCount() const { return block_ != nullptr ? *block_ : 0; }

    // The allocator of heap blocks (std::malloc by default; blocks are freed
    // with std::free). Tests install one that fails to check that heap
    // exhaustion leaves texts intact. Returns the previous allocator.
    using BlockAllocator = void* (*)(size_t bytes);
    static BlockAllocator SetBlockAllocator(BlockAllocator allocator);

    // The record (core/mvstringrecord.cpp); see WriteString and ReadString.
    DECLARE_STREAMER(mvstring, 5);

private:
    // Heap block: a 32-bit share count followed by the text and its terminator.
    static WCHAR* BlockText(int32_t* block) { return reinterpret_cast<WCHAR*>(block + 1); }
    static int32_t* MakeBlock(std::u16string_view first, std::u16string_view second = {});

    bool Assign(std::u16string_view text);
    void Share(const mvstring& other);
    void TakeFrom(mvstring& other);
    void DropShare();
    void HoldBlock(int32_t* block, int length);
    void SetInline(std::u16string_view first, std::u16string_view second = {});

    int32_t length_ = 0;
    int32_t* block_ = nullptr;
    WCHAR inline_[InlineCapacity + 1] = {};
};

// The record of a string stored as plain data: the class version as a raw
// word32, then the record. ReadString returns the Streamer's result code.
void WriteString(opstream& os, const mvstring& text);
int ReadString(ipstream& is, mvstring& text);

// GoogleTest and diagnostics print the text as UTF-8.
void PrintTo(const mvstring& text, std::ostream* out);

// fuzzinput: the bytes that a fuzz harness receives, taken from the front:
// a few selector bytes first, then the rest as the payload (raw bytes, or a
// text in UTF-8 or UTF-16LE). Taking from an exhausted input gives zeros and
// empty payloads, so every byte string is a valid input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class fuzzinput {
public:
    fuzzinput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // The next byte, or 0 at the end.
    uint8_t TakeByte();
    // Everything that is left, as raw bytes.
    std::string_view TakeRest();
    // Everything that is left as a text: UTF-16LE code units as they come
    // (unpaired surrogates, zeros and all; an odd last byte is dropped), or
    // UTF-8 decoded the way the system decodes it at its edges.
    std::u16string TakeRestAsUtf16();
    std::u16string TakeRestAsUtf8();
    // One of the two, as a selector's encoding flag says.
    std::u16string TakeRestAsText(bool utf8) { return utf8 ? TakeRestAsUtf8() : TakeRestAsUtf16(); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// The harnesses' inputs in the other direction, for the seed writer.
std::string EncodeUtf16(std::u16string_view text);

/*
 * Hands out the input through one position that only moves forward, so selector bytes must be
 * taken before the payload, and a second TakeRest gives an empty view. EncodeUtf16 writes the byte
 * order that TakeRestAsUtf16 reads.
 */
#include "fuzz/support/fuzzinput.h"

#include "platform/win/unicode.h"

uint8_t fuzzinput::TakeByte() {
    return position_ < size_ ? data_[position_++] : 0;
}

std::string_view fuzzinput::TakeRest() {
    const std::string_view rest(reinterpret_cast<const char*>(data_) + position_, size_ - position_);
    position_ = size_;
    return rest;
}

std::u16string fuzzinput::TakeRestAsUtf16() {
    const std::string_view bytes = TakeRest();
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // The casts to uint8_t keep a byte such as 0xE9 from sign-extending and setting the high
        // bits.
        text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                        (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return text;
}

std::u16string fuzzinput::TakeRestAsUtf8() {
    return Utf8ToUtf16(TakeRest());
}

std::string EncodeUtf16(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(2 * text.size());
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

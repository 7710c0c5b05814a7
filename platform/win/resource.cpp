/*
 * Copies a string resource's bytes, read as little-endian UTF-16 units, into the caller's buffer,
 * cutting a text that is too long for it.
 */
#include "platform/win/resource.h"

#include <algorithm>

#include "platform/win/module.h"

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
    if (buffer == nullptr || size <= 0 || id > 0xFFFF) {
        return 0;
    }
    std::span<const BYTE> bytes = FindResourceData(module, RT_STRING, id);
    // An odd last byte is dropped.
    const int length = static_cast<int>(bytes.size() / 2);
    const int copied = std::min(length, size - 1);
    for (int i = 0; i < copied; ++i) {
        buffer[i] = static_cast<WCHAR>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    buffer[copied] = u'\0';
    return copied;
}

// Text forms of GUIDs and the task allocator.
#include <cstdio>
#include <cstdlib>

#include "platform/com/guiddef.h"
#include "platform/com/unknwn.h"

std::u16string GuidToString(REFGUID guid) {
    // The text is 38 characters: 32 digits, 4 dashes and 2 braces. With its terminator it needs 39
    // bytes.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return std::u16string(text, text + 38);
}

bool GuidFromString(std::u16string_view text, GUID* guid) {
    // The size is tested first, since front and back need a text that is not empty. The GUID is
    // written only once all digits have parsed.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}') {
        return false;
    }
    BYTE digits[32] = {};
    if (!mvguiddetail::ParseDigits(text.substr(1, 36), digits)) {
        return false;
    }
    *guid = mvguiddetail::FromDigits(digits);
    return true;
}

int StringFromGUID2(REFGUID guid, LPWSTR text, int capacity) {
    const std::u16string result = GuidToString(guid);
    // The capacity counts the terminator, so 39 is the least that works; below that, text is left
    // untouched.
    if (text == nullptr || capacity < static_cast<int>(result.size()) + 1) {
        return 0;
    }
    result.copy(text, result.size());
    text[result.size()] = 0;
    return static_cast<int>(result.size()) + 1;
}

HRESULT CLSIDFromString(LPCWSTR text, CLSID* guid) {
    if (guid == nullptr) {
        return E_POINTER;
    }
    // Malformed or null text also sets the result to GUID_NULL, so the caller's old value does not
    // survive.
    if (text == nullptr || !GuidFromString(std::u16string_view(text), guid)) {
        *guid = GUID_NULL;
        return CO_E_CLASSSTRING;
    }
    return S_OK;
}

void* CoTaskMemAlloc(size_t size) {
    // malloc(0) may return null, which would look like a failed allocation.
    return std::malloc(size == 0 ? 1 : size);
}

void CoTaskMemFree(void* memory) {
    std::free(memory);
}

// The table of live modules. Handles are checked against it at every call,
// so a stale or foreign handle finds nothing instead of crashing.
#include "platform/win/module.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/resource.h"
#include "platform/win/unicode.h"

// Keeps resource modules in one process-wide list and answers lookups in them. Both ways in,
// RegisterResourceModule for compiled-in data and LoadLibraryW for files, pass the bytes through
// ReadResourceModule, which copies each record into a map keyed by type and id. A handle is the
// address of a list entry, and FreeLibrary and the lookups by handle search the list for it under
// the lock before they use it. An empty name marks a module loaded from a file, the kind that is
// counted and can be unloaded. The chosen language module is kept apart from the list as a plain
// handle.
struct HINSTANCE__ {
    std::string name;    // registered libraries: their name; files: empty
    std::u16string path; // the file, UTF-16
    int loadCount = 1;   // files only
    std::map<std::pair<DWORD, DWORD>, std::vector<BYTE>> resources;
};

namespace {

// Magic, version and record count, four bytes each; a record's header is likewise its type, id and
// byte length.
constexpr size_t HeaderSize = 12;
constexpr size_t RecordHeaderSize = 12;
// A resource module is text and small images; anything larger is not one.
constexpr std::streamoff MaxModuleFileSize = 64 * 1024 * 1024;

// Entries are held by pointer, so their addresses, which are the handles, stay the same when the
// vector grows or another entry is erased. The lock is not recursive: code that holds it must not
// call a function that takes it.
struct mvmoduletable {
    std::mutex lock;
    std::vector<std::unique_ptr<HINSTANCE__>> modules;

    // Compares addresses and does not dereference module, so a null or stale handle may be passed.
    // The caller must hold the lock, also for as long as it uses the result.
    HINSTANCE__* Find(HINSTANCE module) {
        auto found = std::find_if(modules.begin(), modules.end(),
                                  [module](const auto& entry) { return entry.get() == module; });
        return found != modules.end() ? found->get() : nullptr;
    }
};

// The table is made at first use, so it is ready even for a library that registers during static
// initialization, whatever the order.
mvmoduletable& Modules() {
    static mvmoduletable table;
    return table;
}

// Put together from single bytes, so neither the host's byte order nor the alignment matters: the
// bytes 01 02 00 00 give 0x0201.
DWORD ReadWord32(const BYTE* at) {
    return static_cast<DWORD>(at[0]) | (static_cast<DWORD>(at[1]) << 8) | (static_cast<DWORD>(at[2]) << 16) |
           (static_cast<DWORD>(at[3]) << 24);
}

// Checks a resource module image and fills the module's resources; false
// when the image is malformed (bad header, a record past the end, bytes
// left over, a repeated type and id, a string of odd length).
bool ReadResourceModule(std::span<const BYTE> image, HINSTANCE__& module) {
    // The size must be tested first: the reads of magic, version and count are in bounds only when
    // there are at least 12 bytes.
    if (image.size() < HeaderSize || !std::equal(image.begin(), image.begin() + 4, ResourceModuleMagic) ||
        ReadWord32(image.data() + 4) != ResourceModuleVersion) {
        return false;
    }
    const DWORD count = ReadWord32(image.data() + 8);
    size_t at = HeaderSize;
    for (DWORD record = 0; record < count; ++record) {
        // at never exceeds image.size(), so this subtraction cannot wrap, while adding a length
        // from the image to at could where size_t has 32 bits. As each record is checked, a count
        // that is too high ends here.
        if (image.size() - at < RecordHeaderSize) {
            return false;
        }
        const DWORD type = ReadWord32(image.data() + at);
        const DWORD id = ReadWord32(image.data() + at + 4);
        const DWORD length = ReadWord32(image.data() + at + 8);
        at += RecordHeaderSize;
        if (image.size() - at < length || (type == RT_STRING && length % 2 != 0)) {
            return false;
        }
        auto bytes = image.subspan(at, length);
        // try_emplace keeps an existing entry and reports false, which refuses a repeated pair.
        // The bytes are copied, so LoadLibraryW may drop its buffer. After a failure the module
        // may be partly filled; both callers then discard it.
        if (!module.resources.try_emplace({type, id}, bytes.begin(), bytes.end()).second) {
            return false;
        }
        at += length;
    }
    // One record of 6 bytes makes an image of 12 + 12 + 6 = 30 bytes; a 31st byte makes it
    // malformed.
    return at == image.size();
}

std::string ToFileName(LPCWSTR path) {
    std::u16string text(path);
    std::replace(text.begin(), text.end(), u'\\', u'/');
    return Utf16ToUtf8(text);
}

bool ReadWholeFile(const std::string& fileName, std::vector<BYTE>& bytes) {
    std::ifstream file(fileName, std::ios::binary | std::ios::ate);
    if (!file) {
        return false;
    }
    // The file was opened at its end, so the position is the size. It is held against the limit
    // before any memory is taken for it.
    std::streamoff size = file.tellg();
    if (size < 0 || size > MaxModuleFileSize) {
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    file.seekg(0);
    return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes.data()), size));
}

std::u16string LibraryFileName(const void* addressInLibrary) {
    Dl_info info = {};
    // Without an address, or with one that dladdr cannot place, the path stays empty and
    // GetModuleFileNameW later answers 0 for the module.
    if (addressInLibrary != nullptr && dladdr(addressInLibrary, &info) != 0 && info.dli_fname != nullptr) {
        return Utf8ToUtf16(info.dli_fname);
    }
    return {};
}

// The running program's own file, as the kernel names it.
std::u16string ProgramFileName() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::u16string() : Utf8ToUtf16(path.string());
}

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

} // namespace

HINSTANCE RegisterResourceModule(std::string_view name, std::span<const BYTE> data,
                                 const void* addressInLibrary) {
    mvmoduletable& table = Modules();
    std::lock_guard guard(table.lock);
    for (const auto& module : table.modules) {
        // The name is compared exactly, unlike in GetModuleHandleW, and before the data is looked
        // at, so a second call's data and address are ignored. The name must not be empty, since
        // that marks modules from files.
        if (module->name == name) {
            return module.get();
        }
    }
    auto module = std::make_unique<HINSTANCE__>();
    module->name = std::string(name);
    module->path = LibraryFileName(addressInLibrary);
    if (!ReadResourceModule(data, *module)) {
        return nullptr;
    }
    table.modules.push_back(std::move(module));
    return table.modules.back().get();
}

HINSTANCE LoadLibraryW(LPCWSTR path) {
    if (path == nullptr || *path == u'\0') {
        return nullptr;
    }
    const std::string fileName = ToFileName(path);
    // Stored and compared in this form, the same one FindModuleByFileName makes. The texts are
    // compared, not the files: "lang/a.dll" and "./lang/a.dll" become two modules.
    const std::u16string widePath = Utf8ToUtf16(fileName);
    mvmoduletable& table = Modules();
    std::lock_guard guard(table.lock);
    for (const auto& module : table.modules) {
        if (module->name.empty() && module->path == widePath) {
            ++module->loadCount;
            return module.get();
        }
    }
    std::vector<BYTE> image;
    auto module = std::make_unique<HINSTANCE__>();
    module->path = widePath;
    // The file is read while the lock is held, so two threads that ask for the same file cannot
    // both add it. A module enters the table only after it was read completely.
    if (!ReadWholeFile(fileName, image) || !ReadResourceModule(image, *module)) {
        return nullptr;
    }
    table.modules.push_back(std::move(module));
    return table.modules.back().get();
}

// Registered libraries stay for the life of the process.
BOOL FreeLibrary(HINSTANCE module) {
    mvmoduletable& table = Modules();
    std::lock_guard guard(table.lock);
    HINSTANCE__* live = table.Find(module);
    if (live == nullptr) {
        return FALSE;
    }
    // The name test comes first, so the count of a registered library is not touched and the call
    // still gives TRUE. A file loaded twice goes from 2 to 1 and is removed by the second call.
    if (live->name.empty() && --live->loadCount == 0) {
        // This destroys the module and its bytes, so spans that FindResourceData gave for it must
        // no longer be used.
        std::erase_if(table.modules, [live](const auto& entry) { return entry.get() == live; });
    }
    return TRUE;
}

HINSTANCE GetModuleHandleW(LPCWSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    // Lowered before the ending is tested, so "MVANTAAX.DLL" also becomes "mvantaax". Letters
    // outside ASCII are compared as they are.
    std::string sought = LowerAscii(Utf16ToUtf8(name));
    if (sought.ends_with(".dll")) {
        sought.resize(sought.size() - 4);
    }
    mvmoduletable& table = Modules();
    std::lock_guard guard(table.lock);
    for (const auto& module : table.modules) {
        if (!module->name.empty() && LowerAscii(module->name) == sought) {
            return module.get();
        }
    }
    return nullptr;
}

DWORD GetModuleFileNameW(HINSTANCE module, LPWSTR buffer, DWORD size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    std::u16string path;
    if (module == nullptr) {
        path = ProgramFileName();
    } else {
        mvmoduletable& table = Modules();
        std::lock_guard guard(table.lock);
        HINSTANCE__* live = table.Find(module);
        if (live == nullptr) {
            return 0;
        }
        // Copied while the lock is held, so a FreeLibrary in another thread cannot take the text
        // away while it is written to the buffer below.
        path = live->path;
    }
    if (path.empty()) {
        return 0;
    }
    // size is not 0 here, so size - 1 cannot wrap. A path of 10 units in a buffer of 10 is cut to
    // 9 and returns 10; a buffer of 11 holds it whole and also returns 10.
    const size_t copied = std::min<size_t>(path.size(), size - 1);
    std::copy_n(path.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return copied < path.size() ? size : static_cast<DWORD>(copied);
}

HINSTANCE FindModuleByFileName(LPCWSTR path) {
    if (path == nullptr || *path == u'\0') {
        return nullptr;
    }
    const std::u16string sought = Utf8ToUtf16(ToFileName(path));
    mvmoduletable& table = Modules();
    std::lock_guard guard(table.lock);
    for (const auto& module : table.modules) {
        if (module->path == sought) {
            return module.get();
        }
    }
    return nullptr;
}

// The span points at the module's own copy, and the lock covers just the lookup, so the caller
// must keep the module loaded while it reads. A record of length 0 looks the same as a missing
// one.
std::span<const BYTE> FindResourceData(HINSTANCE module, WORD type, UINT id) {
    mvmoduletable& table = Modules();
    std::lock_guard guard(table.lock);
    HINSTANCE__* live = table.Find(module);
    if (live == nullptr) {
        return {};
    }
    auto found = live->resources.find({type, id});
    return found != live->resources.end() ? std::span<const BYTE>(found->second) : std::span<const BYTE>();
}

std::vector<UINT> ResourceIdsOf(HINSTANCE module, WORD type) {
    mvmoduletable& table = Modules();
    std::lock_guard guard(table.lock);
    HINSTANCE__* live = table.Find(module);
    std::vector<UINT> ids;
    if (live == nullptr) {
        return ids;
    }
    // The map is sorted by type, then id, so the ids of one type lie side by side. The walk starts
    // at the first of them and stops at the next type, which also gives the increasing order.
    for (auto it = live->resources.lower_bound({type, 0});
         it != live->resources.end() && it->first.first == type; ++it) {
        ids.push_back(it->first.second);
    }
    return ids;
}

// The chosen language module; null means the built-in resources.
namespace {
HINSTANCE chosenLanguageModule = nullptr;
}

HINSTANCE GetLanguageModule() {
    if (chosenLanguageModule != nullptr) {
        return chosenLanguageModule;
    }
    mvmoduletable& table = Modules();
    std::lock_guard guard(table.lock);
    // New modules are added at the end, so this finds the library that registered first; modules
    // from files have no name and are passed over.
    auto builtIn = std::find_if(table.modules.begin(), table.modules.end(),
                                [](const auto& module) { return !module->name.empty(); });
    return builtIn != table.modules.end() ? builtIn->get() : nullptr;
}

// Stores the handle as given and takes no load count for it. The previous value is returned so
// that the caller can put it back; null returns to the built-in resources.
HINSTANCE SetLanguageModule(HINSTANCE module) {
    HINSTANCE previous = chosenLanguageModule;
    chosenLanguageModule = module;
    return previous;
}

// Libraries loaded when first needed rather than linked, so that a program
// start does not pay for what few pages use: a system library by its names,
// or one of our modules beside the platform library. Neither is ever
// closed: what they start lives as long as the process.
#pragma once

#include <dlfcn.h>

#include <initializer_list>

// The first of the names that loads, or null.
void* mvOpenSystemLibrary(std::initializer_list<const char*> names);
// The module of that file name in the platform library's folder, or null.
void* mvOpenPlatformModule(const char* fileName);

// Sets entry to the library's symbol of that name: false (entry null) when
// there is none.
template <typename Function> bool mvTakeEntryPoint(void* library, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(library, name));
    return entry != nullptr;
}

// In a namespace of its own, defines a pointer for each entry point of an
// X-macro list (X(name) for each) and Load(), which takes them all from the
// first of the library names given that loads, once: false (and pointers
// left null) when none loads or an entry point is missing.
#define MV_DEFINE_ENTRY_POINT(name) decltype(&::name) name = nullptr;
#define MV_TAKE_ENTRY_POINT(name) complete = complete && mvTakeEntryPoint(library, #name, name);
#define MV_DEFINE_LIBRARY_LOADER(list, ...)                                                                  \
    list(MV_DEFINE_ENTRY_POINT) bool Load() {                                                                \
        static const bool loaded = [] {                                                                      \
            void* library = mvOpenSystemLibrary({__VA_ARGS__});                                              \
            bool complete = library != nullptr;                                                              \
            list(MV_TAKE_ENTRY_POINT) return complete;                                                       \
        }();                                                                                                 \
        return loaded;                                                                                       \
    }

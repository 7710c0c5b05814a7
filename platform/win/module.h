// Modules: the resources compiled into a library (registered by the code the
// resource compiler generates) and language modules loaded from files. A
// language module is not machine code: it is a resource module file, made
// by the same compiler from the same text resources, named as the
// application looks for it ("mvanta" + language abbreviation + ".dll").
// Implements LoadLibraryW, FreeLibrary, GetModuleHandleW and
// GetModuleFileNameW for such modules and for the running program (a null
// module); not code loading, nor the modules of programs
// (GetModuleHandleW(null) gives null).
//
// Resource module format (little-endian throughout):
//   magic "MVRS", word32 version (1), word32 record count, then per record:
//   word32 type (RT_STRING...), word32 id, word32 byte length, the bytes.
// A (type, id) pair occurs once. A string record holds UTF-16LE code units
// without terminator.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/win/windef.h"

constexpr char ResourceModuleMagic[4] = {'M', 'V', 'R', 'S'};
constexpr DWORD ResourceModuleVersion = 1;

// Registers the resources compiled into a library under its name (e.g.
// "mvantaax") and returns its instance handle; registering a name again
// returns the first handle. addressInLibrary is any address inside the
// library, for GetModuleFileNameW. The data must live as long as the process.
HINSTANCE RegisterResourceModule(std::string_view name, std::span<const BYTE> data,
                                 const void* addressInLibrary);

// Loads a resource module file; backslashes in the path are taken as folder
// separators. Loading the same file again gives the same handle and needs
// one more FreeLibrary. Null when the file is missing or malformed.
HINSTANCE LoadLibraryW(LPCWSTR path);
BOOL FreeLibrary(HINSTANCE module);

// A registered library by name, with or without ".dll" (case-insensitive).
HINSTANCE GetModuleHandleW(LPCWSTR name);

// The file of the module: the shared library that registered it, the
// loaded resource module file, or for a null module the running program. Copies at most size - 1 code units
// and a terminator; returns the number copied without terminator (size when the path was cut, as the platform
// does), 0 for an unknown module.
DWORD GetModuleFileNameW(HINSTANCE module, LPWSTR buffer, DWORD size);

// The live module whose file is path (as GetModuleFileNameW gives it), or null.
HINSTANCE FindModuleByFileName(LPCWSTR path);

// The bytes of a resource, or an empty span when the module does not hold it
// (or is not a live module). The bytes stay valid while the module is loaded.
std::span<const BYTE> FindResourceData(HINSTANCE module, WORD type, UINT id);
// The ids of the module's resources of a type, in increasing order (what
// EnumResourceNamesW walks); empty for a module that is not live.
std::vector<UINT> ResourceIdsOf(HINSTANCE module, WORD type);

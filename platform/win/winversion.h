// The version block of a module file: GetFileVersionInfoSizeW,
// GetFileVersionInfoW and VerQueryValueW over the module's RT_VERSION
// resource 1 (made by rcgen's VERSIONINFO), for modules the process has
// loaded or registered (the library itself, language modules).
//
// The block copied out holds the first translation, then each value's
// name and text with terminators; VerQueryValueW answers
// "\VarFileInfo\Translation" (a word language and a word code page) and
// "\StringFileInfo\<language and code page as 8 hex digits>\<name>" (the
// text, its length counting the terminator).
//
// Not here: the fixed file-info root ("\"), several translations, and
// files that are not loaded modules.
#pragma once

#include "platform/win/windef.h"

DWORD GetFileVersionInfoSizeW(LPCWSTR file, DWORD* handle);
BOOL GetFileVersionInfoW(LPCWSTR file, DWORD handle, DWORD size, LPVOID data);
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);

// The settings store in place of the registry. Keys and values keep the
// registry's paths, names and types; everything lives in one GLib key file,
// <folder>/settings.ini, where the folder is $MV_SETTINGS_DIR, else
// $XDG_CONFIG_HOME/mirovanta, else ~/.config/mirovanta. Each change is
// written at once to a temporary file that then replaces the store, under a
// lock file, so a crash never leaves a half-written store and two processes
// do not lose each other's changes; a store changed by another process is
// read again before the next call. Key and value names are compared without
// regard to case. Values come back byte for byte as they were set.
// Implements the calls below for the three roots; not enumeration,
// security, notification, the 32/64-bit views or remote registries.
#pragma once

#include <string>

#include "platform/win/windef.h"
#include "platform/win/winerror.h"

using REGSAM = DWORD;
using PHKEY = HKEY*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

// The predefined roots.
inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u));

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;

// Access rights of a key handle.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
// RegCreateKeyExW's disposition.
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens subKey of key, creating it and any missing keys on the way.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                     void* security, PHKEY result, LPDWORD disposition);
// Opens an existing subKey of key (null or empty: key itself again).
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
// With data null: the type and the size needed. With a buffer too small:
// ERROR_MORE_DATA and the size needed. A null or empty name is the key's
// default value.
LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValueW(HKEY key, LPCWSTR name);
// Deletes subKey with all its values and subkeys; with subKey null, empties
// key itself (its values and subkeys) and keeps it.
LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey);
LONG RegCloseKey(HKEY key);

// The user's profile (WIN.INI) as the registry maps it: the value key of
// HKCU\Software\Microsoft\Windows NT\CurrentVersion\<section>, a whole
// number written as text (an optional sign, then digits, the rest
// ignored) or a DWORD; defaultValue when missing or not a number.
UINT GetProfileIntW(LPCWSTR section, LPCWSTR key, int defaultValue);

// Where the store lives now (follows MV_SETTINGS_DIR and XDG_CONFIG_HOME).
std::string GetSettingsFileName();
// A store file that cannot be read whole (no key file: cut off, random
// bytes; or values that do not decode) is kept as <store>.damaged (in place
// of an older one) when it is read, and the store goes on with what could
// be read of it. An empty file is an empty store, as on a first start. The
// first call after that (which reads the store when it has not been read)
// gives the kept file's name and forgets it: the program tells the user
// once. Empty when nothing was set aside.
std::string TakeDamagedSettingsFile();

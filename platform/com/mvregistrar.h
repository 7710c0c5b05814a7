// Registration scripts: the registry entries of a server's classes and of
// its application id, written as text and applied to the settings store
// (platform/win/registry.h) by DllRegisterServer and removed again by
// DllUnregisterServer. The syntax:
//
//   HKCR
//   {
//       NoRemove CLSID
//       {
//           ForceRemove '%CLSID%' = s 'Mirovanta Control'
//           {
//               InprocServer32 = s '%MODULE%'
//               {
//                   val ThreadingModel = s 'Apartment'
//               }
//               MiscStatus = s '0' { '1' = s '%OLEMISC%' }
//               Programmable
//           }
//       }
//   }
//
// Roots are HKCR, HKCU, HKLM or their full names. A key is a name (bare,
// or quoted with ' where '' is a quote), optionally "= s 'text'" or
// "= d number" for its default value, optionally a braced block of subkeys
// and "val name = s|d value" values. %NAME% inside a name or value is
// replaced by the replacement of that name (%% is a percent sign); an
// unknown name is an error. The whole script is checked before the store is
// touched, so a malformed script changes nothing (E_INVALIDARG).
//
// What unregistering removes: a key marked NoRemove stays (only the values
// the script gives it are deleted, and its subkeys are visited); every other
// key the script names is deleted with all it holds. So a key that others
// share (CLSID, AppID) must be marked NoRemove. A ForceRemove key is deleted
// with its contents before it is written on registration.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/comerror.h"

class mvregistrar {
public:
    // %name% becomes value in the scripts applied after this call.
    void AddReplacement(std::u16string_view name, std::u16string_view value);
    HRESULT Register(std::u16string_view script) const;
    HRESULT Unregister(std::u16string_view script) const;

private:
    std::vector<std::pair<std::u16string, std::u16string>> replacements_;
};

// The named constants a resource source may write for numbers: window,
// dialog and control styles (WS_, WS_EX_, DS_, BS_, SS_, ES_, LBS_, CBS_,
// SBS_, UDS_, TBS_) and the standard command ids (IDOK ... IDCONTINUE and
// IDC_STATIC, -1) and the virtual-key names. The values come from the platform's own headers, so the
// compiler and the dialog manager cannot disagree.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rcgen {

std::optional<uint32_t> FindStyleName(std::string_view name);
std::optional<int32_t> FindIdName(std::string_view name);
// Virtual-key names (VK_RETURN, VK_F1...) of accelerator tables.
std::optional<uint32_t> FindKeyName(std::string_view name);

} // namespace rcgen

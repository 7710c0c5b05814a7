// CanUseVisualThemes: whether dialogs and controls may draw with visual
// styles (themed images, 32-bit bitmaps): only when the visual-style
// library "uxtheme.dll" loads and the system is not the Windows emulation
// layer (the key "Software\Wine" under HKEY_LOCAL_MACHINE or
// HKEY_CURRENT_USER). Asked once per process; the library is freed at once
// and the key only opened for reading. This platform has no visual-style
// library, so callers draw their classic bitmaps.
#pragma once

bool CanUseVisualThemes();

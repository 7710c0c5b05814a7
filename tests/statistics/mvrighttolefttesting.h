// Dialogs in a right-to-left setting: which controls show the dialog's
// common font, whose glyphs their translated texts use.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/owl/TModule.h"
#include "platform/win/locale.h"
#include "platform/win/mvscripteddialogs.h"
#include "platform/win/winuser.h"
#include "tests/ui/mvuitesting.h"
#include "ui/mvdialog.h"

// Runs the dialog, made on the built-in resources, in an Arabic locale and
// a right-to-left language (or as it stands), and tells for each control
// whether it shows the common font.
inline std::vector<bool>
ControlsInTheCommonFont(const std::function<std::unique_ptr<mvdialog>(TModule*)>& make,
                        std::initializer_list<int> ids, bool rightToLeft) {
    TModule resources(u"", GetLanguageModule());
    std::optional<mvscopedlocale> arabic;
    std::optional<mvtestuilanguage> language;
    if (rightToLeft) {
        arabic.emplace(0x0401);
        language.emplace(mvtestuilanguage::Arabic());
    }
    const std::unique_ptr<mvdialog> dialog = make(&resources);
    std::vector<bool> common;
    mvscripteddialogs script;
    script
        .Act([&](HWND window) {
            const TFont* font = dialog->GetCommonFont();
            for (int id : ids) {
                const auto shown =
                    reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(window, id), WM_GETFONT, 0, 0));
                common.push_back(font != nullptr && shown == font->GetHandle());
            }
        })
        .Cancel();
    dialog->Execute();
    return common;
}

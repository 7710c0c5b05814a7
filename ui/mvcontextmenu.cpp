/*
 * Builds popup items from a table of entries and shows the result for an owner window. Nothing is
 * kept between calls: Append adds to a menu the caller made, and Track shows it.
 */
#include "ui/mvcontextmenu.h"

#include "core/mvstring.h"
#include "platform/owl/TPopupMenu.h"
#include "platform/owl/TWindow.h"

void mvcontextmenu::Append(TPopupMenu& menu, std::span<const mvitem> items, bool fromLanguage) {
    for (const mvitem& item : items) {
        // Tested before the caption is touched: Separator's caption is null, and no string can be
        // built from null.
        if (item.command == 0) {
            menu.AppendSeparator();
        } else {
            const std::u16string caption =
                fromLanguage ? LanguageCaption(item.command + CaptionOffset, item.caption) : item.caption;
            menu.AppendMenu(MF_STRING, static_cast<UINT>(item.command), caption.c_str());
        }
    }
}

std::u16string mvcontextmenu::LanguageCaption(int id, const char16_t* builtIn) {
    const mvstring text = mvstring::LoadLanguageText(id);
    return text.View().empty() ? std::u16string(builtIn) : std::u16string(text.View());
}

void mvcontextmenu::Track(const TPopupMenu& menu, TWindow& owner, int x, int y) {
    TPoint point(x, y);
    if (x == -1 && y == -1) {
        // The owner's client origin, turned into the screen coordinates TrackPopupMenu takes.
        point = TPoint(0, 0);
        ::ClientToScreen(owner.GetHandle(), &point);
    }
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, point, owner.GetHandle());
}

#include "ui/mvprinter.h"

#include <array>
#include <optional>

#include "core/mvstring.h"
#include "platform/owl/TPrintDC.h"
#include "platform/win/resource.h"
#include "platform/win/windialog.h"
#include "ui/mvformattedstatic.h"
#include "ui/mvprinterabortdialog.h"

namespace {

// The reason of each spooler code, SP_ERROR (-1) first.
constexpr std::array<int, 5> ReasonIds = {
    32596, // SP_ERROR: "Error encountered during print"
    32594, // SP_APPABORT: "Printing cancelled"
    32595, // SP_USERABORT: "Printing aborted in Print Manager"
    32593, // SP_OUTOFDISK: "Out of disk space"
    32592, // SP_OUTOFMEMORY: "Out of memory"
};

// A text of the language module; nothing when it is missing or empty.
std::optional<std::u16string> LanguageText(int id) {
    mvstring text;
    if (text.LoadString(id, GetLanguageModule()) != 1 || text.IsEmpty()) {
        return std::nullopt;
    }
    return std::u16string(text.GetText(), static_cast<size_t>(text.GetLength()));
}

} // namespace

mvprinter::mvprinter(TApplication* application) : TPrinter(application) {}

std::u16string mvprinter::ErrorMessage(int code, const std::u16string& title) {
    if (code > SP_ERROR || code < SP_OUTOFMEMORY) {
        return {};
    }
    const auto format = LanguageText(MessageFormatId);
    const auto reason = LanguageText(ReasonIds[static_cast<size_t>(SP_ERROR - code)]);
    if (!format || !reason) {
        return {};
    }
    // The message is as long as what it holds: a title of any length shows whole.
    return mvformattedstatic::Substitute(*format, {title, *reason}, u"s");
}

void mvprinter::ReportError(TWindow* parent, TPrintout& printout) {
    const std::u16string message = ErrorMessage(GetError(), printout.GetTitle());
    const auto caption = LanguageText(CaptionId);
    if (message.empty() || !caption) {
        return;
    }
    MessageBoxW(parent != nullptr ? parent->GetHandle() : nullptr, message.c_str(), caption->c_str(),
                MB_OK | MB_ICONHAND);
}

TWindow* mvprinter::CreateAbortWindow(TWindow* parent, TPrintout& printout) {
    // A printout without a device context names a context no job has.
    const TPrintDC* dc = printout.GetPrintDC();
    auto* window = new mvprinterabortdialog(
        parent, printout.GetTitle(), GetSetup().GetDeviceName(), GetSetup().GetOutputName(),
        dc != nullptr ? dc->GetHDC() : reinterpret_cast<HDC>(intptr_t{-1}));
    window->Create();
    return window;
}

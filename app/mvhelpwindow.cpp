/*
 * Shows a help page in a browser control that fills a top-level window. The constructor only fills
 * in the creation attributes; the browser is made in SetupWindow, once the window has a handle to
 * be its parent, and follows the window's size from then on. ShowTopic builds the address from the
 * path, mode, topic, level and user language, checks that the page's file exists, and loads either
 * the page or a notice naming the place searched. The browser pointer may be null, so the code
 * that uses it tests it first.
 */
#include "app/mvhelpwindow.h"

#include <filesystem>
#include <system_error>

#include "app/TMVantaApp.h"
#include "core/mvstringlocale.h"
#include "platform/win/locale.h"
#include "platform/win/unicode.h"
#include "resources/mvresources.h"

namespace {

constexpr int HelpCaptionString = 16086;
// Shares of the desktop the window takes.
constexpr double LeftShare = 0.4;
constexpr double RightShare = 0.99;
constexpr double TopShare = 0.1;
constexpr double BottomShare = 0.9;
constexpr DWORD LayoutRightToLeft = 0x400000;
constexpr DWORD NoInheritLayout = 0x100000;

// Gives an empty string when the locale call fails. TopicAddress then takes the language as not
// English, and the address ends in "Online".
std::u16string UserLanguage() {
    WCHAR text[16] = {};
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, text, 16) > 0 ? std::u16string(text)
                                                                                     : std::u16string();
}

// The help page's own file: the address before its fragment.
std::string PageFile(const std::u16string& address) {
    // Without a '#', find gives npos and substr keeps the whole address.
    // "C:/Help/Main_CSH.htm#0|Standard" gives "C:/Help/Main_CSH.htm", the part the file system can
    // check.
    return Utf16ToUtf8(std::u16string_view(address).substr(0, address.find(u'#')));
}

// What the window says when the help pages are not where the program
// installs them, naming where they were looked for.
std::string NotInstalledPage(const std::string& file) {
    // One pass over the characters, so the '&' of an inserted "&lt;" is not escaped a second time.
    // The bytes of non-ASCII UTF-8 characters fall to the default case and stay whole, matching
    // the charset the page declares.
    std::string escaped;
    for (char c : file) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        default:
            escaped += c;
        }
    }
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Mirovanta Help</title></head>"
           "<body style=\"font-family: sans-serif; margin: 2em\"><h1>Mirovanta Help is not installed</h1>"
           "<p>The help pages were looked for here:</p><p><code>" +
           escaped +
           "</code></p><p>Install Mirovanta again with its help files to read them.</p></body></html>";
}

// Without an application object the level is 0, which gives the Standard form.
int ApplicationLevel() {
    TMVantaApp* application = TMVantaApp::GetApplicationObject();
    return application != nullptr ? application->Preferences.ComplexityMode : 0;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvhelpwindow, TWindow)
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvhelpwindow::mvhelpwindow(TWindow* parent, TModule* module) : TWindow(parent, u"Mirovanta Help", module) {
    const mvstring caption = mvstring::LoadLanguageText(HelpCaptionString);
    // When the language text is missing, the title given to the base class stays.
    if (!caption.IsEmpty()) {
        SetCaption(caption.GetText());
    }
    Attr.Style = WS_OVERLAPPEDWINDOW;
    RECT desktop;
    ::GetWindowRect(GetDesktopWindow(), &desktop);
    const TRect place = Placement(desktop.right - desktop.left, desktop.bottom - desktop.top);
    Attr.X = place.left;
    Attr.Y = place.top;
    Attr.W = place.Width();
    Attr.H = place.Height();
    // A right-to-left user locale mirrors the window. When IsRightToLeft says no, the second flag
    // keeps child windows, the browser among them, from inheriting the mirrored layout.
    if (IsRightToLeftLocale(LOCALE_USER_DEFAULT)) {
        Attr.ExStyle |= LayoutRightToLeft;
        if (!IsRightToLeft()) {
            Attr.ExStyle |= NoInheritLayout;
        }
    }
}

// The sizes are cut to whole pixels, and each extent is the far edge less the near one. A 1920 x
// 1080 desktop gives x = 768, width = 1900.8 - 768 = 1132, y = 108 and height = 972 - 108 = 864.
TRect mvhelpwindow::Placement(int desktopWidth, int desktopHeight) {
    int x = static_cast<int>(LeftShare * desktopWidth);
    int width = static_cast<int>(RightShare * desktopWidth - x);
    const int y = static_cast<int>(TopShare * desktopHeight);
    const int height = static_cast<int>(BottomShare * desktopHeight - y);
    // Too narrow a window grows to the left, so its right edge stays at 99 percent of the desktop.
    // At 1024 pixels the width would be 604; it becomes 755 and x moves from 409 to 258.
    if (width < MinimumWidth) {
        width = MinimumWidth;
        x = static_cast<int>(RightShare * desktopWidth - MinimumWidth);
    }
    return TRect(x, y, x + width, y + height);
}

// Overridden operations

void mvhelpwindow::SetupWindow() {
    TWindow::SetupWindow();
    const TRect client = GetClientRect();
    browser_ =
        mvbrowser::Create(GetHandle(), BrowserId, client, WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
}

// New operations

std::u16string mvhelpwindow::TopicAddress(std::u16string_view path, int mode, int topic, int level,
                                          std::u16string_view language) {
    // With "C:/Help/Main.htm", topic mode, topic 3014, level 1 and "ENU" the result is
    // "C:/Help/Main_CSH.htm#3014|AdvancedCSH". Any other mode ignores the topic: level 0 and "DEU"
    // give "C:/Help/Main_CSH.htm#0|StandardOnline". A path without ".htm" gets the fragment but no
    // "_CSH".
    std::u16string address(path);
    const size_t page = address.find(u".htm");
    if (page != std::u16string::npos) {
        address.insert(page, u"_CSH");
    }
    address += u'#';
    // Two letters are enough to match every English variant, such as "ENU" and "ENG".
    const bool english = language.substr(0, 2) == u"EN";
    const std::u16string levelName = level == 1 ? u"Advanced" : u"Standard";
    if (mode == TopicMode) {
        address += mvstring(topic).View();
        address += u'|' + levelName + u"CSH";
    } else {
        address += u"0|" + levelName;
    }
    if (!english) {
        address += u"Online";
    }
    return address;
}

int mvhelpwindow::ShowTopic(const mvstring& path, int mode, int topic) {
    if (browser_ == nullptr) {
        return 0;
    }
    const std::u16string address = TopicAddress(path.View(), mode, topic, ApplicationLevel(), UserLanguage());
    const std::string file = PageFile(address);
    // With an error code the check does not throw: a path that cannot be examined counts as
    // missing and leads to the notice. Showing the notice also returns 1 and takes the focus.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        browser_->LoadHtml(NotInstalledPage(file));
    } else if (!browser_->Navigate(address)) {
        return 0;
    }
    SetFocus();
    return 1;
}

// Handlers

void mvhelpwindow::EvSize(UINT sizeType, const TSize& size) {
    TWindow::EvSize(sizeType, size);
    // A size message can arrive while the window is being created, before SetupWindow has made the
    // browser.
    if (browser_ != nullptr) {
        ::MoveWindow(browser_->GetHandle(), 0, 0, size.cx, size.cy, TRUE);
    }
}

#include "app/mvrtfinstructionswindow.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/mvappresults.h"
#include "platform/win/mvrtf.h"
#include "platform/win/unicode.h"

namespace {

constexpr DWORD WindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
constexpr int TwipsPerPoint = 20;

constexpr const char* AlignmentNames[] = {"left", "center", "right"};

// Outside input never runs as script or reaches the network from the page.
constexpr char DocumentHead[] =
    "<!DOCTYPE html><html><head><meta charset='utf-8'>"
    "<meta http-equiv='Content-Security-Policy' content=\"default-src 'none'; style-src 'unsafe-inline'\">"
    "</head><body style='margin:2px;white-space:pre-wrap;overflow-wrap:break-word'>";

void AppendEscaped(std::string& html, std::u16string_view text) {
    for (char c : Utf16ToUtf8(text)) {
        switch (c) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case '"':
            html += "&quot;";
            break;
        case '\'':
            html += "&#39;";
            break;
        default:
            html += c;
        }
    }
}

std::string StyleOf(const mvcharformat& format) {
    std::string style = "font-family:'";
    std::string face;
    AppendEscaped(face, format.Face);
    style += face + "';";
    char size[32];
    std::snprintf(size, sizeof size, "font-size:%gpt;", static_cast<double>(format.Size) / TwipsPerPoint);
    style += size;
    if (format.Bold) {
        style += "font-weight:bold;";
    }
    if (format.Italic) {
        style += "font-style:italic;";
    }
    if (format.Underline || format.StrikeOut) {
        style += "text-decoration:";
        style += format.Underline ? " underline" : "";
        style += format.StrikeOut ? " line-through" : "";
        style += ";";
    }
    if (!format.AutoColor) {
        char colour[24];
        std::snprintf(colour, sizeof colour, "color:#%02x%02x%02x;", GetRValue(format.Color),
                      GetGValue(format.Color), GetBValue(format.Color));
        style += colour;
    }
    return style;
}

bool ReadFile(const mvstring& name, std::string& data) {
    std::ifstream file(name.ToUtf8(), std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream read;
    read << file.rdbuf();
    data = read.str();
    return !file.bad();
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(mvrtfinstructionswindow, TFrameWindow)
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

// Construction

mvrtfinstructionswindow::mvrtfinstructionswindow(TWindow* parent, TModule* module)
    : TFrameWindow(parent, u"Instructions", nullptr, false, module) {
    mvPrepareInstructionsWindow(*this);
    Attr.ExStyle = WindowExStyle;
}

// Overridden operations

void mvrtfinstructionswindow::SetupWindow() {
    TFrameWindow::SetupWindow();
    const TRect client = GetClientRect();
    browser_ = mvbrowser::Create(GetHandle(), EditId,
                                 TRect(Margin, Margin, client.right - Margin, client.bottom - Margin));
    ShowText();
}

// New operations

int mvrtfinstructionswindow::OpenFile(const mvstring& name) {
    mvrichtext text;
    std::string data;
    if (!name.IsEmpty() && (!ReadFile(name, data) || !mvReadRtf(data, text))) {
        return MV_INSTRUCTIONS_NOT_LOADED;
    }
    text_ = std::move(text);
    fileName_ = name;
    ShowText();
    return 1;
}

std::string mvrtfinstructionswindow::ToHtml(const mvrichtext& text) {
    std::string html = DocumentHead;
    for (const mvparagraph& paragraph : text.Paragraphs()) {
        html += "<div style='text-align:";
        html += AlignmentNames[static_cast<int>(paragraph.Alignment)];
        html += "'>";
        for (const mvformattedrun& run : paragraph.Runs) {
            html += "<span style=\"" + StyleOf(run.Format) + "\">";
            AppendEscaped(html, run.Text);
            html += "</span>";
        }
        if (paragraph.Length() == 0) {
            html += "<br>";
        }
        html += "</div>";
    }
    return html + "</body></html>";
}

void mvrtfinstructionswindow::ShowText() {
    if (browser_ != nullptr) {
        browser_->LoadHtml(ToHtml(text_));
    }
}

// Handlers

void mvrtfinstructionswindow::EvSize(UINT sizeType, const TSize& size) {
    TFrameWindow::EvSize(sizeType, size);
    if (browser_ != nullptr) {
        ::SetWindowPos(browser_->GetHandle(), nullptr, Margin, Margin, std::max(size.cx - 2 * Margin, 0),
                       std::max(size.cy - 2 * Margin, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

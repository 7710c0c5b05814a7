// The RTF the writer makes:
//
//   {\rtf1\ansi\ansicpg1252\deff0\uc1
//   {\fonttbl{\f0\fnil Arial;}{\f1\fnil Arial for Mirovanta Uni;}}
//   {\colortbl ;\red255\green0\blue0;}
//   \pard\qc\plain\f0\fs20\b bold {\}\par
//   \pard\plain\f1\fs20\cf1 \u960?}
//
// One \pard per paragraph with its alignment, one \plain group of format
// words per run, \par between paragraphs. A picture is a group
// {\pict\pngblip\picwgoalN\pichgoalN hex} (\jpegblip for JPEG), which
// readers that keep no pictures leave out. Characters past ASCII are \uN
// with "?" for readers that cannot take them.
#include <algorithm>
#include <vector>

#include "platform/win/mvrtf.h"

namespace {

// Index of value in a table, added when new.
template <class T> size_t IndexOf(std::vector<T>& table, const T& value) {
    const auto found = std::find(table.begin(), table.end(), value);
    if (found != table.end()) {
        return static_cast<size_t>(found - table.begin());
    }
    table.push_back(value);
    return table.size() - 1;
}

void AppendText(std::string& out, std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x20) {
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\u" + std::to_string(static_cast<int16_t>(c)) + "?";
        }
    }
}

// A face name as the font table holds it: ";" ends a name there, and
// control characters have no place in it.
std::u16string FaceForTable(const std::u16string& face) {
    std::u16string name = face;
    std::erase_if(name, [](char16_t c) { return c == u';' || c < 0x20; });
    return name;
}

// A picture as a group of its own: its kind, the size it shows at and its
// bytes in hex, 64 bytes a line.
void AppendPicture(std::string& out, const mvembeddedpicture& picture) {
    constexpr char Digits[] = "0123456789abcdef";
    constexpr size_t BytesPerLine = 64;
    out += picture.Type == "jpeg" ? "{\\pict\\jpegblip" : "{\\pict\\pngblip";
    out += "\\picwgoal" + std::to_string(picture.WidthTwips) + "\\pichgoal" +
           std::to_string(picture.HeightTwips);
    for (size_t i = 0; i < picture.Data.size(); ++i) {
        if (i % BytesPerLine == 0) {
            out += "\r\n";
        }
        const auto byte = static_cast<unsigned char>(picture.Data[i]);
        out += Digits[byte >> 4];
        out += Digits[byte & 0xF];
    }
    out += "}";
}

} // namespace

std::string mvWriteRtf(const mvrichtext& text) {
    std::vector<std::u16string> fonts;
    std::vector<COLORREF> colours;
    std::string body;
    const std::vector<mvparagraph>& paragraphs = text.Paragraphs();
    for (size_t p = 0; p < paragraphs.size(); ++p) {
        const mvparagraph& paragraph = paragraphs[p];
        body += "\\pard";
        if (paragraph.Alignment == mvalignment::Centre) {
            body += "\\qc";
        } else if (paragraph.Alignment == mvalignment::Right) {
            body += "\\qr";
        }
        for (const mvformattedrun& run : paragraph.Runs) {
            const mvcharformat& format = run.Format;
            body += "\\plain\\f" + std::to_string(IndexOf(fonts, FaceForTable(format.Face)));
            body += "\\fs" + std::to_string(std::max(1, (format.Size + 5) / 10));
            body += format.Bold ? "\\b" : "";
            body += format.Italic ? "\\i" : "";
            body += format.Underline ? "\\ul" : "";
            body += format.StrikeOut ? "\\strike" : "";
            if (!format.AutoColor) {
                body += "\\cf" + std::to_string(IndexOf(colours, format.Color) + 1);
            }
            body += ' ';
            if (run.Picture) {
                AppendPicture(body, *run.Picture);
            } else {
                AppendText(body, run.Text);
            }
        }
        if (p + 1 < paragraphs.size()) {
            body += "\\par\r\n";
        }
    }
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (size_t f = 0; f < fonts.size(); ++f) {
        out += "{\\f" + std::to_string(f) + "\\fnil ";
        AppendText(out, fonts[f]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl ;";
    for (COLORREF colour : colours) {
        out += "\\red" + std::to_string(GetRValue(colour)) + "\\green" + std::to_string(GetGValue(colour)) +
               "\\blue" + std::to_string(GetBValue(colour)) + ";";
    }
    out += "}\r\n" + body + "}\r\n";
    return out;
}

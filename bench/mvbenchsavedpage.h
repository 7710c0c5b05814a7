// 2D pages saved by the benchmarks that start the viewer on them: an empty
// page, or one of y=f(x) curves of the kinds a lesson draws, typed into a
// page and saved as a user saves it.
#pragma once

#include <string>

#include "app/TMVantaApp.h"
#include "app/TMVantaMDIGraphChild.h"
#include "bench/mvbenchequations.h"
#include "platform/win/locale.h"

// Curves of the kinds a lesson draws, each moved by its own number.
inline std::u16string BenchCurveText(int index) {
    static const char16_t* const forms[] = {u"y=sin(x)+N",     u"y=x^2/8-x+N", u"y=x^3/20-x+N",
                                            u"y=2/(x-1)+N",    u"y=√(x+2)-N",  u"y=cos(x/2)+N",
                                            u"y=exp(0-x^2)+N", u"y=abs(x)/2-N"};
    std::u16string text = forms[index % std::size(forms)];
    text.replace(text.find(u'N'), 1, u"0." + std::u16string(1, static_cast<char16_t>(u'1' + index % 9)));
    return text;
}

// A 2D page of count curves (none: an empty page) saved at path: true when saved.
inline bool SaveBenchGraphPage(const std::string& path, int count) {
    constexpr LCID English = 0x0409;
    const mvscopedlocale english(English);
    TMVantaApp application;
    const mvbenchequationanswer answer;
    TMVantaMDIGraphChild page(nullptr);
    int added = 0;
    for (int i = 0; i < count; ++i) {
        mvbenchequationanswer::Type(BenchCurveText(i));
        added += page.GetScene().equations.AddEquation(nullptr, nullptr) == 1 ? 1 : 0;
    }
    page.PageFilePath = mvstring::FromUtf8(path);
    return added == count && page.SavePageFile() == 1;
}

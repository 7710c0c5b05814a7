// The equation dialog of the scene tests, as if the user had typed a text
// and pressed OK. While an object lives, every equation that opens its
// dialog takes the text last given to Type and prepares itself from it.
#pragma once

#include <string>
#include <string_view>

#include "expressions/mvequation.h"

class mvtypedequationrunner {
public:
    mvtypedequationrunner();
    ~mvtypedequationrunner();
    mvtypedequationrunner(const mvtypedequationrunner&) = delete;
    mvtypedequationrunner& operator=(const mvtypedequationrunner&) = delete;

    // The text that the next dialogs are answered with.
    void Type(std::u16string_view text) { typed_ = text; }

private:
    static int Run(mvequation& equation, TWindow* parent, const mvstring& caption);

    // The runner is a plain function, so the text it types lives here.
    static inline std::u16string typed_;
    mvequation::DialogRunner previous_;
};

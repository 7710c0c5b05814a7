// The equation dialog answered, as a user types the equation, with the text
// given to the answer last; installed for its lifetime.
#pragma once

#include <string>

#include "core/mvequationstring.h"
#include "expressions/mvequation.h"

class mvbenchequationanswer {
public:
    mvbenchequationanswer() : previous_(mvequation::SetDialogRunner(Answer)) {}
    ~mvbenchequationanswer() { mvequation::SetDialogRunner(previous_); }
    mvbenchequationanswer(const mvbenchequationanswer&) = delete;
    mvbenchequationanswer& operator=(const mvbenchequationanswer&) = delete;

    // The text the next dialog is answered with.
    static void Type(const std::u16string& text) { TypedText() = text; }

private:
    static std::u16string& TypedText() {
        static std::u16string text;
        return text;
    }
    static int Answer(mvequation& equation, TWindow*, const mvstring&) {
        equation.transferText = mvequationstring(TypedText().c_str());
        equation.transferText.ToInternalForm();
        equation.ApplyDialogTransfer();
        equation.PrepareText(1);
        return 1;
    }

    mvequation::DialogRunner previous_;
};

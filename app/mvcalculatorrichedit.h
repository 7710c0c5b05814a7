// mvcalculatorrichedit: the function calculator's editor. Enter ends a
// line: the text of that line up to where the caret stood goes to the
// algebra server, and the answer is written on the new line, with a line
// break after it, ready for the next input. Other keys edit as usual.
#pragma once

#include "ui/mvrichedit.h"

class mvfunctioncalculator;

class mvcalculatorrichedit : public mvrichedit {
public:
    static constexpr int ControlId = 7830;

    mvcalculatorrichedit(TWindow* parent, mvfunctioncalculator* holder, int x, int y, int width, int height);

protected:
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvChar(UINT key, UINT repeatCount, UINT flags);

private:
    // The answer to the line that holds position, up to position.
    mvstring AnswerTo(int position);

    mvfunctioncalculator* holder_;
    // The line break of Enter is being typed by the key itself.
    bool typingBreak_ = false;

    DECLARE_RESPONSE_TABLE(mvcalculatorrichedit);
};

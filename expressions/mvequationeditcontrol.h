// mvequationeditcontrol: the edit in which dialogs take typed formulas,
// values and variable names. It turns key strokes into the characters of
// mathematical notation as they are typed (× for *, − for -, ± for +-, π for
// pi, x² for xx, dotted letters of time-dependent equations, Alt with a key
// for superscripts, roots, Greek letters and relation signs) and refuses a
// relation sign that would make the equation ambiguous. Every translated
// character is sent back to the control as WM_CHAR, so it is checked again.
// The text shows in the program's font "Arial for Mirovanta Uni", whose
// private characters stand for marks Unicode has no character for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "core/mvequationstring.h"
#include "core/mvstring.h"
#include "platform/owl/TEdit.h"
#include "platform/owl/TFont.h"

class mvequationeditcontrol : public TEdit {
public:
    // Entry modes: which translation applies.
    enum : int32_t {
        ENTRY_EQUATION = 0,   // equations and values of 2D pages
        ENTRY_VARIABLE = 1,   // names of variables
        ENTRY_PLAIN_TEXT = 2, // text in the program's font, untranslated
        ENTRY_EQUATION_3D = 3,
    };
    // styleFlags bit 0: a recessed border inside the client area.
    static constexpr int32_t StyleRecessedBorder = 1;

    mvequationeditcontrol(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
                          UINT textLimit = 0, bool multiline = false, TModule* module = nullptr);
    mvequationeditcontrol(TWindow* parent, int resourceId, UINT textLimit = 0, TModule* module = nullptr);
    ~mvequationeditcontrol() override;

    // The transfer slot is one mvequationstring, in every direction.
    UINT Transfer(void* buffer, TTransferDirection direction) override;
    size_t GetTransferAlignment() override { return alignof(mvequationstring); }
    void SetupWindow() override;

    // The window text as typed text, with its internal form except for variable names.
    mvequationstring GetEquationString() const;

    // Where a typed character goes: the caret, or the start of the selection.
    int GetTypingPosition() const;
    // The character n places before the typing position; 0 when there is none.
    WCHAR GetCharBeforeCaret(int n) const;
    // Deletes the character n places before the typing position; the caret
    // (and the selection) moves back by one.
    void DeleteCharBeforeCaret(int n);
    int IsCharBeforeCaret(WCHAR character, int deleteIt);
    int IsCharBeforeCaretInRange(WCHAR low, WCHAR high, int deleteIt);

    int32_t entryMode = ENTRY_EQUATION;
    int32_t styleFlags = 0;
    mvstring xName;
    mvstring yName{u"y"};
    TFont* controlFont = nullptr; // owned

protected:
    void EvChar(UINT key, UINT repeatCount, UINT flags);
    void EvSysChar(UINT key, UINT repeatCount, UINT flags);
    void EvKeyDown(UINT key, UINT repeatCount, UINT flags);
    void EvSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    UINT EvGetDlgCode(const MSG* message);
    void EvPaint();

private:
    struct typingcontext;

    // Step outcomes of the typed-character translation.
    enum class outcome { Deferred, Done };

    outcome Translate(WCHAR c, const typingcontext& context);
    outcome TranslateSquaringLetter(WCHAR letter, bool doubles, std::u16string_view cycle);
    outcome TranslateDottedLetter(WCHAR c);
    outcome ApplyRelationRule(const typingcontext& context);
    bool IsRelationAllowed(const typingcontext& context);
    static bool IsRelationAllowedBefore(std::u16string_view before,
                                        const std::function<bool(std::u16string_view)>& separated);
    static bool IsRelationAllowedAfter(std::u16string_view after,
                                       const std::function<bool(std::u16string_view)>& separated);
    outcome ApplyDoubledY(WCHAR c, bool rightToLeft);
    void SendCharacter(WCHAR c);
    void ReplaceCharBeforeCaret(WCHAR c);
    bool IsTypedRightToLeft() const;

    DECLARE_RESPONSE_TABLE(mvequationeditcontrol);
};

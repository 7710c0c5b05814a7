// mvjavascriptobject: the script object of HTML instructions pages, the
// contract instructions pages are written against. Page script sees it as
// window.mvjavascriptobject with three methods, each taking two texts (a
// command and its argument):
//   CallMirovantaIntReturn(command, argument)    -> 1, after the window's
//       OnExternalCall ("ShowHelp" and "SendCommand")
//   CallMirovantaDoubleReturn(command, argument) -> 0
//   CallMirovantaStringReturn(command, argument) -> "" (OnExternalStringCall)
// Any other call shape (one argument, a number for a text) does nothing
// and returns nothing.
//
// The page's side is a script (PageScript) that the browser runs at the
// start of local (file:) top-frame documents only: it answers the fixed
// results at once and posts each call, with a token of the window's own,
// to the window, which hands it to Invoke here (the dispatch interface
// keeps the name map and the call rules). Calls without the token (from a
// frame of another page, which cannot read it) are dropped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/browser/mvbrowser.h"
#include "platform/com/mvcomobject.h"
#include "platform/com/oleauto.h"

class mvhtmlinstructionswindow;

class mvjavascriptobject : public IDispatch {
public:
    static constexpr DISPID IntReturnId = 1;
    static constexpr DISPID DoubleReturnId = 2;
    static constexpr DISPID StringReturnId = 3;

    explicit mvjavascriptobject(mvhtmlinstructionswindow* window);

    void* FindInterface(REFIID iid) { return mvfindinterface<IDispatch>(this, iid); }
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    // Exact (case-sensitive) names; an unknown one gives DISPID_UNKNOWN and
    // DISP_E_UNKNOWNNAME.
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    // Acts on a method call of two texts only; always S_OK.
    HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

    // Calls the method a page's script message names (values: the token,
    // the method's name, then the script's arguments).
    void InvokeFromScript(const std::u16string& token, const std::vector<mvscriptvalue>& values);

    // The page's side, posting to the message handler of that name with token.
    static std::u16string PageScript(std::u16string_view handler, std::u16string_view token);

private:
    mvhtmlinstructionswindow* window_; // not owned
    std::map<std::u16string, DISPID> names_;
};

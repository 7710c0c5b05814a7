/*
 * Turns messages from an instructions page into dispatch calls on the window that shows it, and
 * writes the JavaScript that posts them. The Methods table feeds both sides: the constructor fills
 * the name map from it and PageScript emits one function per row. InvokeFromScript checks the
 * token, looks up the name, packs the arguments and calls Invoke, which calls the window. The
 * answer is not sent back, since the page has its fixed result at once; the literals in the table
 * must therefore agree with what Invoke answers.
 */
#include "app/mvjavascriptobject.h"

#include "app/mvhtmlinstructionswindow.h"
#include "platform/com/comerror.h"

namespace {

constexpr UINT TextArgumentCount = 2;

struct mvscriptmethod {
    const char16_t* name;
    DISPID id;
    // The result page script sees at once (the script's own literal).
    const char16_t* result;
};
// A new row also needs a case in Invoke, which ignores ids it does not know. The result is pasted
// into the script as source, so a text must bring its own quotes, as the last row does.
constexpr mvscriptmethod Methods[] = {
    {u"CallMirovantaIntReturn", mvjavascriptobject::IntReturnId, u"1"},
    {u"CallMirovantaDoubleReturn", mvjavascriptobject::DoubleReturnId, u"0.0"},
    {u"CallMirovantaStringReturn", mvjavascriptobject::StringReturnId, u"\"\""},
};

// A script value as a dispatch argument: texts as BSTR, anything else as a
// number, which no method takes.
VARIANT ArgumentOf(const mvscriptvalue& value) {
    VARIANT argument;
    if (value.IsText) {
        argument.vt = VT_BSTR;
        // The length is given explicitly, so a null character inside the text does not cut it
        // short. The caller owns the string and frees it with VariantClear.
        argument.bstrVal = SysAllocStringLen(value.Text.data(), static_cast<UINT>(value.Text.size()));
    } else {
        // This type makes Invoke ignore the whole call, so the number's real value is not needed.
        argument.vt = VT_I4;
        argument.lVal = 0;
    }
    return argument;
}

// A text as a JavaScript string literal.
std::u16string Quoted(std::u16string_view text) {
    std::u16string quoted = u"\"";
    for (char16_t c : text) {
        // Quotes and backslashes would end or alter the literal: a"b becomes "a\"b". Line breaks
        // pass through as they are, so the text must not contain them.
        if (c == u'"' || c == u'\\') {
            quoted += u'\\';
        }
        quoted += c;
    }
    return quoted + u"\"";
}

} // namespace

// Construction

mvjavascriptobject::mvjavascriptobject(mvhtmlinstructionswindow* window) : window_(window) {
    for (const mvscriptmethod& method : Methods) {
        names_.emplace(method.name, method.id);
    }
}

// IDispatch

HRESULT mvjavascriptobject::GetTypeInfoCount(UINT*) {
    return E_NOTIMPL;
}

HRESULT mvjavascriptobject::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT mvjavascriptobject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    HRESULT result = S_OK;
    // The loop goes on after an unknown name, so each id is written even when the result is an
    // error.
    for (UINT index = 0; index < count; ++index) {
        auto found = names_.find(names[index]);
        if (found != names_.end()) {
            ids[index] = found->second;
        } else {
            ids[index] = DISPID_UNKNOWN;
            result = DISP_E_UNKNOWNNAME;
        }
    }
    return result;
}

HRESULT mvjavascriptobject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO*, UINT*) {
    // A call of another shape leaves the result untouched and still reports success, so the return
    // value does not tell whether anything ran.
    if ((flags & DISPATCH_METHOD) == 0 || parameters == nullptr || parameters->cArgs != TextArgumentCount ||
        parameters->rgvarg[0].vt != VT_BSTR || parameters->rgvarg[1].vt != VT_BSTR) {
        return S_OK;
    }
    // Dispatch arguments come last first.
    const mvstring command(parameters->rgvarg[1].bstrVal != nullptr ? parameters->rgvarg[1].bstrVal : u"");
    // By COM convention a null BSTR is an empty text, so it is read as one rather than refused.
    const mvstring argument(parameters->rgvarg[0].bstrVal != nullptr ? parameters->rgvarg[0].bstrVal : u"");
    switch (id) {
    case IntReturnId: {
        const int answer = window_->OnExternalCall(command, argument);
        if (result != nullptr) {
            VariantClear(result);
            result->vt = VT_I4;
            result->lVal = answer;
        }
        break;
    }
    // This method answers without calling the window, so its command and argument have no effect.
    case DoubleReturnId:
        if (result != nullptr) {
            VariantClear(result);
            result->vt = VT_R8;
            result->dblVal = 0.0;
        }
        break;
    case StringReturnId: {
        const mvstring answer = window_->OnExternalStringCall(command, argument);
        if (result != nullptr) {
            VariantClear(result);
            result->vt = VT_BSTR;
            // The result gets a string of its own, which the caller must free with VariantClear.
            result->bstrVal = SysAllocString(answer.GetText());
        }
        break;
    }
    default:
        break;
    }
    return S_OK;
}

// New operations

void mvjavascriptobject::InvokeFromScript(const std::u16string& token,
                                          const std::vector<mvscriptvalue>& values) {
    // The order matters: the count is checked before either element is read. A wrong token ends
    // the call before its name is looked at.
    if (values.size() < 2 || !values[0].IsText || values[0].Text != token || !values[1].IsText) {
        return;
    }
    // A copy is needed because GetIDsOfNames takes writable names and the message is const. It
    // must live as long as the pointer to it.
    std::u16string name = values[1].Text;
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    if (GetIDsOfNames(IID_NULL, names, 1, 0, &id) != S_OK) {
        return;
    }
    std::vector<VARIANT> arguments;
    // Walks backwards, as Invoke expects the last argument first, and stops short of the name and
    // the token. The values token, "CallMirovantaIntReturn", "ShowHelp", "12" become "12",
    // "ShowHelp".
    for (auto value = values.rbegin(); value != values.rend() - 2; ++value) {
        arguments.push_back(ArgumentOf(*value));
    }
    DISPPARAMS parameters;
    parameters.rgvarg = arguments.data();
    parameters.cArgs = static_cast<UINT>(arguments.size());
    VARIANT result;
    Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr);
    // Frees the text a string method may have answered; the loop below frees the strings made by
    // ArgumentOf.
    VariantClear(&result);
    for (VARIANT& argument : arguments) {
        VariantClear(&argument);
    }
}

// The generated functions post a call of any shape but return a value just for two texts; Invoke
// applies the same rule on this side. The token is a local variable of the wrapping function, not
// a property of window.
std::u16string mvjavascriptobject::PageScript(std::u16string_view handler, std::u16string_view token) {
    // The handler is taken at document start, before the page's own script
    // can replace it.
    std::u16string script =
        u"(function() {\n"
        u"  var handler = window.webkit.messageHandlers[" +
        Quoted(handler) +
        u"];\n"
        u"  var token = " +
        Quoted(token) +
        u";\n"
        u"  function method(name, result) {\n"
        u"    return function() {\n"
        u"      var values = [token, name].concat(Array.prototype.slice.call(arguments));\n"
        u"      handler.postMessage(values);\n"
        u"      if (arguments.length === 2 && typeof arguments[0] === 'string' &&\n"
        u"          typeof arguments[1] === 'string') { return result; }\n"
        u"    };\n"
        u"  }\n"
        u"  window.mvjavascriptobject = {\n";
    // A row becomes a property such as CallMirovantaIntReturn: method("CallMirovantaIntReturn",
    // 1), and the comma after the last one is allowed in an object literal.
    for (const mvscriptmethod& method : Methods) {
        script += u"    " + std::u16string(method.name) + u": method(" + Quoted(method.name) + u", " +
                  method.result + u"),\n";
    }
    return script + u"  };\n})();\n";
}

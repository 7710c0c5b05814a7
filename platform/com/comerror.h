// The result codes of the component layer. An HRESULT is negative on
// failure; S_FALSE is a success that answers "no". Each code the system
// returns or tests is listed here with what it means.
#pragma once

#include "platform/win/windef.h"

using SCODE = LONG;

constexpr bool SUCCEEDED(HRESULT result) {
    return result >= 0;
}
constexpr bool FAILED(HRESULT result) {
    return result < 0;
}

constexpr HRESULT MakeFailure(DWORD bits) {
    return static_cast<HRESULT>(bits);
}

// A platform error code (winerror.h) as a failure of the Win32 facility.
constexpr HRESULT HRESULT_FROM_WIN32(LONG code) {
    return code <= 0 ? static_cast<HRESULT>(code)
                     : MakeFailure((static_cast<DWORD>(code) & 0xFFFF) | (7u << 16) | 0x80000000u);
}

// General
constexpr HRESULT S_OK = 0;                                 // success
constexpr HRESULT S_FALSE = 1;                              // success, answer "no" (also: end of stream)
constexpr HRESULT E_NOTIMPL = MakeFailure(0x80004001);      // the operation is not offered
constexpr HRESULT E_NOINTERFACE = MakeFailure(0x80004002);  // the object has no such interface (or service)
constexpr HRESULT E_POINTER = MakeFailure(0x80004003);      // a required out pointer was null
constexpr HRESULT E_ABORT = MakeFailure(0x80004004);        // the operation was cancelled
constexpr HRESULT E_FAIL = MakeFailure(0x80004005);         // unspecified failure
constexpr HRESULT E_UNEXPECTED = MakeFailure(0x8000FFFF);   // called in the wrong state
constexpr HRESULT E_PENDING = MakeFailure(0x8000000A);      // data not there yet: try again later
constexpr HRESULT E_ACCESSDENIED = MakeFailure(0x80070005); // refused
constexpr HRESULT E_OUTOFMEMORY = MakeFailure(0x8007000E);  // allocation failed
constexpr HRESULT E_INVALIDARG = MakeFailure(0x80070057);   // an argument is malformed or missing

// Class objects and registration
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeFailure(0x80040110);     // an outer object was given
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeFailure(0x80040111); // the library has no such class
constexpr HRESULT CO_E_CLASSSTRING = MakeFailure(0x800401F3);          // text is not a braced GUID
constexpr HRESULT SELFREG_E_CLASS = MakeFailure(0x80040201);           // a class could not be (un)registered
constexpr HRESULT SELFREG_E_TYPELIB = MakeFailure(0x80040200); // the type library could not be (un)registered

// Dispatch
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeFailure(0x80020001); // riid of Invoke is not IID_NULL
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeFailure(0x80020003); // no such dispatch id, or not for this use
constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeFailure(0x80020004);  // an optional argument was left out
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeFailure(0x80020005);   // a value cannot take the type asked
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeFailure(0x80020006);    // GetIDsOfNames: no member of that name
constexpr HRESULT DISP_E_NONAMEDARGS = MakeFailure(0x80020007);    // named arguments are not accepted
constexpr HRESULT DISP_E_BADVARTYPE = MakeFailure(0x80020008);     // a VARIANT type this layer does not hold
constexpr HRESULT DISP_E_OVERFLOW = MakeFailure(0x8002000A);       // a number does not fit the type asked
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeFailure(0x8002000E);  // wrong number of arguments

// Connection points
constexpr HRESULT CONNECT_E_NOCONNECTION = MakeFailure(0x80040200);  // unknown cookie, or no such point
constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeFailure(0x80040202); // the sink lacks the point's interface

// Monikers and downloads
constexpr HRESULT MK_S_ASYNCHRONOUS = 0x000401E8;               // binding goes on; results come by callback
constexpr HRESULT MK_E_SYNTAX = MakeFailure(0x800401E4);        // the text is no URL
constexpr HRESULT INET_E_INVALID_URL = MakeFailure(0x800C0002); // the URL cannot be parsed
constexpr HRESULT INET_E_CANNOT_CONNECT = MakeFailure(0x800C0004); // connection refused or unreachable
constexpr HRESULT INET_E_RESOURCE_NOT_FOUND =
    MakeFailure(0x800C0005); // no such host, file or page (404, 410)
constexpr HRESULT INET_E_DOWNLOAD_FAILURE =
    MakeFailure(0x800C0008); // transfer broke off or the server failed
constexpr HRESULT INET_E_CONNECTION_TIMEOUT = MakeFailure(0x800C000B); // the server did not answer in time
constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = MakeFailure(0x800C000D); // a scheme other than http, https, file
constexpr HRESULT INET_E_REDIRECT_FAILED = MakeFailure(0x800C0014);  // too many or forbidden redirections
constexpr HRESULT INET_E_DATA_NOT_AVAILABLE =
    MakeFailure(0x800C0007); // the URL names no file of data (a folder, a device)
constexpr HRESULT HRESULT_FILE_TOO_LARGE = MakeFailure(0x800700DF); // larger than a download may be
constexpr HRESULT HRESULT_FILE_LINK_LOOP = MakeFailure(0x80070781); // the file's links lead round in a loop

// Any other reason the system gave for not reading a file: its error number
// (errno) in the low word, under a facility of this layer's own (0x1FF).
constexpr DWORD ErrnoFacilityBits = 0x81FF0000u;
constexpr HRESULT HRESULT_FROM_ERRNO(int error) {
    return MakeFailure(ErrnoFacilityBits | (static_cast<DWORD>(error) & 0xFFFFu));
}
// The error number of such a result; 0 for any other result.
constexpr int ErrnoOfResult(HRESULT result) {
    const auto bits = static_cast<DWORD>(result);
    return (bits & 0xFFFF0000u) == ErrnoFacilityBits ? static_cast<int>(bits & 0xFFFFu) : 0;
}

// Streams and storages
constexpr HRESULT STG_E_INVALIDFUNCTION =
    MakeFailure(0x80030001); // a seek before the start, or an unknown origin
constexpr HRESULT STG_E_FILENOTFOUND = MakeFailure(0x80030002);   // the storage has no element of that name
constexpr HRESULT STG_E_INVALIDPOINTER = MakeFailure(0x80030009); // a required pointer was null
constexpr HRESULT STG_E_WRITEFAULT = MakeFailure(0x8003001D);     // fewer bytes were written than given
constexpr HRESULT STG_E_READFAULT = MakeFailure(0x8003001E);      // the stream ended before its data did
constexpr HRESULT STG_E_FILEALREADYEXISTS = MakeFailure(0x80030050); // an element of that name exists
constexpr HRESULT STG_E_INVALIDHEADER = MakeFailure(0x800300FB);     // data of an unknown layout version
constexpr HRESULT STG_E_DOCFILECORRUPT = MakeFailure(0x80030109);    // a value that cannot stand in the data

// Views
constexpr HRESULT DV_E_DVASPECT = MakeFailure(0x8004006B); // an aspect the view does not draw

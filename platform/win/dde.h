// The DDE window messages and the packing of their second parameter. Two
// programs hold a conversation through a pair of windows: the client sends
// WM_DDE_INITIATE (its window in wParam, the application and topic atoms in
// the low and high word of lParam), a server answers with WM_DDE_ACK from a
// window of its own, and from then on both post messages to each other.
//
// A WM_DDE_ACK (and the other messages that carry a value and a handle)
// packs its two values into a handle of this table, since a handle does not
// fit in half of an lParam; WM_DDE_EXECUTE carries its command block as
// lParam itself. The receiver unpacks and then frees the packed handle.
//
// Not here: the DDE management library (DDEML), WM_DDE_ADVISE links and
// data formats, ReuseDDElParam.
#pragma once

#include "platform/win/windef.h"

constexpr UINT WM_DDE_FIRST = 0x03E0;
constexpr UINT WM_DDE_INITIATE = WM_DDE_FIRST;
constexpr UINT WM_DDE_TERMINATE = WM_DDE_FIRST + 1;
constexpr UINT WM_DDE_ADVISE = WM_DDE_FIRST + 2;
constexpr UINT WM_DDE_UNADVISE = WM_DDE_FIRST + 3;
constexpr UINT WM_DDE_ACK = WM_DDE_FIRST + 4;
constexpr UINT WM_DDE_DATA = WM_DDE_FIRST + 5;
constexpr UINT WM_DDE_REQUEST = WM_DDE_FIRST + 6;
constexpr UINT WM_DDE_POKE = WM_DDE_FIRST + 7;
constexpr UINT WM_DDE_EXECUTE = WM_DDE_FIRST + 8;
constexpr UINT WM_DDE_LAST = WM_DDE_EXECUTE;

// Bits of the status word of WM_DDE_ACK.
constexpr WORD DDE_FACK = 0x8000;  // the request was carried out
constexpr WORD DDE_FBUSY = 0x4000; // the server was busy
constexpr WORD DDE_FAPPSTATUS = 0x00FF;

// The lParam of a DDE message holding the two values: a packed handle for
// WM_DDE_ACK, ADVISE, DATA and POKE (0 when memory runs out), the high value
// itself for WM_DDE_EXECUTE, both words side by side for the others.
LPARAM PackDDElParam(UINT message, UINT_PTR low, UINT_PTR high);
// The two values back; FALSE (and zeros) for a packed handle that is
// unknown or already freed.
BOOL UnpackDDElParam(UINT message, LPARAM lParam, UINT_PTR* low, UINT_PTR* high);
// Frees a packed handle; TRUE for messages that pack nothing.
BOOL FreeDDElParam(UINT message, LPARAM lParam);

// SystemParametersInfoW for the settings the program reads: the fonts of
// the non-client areas (SPI_GETNONCLIENTMETRICS) and the work area, the
// screen less the desktop's panels (SPI_GETWORKAREA). Our windows draw their
// captions, menus, status bars and message boxes in "MS Shell Dlg", so
// those are the fonts given, at their point sizes on the screen.
#pragma once

#include "platform/win/wingdi.h"

constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;

struct NONCLIENTMETRICSW {
    UINT cbSize = sizeof(NONCLIENTMETRICSW);
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONTW lfCaptionFont{};
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONTW lfSmCaptionFont{};
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONTW lfMenuFont{};
    LOGFONTW lfStatusFont{};
    LOGFONTW lfMessageFont{};
    int iPaddedBorderWidth = 0;
};

// Fills the NONCLIENTMETRICSW that data points to when action is
// SPI_GETNONCLIENTMETRICS and its cbSize is ours, or the RECT for
// SPI_GETWORKAREA; FALSE for anything else.
BOOL SystemParametersInfoW(UINT action, UINT size, void* data, UINT winIni);

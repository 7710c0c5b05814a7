/*
 * Gives a printout its defaults: a single page numbered 1, no selection to offer, and nothing
 * drawn until a derived class overrides the printing methods.
 */
#include "platform/owl/TPrintout.h"

TPrintout::TPrintout(LPCWSTR title) {
    SetTitle(title);
}

void TPrintout::SetPrintParams(TPrintDC* dc, const TSize& pageSize) {
    dc_ = dc;
    pageSize_ = pageSize;
}

void TPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
    minPage = 1;
    maxPage = 1;
    selFromPage = 0;
    selToPage = 0;
}

bool TPrintout::HasPage(int page) {
    return page == 1;
}

void TPrintout::BeginDocument(int, int, unsigned) {}

void TPrintout::PrintPage(int, TRect&, unsigned) {}

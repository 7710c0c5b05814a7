#include "curves2d/mv3das2dcartesiansettingsdialog.h"

// Construction

mv3das2dcartesiansettingsdialog::mv3das2dcartesiansettingsdialog(TWindow* parent,
                                                                 mvcartesiansettingstransfer& transfer,
                                                                 bool alongX)
    : mvcartesiansettingsdialog(parent, transfer, alongX, mvcartesiansettingstransfer::ThreeDAs2DDialogId,
                                Controls) {}

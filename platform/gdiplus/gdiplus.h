// The GDI+ subset of the platform layer, drawn by cairo: everything a
// drawing routine includes.
#pragma once

#include "platform/gdiplus/gdiplusbrush.h"
#include "platform/gdiplus/gdipluscolor.h"
#include "platform/gdiplus/gdiplusgraphics.h"
#include "platform/gdiplus/gdiplusimage.h"
#include "platform/gdiplus/gdiplusimageattributes.h"
#include "platform/gdiplus/gdiplusimaging.h"
#include "platform/gdiplus/gdipluslineargradientbrush.h"
#include "platform/gdiplus/gdiplusmatrix.h"
#include "platform/gdiplus/gdipluspath.h"
#include "platform/gdiplus/gdipluspen.h"
#include "platform/gdiplus/gdiplussolidbrush.h"
#include "platform/gdiplus/gdiplusstartup.h"
#include "platform/gdiplus/gdiplustexturebrush.h"
#include "platform/gdiplus/gdiplustypes.h"

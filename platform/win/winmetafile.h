// Enhanced-metafile handles of the platform's GDI: a handle owns the bytes
// of one metafile (mvmetafile), made from them and giving them back.
// Not here: recording metafile contexts, playing onto a context
// (GDI+ metafiles render them), WMF conversion.
#pragma once

#include <memory>

#include "platform/win/windef.h"

class mvmetafile;

MV_DECLARE_HANDLE(HENHMETAFILE);

// A metafile from its bytes; null when they hold no metafile that plays.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* data);
// The bytes into buffer (when not null and large enough); returns their
// count, 0 for an unknown handle.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* buffer);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// The metafile behind a handle; null for an unknown one.
std::shared_ptr<const mvmetafile> mvFindEnhMetaFile(HENHMETAFILE metafile);

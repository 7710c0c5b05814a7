// TMemoryDC: a memory device context (CreateCompatibleDC), deleted when the
// object goes. Drawing lands in the bitmap selected into it.
#pragma once

#include "platform/owl/TDC.h"

class TMemoryDC : public TDC {
public:
    TMemoryDC();
    explicit TMemoryDC(const TDC& compatible);
    ~TMemoryDC() override;
};

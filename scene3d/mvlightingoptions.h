// mvlightingoptions: the lighting of the 3D page: its lights, how many of
// them the device can enable, a grey ambient level and the surfaces'
// material. The scene applies them to the device whenever it restores its
// device objects; the axes sheet's Lighting page (mvlightingoptionspage)
// and "Edit Light" (mvlightdialog) change them.
#pragma once

#include <cstdint>

#include "core/mvdoublelist.h"
#include "platform/d3d9/d3d9types.h"
#include "platform/owl/TStreamableBase.h"
#include "platform/owl/TStreamer.h"

class mvlight;

class mvlightingoptions : public TStreamableBase {
public:
    static constexpr int LightNameStringId = 16002; // "Light"
    static constexpr double DefaultAmbient = 12.5;  // percent
    // The light slots of a device without a fixed limit.
    static constexpr int32_t UnlimitedLights = 10;

    // One light ("Light 1"), one slot, ambient 12.5 percent, a soft specular
    // material of power 64.
    mvlightingoptions();
    // The empty list only; the record gives the rest.
    explicit mvlightingoptions(StreamableInit);
    ~mvlightingoptions() override = default;

    // Appends a default light named after the others: 1, or 0 without memory.
    int AddDefaultLight();
    // n slots; -1 (no fixed limit) is kept as 10.
    void SetMaxLights(int n) { maxLights = n == -1 ? UnlimitedLights : n; }
    // The light at index, or null.
    mvlight* GetLight(int index) const;
    int GetLightCount() const;
    // The ambient grey of the device (alpha 0).
    uint32_t AmbientColour() const;

    mvdoublelist lights;
    int32_t maxLights = 1;
    double ambient = DefaultAmbient;
    D3DMATERIAL9 material;

    DECLARE_STREAMER(mvlightingoptions, 1);
};

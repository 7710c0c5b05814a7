// A light of the 3D page and its record.
#include "scene3d/mvlight.h"

#include <array>
#include <bit>
#include <cmath>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "platform/win/windialog.h"
#include "scene3d/mvlightdialog.h"
#include "scene3d/mvscene3dresults.h"

namespace {

// The 25 floats of the light after its type, in the order they are stored.
std::array<float*, 25> LightFloats(D3DLIGHT9& light) {
    return {
        &light.Diffuse.r,    &light.Diffuse.g,    &light.Diffuse.b,    &light.Diffuse.a,  &light.Specular.r,
        &light.Specular.g,   &light.Specular.b,   &light.Specular.a,   &light.Ambient.r,  &light.Ambient.g,
        &light.Ambient.b,    &light.Ambient.a,    &light.Position.x,   &light.Position.y, &light.Position.z,
        &light.Direction.x,  &light.Direction.y,  &light.Direction.z,  &light.Range,      &light.Falloff,
        &light.Attenuation0, &light.Attenuation1, &light.Attenuation2, &light.Theta,      &light.Phi};
}

// The brightness the slider's end gives.
constexpr float MaxBrightness = 1.5f;

} // namespace

// Construction

mvlight::mvlight() {
    Type = D3DLIGHT_DIRECTIONAL;
    Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    Specular = D3DCOLORVALUE{1, 1, 1, 1};
    Ambient = D3DCOLORVALUE{0, 0, 0, 0};
    Position = D3DVECTOR{0, 0, 0};
    Direction = D3DVECTOR{0, 0, 1};
    Range = 1000.0f;
    Falloff = 0;
    Attenuation0 = 1.0f;
    Attenuation1 = 0;
    Attenuation2 = 0;
    Theta = 0;
    Phi = 0;
}

// mvobject

// The slider shows the diffuse red as a share of 1.5 in hundredths; the
// fields the direction of a directional light, else the position.
int mvlight::Edit(TWindow* parent, mvstring&) {
    mvlightdialogtransfer transfer;
    transfer.directional = Type == D3DLIGHT_DIRECTIONAL ? 1 : 0;
    transfer.point = Type == D3DLIGHT_POINT ? 1 : 0;
    transfer.brightness.Position = static_cast<int32_t>(Diffuse.r * 100 / MaxBrightness);
    const D3DVECTOR& shown = Type == D3DLIGHT_DIRECTIONAL ? Direction : Position;
    transfer.x = mvequationstring(mvstring(static_cast<double>(shown.x)));
    transfer.y = mvequationstring(mvstring(static_cast<double>(shown.y)));
    transfer.z = mvequationstring(mvstring(static_cast<double>(shown.z)));
    const int result = mvlightdialog(parent, &transfer).Execute();
    if (result != IDOK) {
        return result;
    }
    Type = transfer.directional != 0 ? D3DLIGHT_DIRECTIONAL : D3DLIGHT_POINT;
    const float brightness = static_cast<float>(transfer.brightness.Position) / 100.0f * MaxBrightness;
    Diffuse = D3DCOLORVALUE{brightness, brightness, brightness, 1.0f};
    D3DVECTOR& typed = Type == D3DLIGHT_DIRECTIONAL ? Direction : Position;
    typed.x = static_cast<float>(mvLeadingNumber(transfer.x.View()));
    typed.y = static_cast<float>(mvLeadingNumber(transfer.y.View()));
    typed.z = static_cast<float>(mvLeadingNumber(transfer.z.View()));
    return 1;
}

// Persistence
//
// Record, version 1: word32 1 (the mvobject part); word32 the light type;
// 25 float32: diffuse, specular and ambient colours (r, g, b, a), position
// and direction (x, y, z), range, falloff, the three attenuations, theta
// and phi; the name as an embedded mvstring. A value that is not a number
// fails the record.

void mvlight::Streamer::Write(opstream& os) const {
    mvlight& light = *GetObject();
    WriteBaseObject<mvobject>(&light, os);
    os.writeWord32(static_cast<uint32_t>(light.Type));
    for (float* value : LightFloats(light)) {
        os.writeWord32(std::bit_cast<uint32_t>(*value));
    }
    WriteEmbeddedObject(os, light.name);
}

int mvlight::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvlight& light = *GetObject();
    if (ReadBaseObject<mvobject>(&light, is) != PS_OK) {
        return is.result();
    }
    light.Type = static_cast<D3DLIGHTTYPE>(is.readWord32());
    bool finite = true;
    for (float* value : LightFloats(light)) {
        *value = std::bit_cast<float>(is.readWord32());
        finite = finite && std::isfinite(*value);
    }
    if (is.good() && !finite) {
        is.setError(MV_BAD_3D_VIEW_RECORD);
        return is.result();
    }
    ReadEmbeddedObject(is, light.name);
    return is.result();
}

REGISTER_STREAMABLE(mvlight);

// The lighting of the 3D page and its record.
#include "scene3d/mvlightingoptions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <new>

#include "core/mvstreams.h"
#include "platform/owl/TStreamableClass.h"
#include "platform/owl/ipstream.h"
#include "platform/owl/opstream.h"
#include "scene3d/mvlight.h"
#include "scene3d/mvscene3dresults.h"

namespace {

// The bytes of one light in a record, as a bound for stored counts.
constexpr size_t LeastLightRecordBytes = 4 + 4 + 25 * 4;

std::array<float*, 17> MaterialFloats(D3DMATERIAL9& material) {
    return {&material.Diffuse.r,  &material.Diffuse.g,  &material.Diffuse.b,  &material.Diffuse.a,
            &material.Ambient.r,  &material.Ambient.g,  &material.Ambient.b,  &material.Ambient.a,
            &material.Specular.r, &material.Specular.g, &material.Specular.b, &material.Specular.a,
            &material.Emissive.r, &material.Emissive.g, &material.Emissive.b, &material.Emissive.a,
            &material.Power};
}

} // namespace

// Construction

mvlightingoptions::mvlightingoptions() {
    material.Specular = D3DCOLORVALUE{0.35f, 0.35f, 0.35f, 1.0f};
    material.Power = 64.0f;
    AddDefaultLight();
}

mvlightingoptions::mvlightingoptions(StreamableInit) {}

// Operations

int mvlightingoptions::AddDefaultLight() {
    mvlight* light = new (std::nothrow) mvlight();
    if (light == nullptr) {
        return 0;
    }
    light->name = lights.MakeUniqueName(mvstring::LoadLanguageText(LightNameStringId));
    lights.GetInstance()->Append(light);
    return 1;
}

mvlight* mvlightingoptions::GetLight(int index) const {
    if (index < 0 || index >= GetLightCount()) {
        return nullptr;
    }
    return dynamic_cast<mvlight*>(lights.GetInstance()->GetAt(index));
}

int mvlightingoptions::GetLightCount() const {
    return lights.GetInstance() != nullptr ? lights.GetInstance()->GetCount() : 0;
}

// v = trunc(ambient / 100 x 255) in red, green and blue; a level outside 0
// to 100 gives black or white.
uint32_t mvlightingoptions::AmbientColour() const {
    const double level = std::clamp(std::isfinite(ambient) ? ambient : 0.0, 0.0, 100.0);
    const uint32_t v = static_cast<uint32_t>(level / 100.0 * 255.0);
    return v | v << 8 | v << 16;
}

// Persistence
//
// Record, version 1: word32 count; word32 the list's cursor (not used when
// read); each light as an embedded mvlight; word32 maximum lights; float64
// ambient percent; 17 float32 of the material (diffuse, ambient, specular,
// emissive r g b a, power). The reader replaces every light; an ambient
// level or material value that is not a number fails the record.

void mvlightingoptions::Streamer::Write(opstream& os) const {
    mvlightingoptions& options = *GetObject();
    const int count = options.GetLightCount();
    os.writeWord32(static_cast<uint32_t>(count));
    os.writeWord32(static_cast<uint32_t>(options.lights.GetCurrentIndex()));
    for (int i = 0; i < count; ++i) {
        const mvlight* light = options.GetLight(i);
        if (light == nullptr) {
            os.setError(PS_NOT_STREAMABLE);
            return;
        }
        WriteEmbeddedObject(os, *light);
    }
    os.writeWord32(static_cast<uint32_t>(options.maxLights));
    os.writeDouble(options.ambient);
    for (float* value : MaterialFloats(options.material)) {
        os.writeWord32(std::bit_cast<uint32_t>(*value));
    }
}

int mvlightingoptions::Streamer::Read(ipstream& is, uint32_t classVersion) const {
    if (classVersion != Version) {
        return PS_UNKNOWN_VERSION;
    }
    mvlightingoptions& options = *GetObject();
    if (options.lights.GetInstance() == nullptr) {
        options.lights = mvdoublelist();
    }
    options.lights.GetInstance()->RemoveAll(mvdoublelistinstance::DeleteUnreferenced);
    const uint32_t count = is.readWord32();
    is.readWord32();
    if (!is.checkCount(count, LeastLightRecordBytes)) {
        return is.result();
    }
    for (uint32_t i = 0; i < count && is.good(); ++i) {
        mvlight* light = new mvlight();
        options.lights.GetInstance()->Append(light);
        ReadEmbeddedObject(is, *light);
    }
    options.maxLights = static_cast<int32_t>(is.readWord32());
    options.ambient = is.readDouble();
    bool finite = std::isfinite(options.ambient);
    for (float* value : MaterialFloats(options.material)) {
        *value = std::bit_cast<float>(is.readWord32());
        finite = finite && std::isfinite(*value);
    }
    if (is.good() && !finite) {
        is.setError(MV_BAD_3D_VIEW_RECORD);
    }
    return is.result();
}

REGISTER_STREAMABLE(mvlightingoptions);

// The device's fixed-function state: what the Set calls store, how it
// reaches GL before a draw (only the parts changed since the last draw),
// and drawing. Lights and clip planes are given in world space, so GL is
// handed them under the view matrix alone.
#include <algorithm>
#include <cstring>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/mvglcontext.h"

namespace {

// Built at compile time from a zeroed matrix with ones on the diagonal. ResetState and the
// half-pixel shift in ApplyMatrices start from it.
constexpr D3DMATRIX Identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// Direct3D multiplies row vectors from the left, so the product applies a first and b second:
// world times view takes a vertex to the world and then to the camera. GL reads the same sixteen
// floats by columns, so the results are loaded without transposing.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX out{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.m[row][k] * b.m[k][column];
            }
            out.m[row][column] = sum;
        }
    }
    return out;
}

// Some render states carry a float in a DWORD. Copying the bytes keeps the bit pattern, where a
// cast would turn 1.0 into the integer 1. ApplyRenderStates reverses this for the point size.
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Lays the four fields out as the array that glLightfv expects, without relying on the layout of
// the structure.
void SetColour(GLenum target, GLenum name, const D3DCOLORVALUE& colour) {
    const float values[4] = {colour.r, colour.g, colour.b, colour.a};
    mvgl::glLightfv(target, name, values);
}

// Splits a colour with alpha in the top byte, then red, green and blue, into floats from 0 to 1.
// 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128/255, about 0.5.
void SetColourBytes(float out[4], D3DCOLOR colour) {
    out[0] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(colour & 0xFF) / 255.0f;
    out[3] = static_cast<float>(colour >> 24) / 255.0f;
}

GLenum CompareFunction(DWORD function) {
    // Indexed by the Direct3D value, which starts at 1: D3DCMP_LESSEQUAL is 4 and gives GL_LEQUAL.
    // Entry 0 fills the unused place, and values past the end let everything pass.
    static constexpr GLenum functions[] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                           GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return function < std::size(functions) ? functions[function] : GL_ALWAYS;
}

GLenum BlendFactor(DWORD blend) {
    // Indexed by the Direct3D value, where D3DBLEND_ZERO is 1 and D3DBLEND_ONE is 2, so the order
    // must not change. Entry 0 has no Direct3D meaning, and it gives GL_ONE just as values past
    // the end do.
    static constexpr GLenum factors[] = {GL_ONE,
                                         GL_ZERO,
                                         GL_ONE,
                                         GL_SRC_COLOR,
                                         GL_ONE_MINUS_SRC_COLOR,
                                         GL_SRC_ALPHA,
                                         GL_ONE_MINUS_SRC_ALPHA,
                                         GL_DST_ALPHA,
                                         GL_ONE_MINUS_DST_ALPHA,
                                         GL_DST_COLOR,
                                         GL_ONE_MINUS_DST_COLOR};
    return blend < std::size(factors) ? factors[blend] : GL_ONE;
}

GLenum PrimitiveMode(D3DPRIMITIVETYPE type) {
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    // Triangle lists end up here. An unknown type would as well, but the draw calls have turned it
    // away by then, as VertexCount gives 0 for it.
    default:
        return GL_TRIANGLES;
    }
}

// Vertices that a number of primitives take; 0 for an unknown type.
UINT VertexCount(D3DPRIMITIVETYPE type, UINT primitives) {
    // Four triangles take 12 vertices as a list but 6 as a strip or fan, where each one after the
    // first adds a single vertex. The indexed draws use the result as the number of indices.
    switch (type) {
    case D3DPT_POINTLIST:
        return primitives;
    case D3DPT_LINELIST:
        return primitives * 2;
    case D3DPT_LINESTRIP:
        return primitives + 1;
    case D3DPT_TRIANGLELIST:
        return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return primitives + 2;
    default:
        return 0;
    }
}

// The GL source of a stage argument.
GLenum StageSource(DWORD argument) {
    // The mask leaves the bits that select a source. The default covers D3DTA_CURRENT, the result
    // of the stage before. On the first stage GL_PREVIOUS is the primary colour, which matches
    // Direct3D, where the current colour starts as the diffuse one.
    switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        return GL_PRIMARY_COLOR;
    case D3DTA_TEXTURE:
        return GL_TEXTURE;
    case D3DTA_TFACTOR:
        return GL_CONSTANT;
    default:
        return GL_PREVIOUS;
    }
}

// One half (colour or alpha) of a stage as a GL combiner.
void SetCombiner(DWORD operation, DWORD argument1, DWORD argument2, bool alpha) {
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum source0 = alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB;
    const GLenum source1 = alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB;
    const GLenum scale = alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE;
    // These starting values describe a plain modulate of both arguments, and the cases change what
    // differs from it. An operation without a case is therefore drawn as a modulate.
    GLenum function = GL_MODULATE;
    GLenum first = StageSource(argument1);
    float factor = 1.0f;
    switch (operation) {
    case D3DTOP_SELECTARG1:
        function = GL_REPLACE;
        break;
    case D3DTOP_SELECTARG2:
        // A replace reads the first source alone, so selecting the second argument means putting
        // it in the first place.
        function = GL_REPLACE;
        first = StageSource(argument2);
        break;
    case D3DTOP_MODULATE2X:
        factor = 2.0f;
        break;
    case D3DTOP_MODULATE4X:
        factor = 4.0f;
        break;
    case D3DTOP_ADD:
        function = GL_ADD;
        break;
    case D3DTOP_DISABLE: // alpha alone: what the stage before gave
        function = GL_REPLACE;
        first = GL_PREVIOUS;
        break;
    default:
        break;
    }
    mvgl::glTexEnvi(GL_TEXTURE_ENV, combine, static_cast<GLint>(function));
    mvgl::glTexEnvi(GL_TEXTURE_ENV, source0, static_cast<GLint>(first));
    mvgl::glTexEnvi(GL_TEXTURE_ENV, source1, static_cast<GLint>(StageSource(argument2)));
    // The scale is written for every operation, including those where it is 1, because a doubled
    // stage would otherwise leave its factor behind in the texture unit.
    mvgl::glTexEnvf(GL_TEXTURE_ENV, scale, factor);
}

GLint Filter(DWORD filter, DWORD mipFilter) {
    // The filter values rise from none over point and linear to anisotropic, so anisotropic
    // filtering is treated as linear.
    const bool linear = filter >= D3DTEXF_LINEAR;
    // GL packs the filter within a level and the one between levels into a single value. No mip
    // filter gives a value that reads the base level alone, the kind that magnification requires.
    switch (mipFilter) {
    case D3DTEXF_POINT:
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR:
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    default:
        return linear ? GL_LINEAR : GL_NEAREST;
    }
}

GLint Wrap(DWORD address) {
    // Any other address mode, including plain wrapping, repeats the texture.
    switch (address) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// A Direct3D texture transform as a GL texture matrix: the coordinates that
// the count does not use stay out of the division by q.
D3DMATRIX TextureMatrix(const D3DMATRIX& transform, DWORD flags) {
    D3DMATRIX m = transform;
    const DWORD count = flags & 0xFF;
    // Direct3D divides by the last coordinate counted, GL by the fourth. With a count of 3 the
    // third column is copied to the fourth, so that q becomes the third coordinate. With 4 the
    // column is copied onto itself.
    if ((flags & D3DTTFF_PROJECTED) != 0 && count >= 2 && count <= 4) {
        for (int row = 0; row < 4; ++row) {
            m.m[row][3] = transform.m[row][count - 1];
        }
    } else {
        // Without projection the fourth column becomes 0, 0, 0, 1. The result then has the q of
        // the input, which is 1 for coordinates of two floats, and the division changes nothing.
        for (int row = 0; row < 4; ++row) {
            m.m[row][3] = row == 3 ? 1.0f : 0.0f;
        }
    }
    return m;
}

} // namespace

// Defaults

void IDirect3DDevice9::ResetState() {
    // Brings the stored state back to the defaults and binds the swap surfaces. Nothing reaches GL
    // here: the last line marks everything as changed, and the next draw applies it. Reset calls
    // this after the new surfaces exist, since they are bound below.
    state_.world = state_.view = state_.projection = Identity();
    for (D3DMATRIX& texture : state_.texture) {
        texture = Identity();
    }
    DWORD* rs = state_.renderStates;
    std::fill(rs, rs + D3DRS_COUNT, 0);
    // The depth test starts switched on if the device was asked to make its own depth surface, and
    // off otherwise.
    rs[D3DRS_ZENABLE] = parameters_.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    rs[D3DRS_FILLMODE] = D3DFILL_SOLID;
    rs[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    rs[D3DRS_ZWRITEENABLE] = TRUE;
    rs[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    rs[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    rs[D3DRS_CULLMODE] = D3DCULL_CCW;
    rs[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
    rs[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
    rs[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
    rs[D3DRS_CLIPPING] = TRUE;
    rs[D3DRS_LIGHTING] = TRUE;
    rs[D3DRS_COLORVERTEX] = TRUE;
    rs[D3DRS_LOCALVIEWER] = TRUE;
    rs[D3DRS_DIFFUSEMATERIALSOURCE] = D3DMCS_COLOR1;
    rs[D3DRS_SPECULARMATERIALSOURCE] = D3DMCS_COLOR2;
    // Stored as the bits of a float, the form in which applications pass it to SetRenderState.
    rs[D3DRS_POINTSIZE] = FloatBits(1.0f);
    rs[D3DRS_MULTISAMPLEANTIALIAS] = TRUE;
    rs[D3DRS_BLENDOP] = D3DBLENDOP_ADD;
    // The four low bits open red, green, blue and alpha for writing.
    rs[D3DRS_COLORWRITEENABLE] = 0xF;
    // The three lists are parallel, with one entry per light index, and have to be emptied
    // together.
    state_.lights.clear();
    state_.lightSet.clear();
    state_.lightEnabled.clear();
    state_.material = D3DMATERIAL9{};
    std::memset(state_.clipPlanes, 0, sizeof state_.clipPlanes);
    for (DWORD stage = 0; stage < mvd3d9state::MaxStages; ++stage) {
        DWORD* ts = state_.stageStates[stage];
        std::fill(ts, ts + D3DTSS_COUNT, 0);
        // The first stage multiplies the texture by the incoming colour. The later ones start
        // disabled, so a texture set there has no effect until its operation is set.
        ts[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        ts[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        ts[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        ts[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        ts[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // By default a stage reads the set of texture coordinates with its own number.
        ts[D3DTSS_TEXCOORDINDEX] = stage;
        DWORD* ss = state_.samplerStates[stage];
        std::fill(ss, ss + D3DSAMP_COUNT, 0);
        ss[D3DSAMP_ADDRESSU] = ss[D3DSAMP_ADDRESSV] = ss[D3DSAMP_ADDRESSW] = D3DTADDRESS_WRAP;
        ss[D3DSAMP_MAGFILTER] = ss[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        ss[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    }
    state_.fvf = 0;
    // References to the application's textures and buffers are dropped before the targets are set,
    // so that nothing from before the reset stays bound.
    ReleaseBindings();
    if (backBuffer_ != nullptr) {
        // This also sets the viewport to the full size of the back buffer.
        SetRenderTarget(0, backBuffer_);
    }
    // autoDepth_ is null when no depth surface was asked for, and the call then leaves depth
    // unbound.
    SetDepthStencilSurface(autoDepth_);
    // This comes last and replaces the flags as a whole, covering the ones that the two setters
    // above have added.
    state_.dirty = mvd3d9state::DIRTY_ALL;
}

// Setters and getters

HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    if (matrix == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (state == D3DTS_WORLD) {
        state_.world = *matrix;
    } else if (state == D3DTS_VIEW) {
        state_.view = *matrix;
    } else if (state == D3DTS_PROJECTION) {
        state_.projection = *matrix;
    } else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) {
        state_.texture[state - D3DTS_TEXTURE0] = *matrix;
        // Texture matrices are loaded with the stages in ApplyStages, so this branch returns
        // before the matrix flag is set.
        state_.dirty |= mvd3d9state::DIRTY_STAGES;
        return D3D_OK;
    } else {
        return D3DERR_INVALIDCALL;
    }
    // World, view and projection share one flag. A change of the view also changes where lights
    // and clip planes lie, and ApplyState sends those again under the same flag.
    state_.dirty |= mvd3d9state::DIRTY_MATRICES;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    if (matrix == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (state == D3DTS_WORLD) {
        *matrix = state_.world;
    } else if (state == D3DTS_VIEW) {
        *matrix = state_.view;
    } else if (state == D3DTS_PROJECTION) {
        *matrix = state_.projection;
    } else if (state >= D3DTS_TEXTURE0 && state <= D3DTS_TEXTURE7) {
        *matrix = state_.texture[state - D3DTS_TEXTURE0];
    } else {
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    // GetTransform fills current and at the same time checks that the state is a known one, so the
    // SetTransform below cannot fail.
    D3DMATRIX current;
    if (matrix == nullptr || FAILED(GetTransform(state, &current))) {
        return D3DERR_INVALIDCALL;
    }
    // The given matrix goes on the left, so it acts on a vertex before the matrix that was already
    // set. Multiplying a translation onto the world matrix moves the object in its own space.
    const D3DMATRIX product = Multiply(*matrix, current);
    return SetTransform(state, &product);
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* viewport) {
    // The viewport has to lie within the current target, so the target must be set first. The
    // depth range must stay between 0 and 1 and may be empty but not reversed.
    if (viewport == nullptr || renderTarget_ == nullptr || viewport->Width == 0 || viewport->Height == 0 ||
        viewport->X + viewport->Width > renderTarget_->Desc().Width ||
        viewport->Y + viewport->Height > renderTarget_->Desc().Height || viewport->MinZ < 0 ||
        viewport->MaxZ > 1 || viewport->MinZ > viewport->MaxZ) {
        return D3DERR_INVALIDCALL;
    }
    state_.viewport = *viewport;
    // The half-pixel shift in the projection depends on the viewport's size, so the matrices have
    // to follow.
    state_.dirty |= mvd3d9state::DIRTY_VIEWPORT | mvd3d9state::DIRTY_MATRICES;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* viewport) {
    if (viewport == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *viewport = state_.viewport;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetMaterial(const D3DMATERIAL9* material) {
    if (material == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    state_.material = *material;
    state_.dirty |= mvd3d9state::DIRTY_MATERIAL;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetMaterial(D3DMATERIAL9* material) {
    if (material == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *material = state_.material;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetLight(DWORD index, const D3DLIGHT9* light) {
    // The bound on the index also bounds the memory, as the lists grow up to the highest index
    // used. The types run from point over spot to directional, so two comparisons cover them.
    if (light == nullptr || index > 0xFFFF || light->Type < D3DLIGHT_POINT ||
        light->Type > D3DLIGHT_DIRECTIONAL) {
        return D3DERR_INVALIDCALL;
    }
    // The three lists grow together. Setting light 5 first creates entries 0 to 4 too, which are
    // marked as not set, so GetLight refuses them, and as not enabled, so ApplyLights skips them.
    if (index >= state_.lights.size()) {
        state_.lights.resize(index + 1);
        state_.lightSet.resize(index + 1, false);
        state_.lightEnabled.resize(index + 1, false);
    }
    state_.lights[index] = *light;
    state_.lightSet[index] = true;
    state_.dirty |= mvd3d9state::DIRTY_LIGHTS;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetLight(DWORD index, D3DLIGHT9* light) {
    if (light == nullptr || index >= state_.lights.size() || !state_.lightSet[index]) {
        return D3DERR_INVALIDCALL;
    }
    *light = state_.lights[index];
    return D3D_OK;
}

// Enabling a light that was never set gives it the platform's default: a
// white directional light along +z.
HRESULT IDirect3DDevice9::LightEnable(DWORD index, BOOL enable) {
    if (index > 0xFFFF) {
        return D3DERR_INVALIDCALL;
    }
    // The second test catches an index that lies within the lists because a higher light was set,
    // but was not set itself. Disabling such a light creates it as well.
    if (index >= state_.lights.size() || !state_.lightSet[index]) {
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = D3DCOLORVALUE{1, 1, 1, 0};
        light.Direction = D3DVECTOR{0, 0, 1};
        SetLight(index, &light);
    }
    // The index is valid by now: SetLight has grown the lists if they were too short, and it
    // accepts the index and type used above.
    state_.lightEnabled[index] = enable != FALSE;
    state_.dirty |= mvd3d9state::DIRTY_LIGHTS;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetLightEnable(DWORD index, BOOL* enable) {
    // A light that was neither set nor enabled does not exist, which is an error and not the
    // answer FALSE.
    if (enable == nullptr || index >= state_.lights.size() || !state_.lightSet[index]) {
        return D3DERR_INVALIDCALL;
    }
    *enable = state_.lightEnabled[index] ? TRUE : FALSE;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetClipPlane(DWORD index, const float* plane) {
    // The bound is the size of the array and not the device's own limit. A plane above that limit
    // can be stored, but ApplyClipPlanes leaves it off.
    if (plane == nullptr || index >= mvd3d9state::MaxClipPlanes) {
        return D3DERR_INVALIDCALL;
    }
    std::copy(plane, plane + 4, state_.clipPlanes[index]);
    state_.dirty |= mvd3d9state::DIRTY_CLIP_PLANES;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetClipPlane(DWORD index, float* plane) {
    if (plane == nullptr || index >= mvd3d9state::MaxClipPlanes) {
        return D3DERR_INVALIDCALL;
    }
    std::copy(state_.clipPlanes[index], state_.clipPlanes[index] + 4, plane);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (state >= D3DRS_COUNT) {
        return D3DERR_INVALIDCALL;
    }
    // An unchanged value marks nothing, so an application that repeats its states before each draw
    // causes no GL calls.
    if (state_.renderStates[state] != value) {
        state_.renderStates[state] = value;
        // The flag follows the function that reads the state: ApplyClipPlanes reads the plane bits
        // and ApplyStages the texture factor. Lighting and colour tracking are read by
        // SetVertexPointers on every draw, whatever the flags say.
        state_.dirty |= state == D3DRS_CLIPPLANEENABLE ? mvd3d9state::DIRTY_CLIP_PLANES
                        : state == D3DRS_TEXTUREFACTOR ? mvd3d9state::DIRTY_STAGES
                                                       : mvd3d9state::DIRTY_RENDER_STATES;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (value == nullptr || state >= D3DRS_COUNT) {
        return D3DERR_INVALIDCALL;
    }
    *value = state_.renderStates[state];
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    if (stage >= mvd3d9state::MaxStages) {
        return D3DERR_INVALIDCALL;
    }
    // As with the other bindings, the new reference is taken before the old one is released, so
    // that setting the same texture again cannot free it in between.
    if (texture != nullptr) {
        texture->AddRef();
    }
    if (state_.textures[stage] != nullptr) {
        state_.textures[stage]->Release();
    }
    state_.textures[stage] = texture;
    state_.dirty |= mvd3d9state::DIRTY_STAGES;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTexture(DWORD stage, IDirect3DBaseTexture9** texture) {
    if (texture == nullptr || stage >= mvd3d9state::MaxStages) {
        return D3DERR_INVALIDCALL;
    }
    *texture = state_.textures[stage];
    // An empty stage gives null and D3D_OK. Otherwise the caller has to release the reference
    // taken here.
    if (*texture != nullptr) {
        (*texture)->AddRef();
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    if (stage >= mvd3d9state::MaxStages || type >= D3DTSS_COUNT) {
        return D3DERR_INVALIDCALL;
    }
    // The value is stored unchecked. One that has no GL counterpart is replaced by a default when
    // the stage is applied, for example a modulate in SetCombiner.
    state_.stageStates[stage][type] = value;
    state_.dirty |= mvd3d9state::DIRTY_STAGES;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    if (value == nullptr || stage >= mvd3d9state::MaxStages || type >= D3DTSS_COUNT) {
        return D3DERR_INVALIDCALL;
    }
    *value = state_.stageStates[stage][type];
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    if (sampler >= mvd3d9state::MaxStages || type >= D3DSAMP_COUNT) {
        return D3DERR_INVALIDCALL;
    }
    // GL keeps sampler settings with the texture, Direct3D with the stage. ApplyStages therefore
    // writes them to whichever texture is bound to the stage.
    state_.samplerStates[sampler][type] = value;
    state_.dirty |= mvd3d9state::DIRTY_STAGES;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value) {
    if (value == nullptr || sampler >= mvd3d9state::MaxStages || type >= D3DSAMP_COUNT) {
        return D3DERR_INVALIDCALL;
    }
    *value = state_.samplerStates[sampler][type];
    return D3D_OK;
}

// Only a device made for mixed processing can switch.
HRESULT IDirect3DDevice9::SetSoftwareVertexProcessing(BOOL software) {
    if ((behaviour_ & D3DCREATE_MIXED_VERTEXPROCESSING) == 0) {
        // Asking for the mode the device already has succeeds, and asking for the other one fails.
        return (software != FALSE) == (state_.softwareVertexProcessing != FALSE) ? D3D_OK
                                                                                 : D3DERR_INVALIDCALL;
    }
    state_.softwareVertexProcessing = software != FALSE ? TRUE : FALSE;
    // The numbers of usable lights and clip planes depend on this mode, as ApplyLights and
    // MaxClipPlanes show, so both are applied again.
    state_.dirty |= mvd3d9state::DIRTY_CLIP_PLANES | mvd3d9state::DIRTY_LIGHTS;
    return D3D_OK;
}

BOOL IDirect3DDevice9::GetSoftwareVertexProcessing() {
    return state_.softwareVertexProcessing;
}

HRESULT IDirect3DDevice9::SetFVF(DWORD fvf) {
    // No flag is needed, as each draw reads the format anew and passes it to SetVertexPointers.
    // The same holds for the vertex stream and the indices.
    state_.fvf = fvf;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetFVF(DWORD* fvf) {
    if (fvf == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *fvf = state_.fvf;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                                          UINT stride) {
    // There is a single vertex stream. A null buffer unbinds it, and draws from the stream then
    // fail.
    if (stream != 0) {
        return D3DERR_INVALIDCALL;
    }
    if (buffer != nullptr) {
        buffer->AddRef();
    }
    if (state_.stream != nullptr) {
        state_.stream->Release();
    }
    state_.stream = buffer;
    state_.streamOffset = offset;
    state_.streamStride = stride;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetStreamSource(UINT stream, IDirect3DVertexBuffer9** buffer, UINT* offset,
                                          UINT* stride) {
    // The three results are all required. An empty stream gives null with the offset and stride
    // last set.
    if (stream != 0 || buffer == nullptr || offset == nullptr || stride == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *buffer = state_.stream;
    if (*buffer != nullptr) {
        (*buffer)->AddRef();
    }
    *offset = state_.streamOffset;
    *stride = state_.streamStride;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* indices) {
    if (indices != nullptr) {
        indices->AddRef();
    }
    if (state_.indices != nullptr) {
        state_.indices->Release();
    }
    state_.indices = indices;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetIndices(IDirect3DIndexBuffer9** indices) {
    if (indices == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *indices = state_.indices;
    if (*indices != nullptr) {
        (*indices)->AddRef();
    }
    return D3D_OK;
}

// State to GL

UINT IDirect3DDevice9::MaxClipPlanes() const {
    // Software vertex processing clips against six planes on any device.
    const UINT hardware = caps_.MaxUserClipPlanes;
    // With a device limit of 0, software processing gives 6 and hardware processing 0. A device
    // that offers more than six keeps its own number in both modes.
    return state_.softwareVertexProcessing ? std::max<UINT>(hardware, 6) : hardware;
}

// Brings GL up to date before a draw. It returns false without a context or render target, before
// the flags are touched, so the pending changes wait for the next draw. It also makes the context
// current, so the draw calls run it before their own GL calls.
bool IDirect3DDevice9::ApplyState() {
    if (context_ == nullptr || renderTarget_ == nullptr) {
        return false;
    }
    MakeCurrent();
    const uint32_t dirty = state_.dirty;
    state_.dirty = 0;
    // Targets come first, as they bind the framebuffer that the following draw goes to.
    if ((dirty & mvd3d9state::DIRTY_TARGETS) != 0) {
        ApplyTargets();
    }
    if ((dirty & mvd3d9state::DIRTY_VIEWPORT) != 0) {
        ApplyViewport();
    }
    if ((dirty &
         (mvd3d9state::DIRTY_MATRICES | mvd3d9state::DIRTY_LIGHTS | mvd3d9state::DIRTY_CLIP_PLANES)) != 0) {
        // World-space lights and planes go in under the view alone.
        mvgl::glMatrixMode(GL_MODELVIEW);
        // GL transforms a light position or clip plane by the modelview matrix current at the time
        // of the call. With the view alone loaded, world-space values end up in camera space; with
        // the world matrix they would move with each object.
        mvgl::glLoadMatrixf(&state_.view.m[0][0]);
        if ((dirty & (mvd3d9state::DIRTY_MATRICES | mvd3d9state::DIRTY_LIGHTS)) != 0) {
            ApplyLights();
        }
        if ((dirty & (mvd3d9state::DIRTY_MATRICES | mvd3d9state::DIRTY_CLIP_PLANES)) != 0) {
            ApplyClipPlanes();
        }
        // This runs even if only lights or planes changed, because the modelview matrix now holds
        // the view without the world matrix.
        ApplyMatrices();
    }
    if ((dirty & mvd3d9state::DIRTY_MATERIAL) != 0) {
        ApplyMaterial();
    }
    if ((dirty & mvd3d9state::DIRTY_RENDER_STATES) != 0) {
        ApplyRenderStates();
        if ((dirty & mvd3d9state::DIRTY_MATERIAL) == 0) {
            ApplyMaterial(); // the specular switch is part of the material
        }
    }
    if ((dirty & mvd3d9state::DIRTY_STAGES) != 0) {
        ApplyStages();
    }
    return true;
}

void IDirect3DDevice9::ApplyViewport() {
    const D3DVIEWPORT9& v = state_.viewport;
    // The viewport counts from the top as in Direct3D, since the clip control set in the
    // constructor puts the first row at the top.
    mvgl::glViewport(static_cast<GLint>(v.X), static_cast<GLint>(v.Y), static_cast<GLsizei>(v.Width),
                     static_cast<GLsizei>(v.Height));
    mvgl::glDepthRange(v.MinZ, v.MaxZ);
}

// Direct3D's pixel centres lie on whole coordinates, GL's half a pixel
// further on: the projection moves everything by half a pixel to match.
void IDirect3DDevice9::ApplyMatrices() {
    D3DMATRIX shift = Identity();
    // The view is 2 units wide after the division by w, so half a pixel is 1 divided by the width:
    // 0.00125 for 800 pixels. Vertically y points up, so moving down by half a pixel takes the
    // minus sign. The lower bound of 1 avoids a division by zero.
    shift._41 = 1.0f / static_cast<float>(std::max<DWORD>(state_.viewport.Width, 1));
    shift._42 = -1.0f / static_cast<float>(std::max<DWORD>(state_.viewport.Height, 1));
    // The shift comes after the projection and is multiplied by w there. The division by w cancels
    // this, so the offset is the same at any depth.
    const D3DMATRIX projection = Multiply(state_.projection, shift);
    mvgl::glMatrixMode(GL_PROJECTION);
    mvgl::glLoadMatrixf(&projection.m[0][0]);
    const D3DMATRIX modelView = Multiply(state_.world, state_.view);
    mvgl::glMatrixMode(GL_MODELVIEW);
    mvgl::glLoadMatrixf(&modelView.m[0][0]);
}

// The first enabled lights, as many as the device takes, fill GL's slots.
void IDirect3DDevice9::ApplyLights() {
    // Software processing lifts the device's limit on lights, but not the number of slots that are
    // managed here.
    const UINT limit = state_.softwareVertexProcessing
                           ? mvd3d9state::MaxLights
                           : std::min<UINT>(caps_.MaxActiveLights, mvd3d9state::MaxLights);
    UINT slot = 0;
    // Slots are filled without gaps: if lights 1 and 4 are enabled, they use GL_LIGHT0 and
    // GL_LIGHT1. Enabled lights beyond the limit are dropped, the highest indices first.
    for (size_t index = 0; index < state_.lights.size() && slot < limit; ++index) {
        if (!state_.lightEnabled[index]) {
            continue;
        }
        const D3DLIGHT9& light = state_.lights[index];
        const GLenum target = GL_LIGHT0 + slot++;
        mvgl::glEnable(target);
        SetColour(target, GL_DIFFUSE, light.Diffuse);
        SetColour(target, GL_SPECULAR, light.Specular);
        SetColour(target, GL_AMBIENT, light.Ambient);
        if (light.Type == D3DLIGHT_DIRECTIONAL) {
            // Direct3D gives the direction in which the light travels, GL expects the one towards
            // the light, hence the signs. The fourth value of 0 makes it a direction, so the view
            // rotates it without moving it.
            const float towards[4] = {-light.Direction.x, -light.Direction.y, -light.Direction.z, 0};
            mvgl::glLightfv(target, GL_POSITION, towards);
            // A slot may have held a spot light before, so its cone and attenuation are put back
            // to neutral values.
            mvgl::glLightf(target, GL_SPOT_CUTOFF, 180.0f);
            mvgl::glLightf(target, GL_CONSTANT_ATTENUATION, 1.0f);
            mvgl::glLightf(target, GL_LINEAR_ATTENUATION, 0.0f);
            mvgl::glLightf(target, GL_QUADRATIC_ATTENUATION, 0.0f);
            continue;
        }
        const float position[4] = {light.Position.x, light.Position.y, light.Position.z, 1};
        mvgl::glLightfv(target, GL_POSITION, position);
        mvgl::glLightf(target, GL_CONSTANT_ATTENUATION, light.Attenuation0);
        mvgl::glLightf(target, GL_LINEAR_ATTENUATION, light.Attenuation1);
        mvgl::glLightf(target, GL_QUADRATIC_ATTENUATION, light.Attenuation2);
        if (light.Type == D3DLIGHT_SPOT) {
            const float direction[3] = {light.Direction.x, light.Direction.y, light.Direction.z};
            mvgl::glLightfv(target, GL_SPOT_DIRECTION, direction);
            // Phi is the full angle of the outer cone in radians, while GL takes half of it in
            // degrees. A Phi of 1.5708 gives 0.7854 and then 45 degrees. GL accepts 0 to 90 here,
            // and 180 for no cone.
            mvgl::glLightf(target, GL_SPOT_CUTOFF, std::clamp(light.Phi * 0.5f * 57.29578f, 0.0f, 90.0f));
            mvgl::glLightf(target, GL_SPOT_EXPONENT, std::clamp(light.Falloff, 0.0f, 128.0f));
        } else {
            mvgl::glLightf(target, GL_SPOT_CUTOFF, 180.0f);
        }
    }
    // The slots left over are switched off, so a light disabled since the last draw does not go on
    // shining.
    for (; slot < mvd3d9state::MaxLights; ++slot) {
        mvgl::glDisable(GL_LIGHT0 + slot);
    }
}

void IDirect3DDevice9::ApplyMaterial() {
    const D3DMATERIAL9& m = state_.material;
    const float zero[4] = {0, 0, 0, 0};
    const float diffuse[4] = {m.Diffuse.r, m.Diffuse.g, m.Diffuse.b, m.Diffuse.a};
    const float ambient[4] = {m.Ambient.r, m.Ambient.g, m.Ambient.b, m.Ambient.a};
    const float specular[4] = {m.Specular.r, m.Specular.g, m.Specular.b, m.Specular.a};
    const float emissive[4] = {m.Emissive.r, m.Emissive.g, m.Emissive.b, m.Emissive.a};
    mvgl::glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    mvgl::glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    mvgl::glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR,
                       state_.renderStates[D3DRS_SPECULARENABLE] != FALSE ? specular : zero);
    mvgl::glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emissive);
    // GL accepts exponents from 0 to 128 and would reject a larger power, leaving the old value in
    // place.
    mvgl::glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.Power, 0.0f, 128.0f));
}

// Needs the view matrix alone in the modelview, as ApplyState loads it, because glClipPlane
// transforms the plane by the inverse of that matrix.
void IDirect3DDevice9::ApplyClipPlanes() {
    const DWORD enabled = state_.renderStates[D3DRS_CLIPPLANEENABLE];
    const UINT limit = MaxClipPlanes();
    for (UINT index = 0; index < mvd3d9state::MaxClipPlanes; ++index) {
        const GLenum plane = GL_CLIP_PLANE0 + index;
        // Bit n of the render state enables plane n: a value of 5 turns on planes 0 and 2. Planes
        // from the limit upwards are switched off even if their bit is set.
        if (index < limit && (enabled & (1u << index)) != 0) {
            const double equation[4] = {state_.clipPlanes[index][0], state_.clipPlanes[index][1],
                                        state_.clipPlanes[index][2], state_.clipPlanes[index][3]};
            mvgl::glClipPlane(plane, equation);
            mvgl::glEnable(plane);
        } else {
            mvgl::glDisable(plane);
        }
    }
}

void IDirect3DDevice9::ApplyRenderStates() {
    const DWORD* rs = state_.renderStates;
    // The depth test needs both the render state and a surface to test against.
    const bool depth = rs[D3DRS_ZENABLE] != D3DZB_FALSE && depthStencil_ != nullptr;
    (depth ? mvgl::glEnable : mvgl::glDisable)(GL_DEPTH_TEST);
    mvgl::glDepthMask(rs[D3DRS_ZWRITEENABLE] != FALSE ? GL_TRUE : GL_FALSE);
    mvgl::glDepthFunc(CompareFunction(rs[D3DRS_ZFUNC]));
    mvgl::glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                           : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                                     : GL_FILL);
    mvgl::glShadeModel(rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? GL_FLAT : GL_SMOOTH);
    (rs[D3DRS_ALPHATESTENABLE] != FALSE ? mvgl::glEnable : mvgl::glDisable)(GL_ALPHA_TEST);
    mvgl::glAlphaFunc(CompareFunction(rs[D3DRS_ALPHAFUNC]),
                      static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF) / 255.0f);
    (rs[D3DRS_ALPHABLENDENABLE] != FALSE ? mvgl::glEnable : mvgl::glDisable)(GL_BLEND);
    mvgl::glBlendFunc(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]));
    // The clip control's upper-left origin turns GL's sense of winding, so
    // GL's clockwise is Direct3D's clockwise on the screen.
    if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
        mvgl::glDisable(GL_CULL_FACE);
    } else {
        mvgl::glEnable(GL_CULL_FACE);
        mvgl::glCullFace(GL_BACK);
        // Back faces are the ones dropped, so the front is set to the winding that is kept. The
        // default D3DCULL_CCW makes clockwise triangles the front ones.
        mvgl::glFrontFace(rs[D3DRS_CULLMODE] == D3DCULL_CW ? GL_CCW : GL_CW);
    }
    float ambient[4];
    SetColourBytes(ambient, rs[D3DRS_AMBIENT]);
    mvgl::glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    mvgl::glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, rs[D3DRS_LOCALVIEWER] != FALSE ? GL_TRUE : GL_FALSE);
    (rs[D3DRS_NORMALIZENORMALS] != FALSE ? mvgl::glEnable : mvgl::glDisable)(GL_NORMALIZE);
    (rs[D3DRS_ANTIALIASEDLINEENABLE] != FALSE ? mvgl::glEnable : mvgl::glDisable)(GL_LINE_SMOOTH);
    const DWORD mask = rs[D3DRS_COLORWRITEENABLE];
    // The bits stand for red, green, blue and alpha from the lowest up, so a value of 7 leaves the
    // alpha of the target untouched.
    mvgl::glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
    float size;
    // The state holds the bits of a float, as FloatBits stores them, so they are copied back and
    // not converted.
    std::memcpy(&size, &rs[D3DRS_POINTSIZE], sizeof size);
    mvgl::glPointSize(std::clamp(size, 1.0f, 64.0f));
}

// Stages as GL combiners: the first disabled stage ends the cascade, and a
// stage without a texture passes on what it was given.
void IDirect3DDevice9::ApplyStages() {
    float factor[4];
    // GL has one constant colour per texture unit and Direct3D a single factor for the device, so
    // the same colour goes to each active stage below.
    SetColourBytes(factor, state_.renderStates[D3DRS_TEXTUREFACTOR]);
    bool ended = false;
    for (DWORD stage = 0; stage < mvd3d9state::MaxStages; ++stage) {
        mvgl::glActiveTexture(GL_TEXTURE0 + stage);
        const DWORD* ts = state_.stageStates[stage];
        auto* texture = dynamic_cast<IDirect3DTexture9*>(state_.textures[stage]);
        // Once set, ended stays set, so a stage after a disabled one stays off even if it has an
        // operation and a texture. Stages beyond the device's limit count as disabled.
        ended = ended || ts[D3DTSS_COLOROP] == D3DTOP_DISABLE || stage >= caps_.MaxSimultaneousTextures;
        if (ended || texture == nullptr || texture->Name() == 0) {
            // Coordinate generation is switched off together with the texture, so that it does not
            // linger in the unit.
            mvgl::glDisable(GL_TEXTURE_2D);
            mvgl::glDisable(GL_TEXTURE_GEN_S);
            mvgl::glDisable(GL_TEXTURE_GEN_T);
            mvgl::glDisable(GL_TEXTURE_GEN_R);
            mvgl::glDisable(GL_TEXTURE_GEN_Q);
            continue;
        }
        mvgl::glEnable(GL_TEXTURE_2D);
        mvgl::glBindTexture(GL_TEXTURE_2D, texture->Name());
        const DWORD* ss = state_.samplerStates[stage];
        const bool mipmapped = texture->GetLevelCount() > 1;
        mvgl::glTexParameteri(
            GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
            Filter(ss[D3DSAMP_MINFILTER], mipmapped ? ss[D3DSAMP_MIPFILTER] : D3DTEXF_NONE));
        // Magnification has no use for mip levels, and GL rejects a mipmapped filter there, so
        // none is passed.
        mvgl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                              Filter(ss[D3DSAMP_MAGFILTER], D3DTEXF_NONE));
        mvgl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(ss[D3DSAMP_ADDRESSU]));
        mvgl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(ss[D3DSAMP_ADDRESSV]));
        float border[4];
        SetColourBytes(border, ss[D3DSAMP_BORDERCOLOR]);
        mvgl::glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        // Combine mode is what makes the sources and functions set by SetCombiner take effect.
        mvgl::glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        mvgl::glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
        SetCombiner(ts[D3DTSS_COLOROP], ts[D3DTSS_COLORARG1], ts[D3DTSS_COLORARG2], false);
        SetCombiner(ts[D3DTSS_ALPHAOP], ts[D3DTSS_ALPHAARG1], ts[D3DTSS_ALPHAARG2], true);
        // Generated coordinates: the position or normal in camera space.
        const DWORD generation = ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF0000;
        const GLenum coordinates[4] = {GL_S, GL_T, GL_R, GL_Q};
        const GLenum switches[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
        mvgl::glMatrixMode(GL_MODELVIEW);
        mvgl::glPushMatrix();
        // GL transforms an eye plane by the inverse of the modelview matrix when it is set. With
        // the identity loaded the planes stay in camera space, and the matrix of the next draw is
        // kept on the stack.
        mvgl::glLoadIdentity();
        for (int i = 0; i < 4; ++i) {
            if (generation == D3DTSS_TCI_CAMERASPACEPOSITION) {
                float plane[4] = {0, 0, 0, 0};
                // The plane for coordinate i has a single 1 at place i, so s, t, r and q become
                // the x, y, z and w of the camera-space position.
                plane[i] = 1;
                mvgl::glTexGeni(coordinates[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
                mvgl::glTexGenfv(coordinates[i], GL_EYE_PLANE, plane);
                mvgl::glEnable(switches[i]);
            } else if (generation == D3DTSS_TCI_CAMERASPACENORMAL && i < 3) {
                // A normal has three parts, and GL does not allow this mode for q, which is why
                // the branch stops at the third coordinate.
                mvgl::glTexGeni(coordinates[i], GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
                mvgl::glEnable(switches[i]);
            } else {
                mvgl::glDisable(switches[i]);
            }
        }
        mvgl::glPopMatrix();
        mvgl::glMatrixMode(GL_TEXTURE);
        const DWORD flags = ts[D3DTSS_TEXTURETRANSFORMFLAGS];
        if (flags == D3DTTFF_DISABLE) {
            mvgl::glLoadIdentity();
        } else {
            // The number in the low byte of the flags says which column takes part in the
            // projection, so the flags go along with the matrix.
            const D3DMATRIX matrix = TextureMatrix(state_.texture[stage], flags);
            mvgl::glLoadMatrixf(&matrix.m[0][0]);
        }
        // The other functions expect the modelview mode or set their own, so the texture mode is
        // not left active.
        mvgl::glMatrixMode(GL_MODELVIEW);
    }
    // Unit 0 is made active again, so that texture calls made outside this function work on the
    // first unit.
    mvgl::glActiveTexture(GL_TEXTURE0);
}

// Vertex arrays from a vertex of the given format at base (a buffer offset
// when a buffer is bound). Without a colour, vertices are white; without a
// normal, lit vertices get only ambient and emissive light.
void IDirect3DDevice9::SetVertexPointers(const uint8_t* base, DWORD fvf, UINT stride) {
    // With a buffer bound, base is an offset into it, not an address: the
    // sums are made on integers.
    const auto at = [base](size_t offset) {
        return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
    };
    const DWORD* rs = state_.renderStates;
    const GLsizei size = static_cast<GLsizei>(stride);
    // The offset walks through the fixed order of a vertex: position, normal, point size, diffuse,
    // specular, texture coordinates. With a position, normal, diffuse colour and one texture set,
    // these start at 0, 12, 24 and 28, and the vertex takes 36 bytes.
    size_t offset = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW ? 16 : 12;
    mvgl::glEnableClientState(GL_VERTEX_ARRAY);
    mvgl::glVertexPointer(3, GL_FLOAT, size, base);
    const bool lit = rs[D3DRS_LIGHTING] != FALSE;
    (lit ? mvgl::glEnable : mvgl::glDisable)(GL_LIGHTING);
    if ((fvf & D3DFVF_NORMAL) != 0) {
        mvgl::glEnableClientState(GL_NORMAL_ARRAY);
        mvgl::glNormalPointer(GL_FLOAT, size, at(offset));
        offset += 12;
    } else {
        mvgl::glDisableClientState(GL_NORMAL_ARRAY);
        // A normal of zero length gives no diffuse or specular share, whatever the lights are.
        mvgl::glNormal3f(0, 0, 0);
    }
    // A point size in the vertex is stepped over; the size comes from the render state.
    if ((fvf & D3DFVF_PSIZE) != 0) {
        offset += 4;
    }
    const bool coloured = (fvf & D3DFVF_DIFFUSE) != 0;
    GLenum tracked = 0;
    if (coloured) {
        mvgl::glEnableClientState(GL_COLOR_ARRAY);
        // The GL_BGRA size tells GL that the bytes are stored as blue, green, red and alpha, the
        // order of a D3DCOLOR in memory.
        mvgl::glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, size, at(offset));
        offset += 4;
        // Vertex colours replace material colours only while lighting is on. Without it GL uses
        // the vertex colour directly.
        if (lit && rs[D3DRS_COLORVERTEX] != FALSE) {
            const bool diffuse = rs[D3DRS_DIFFUSEMATERIALSOURCE] == D3DMCS_COLOR1;
            const bool ambient = rs[D3DRS_AMBIENTMATERIALSOURCE] == D3DMCS_COLOR1;
            // GL tracks one property at a time, or ambient and diffuse as a pair, so the choice
            // goes by priority: diffuse and ambient first, then emissive, then specular.
            tracked = diffuse && ambient                                  ? GL_AMBIENT_AND_DIFFUSE
                      : diffuse                                           ? GL_DIFFUSE
                      : ambient                                           ? GL_AMBIENT
                      : rs[D3DRS_EMISSIVEMATERIALSOURCE] == D3DMCS_COLOR1 ? GL_EMISSION
                      : rs[D3DRS_SPECULARMATERIALSOURCE] == D3DMCS_COLOR1 ? GL_SPECULAR
                                                                          : 0;
        }
    } else {
        mvgl::glDisableClientState(GL_COLOR_ARRAY);
        mvgl::glColor4f(1, 1, 1, 1);
    }
    if (tracked != 0) {
        // The property is chosen before tracking is enabled, because enabling writes the current
        // colour into the chosen property at once.
        mvgl::glColorMaterial(GL_FRONT_AND_BACK, tracked);
        mvgl::glEnable(GL_COLOR_MATERIAL);
    } else if (mvgl::glIsEnabled(GL_COLOR_MATERIAL)) {
        // Tracking changed the material; put it back.
        mvgl::glDisable(GL_COLOR_MATERIAL);
        ApplyMaterial();
    }
    if ((fvf & D3DFVF_SPECULAR) != 0) {
        offset += 4;
    }
    const DWORD sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (DWORD stage = 0; stage < mvd3d9state::MaxStages; ++stage) {
        mvgl::glClientActiveTexture(GL_TEXTURE0 + stage);
        // The low half of the state is the number of the coordinate set, while ApplyStages reads
        // the high half for generated coordinates. Two stages may read the same set.
        const DWORD set = state_.stageStates[stage][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        if (set < sets) {
            mvgl::glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            // A set takes two floats, 8 bytes, so with two sets starting at 28 the second one is
            // at 36.
            mvgl::glTexCoordPointer(2, GL_FLOAT, size, at(offset + set * 8));
        } else {
            mvgl::glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    mvgl::glClientActiveTexture(GL_TEXTURE0);
}

// Drawing

HRESULT IDirect3DDevice9::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
    if (primitiveCount > caps_.MaxPrimitiveCount) {
        return D3DERR_INVALIDCALL;
    }
    const UINT vertices = VertexCount(type, primitiveCount);
    IDirect3DVertexBuffer9* stream = state_.stream;
    const UINT stride = state_.streamStride;
    // The last byte the draw needs must lie inside the buffer. Two strip triangles from vertex 4
    // take vertices 4 to 7, so a stride of 20 and an offset of 0 need 160 bytes. If the test
    // fails, a draw of zero primitives still counts as a success.
    if (vertices == 0 || stream == nullptr || stride == 0 ||
        state_.streamOffset + static_cast<size_t>(startVertex + vertices) * stride > stream->Data().size()) {
        return primitiveCount == 0 ? D3D_OK : D3DERR_INVALIDCALL;
    }
    if (!ApplyState()) {
        return D3DERR_INVALIDCALL;
    }
    // The upload comes before the pointers are set, because the pointer calls record the array
    // buffer bound at that moment. It needs the context that ApplyState made current.
    stream->Upload();
    // With a buffer bound GL takes the pointer as a byte offset, so the stream offset is passed in
    // the form of an address.
    SetVertexPointers(reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(state_.streamOffset)),
                      state_.fvf, stride);
    mvgl::glDrawArrays(PrimitiveMode(type), static_cast<GLint>(startVertex), static_cast<GLsizei>(vertices));
    // Nothing is left bound, so later pointer calls with real addresses are not read as offsets.
    mvgl::glBindBuffer(GL_ARRAY_BUFFER, 0);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, INT baseVertex, UINT, UINT,
                                               UINT startIndex, UINT primitiveCount) {
    if (primitiveCount > caps_.MaxPrimitiveCount) {
        return D3DERR_INVALIDCALL;
    }
    const UINT count = VertexCount(type, primitiveCount);
    IDirect3DVertexBuffer9* stream = state_.stream;
    IDirect3DIndexBuffer9* indices = state_.indices;
    // The range of indices is checked against the index buffer in bytes: 6 indices of 2 bytes from
    // index 30 need 72 bytes.
    if (count == 0 || stream == nullptr || indices == nullptr || state_.streamStride == 0 ||
        static_cast<size_t>(startIndex + count) * indices->IndexSize() > indices->Data().size()) {
        return primitiveCount == 0 ? D3D_OK : D3DERR_INVALIDCALL;
    }
    if (!ApplyState()) {
        return D3DERR_INVALIDCALL;
    }
    stream->Upload();
    SetVertexPointers(reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(state_.streamOffset)),
                      state_.fvf, state_.streamStride);
    indices->Upload();
    // GL expects the start as a byte offset into the bound index buffer, not as a count of
    // indices.
    const size_t first = static_cast<size_t>(startIndex) * indices->IndexSize();
    const GLenum indexType = indices->IndexSize() == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    // The base is added to each index by GL, so the vertex pointers stay the same for any base,
    // including a negative one.
    if (baseVertex == 0) {
        mvgl::glDrawElements(PrimitiveMode(type), static_cast<GLsizei>(count), indexType,
                             reinterpret_cast<const void*>(first));
    } else {
        mvgl::glDrawElementsBaseVertex(PrimitiveMode(type), static_cast<GLsizei>(count), indexType,
                                       reinterpret_cast<const void*>(first), baseVertex);
    }
    mvgl::glBindBuffer(GL_ARRAY_BUFFER, 0);
    mvgl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                          UINT stride) {
    if (primitiveCount > caps_.MaxPrimitiveCount) {
        return D3DERR_INVALIDCALL;
    }
    const UINT count = VertexCount(type, primitiveCount);
    if (count == 0 || vertices == nullptr || stride == 0) {
        return primitiveCount == 0 ? D3D_OK : D3DERR_INVALIDCALL;
    }
    if (!ApplyState()) {
        return D3DERR_INVALIDCALL;
    }
    // As in Direct3D, drawing from the caller's memory leaves no stream set, so the application
    // has to set its vertex buffer again before the next buffered draw.
    SetStreamSource(0, nullptr, 0, 0);
    // Without a bound buffer GL reads the pointers as real addresses, which is what the caller
    // passed. The data is used during the draw call and not kept.
    mvgl::glBindBuffer(GL_ARRAY_BUFFER, 0);
    SetVertexPointers(static_cast<const uint8_t*>(vertices), state_.fvf, stride);
    mvgl::glDrawArrays(PrimitiveMode(type), 0, static_cast<GLsizei>(count));
    return D3D_OK;
}

HRESULT IDirect3DDevice9::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT, UINT, UINT primitiveCount,
                                                 const void* indices, D3DFORMAT indexFormat,
                                                 const void* vertices, UINT stride) {
    if (primitiveCount > caps_.MaxPrimitiveCount) {
        return D3DERR_INVALIDCALL;
    }
    const UINT count = VertexCount(type, primitiveCount);
    // The format has to be one of the two index formats, as the type passed to GL further down is
    // chosen from it.
    if (count == 0 || vertices == nullptr || indices == nullptr || stride == 0 ||
        (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32)) {
        return primitiveCount == 0 ? D3D_OK : D3DERR_INVALIDCALL;
    }
    if (!ApplyState()) {
        return D3DERR_INVALIDCALL;
    }
    // Both the stream and the indices are unset, as Direct3D does after this call. Setting them to
    // null also releases the device's references.
    SetStreamSource(0, nullptr, 0, 0);
    SetIndices(nullptr);
    mvgl::glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The index binding must be empty as well, or GL would take the address of the indices as an
    // offset into a buffer.
    mvgl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    SetVertexPointers(static_cast<const uint8_t*>(vertices), state_.fvf, stride);
    mvgl::glDrawElements(PrimitiveMode(type), static_cast<GLsizei>(count),
                         indexFormat == D3DFMT_INDEX32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, indices);
    return D3D_OK;
}

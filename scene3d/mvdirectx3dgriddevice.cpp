// The axes box's part in the page's device life cycle and its drawing: one
// managed line buffer (axes, box edges, pip marks, grid lines, in that
// order), three arrowhead cones, and the axis-name and number sprites.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/mvnumericutilities.h"
#include "core/mvstringlocale.h"
#include "objects3d/equations/mv3dmeshvertex.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/win/locale.h"
#include "platform/win/winuser.h"
#include "scene3d/mvdirectx3dgrid.h"

namespace {

constexpr int NoClip = 0x100;              // DT_NOCLIP
constexpr int RightToLeftFormat = 0x20102; // DT_RTLREADING | DT_NOCLIP | DT_RIGHT
constexpr char16_t MinusSign = u'\u2212';
constexpr float PipLength = 0.05f;
constexpr float NumberOffset = 0.1f;
constexpr float OutsideNameOffset = 0.25f;
constexpr float FlatNameOffset = 0.125f;
constexpr float NameOffset = 0.14f;
constexpr int NumberPoints = 8;
constexpr int LabelPoints = 10;

bool PiLabelled(uint32_t options, uint32_t bit, double width) {
    return (options & bit) != 0 && width >= mvdirectx3dgrid::SmallestPiWidth &&
           width <= mvdirectx3dgrid::LargestPiWidth;
}

bool RightToLeftUser() {
    return IsRightToLeftLocale(LOCALE_USER_DEFAULT) && IsRightToLeft();
}

int TextFormat() {
    return RightToLeftUser() ? RightToLeftFormat : NoClip;
}

D3DCOLOR Opaque(TColor colour) {
    return D3DCOLOR_XRGB(colour.Red(), colour.Green(), colour.Blue());
}

int DesktopPixelsPerInch() {
    HDC desktop = GetDC(nullptr);
    const int pixels = desktop != nullptr ? GetDeviceCaps(desktop, LOGPIXELSY) : 96;
    if (desktop != nullptr) {
        ReleaseDC(nullptr, desktop);
    }
    return pixels;
}

D3DXVECTOR3 Unit(float x, float y, float z) {
    const D3DXVECTOR3 v(x, y, z);
    D3DXVECTOR3 out;
    D3DXVec3Normalize(&out, &v);
    return out;
}

void SetSpriteFont(mvdirectx3dtextsprite& sprite, const WCHAR* face, int height) {
    sprite.SetFont(face, height, 0, FW_NORMAL, 1, false, DEFAULT_CHARSET, 0, ANTIALIASED_QUALITY, 0);
}

void DeleteSprites(mvdirectx3dgrid::mvspritearray& sprites) {
    sprites.clear();
}

// The line vertices as they are written into the buffer.
class mvlinewriter {
public:
    explicit mvlinewriter(mv3dmeshvertex* vertices) : vertices_(vertices) {}
    void Line(const D3DXVECTOR3& from, const D3DXVECTOR3& to, D3DCOLOR colour) {
        Put(from, colour);
        Put(to, colour);
    }
    UINT Written() const { return count_; }

private:
    void Put(const D3DXVECTOR3& at, D3DCOLOR colour) {
        vertices_[count_++] = mv3dmeshvertex{at.x, at.y, at.z, 0, 0, 0, colour};
    }
    mv3dmeshvertex* vertices_;
    UINT count_ = 0;
};

} // namespace

// Device objects

// The names, then the x, y and z numbers.
void mvdirectx3dgrid::ForEachSprite(const std::function<void(mvdirectx3dtextsprite&)>& step) {
    for (mvdirectx3dtextsprite* name : {&xNameSprite, &yNameSprite, &zNameSprite}) {
        step(*name);
    }
    for (mvspritearray* numbers : {&xNumberSprites, &yNumberSprites, &zNumberSprites}) {
        for (auto& sprite : *numbers) {
            step(*sprite);
        }
    }
}

HRESULT mvdirectx3dgrid::InitDeviceObjects(IDirect3DDevice9* device) {
    ForEachSprite([device](mvdirectx3dtextsprite& sprite) { sprite.CreateFont(device); });
    return 0;
}

HRESULT mvdirectx3dgrid::RestoreDeviceObjects(IDirect3DDevice9* device) {
    if (lineBuffer == nullptr) {
        BuildLineBuffer(device);
    }
    const int format = TextFormat();
    const D3DCOLOR labels = Opaque(drawOptions.labelsColour);
    const D3DCOLOR numbers = Opaque(drawOptions.numbersColour);
    const mvstring* names[] = {&xLabel, &yLabel, &zLabel};
    mvdirectx3dtextsprite* nameSprites[] = {&xNameSprite, &yNameSprite, &zNameSprite};
    for (int axis = 0; axis < 3; ++axis) {
        if (!nameSprites[axis]->HasFont()) {
            nameSprites[axis]->CreateFont(device);
        }
        nameSprites[axis]->SetText(names[axis]->GetText(), format, labels);
        nameSprites[axis]->RestoreDeviceObjects();
    }
    const double first[] = {xFirstLabel, yFirstLabel, zFirstLabel};
    const double last[] = {xLastLabel, yLastLabel, zLastLabel};
    const double steps[] = {xLabelStep, yLabelStep, zLabelStep};
    mvspritearray* arrays[] = {&xNumberSprites, &yNumberSprites, &zNumberSprites};
    for (int axis = 0; axis < 3; ++axis) {
        mvspritearray& sprites = *arrays[axis];
        size_t i = 0;
        for (double v = first[axis]; v <= last[axis] + steps[axis] / 2 && i < sprites.size();
             v += steps[axis]) {
            const mvstring text = NumberText(axis, v);
            // Sprites made since the fonts were created (new counts) get theirs now.
            if (!sprites[i]->HasFont()) {
                sprites[i]->CreateFont(device);
            }
            sprites[i]->SetText(text.GetText(), format, numbers);
            sprites[i]->RestoreDeviceObjects();
            ++i;
        }
    }
    return 0;
}

HRESULT mvdirectx3dgrid::InvalidateDeviceObjects(IDirect3DDevice9*) {
    ReleaseLineBuffer();
    ForEachSprite([](mvdirectx3dtextsprite& sprite) { sprite.InvalidateDeviceObjects(); });
    return 0;
}

HRESULT mvdirectx3dgrid::DeleteDeviceObjects(IDirect3DDevice9*) {
    ForEachSprite([](mvdirectx3dtextsprite& sprite) { sprite.DeleteDeviceObjects(); });
    return 0;
}

HRESULT mvdirectx3dgrid::FrameMove(IDirect3DDevice9*) {
    return S_OK;
}

HRESULT mvdirectx3dgrid::OnLostDevice() {
    ForEachSprite([](mvdirectx3dtextsprite& sprite) { sprite.OnLostDevice(); });
    return 0;
}

HRESULT mvdirectx3dgrid::OnResetDevice() {
    ForEachSprite([](mvdirectx3dtextsprite& sprite) { sprite.OnResetDevice(); });
    return 0;
}

void mvdirectx3dgrid::ReleaseLineBuffer() {
    if (lineBuffer != nullptr) {
        lineBuffer->Release();
        lineBuffer = nullptr;
    }
    for (mvarrowhead& arrow : arrowHeads) {
        if (arrow.mesh != nullptr) {
            arrow.mesh->Release();
            arrow.mesh = nullptr;
        }
    }
}

// The line buffer

UINT mvdirectx3dgrid::LineVertexCount() const {
    return 30 + 4 * static_cast<UINT>(std::max(xGridCount, 0)) +
           4 * static_cast<UINT>(std::max(yGridCount, 0)) + 6 * static_cast<UINT>(std::max(zGridCount, 0));
}

HRESULT mvdirectx3dgrid::BuildLineBuffer(IDirect3DDevice9* device) {
    ReleaseLineBuffer();
    HRESULT result = device->CreateVertexBuffer(LineVertexCount() * LineVertexSize, D3DUSAGE_WRITEONLY,
                                                LineVertexFormat, D3DPOOL_MANAGED, &lineBuffer, nullptr);
    if (FAILED(result)) {
        lineBuffer = nullptr;
        return result;
    }
    void* data = nullptr;
    result = lineBuffer->Lock(0, 0, &data, 0);
    if (FAILED(result)) {
        return result;
    }
    const bool flat = (options & OPTION_XY_VIEW) != 0;
    const bool outside = (options & OPTION_ALWAYS_OUTSIDE) != 0;
    const D3DCOLOR axes = Opaque(drawOptions.axesColour);
    const D3DCOLOR grey = Opaque(drawOptions.gridColour);
    const auto at = [this](double x, double y, double z) {
        const D3DXVECTOR3 value(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        D3DXVECTOR3 scene;
        return *ToScene(&scene, &value);
    };
    mvlinewriter lines(static_cast<mv3dmeshvertex*>(data));

    lines.Line(at(xMin, yOrigin, zOrigin), at(xMax, yOrigin, zOrigin), axes);
    lines.Line(at(xOrigin, yMin, zOrigin), at(xOrigin, yMax, zOrigin), axes);
    lines.Line(at(xOrigin, yOrigin, zMin), at(xOrigin, yOrigin, zMax), axes);

    if (flat) {
        lines.Line(at(xMin, yMin, zOrigin), at(xMax, yMin, zOrigin), grey);
        lines.Line(at(xMax, yMin, zOrigin), at(xMax, yMax, zOrigin), grey);
        lines.Line(at(xMax, yMax, zOrigin), at(xMin, yMax, zOrigin), grey);
        lines.Line(at(xMin, yMax, zOrigin), at(xMin, yMin, zOrigin), grey);
    } else {
        for (double z : {zMin, zMax}) {
            lines.Line(at(xMin, yMin, z), at(xMax, yMin, z), grey);
            lines.Line(at(xMax, yMin, z), at(xMax, yMax, z), grey);
            lines.Line(at(xMax, yMax, z), at(xMin, yMax, z), grey);
            lines.Line(at(xMin, yMax, z), at(xMin, yMin, z), grey);
        }
        for (double x : {xMin, xMax}) {
            for (double y : {yMin, yMax}) {
                lines.Line(at(x, y, zMin), at(x, y, zMax), grey);
            }
        }
    }

    const D3DXVECTOR3 dx = flat ? D3DXVECTOR3(0, -1, 0) : Unit(0, -1, -1);
    const D3DXVECTOR3 dy = flat ? D3DXVECTOR3(-1, 0, 0) : Unit(-1, 0, -1);
    const D3DXVECTOR3 dz = Unit(-1, -1, 0);
    const double zRef = flat ? zOrigin : zMin;
    for (int32_t i = 0; i < xGridCount; ++i) {
        const double v = xGridStart + i * xGridStep;
        const D3DXVECTOR3 p = outside ? at(v, yMin, zRef) : at(v, yOrigin, zOrigin);
        lines.Line(p, p + PipLength * dx, grey);
    }
    for (int32_t i = 0; i < yGridCount; ++i) {
        const double v = yGridStart + i * yGridStep;
        const D3DXVECTOR3 p = outside ? at(xMin, v, zRef) : at(xOrigin, v, zOrigin);
        lines.Line(p, p + PipLength * dy, grey);
    }
    for (int32_t i = 0; i < zGridCount; ++i) {
        const double v = zGridStart + i * zGridStep;
        const D3DXVECTOR3 p = outside ? at(xMin, yMin, v) : at(xOrigin, yOrigin, v);
        lines.Line(p, p + PipLength * dz, grey);
    }

    for (int32_t i = 0; i < xGridCount; ++i) {
        const double v = xGridStart + i * xGridStep;
        lines.Line(flat ? at(v, yMin, 0) : at(v, yMin, zMin), flat ? at(v, yMax, 0) : at(v, yMin, zMax),
                   grey);
    }
    for (int32_t i = 0; i < yGridCount; ++i) {
        const double v = yGridStart + i * yGridStep;
        lines.Line(flat ? at(xMin, v, 0) : at(xMin, v, zMin), flat ? at(xMax, v, 0) : at(xMin, v, zMax),
                   grey);
    }
    for (int32_t i = 0; i < zGridCount && !flat; ++i) {
        const double v = zGridStart + i * zGridStep;
        lines.Line(at(xMin, yMin, v), at(xMax, yMin, v), grey);
        lines.Line(at(xMin, yMin, v), at(xMin, yMax, v), grey);
    }
    lineBuffer->Unlock();

    // Each cone lies along +z, tip at +z: turned onto its axis and moved to
    // the axis's positive end; shown only when that end lies in the box.
    const D3DXVECTOR3 centres[] = {at(xMax, 0, 0), at(0, yMax, 0), at(0, 0, zMax)};
    const D3DXVECTOR3 directions[] = {D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(0, 0, 1)};
    const D3DXVECTOR3 alongZ(0, 0, 1);
    for (int axis = 0; axis < 3; ++axis) {
        mvarrowhead& arrow = arrowHeads[axis];
        result =
            D3DXCreateCylinder(device, ArrowRadius, 0.0f, ArrowLength, ArrowSlices, 1, &arrow.mesh, nullptr);
        if (FAILED(result)) {
            arrow.mesh = nullptr;
            return result;
        }
        const D3DXVECTOR3& centre = centres[axis];
        arrow.visible =
            std::fabs(centre.x) <= 1 && std::fabs(centre.y) <= 1 && std::fabs(centre.z) <= 1 ? 1 : 0;
        D3DXMATRIX turn;
        D3DXMatrixIdentity(&turn);
        if (axis != 2) {
            D3DXVECTOR3 about;
            D3DXVec3Cross(&about, &alongZ, &directions[axis]);
            D3DXMatrixRotationAxis(&turn, &about, std::acos(D3DXVec3Dot(&alongZ, &directions[axis])));
        }
        BYTE* vertices = nullptr;
        result = arrow.mesh->LockVertexBuffer(0, reinterpret_cast<void**>(&vertices));
        if (FAILED(result)) {
            return result;
        }
        const DWORD stride = arrow.mesh->GetNumBytesPerVertex();
        for (DWORD v = 0; v < arrow.mesh->GetNumVertices(); ++v) {
            auto* position = reinterpret_cast<D3DXVECTOR3*>(vertices + v * stride);
            D3DXVec3TransformCoord(position, position, &turn);
            *position += centre;
        }
        arrow.mesh->UnlockVertexBuffer();
        result = D3DXComputeNormals(arrow.mesh, nullptr);
        if (FAILED(result)) {
            return result;
        }
    }
    return result;
}

// Drawing

HRESULT mvdirectx3dgrid::Render(IDirect3DDevice9* device) {
    if (lineBuffer == nullptr) {
        return 0;
    }
    const bool flat = (options & OPTION_XY_VIEW) != 0;
    const bool axesShown = (options & (OPTION_XYZ_AXES | OPTION_XY_VIEW)) != 0;
    const UINT edges = flat ? 4 : 12;
    const UINT nx = static_cast<UINT>(std::max(xGridCount, 0));
    const UINT ny = static_cast<UINT>(std::max(yGridCount, 0));
    const UINT nz = static_cast<UINT>(std::max(zGridCount, 0));
    const UINT nzShown = flat ? 0 : nz;
    const auto useLines = [&] {
        device->SetFVF(LineVertexFormat);
        device->SetStreamSource(0, lineBuffer, 0, LineVertexSize);
    };
    DWORD clipPlanes = 0;
    device->GetRenderState(D3DRS_CLIPPLANEENABLE, &clipPlanes);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
    useLines();
    if ((options & OPTION_GRID) != 0) {
        device->DrawPrimitive(D3DPT_LINELIST, AxesVertices + 2 * (nx + ny + nz + edges),
                              nx + ny + 2 * nzShown);
    }
    if ((options & OPTION_BOUNDING_BOX) != 0) {
        device->DrawPrimitive(D3DPT_LINELIST, AxesVertices, edges);
    }
    const bool outside = (options & OPTION_ALWAYS_OUTSIDE) != 0;
    if ((outside && (options & OPTION_BOUNDING_BOX) != 0) || (!outside && axesShown)) {
        device->DrawPrimitive(D3DPT_LINELIST, AxesVertices + 2 * edges, nx + ny + nzShown);
        RenderLabels(device);
    }
    useLines();
    if ((options & OPTION_XYZ_AXES) != 0) {
        device->DrawPrimitive(D3DPT_LINELIST, 0, 3);
    } else if (flat) {
        device->DrawPrimitive(D3DPT_LINELIST, 0, 2);
    }
    if ((options & OPTION_ARROWS) != 0 && axesShown) {
        D3DMATERIAL9 material;
        device->GetMaterial(&material);
        const TColor colour = drawOptions.axesColour;
        const D3DCOLORVALUE value{colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f,
                                  1.0f};
        material.Diffuse = value;
        material.Ambient = value;
        device->SetMaterial(&material);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        for (int axis = 0; axis < (flat ? 2 : 3); ++axis) {
            if (arrowHeads[axis].mesh != nullptr && arrowHeads[axis].visible != 0) {
                arrowHeads[axis].mesh->DrawSubset(0);
            }
        }
    }
    device->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    device->SetRenderState(D3DRS_CLIPPLANEENABLE, clipPlanes);
    return 0;
}

// Names beside the box (or the axes), numbers beside their pip marks.
void mvdirectx3dgrid::RenderLabels(IDirect3DDevice9*) {
    const bool flat = (options & OPTION_XY_VIEW) != 0;
    const bool outside = (options & OPTION_ALWAYS_OUTSIDE) != 0;
    const auto at = [this](double x, double y, double z) {
        const D3DXVECTOR3 value(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        D3DXVECTOR3 scene;
        return *ToScene(&scene, &value);
    };
    const D3DXVECTOR3 dx = flat ? D3DXVECTOR3(0, -1, 0) : Unit(0, -1, -1);
    const D3DXVECTOR3 dy = flat ? D3DXVECTOR3(-1, 0, 0) : Unit(-1, 0, -1);
    const D3DXVECTOR3 dz = Unit(-1, -1, 0);
    const double zRef = flat ? zOrigin : zMin;
    const auto draw = [](mvdirectx3dtextsprite& sprite, const D3DXVECTOR3& position) {
        sprite.Render(&position, false, 1.0);
    };
    if (outside) {
        draw(xNameSprite, at((xMin + xMax) / 2, yMin, zRef) + OutsideNameOffset * dx);
        draw(yNameSprite, at(xMin, (yMin + yMax) / 2, zRef) + OutsideNameOffset * dy);
        if (!flat) {
            draw(zNameSprite, at(xMin, yMin, (zMin + zMax) / 2) + OutsideNameOffset * dz);
        }
    } else if (flat) {
        draw(xNameSprite, at(xMax, yOrigin, zOrigin) - FlatNameOffset * dx);
        draw(yNameSprite, at(xOrigin, yMax, zOrigin) - FlatNameOffset * dy);
    } else {
        draw(xNameSprite, at(xMax, yOrigin, zOrigin) + D3DXVECTOR3(NameOffset, 0, 0));
        draw(yNameSprite, at(xOrigin, yMax, zOrigin) + D3DXVECTOR3(0, NameOffset, 0));
        draw(zNameSprite, at(xOrigin, yOrigin, zMax) + D3DXVECTOR3(0, 0, NameOffset));
    }

    const auto anchor = [&](int axis, double v) {
        switch (axis) {
        case 0:
            return outside ? at(v, yMin, zRef) : at(v, yOrigin, zOrigin);
        case 1:
            return outside ? at(xMin, v, zRef) : at(xOrigin, v, zOrigin);
        default:
            return outside ? at(xMin, yMin, v) : at(xOrigin, yOrigin, v);
        }
    };
    const D3DXVECTOR3 directions[] = {dx, dy, dz};
    const double first[] = {xFirstLabel, yFirstLabel, zFirstLabel};
    const double last[] = {xLastLabel, yLastLabel, zLastLabel};
    const double steps[] = {xLabelStep, yLabelStep, zLabelStep};
    mvspritearray* arrays[] = {&xNumberSprites, &yNumberSprites, &zNumberSprites};
    for (int axis = 0; axis < (flat ? 2 : 3); ++axis) {
        size_t i = 0;
        for (double v = first[axis]; v <= last[axis] + steps[axis] / 2 && i < arrays[axis]->size();
             v += steps[axis]) {
            draw(*(*arrays[axis])[i++], anchor(axis, v) + NumberOffset * directions[axis]);
        }
    }
}

// Number texts and fonts

mvstring mvdirectx3dgrid::NumberText(int axis, double value) const {
    const bool inPi = axis == 0 ? UsePiLabels() : axis == 1 ? UsePiLabelsY() : UsePiLabelsZ();
    mvstring text =
        inPi ? mvnumericutilities().FormatPiMultiple(value, precision, 0) : mvstring(CleanValue(value, axis));
    std::u16string shown(text.View());
    if (RightToLeftUser() && !shown.empty() && shown.front() == u'-') {
        shown = shown.substr(1) + u'-';
    }
    std::replace(shown.begin(), shown.end(), u'-', MinusSign);
    return mvstring(shown.c_str());
}

HRESULT mvdirectx3dgrid::ApplyLabelFonts() {
    for (mvdirectx3dtextsprite* name : {&xNameSprite, &yNameSprite, &zNameSprite}) {
        SetSpriteFont(*name, drawOptions.labelsFont.lfFaceName, drawOptions.labelsFont.lfHeight);
    }
    for (mvspritearray* numbers : {&xNumberSprites, &yNumberSprites, &zNumberSprites}) {
        for (auto& sprite : *numbers) {
            SetSpriteFont(*sprite, drawOptions.numbersFont.lfFaceName, drawOptions.numbersFont.lfHeight);
        }
    }
    return 0;
}

void mvdirectx3dgrid::SetNameSpriteFonts() {
    const int height = -MulDiv(LabelPoints, DesktopPixelsPerInch(), 72);
    for (mvdirectx3dtextsprite* name : {&xNameSprite, &yNameSprite, &zNameSprite}) {
        SetSpriteFont(*name, mvdirectx3dgriddrawoptions::DefaultFont(LabelPoints).lfFaceName, height);
    }
}

HRESULT mvdirectx3dgrid::SetDrawOptions(const mvdirectx3dgriddrawoptions& source) {
    drawOptions = source;
    return ApplyLabelFonts();
}

void mvdirectx3dgrid::SetLabelFontScale(IDirect3DDevice9* device, int scale) {
    const int pixels = DesktopPixelsPerInch();
    drawOptions.labelsFont = mvdirectx3dgriddrawoptions::DefaultFont(LabelPoints);
    drawOptions.labelsFont.lfHeight = -(scale * MulDiv(LabelPoints, pixels, 72));
    drawOptions.numbersFont = mvdirectx3dgriddrawoptions::DefaultFont(NumberPoints);
    drawOptions.numbersFont.lfHeight = -(scale * MulDiv(NumberPoints, pixels, 72));
    ApplyLabelFonts();
    DeleteDeviceObjects(device);
    InitDeviceObjects(device);
    InvalidateDeviceObjects(device);
    RestoreDeviceObjects(device);
}

void mvdirectx3dgrid::ResetLabelFonts(IDirect3DDevice9* device) {
    SetLabelFontScale(device, 1);
}

// Number sprites

int mvdirectx3dgrid::CreateNumberSprites(mvspritearray& sprites, int count) {
    const int height = -MulDiv(NumberPoints, DesktopPixelsPerInch(), 72);
    const LOGFONTW face = mvdirectx3dgriddrawoptions::DefaultFont(NumberPoints);
    sprites.clear();
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_unique<mvdirectx3dtextsprite>();
        SetSpriteFont(*sprite, face.lfFaceName, height);
        sprites.push_back(std::move(sprite));
    }
    return 1;
}

int mvdirectx3dgrid::RebuildNumberSprites(int xCount, int yCount, int zCount, bool force) {
    const int counts[] = {xCount, yCount, zCount};
    mvspritearray* arrays[] = {&xNumberSprites, &yNumberSprites, &zNumberSprites};
    for (int axis = 0; axis < 3; ++axis) {
        const int count = std::clamp(counts[axis], 0, MaxNumbersPerAxis);
        if (force || arrays[axis]->size() != static_cast<size_t>(count)) {
            DeleteSprites(*arrays[axis]);
            CreateNumberSprites(*arrays[axis], count);
        }
    }
    return 1;
}

// Pi labelling

bool mvdirectx3dgrid::UsePiLabels() const {
    return PiLabelled(options, OPTION_X_IN_PI, xMax - xMin);
}

bool mvdirectx3dgrid::UsePiLabelsY() const {
    return PiLabelled(options, OPTION_Y_IN_PI, yMax - yMin);
}

bool mvdirectx3dgrid::UsePiLabelsZ() const {
    return PiLabelled(options, OPTION_Z_IN_PI, zMax - zMin);
}

// Shared by the tests of 3D branches on the headless Direct3D device: an
// equation built and restored on the device, its vertices read back, and a
// frame drawn with the page's camera and clip planes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "objects3d/equations/mv3dmeshvertex.h"
#include "platform/win/locale.h"
#include "tests/objects3d/equations/mv3dequationtesting.h"
#include "tests/platform/d3d9/mvd3dtesting.h"

// As BackBufferPixel gives it: 0x00RRGGBB.
constexpr D3DCOLOR Black = 0;

class mv3dmeshtest : public mvd3dtest {
protected:
    void TearDown() override {
        if (equation_ != nullptr) {
            equation_->InvalidateDeviceObjects(device, 1);
            equation_.reset();
        }
        mvd3dtest::TearDown();
    }

    mv3dequation& Restored(const char16_t* typed, bool plotAs2d = false, int32_t polarKind = 0) {
        if (equation_ != nullptr) {
            equation_->InvalidateDeviceObjects(device, 1);
        }
        equation_ = BuiltEquation(&grid, typed, plotAs2d, polarKind);
        EXPECT_EQ(equation_->RestoreDeviceObjects(device, 1), 0);
        return *equation_;
    }

    // The corners of the branch's triangles in drawing order: through the
    // index buffer where its chunks share vertices.
    static std::vector<mv3dmeshvertex> Vertices(const mv3dexpression& branch) {
        std::vector<mv3dmeshvertex> stored(static_cast<size_t>(branch.vertexCount));
        if (branch.vertexBuffer != nullptr && !stored.empty()) {
            std::memcpy(stored.data(), branch.vertexBuffer->Data().data(),
                        stored.size() * sizeof(mv3dmeshvertex));
        }
        if (branch.GetChunks().empty()) {
            return stored;
        }
        const auto& indexData = branch.indexBuffer->Data();
        const bool wide = branch.indexBuffer->IndexSize() == 4;
        std::vector<mv3dmeshvertex> corners;
        corners.reserve(3 * static_cast<size_t>(branch.GetTriangleCount()));
        for (const mv3dexpression::meshchunk& chunk : branch.GetChunks()) {
            for (UINT k = chunk.startIndex; k < chunk.startIndex + 3 * chunk.triangles; ++k) {
                uint32_t index = 0;
                std::memcpy(&index, indexData.data() + k * (wide ? 4 : 2), wide ? 4 : 2);
                EXPECT_LT(index, chunk.vertices) << "an index within its chunk's block";
                corners.push_back(stored.at(chunk.baseVertex + index));
            }
        }
        return corners;
    }

    // The page camera, the page's six planes at the box, and a white
    // global ambient: a surface shows its material's ambient, the fill
    // colour.
    void PreparePage() {
        SetPageCamera();
        const float planes[6][4] = {{0, 0, -1, 1}, {0, 0, 1, 1},  {-1, 0, 0, 1},
                                    {1, 0, 0, 1},  {0, -1, 0, 1}, {0, 1, 0, 1}};
        for (DWORD i = 0; i < 6; ++i) {
            mv3daxisobject::SetBoxClipPlane(
                device, i, D3DXPLANE(planes[i][0], planes[i][1], planes[i][2], planes[i][3]));
        }
        device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0x3F);
        device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }

    HRESULT RenderFrame(mv3dequation& equation) {
        ClearTo(Black);
        EXPECT_EQ(device->BeginScene(), D3D_OK);
        const HRESULT result = equation.Render(device, 1);
        EXPECT_EQ(device->EndScene(), D3D_OK);
        return result;
    }

    bool Covered(float x, float y, float z) { return BackBufferPixel(PixelOf(x, y, z)) != Black; }

    const mvscopedlocale english_{0x0409};
    mvdirectx3dgrid grid;
    std::unique_ptr<mv3dequation> equation_;
};

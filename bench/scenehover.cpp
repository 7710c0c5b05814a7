// Hover picking on the 3D page: the scene's HandleMouse for a mouse move in
// the select tool over a page with a 100 x 100 cell z=f(x,y) surface and 50
// points, beside its limit in the same run: the surface's own PickDistance
// plus one PickDistance per point along the same ray. Both walk the same
// pointer positions across the view.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/TMVantaApp.h"
#include "bench/mvbenchapplication.h"
#include "objects3d/equations/mv3dcartesianequationstartupoptions.h"
#include "objects3d/equations/mv3dequation.h"
#include "objects3d/equations/mv3dexpression.h"
#include "objects3d/lines/mv3dcursor.h"
#include "platform/d3d9/d3d9.h"
#include "platform/owl/TPoint.h"
#include "platform/owl/TRect.h"
#include "platform/win/winmessages.h"
#include "scene3d/mvdirectx3dgraphaxis.h"

namespace {

constexpr UINT Size = 256;
constexpr int Cells = 100;
constexpr int PointCount = 50;
constexpr int Positions = 64;

// A headless device and a page's scene holding the surface and the points,
// its device objects built and its frame's transforms set.
class mvbenchscene {
public:
    mvbenchscene() {
        direct3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS parameters;
        parameters.BackBufferWidth = Size;
        parameters.BackBufferHeight = Size;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        parameters.EnableAutoDepthStencil = TRUE;
        parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
        direct3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters, &device);
        auto* equation = new mv3dequation();
        equation->Set3dGrid(&scene.grid);
        equation->text = mvstring(u"z=SIN(x)*COS(y)");
        equation->PrepareText(1);
        equation->CreateStartupOptions();
        auto* options = dynamic_cast<mv3dcartesianequationstartupoptions*>(equation->startupOptions);
        options->firstDivisions = Cells;
        options->secondDivisions = Cells;
        equation->RefreshStartupOptions();
        equation->BuildExpressions();
        equation->PrepareExpressions();
        scene.equations.GetInstance()->Append(equation);
        surface = equation->GetExpression(0);
        for (int index = 0; index < PointCount; ++index) {
            const double t = -3.5 + 7.0 * index / PointCount;
            auto* point = new mv3dcursor(t, -t / 2, 2.5);
            point->Set3dGrid(&scene.grid);
            scene.points.GetInstance()->Append(point);
            points.push_back(point);
        }
        const TRect client(0, 0, static_cast<int>(Size), static_cast<int>(Size));
        scene.ResizeView(&client);
        scene.InitDeviceObjects(device);
        scene.RestoreDeviceObjects(device);
        scene.FrameMove(device);
        for (int index = 0; index < Positions; ++index) {
            positions.emplace_back(static_cast<int>(Size) * index / Positions,
                                   static_cast<int>(Size) / 2 + index);
        }
    }
    ~mvbenchscene() {
        scene.InvalidateDeviceObjects(device);
        scene.DeleteDeviceObjects(device);
        device->Release();
        direct3d_->Release();
    }
    mvbenchscene(const mvbenchscene&) = delete;
    mvbenchscene& operator=(const mvbenchscene&) = delete;

    mvbenchapplication link;
    TMVantaApp application;
    mvdirectx3dgraphaxis scene;
    IDirect3DDevice9* device = nullptr;
    mv3daxisobject* surface = nullptr;
    std::vector<mv3daxisobject*> points;
    std::vector<TPoint> positions;

private:
    IDirect3D9* direct3d_ = nullptr;
};

void BM_HoverHandleMouse(benchmark::State& state) {
    mvbenchscene page;
    size_t next = 0;
    for (auto _ : state) {
        const TPoint& at = page.positions[next++ % page.positions.size()];
        benchmark::DoNotOptimize(page.scene.HandleMouse(nullptr, page.device, WM_MOUSEMOVE, 0, &at));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HoverHandleMouse);

// The limit: the pick ray, then the surface's and each point's distance.
void BM_HoverPickDistances(benchmark::State& state) {
    mvbenchscene page;
    size_t next = 0;
    for (auto _ : state) {
        const TPoint& at = page.positions[next++ % page.positions.size()];
        D3DXVECTOR3 origin, direction;
        page.scene.GetPickRay(page.device, &at, &origin, &direction);
        double nearest = page.surface->PickDistance(&origin, &direction);
        for (mv3daxisobject* point : page.points) {
            const double distance = point->PickDistance(&origin, &direction);
            if (distance >= 0 && (nearest < 0 || distance < nearest)) {
                nearest = distance;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HoverPickDistances);

} // namespace

BENCHMARK_MAIN();

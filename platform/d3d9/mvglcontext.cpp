#include "platform/d3d9/mvglcontext.h"

namespace {
mvglcontext* current = nullptr;
} // namespace

PFNGLCLIPCONTROLPROC mvglcontext::ClipControl = nullptr;

mvglcontext* mvglcontext::Create() {
    if (!mvgl::Load()) {
        return nullptr;
    }
    OSMesaContext context = mvgl::OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
    if (context == nullptr) {
        return nullptr;
    }
    auto* made = new mvglcontext();
    made->context_ = context;
    if (ClipControl == nullptr) {
        ClipControl = reinterpret_cast<PFNGLCLIPCONTROLPROC>(mvgl::OSMesaGetProcAddress("glClipControl"));
    }
    made->MakeCurrent();
    if (ClipControl == nullptr || current != made) {
        delete made;
        return nullptr;
    }
    return made;
}

mvglcontext::~mvglcontext() {
    if (current == this) {
        current = nullptr;
    }
    mvgl::OSMesaDestroyContext(context_);
}

void mvglcontext::MakeCurrent() {
    if (current != this && mvgl::OSMesaMakeCurrent(context_, &pixel_, GL_UNSIGNED_BYTE, 1, 1)) {
        current = this;
    }
}

mvglcontext* mvglcontext::Current() {
    return current;
}

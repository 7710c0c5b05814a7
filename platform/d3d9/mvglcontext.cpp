#include "platform/d3d9/mvglcontext.h"

#include <glib.h>

#include <set>
#include <vector>

namespace {

mvglcontext* current = nullptr;

// The dispatch layer's contexts of every OSMesa context made current and
// not destroyed (spares included): a thread context outside it is another
// library's.
std::set<void*>& OurDispatchContexts() {
    static auto* ours = new std::set<void*>();
    return *ours;
}

void* ThreadContext() {
    return mvgl::glapiGetContext != nullptr ? mvgl::glapiGetContext() : nullptr;
}

// Another library's context that ours replaced, until it is given back.
struct mvforeigncontext {
    void* context = nullptr;
    void* dispatch = nullptr;
};
mvforeigncontext displaced;

// Given back only where the thread's context is still one of ours: had its
// owner made any context current since, it has moved on (and may have
// destroyed the one put aside).
gboolean HandBackForeignContext(gpointer) {
    void* now = ThreadContext();
    if (displaced.context != nullptr && now != nullptr && OurDispatchContexts().count(now) != 0) {
        mvgl::glapiSetContext(displaced.context);
        mvgl::glapiSetDispatch(displaced.dispatch);
        current = nullptr;
    }
    displaced = {};
    return G_SOURCE_REMOVE;
}

// Another library's context current on this thread goes aside without
// being flushed (OSMesa's copy of Mesa must not work on a context of the
// driver's copy) and comes back before the loop's next drawing.
void SetForeignContextAside() {
    void* now = ThreadContext();
    if (now == nullptr || OurDispatchContexts().count(now) != 0) {
        return;
    }
    if (displaced.context == nullptr) {
        g_idle_add_full(G_PRIORITY_HIGH, HandBackForeignContext, nullptr, nullptr);
    }
    displaced = {now, mvgl::glapiGetDispatch()};
    mvgl::glapiSetContext(nullptr);
    mvgl::glapiSetDispatch(nullptr);
}

// Contexts whose user went, kept for the next one. Mesa keeps for good a
// buffer for every context it ever made current, and making a context
// costs more than drawing a whole 3D page, so a program that opens and
// closes 3D pages makes few. Each waits in the state of a new context.
constexpr size_t MostSpareContexts = 4;

// Never destroyed: contexts left at exit are the system's to free.
std::vector<OSMesaContext>& SpareContexts() {
    static auto* spares = new std::vector<OSMesaContext>();
    return *spares;
}

// A spare context (its new state kept already), else a new one.
OSMesaContext TakeContext(bool& spare) {
    std::vector<OSMesaContext>& spares = SpareContexts();
    spare = !spares.empty();
    if (!spare) {
        return mvgl::OSMesaCreateContextExt(OSMESA_RGBA, 0, 0, 0, nullptr);
    }
    const OSMesaContext context = spares.back();
    spares.pop_back();
    return context;
}

// What a new context holds, kept on its attribute stacks when it is first
// made current.
void KeepNewState() {
    mvgl::glPushAttrib(GL_ALL_ATTRIB_BITS);
    mvgl::glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
}

// The current context back to what it held when new: its bindings, its
// attributes and its matrices (which the attribute stacks do not hold).
void RestoreNewState() {
    mvgl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    mvgl::glBindRenderbuffer(GL_RENDERBUFFER, 0);
    mvgl::glBindBuffer(GL_ARRAY_BUFFER, 0);
    mvgl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GLint units = 0;
    mvgl::glGetIntegerv(GL_MAX_TEXTURE_COORDS, &units);
    for (GLint unit = 0; unit < units; ++unit) {
        mvgl::glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        mvgl::glMatrixMode(GL_TEXTURE);
        mvgl::glLoadIdentity();
    }
    for (const GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
        mvgl::glMatrixMode(mode);
        mvgl::glLoadIdentity();
    }
    mvgl::glPopClientAttrib();
    mvgl::glPopAttrib();
    KeepNewState();
}

} // namespace

PFNGLCLIPCONTROLPROC mvglcontext::ClipControl = nullptr;

mvglcontext* mvglcontext::Create() {
    if (!mvgl::Load()) {
        return nullptr;
    }
    mvgl::LoadDispatch();
    bool spare = false;
    const OSMesaContext context = TakeContext(spare);
    if (context == nullptr) {
        return nullptr;
    }
    auto* made = new mvglcontext();
    made->context_ = context;
    made->reusable_ = spare;
    if (ClipControl == nullptr) {
        ClipControl = reinterpret_cast<PFNGLCLIPCONTROLPROC>(mvgl::OSMesaGetProcAddress("glClipControl"));
    }
    made->MakeCurrent();
    if (ClipControl == nullptr || current != made) {
        delete made;
        return nullptr;
    }
    if (!made->reusable_) {
        KeepNewState();
        made->reusable_ = true;
    }
    return made;
}

mvglcontext::~mvglcontext() {
    mvglcontext* const previous = current != this ? current : nullptr;
    std::vector<OSMesaContext>& spares = SpareContexts();
    if (reusable_ && spares.size() < MostSpareContexts) {
        MakeCurrent();
        if (current == this) {
            RestoreNewState();
            spares.push_back(context_);
            context_ = nullptr;
        }
    }
    if (context_ != nullptr) {
        mvgl::OSMesaDestroyContext(context_);
        OurDispatchContexts().erase(dispatchContext_);
    }
    current = nullptr;
    if (previous != nullptr) {
        previous->MakeCurrent();
    }
}

void mvglcontext::MakeCurrent() {
    if (current == this && IsThreadCurrent()) {
        return;
    }
    SetForeignContextAside();
    if (mvgl::OSMesaMakeCurrent(context_, &pixel_, GL_UNSIGNED_BYTE, 1, 1)) {
        current = this;
        dispatchContext_ = ThreadContext();
        if (dispatchContext_ != nullptr) {
            OurDispatchContexts().insert(dispatchContext_);
        }
    }
}

bool mvglcontext::IsThreadCurrent() const {
    return mvgl::glapiGetContext == nullptr || mvgl::glapiGetContext() == dispatchContext_;
}

mvglcontext* mvglcontext::Current() {
    return current;
}

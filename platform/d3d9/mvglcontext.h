// The OpenGL context of one Direct3D device: an OSMesa context (Mesa's
// llvmpipe rasteriser) that draws only into frame buffer objects, and the
// GL entry points that OSMesa gives by name only. A context whose user
// goes is put back to its new state and kept for the next user; its user
// deletes the GL objects it made first. Included by the d3d9
// sources alone: nothing outside platform/ sees GL.
//
// The thread's current context is shared with the other users of Mesa in
// the process (GTK's GLX contexts, WebKit's EGL ones): they may make theirs
// current, or none, between two of our calls. A context is made current
// again whenever the thread's context is not the one it left; another
// library's context put aside for ours is given back at the loop's next
// turn, as its owner believes it still current.
#pragma once

#include "platform/d3d9/mvglfunctions.h"

#include <cstdint>

struct mvglcontext {
    // Null when OSMesa cannot be loaded or make a context.
    static mvglcontext* Create();
    ~mvglcontext();

    // Makes the context current when it is not, whoever changed the thread's context.
    void MakeCurrent();
    // The context that is current now (null when none of ours).
    static mvglcontext* Current();

    // Entry points that OSMesa does not export.
    static PFNGLCLIPCONTROLPROC ClipControl;

private:
    mvglcontext() = default;
    // Whether the thread's context is still the one this context left there.
    bool IsThreadCurrent() const;

    OSMesaContext context_ = nullptr;
    // What the dispatch layer holds while this context is current.
    void* dispatchContext_ = nullptr;
    // Whether the context's new state is kept on its attribute stacks, so
    // that it can serve again.
    bool reusable_ = false;
    // OSMesa wants a colour buffer to make a context current; every
    // drawing goes to frame buffer objects, so one pixel does.
    uint32_t pixel_ = 0;
};

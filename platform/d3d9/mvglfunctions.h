// The OpenGL and OSMesa entry points the Direct3D layer calls, taken from
// libOSMesa when the first device's context is made rather than linked:
// OSMesa brings LLVM, whose loading cost every program start a third of its
// time although most pages draw nothing in 3D. Call them as mvgl::glClear.
#pragma once

// Must stand before the GL headers: glext.h declares functions such as glBindBuffer and
// glGenFramebuffers only when this is defined, and MV_GL_DECLARE below takes each pointer's type
// from such a declaration. The prototypes serve for their types alone; they are not called, so
// they bring no need to link with a GL library.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/osmesa.h>

// The one list of entry points, expanded with a different X for each use: here to declare the
// pointers, in the source file to build the loader. To call another function, add its name here.
// It must be declared by the headers above and exported by libOSMesa, because one missing name
// makes Load fail, and then mvglcontext::Create returns null and no device gets a context. That is
// why glClipControl is not in the list: OSMesa gives it by name only, and Create asks
// OSMesaGetProcAddress for it. Every line but the last needs its backslash, and the entries take
// no commas.
#define MV_GL_FUNCTIONS(X)                                                                                   \
    X(OSMesaCreateContextExt)                                                                                \
    X(OSMesaDestroyContext)                                                                                  \
    X(OSMesaGetProcAddress)                                                                                  \
    X(OSMesaMakeCurrent)                                                                                     \
    X(glActiveTexture)                                                                                       \
    X(glAlphaFunc)                                                                                           \
    X(glBindBuffer)                                                                                          \
    X(glBindFramebuffer)                                                                                     \
    X(glBindRenderbuffer)                                                                                    \
    X(glBindTexture)                                                                                         \
    X(glBlendFunc)                                                                                           \
    X(glBlitFramebuffer)                                                                                     \
    X(glBufferData)                                                                                          \
    X(glBufferSubData)                                                                                       \
    X(glClear)                                                                                               \
    X(glClearColor)                                                                                          \
    X(glClearDepth)                                                                                          \
    X(glClearStencil)                                                                                        \
    X(glClientActiveTexture)                                                                                 \
    X(glClipPlane)                                                                                           \
    X(glColor4f)                                                                                             \
    X(glColorMask)                                                                                           \
    X(glColorMaterial)                                                                                       \
    X(glColorPointer)                                                                                        \
    X(glCullFace)                                                                                            \
    X(glDeleteBuffers)                                                                                       \
    X(glDeleteFramebuffers)                                                                                  \
    X(glDeleteRenderbuffers)                                                                                 \
    X(glDeleteTextures)                                                                                      \
    X(glDepthFunc)                                                                                           \
    X(glDepthMask)                                                                                           \
    X(glDepthRange)                                                                                          \
    X(glDisable)                                                                                             \
    X(glDisableClientState)                                                                                  \
    X(glDrawArrays)                                                                                          \
    X(glDrawBuffer)                                                                                          \
    X(glDrawElements)                                                                                        \
    X(glDrawElementsBaseVertex)                                                                              \
    X(glEnable)                                                                                              \
    X(glEnableClientState)                                                                                   \
    X(glFlush)                                                                                               \
    X(glFramebufferRenderbuffer)                                                                             \
    X(glFramebufferTexture2D)                                                                                \
    X(glFrontFace)                                                                                           \
    X(glGenBuffers)                                                                                          \
    X(glGenFramebuffers)                                                                                     \
    X(glGenRenderbuffers)                                                                                    \
    X(glGenTextures)                                                                                         \
    X(glGetIntegerv)                                                                                         \
    X(glIsEnabled)                                                                                           \
    X(glLightModelfv)                                                                                        \
    X(glLightModeli)                                                                                         \
    X(glLightf)                                                                                              \
    X(glLightfv)                                                                                             \
    X(glLoadIdentity)                                                                                        \
    X(glLoadMatrixf)                                                                                         \
    X(glMaterialf)                                                                                           \
    X(glMaterialfv)                                                                                          \
    X(glMatrixMode)                                                                                          \
    X(glNormal3f)                                                                                            \
    X(glNormalPointer)                                                                                       \
    X(glPixelStorei)                                                                                         \
    X(glPointSize)                                                                                           \
    X(glPolygonMode)                                                                                         \
    X(glPopAttrib)                                                                                           \
    X(glPopClientAttrib)                                                                                     \
    X(glPopMatrix)                                                                                           \
    X(glProvokingVertex)                                                                                     \
    X(glPushAttrib)                                                                                          \
    X(glPushClientAttrib)                                                                                    \
    X(glPushMatrix)                                                                                          \
    X(glReadBuffer)                                                                                          \
    X(glReadPixels)                                                                                          \
    X(glRenderbufferStorage)                                                                                 \
    X(glScissor)                                                                                             \
    X(glShadeModel)                                                                                          \
    X(glStencilMask)                                                                                         \
    X(glTexCoordPointer)                                                                                     \
    X(glTexEnvf)                                                                                             \
    X(glTexEnvfv)                                                                                            \
    X(glTexEnvi)                                                                                             \
    X(glTexGenfv)                                                                                            \
    X(glTexGeni)                                                                                             \
    X(glTexImage2D)                                                                                          \
    X(glTexParameterfv)                                                                                      \
    X(glTexParameteri)                                                                                       \
    X(glTexSubImage2D)                                                                                       \
    X(glVertexPointer)                                                                                       \
    X(glViewport)

namespace mvgl {

// Gives each pointer the exact type of the function it stands for: glClear becomes a pointer to a
// function that takes a GLbitfield and returns nothing, so calls through mvgl are checked like
// direct ones. The leading colons pick the global function; without them, a second expansion would
// find the pointer of the same name in mvgl and yield a pointer to a pointer. As decltype does not
// evaluate its operand, taking the address here leaves no reference for the linker.
#define MV_GL_DECLARE(name) extern decltype(&::name) name;
// Declarations only, so all sources share one set of pointers. They are null until Load has
// succeeded, and calling one earlier would jump through null; mvglcontext::Create therefore calls
// Load before it touches any of them. Outside this namespace the mvgl prefix matters: a bare
// glClear still compiles, but names the global function from the header, which would have to be
// linked.
MV_GL_FUNCTIONS(MV_GL_DECLARE)
#undef MV_GL_DECLARE

// Loads libOSMesa and takes every entry point, once: false (and the
// pointers left null) when it cannot be loaded or an entry point is missing.
bool Load();

// Mesa's shared dispatch layer (libglapi), under libOSMesa and under Mesa's
// GLX and EGL drivers alike: the context and the dispatch table current on
// this thread, whichever library made it current. Taken once libOSMesa is
// loaded; null (and LoadDispatch false) where libOSMesa has a dispatch of
// its own, which nothing else can change.
extern void* (*glapiGetContext)();
// Changes the thread's context without the owner's own make-current call, so nothing is flushed.
// It changes the context alone: glapiSetDispatch has to follow with the table that belongs to it,
// or GL calls would reach one library's functions with another's context. mvglcontext.cpp passes
// null to put a foreign context aside, and the kept pointer to hand it back.
extern void (*glapiSetContext)(void* context);
// Has to be read before the table is replaced, as SetForeignContextAside does: it keeps the
// context and the table as a pair and only then clears both. That function tests nothing but
// glapiGetContext, through ThreadContext, so this pointer and the two setters must be set whenever
// that one is.
extern void* (*glapiGetDispatch)();
// Called right after glapiSetContext in both directions, with null for null or with the table read
// together with that context. A table kept from one context must not be set for another.
extern void (*glapiSetDispatch)(void* dispatch);
// Called by mvglcontext::Create on every creation, after Load has succeeded, and its result is not
// looked at, because false is a case the context code handles. With glapiGetContext null,
// ThreadContext returns null, no foreign context is put aside, and IsThreadCurrent answers true.
// MakeCurrent then goes by its own record of the current context alone, which is enough where no
// other library can change the thread's context.
bool LoadDispatch();

} // namespace mvgl

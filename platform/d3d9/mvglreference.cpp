/*
 * Draws lit, indexed triangles through fixed-function OpenGL into an off-screen framebuffer and
 * reads back one pixel. The constructor makes the context current, builds the framebuffer and sets
 * the state that stays the same for each frame; DrawFrame uploads the data, sets matrices and
 * light, and draws. Without a context, construction stops early, DrawFrame returns 0 and the
 * destructor deletes nothing.
 */
#include "platform/d3d9/mvglreference.h"

#include "platform/d3d9/mvglcontext.h"

mvglreference::mvglreference(int width, int height)
    : context_(mvglcontext::Create()), width_(width), height_(height) {
    if (context_ == nullptr) {
        return;
    }
    context_->MakeCurrent();
    mvgl::glGenFramebuffers(1, &framebuffer_);
    mvgl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    mvgl::glGenRenderbuffers(2, renderbuffers_);
    mvgl::glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    mvgl::glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    mvgl::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
    mvgl::glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    mvgl::glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    mvgl::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                    renderbuffers_[1]);
    mvgl::glGenBuffers(2, buffers_);
    mvgl::glViewport(0, 0, width, height);
    mvgl::glEnable(GL_DEPTH_TEST);
    mvgl::glEnable(GL_LIGHTING);
    mvgl::glEnable(GL_LIGHT0);
    mvgl::glEnable(GL_COLOR_MATERIAL);
    // With lighting on, vertex colours count only through the material, so they are made its
    // ambient and diffuse parts.
    mvgl::glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

mvglreference::~mvglreference() {
    if (context_ != nullptr) {
        // The names belong to this context, which the member destroys only after this body.
        context_->MakeCurrent();
        mvgl::glDeleteBuffers(2, buffers_);
        mvgl::glDeleteRenderbuffers(2, renderbuffers_);
        mvgl::glDeleteFramebuffers(1, &framebuffer_);
    }
}

uint32_t mvglreference::DrawFrame(const void* vertices, size_t vertexCount, const uint16_t* indices,
                                  size_t indexCount, const float* worldView, const float* projection,
                                  const float* lightDirection) {
    if (context_ == nullptr) {
        return 0;
    }
    // Position 12 bytes, normal 12, colour 4: 12 + 12 + 4 = 28, hence the offsets 12 and 24 below.
    constexpr GLsizei Stride = 28;
    context_->MakeCurrent();
    mvgl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    mvgl::glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    mvgl::glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * Stride), vertices,
                       GL_STATIC_DRAW);
    mvgl::glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    mvgl::glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint16_t)),
                       indices, GL_STATIC_DRAW);
    mvgl::glClearColor(0, 0, 0, 1);
    mvgl::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mvgl::glMatrixMode(GL_PROJECTION);
    mvgl::glLoadMatrixf(projection);
    mvgl::glMatrixMode(GL_MODELVIEW);
    // OpenGL transforms the light position by the modelview matrix current at that moment, so
    // identity is loaded before it and worldView only after; the direction is thus taken in view
    // space.
    mvgl::glLoadIdentity();
    // The light position points towards the light, so the direction is negated; w = 0 makes it
    // directional.
    const float towards[4] = {-lightDirection[0], -lightDirection[1], -lightDirection[2], 0};
    mvgl::glLightfv(GL_LIGHT0, GL_POSITION, towards);
    mvgl::glLoadMatrixf(worldView);
    mvgl::glEnableClientState(GL_VERTEX_ARRAY);
    mvgl::glEnableClientState(GL_NORMAL_ARRAY);
    mvgl::glEnableClientState(GL_COLOR_ARRAY);
    mvgl::glVertexPointer(3, GL_FLOAT, Stride, nullptr);
    mvgl::glNormalPointer(GL_FLOAT, Stride, reinterpret_cast<const void*>(12));
    mvgl::glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, Stride, reinterpret_cast<const void*>(24));
    mvgl::glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    uint32_t pixel = 0;
    // Reading back makes OpenGL finish the draw first; 640 x 480 gives pixel (320, 240).
    mvgl::glReadPixels(width_ / 2, height_ / 2, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

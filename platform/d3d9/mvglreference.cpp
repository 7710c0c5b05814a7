#include "platform/d3d9/mvglreference.h"

#include "platform/d3d9/mvglcontext.h"

mvglreference::mvglreference(int width, int height)
    : context_(mvglcontext::Create()), width_(width), height_(height) {
    if (context_ == nullptr) {
        return;
    }
    context_->MakeCurrent();
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(2, renderbuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers_[1]);
    glGenBuffers(2, buffers_);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

mvglreference::~mvglreference() {
    if (context_ != nullptr) {
        context_->MakeCurrent();
        glDeleteBuffers(2, buffers_);
        glDeleteRenderbuffers(2, renderbuffers_);
        glDeleteFramebuffers(1, &framebuffer_);
    }
}

uint32_t mvglreference::DrawFrame(const void* vertices, size_t vertexCount, const uint16_t* indices,
                                  size_t indexCount, const float* worldView, const float* projection,
                                  const float* lightDirection) {
    if (context_ == nullptr) {
        return 0;
    }
    constexpr GLsizei Stride = 28;
    context_->MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * Stride), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint16_t)), indices,
                 GL_STATIC_DRAW);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float towards[4] = {-lightDirection[0], -lightDirection[1], -lightDirection[2], 0};
    glLightfv(GL_LIGHT0, GL_POSITION, towards);
    glLoadMatrixf(worldView);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, Stride, nullptr);
    glNormalPointer(GL_FLOAT, Stride, reinterpret_cast<const void*>(12));
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, Stride, reinterpret_cast<const void*>(24));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, nullptr);
    uint32_t pixel = 0;
    glReadPixels(width_ / 2, height_ / 2, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &pixel);
    return pixel;
}

// A plain OpenGL renderer of lit, coloured, indexed triangles on its own
// OSMesa context: the peer that the Direct3D layer is measured against
// (bench/d3d9surface.cpp). It draws what a device with one directional
// light draws, straight through glDrawElements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

struct mvglcontext;

class mvglreference {
public:
    mvglreference(int width, int height);
    ~mvglreference();
    mvglreference(const mvglreference&) = delete;
    mvglreference& operator=(const mvglreference&) = delete;

    bool IsValid() const { return context_ != nullptr; }
    // One frame: uploads the vertices (position, normal, BGRA colour; 28
    // bytes each) and 16-bit indices, clears, draws them lit by a light
    // along `lightDirection` under the row-vector matrices (world x view,
    // projection), waits for the drawing and gives the centre pixel.
    uint32_t DrawFrame(const void* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                       const float* worldView, const float* projection, const float* lightDirection);

private:
    std::unique_ptr<mvglcontext> context_;
    int width_;
    int height_;
    uint32_t framebuffer_ = 0;
    uint32_t buffers_[2] = {};
    uint32_t renderbuffers_[2] = {};
};

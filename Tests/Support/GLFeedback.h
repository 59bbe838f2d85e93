#pragma once

// Reads back what OpenGL drew through its feedback mode: each point, line and polygon that reached
// the rasteriser, with its vertices in window coordinates and their RGBA colours. The current
// context's viewport and matrices apply as they are; primitives the view volume clips away are
// missing, and the clipped ones come back cut.

#include "Platform/OpenGL/OpenGL.h"

#include <functional>
#include <vector>

namespace Morvane::Tests
{

struct SFeedbackVertex
{
    float x = 0;
    float y = 0;
    float z = 0;
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

struct SFeedbackPrimitive
{
    // GL_POINT_TOKEN, GL_LINE_TOKEN (also for GL_LINE_RESET_TOKEN) or GL_POLYGON_TOKEN.
    GLenum token = 0;
    std::vector<SFeedbackVertex> vertices;
};

// Runs draw in feedback mode with room for capacity values; an overflow fails the read, which then
// answers no primitive and sets overflowed.
inline std::vector<SFeedbackPrimitive> ReadFeedback(const std::function<void()>& draw,
                                                    size_t capacity = 1 << 16, bool* overflowed = nullptr)
{
    std::vector<GLfloat> buffer(capacity);
    glFeedbackBuffer(static_cast<GLsizei>(capacity), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint count = glRenderMode(GL_RENDER);
    if (overflowed != nullptr)
    {
        *overflowed = count < 0;
    }
    std::vector<SFeedbackPrimitive> primitives;
    if (count < 0)
    {
        return primitives;
    }
    GLint at = 0;
    const auto vertex = [&]
    {
        SFeedbackVertex read;
        float* fields[] = {&read.x, &read.y, &read.z, &read.r, &read.g, &read.b, &read.a};
        for (float* field : fields)
        {
            *field = at < count ? buffer[static_cast<size_t>(at++)] : 0.0f;
        }
        return read;
    };
    while (at < count)
    {
        const GLenum token = static_cast<GLenum>(buffer[static_cast<size_t>(at++)]);
        SFeedbackPrimitive primitive;
        int vertices = 0;
        switch (token)
        {
            case GL_POINT_TOKEN:
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN:
                primitive.token = token;
                vertices = 1;
                break;
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN:
                primitive.token = GL_LINE_TOKEN;
                vertices = 2;
                break;
            case GL_POLYGON_TOKEN:
                primitive.token = token;
                vertices = at < count ? static_cast<int>(buffer[static_cast<size_t>(at++)]) : 0;
                break;
            case GL_PASS_THROUGH_TOKEN:
                ++at;
                continue;
            default:
                // Not a token: the buffer cannot be read further.
                return primitives;
        }
        for (int index = 0; index < vertices; ++index)
        {
            primitive.vertices.push_back(vertex());
        }
        primitives.push_back(std::move(primitive));
    }
    return primitives;
}

} // namespace Morvane::Tests

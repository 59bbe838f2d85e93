#pragma once

// The fixture of the 3D object tests: an OpenGL context of the stand-in made current, with a viewport
// of 300 x 300 and an orthographic projection of x and y from -1 to 2 and z from -2 to 2, so that
// window coordinates read back in feedback turn into object coordinates by simple arithmetic. Also
// an object that logs where it is drawn and when it goes.

#include "Morvane/DataModel/GUIWidgets/C3DObjectBase.h"
#include "Platform/OpenGL/OpenGL.h"
#include "Support/GLFeedback.h"
#include "Support/NativeWorldTest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Morvane::Tests
{

// How near a coordinate or colour read back through feedback comes to the value worked out by hand.
constexpr float kFeedbackTolerance = 1e-4f;

struct SPoint
{
    double x;
    double y;
    double z;
};

inline void ExpectAt(const SFeedbackVertex& vertex, const SPoint& point)
{
    EXPECT_NEAR(vertex.x, point.x, kFeedbackTolerance);
    EXPECT_NEAR(vertex.y, point.y, kFeedbackTolerance);
    EXPECT_NEAR(vertex.z, point.z, kFeedbackTolerance);
}

class Object3DTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        const MvPlatform::NSOpenGLPixelFormatAttribute attributes[] = {MvPlatform::NSOpenGLPFADepthSize, 24,
                                                                       0};
        MvPlatform::NSOpenGLPixelFormat* format =
            MvPlatform::NSOpenGLPixelFormat::alloc()->initWithAttributes(attributes);
        ASSERT_NE(format, MvPlatform::nil);
        m_Context =
            MvPlatform::NSOpenGLContext::alloc()->initWithFormat_shareContext(format, MvPlatform::nil);
        format->release();
        ASSERT_NE(m_Context, MvPlatform::nil);
        m_Context->makeCurrentContext();
        glViewport(0, 0, 300, 300);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 2, -1, 2, 2, -2);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void TearDown() override
    {
        MvPlatform::NSOpenGLContext::clearCurrentContext();
        if (m_Context != MvPlatform::nil)
        {
            m_Context->release();
        }
        NativeWorldTest::TearDown();
    }

    // What the object draws, in object coordinates.
    static std::vector<SFeedbackPrimitive> Drawn(DataModel::GUIWidgets::I3DObject& object,
                                                 size_t capacity = 1 << 16)
    {
        bool overflowed = false;
        std::vector<SFeedbackPrimitive> primitives =
            ReadFeedback([&] { object.Render(); }, capacity, &overflowed);
        EXPECT_FALSE(overflowed);
        for (SFeedbackPrimitive& primitive : primitives)
        {
            for (SFeedbackVertex& vertex : primitive.vertices)
            {
                vertex.x = vertex.x / 100.0f - 1.0f;
                vertex.y = vertex.y / 100.0f - 1.0f;
                vertex.z = (vertex.z - 0.5f) * 4.0f;
            }
        }
        return primitives;
    }

    MvPlatform::NSOpenGLContext* m_Context = MvPlatform::nil;
};

using Quad = std::array<SFeedbackVertex, 4>;

inline bool SamePlace(const SFeedbackVertex& a, const SFeedbackVertex& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The quads of filled polygons in the order they were sent, put back together from the two
// triangles each one reaches the rasteriser as: (v0, v1, v3), then (v1, v2, v3).
inline std::vector<Quad> QuadsOf(const std::vector<SFeedbackPrimitive>& primitives)
{
    std::vector<Quad> quads;
    EXPECT_EQ(primitives.size() % 2, 0u) << "two triangles a quad";
    for (size_t index = 0; index + 1 < primitives.size(); index += 2)
    {
        const SFeedbackPrimitive& first = primitives[index];
        const SFeedbackPrimitive& second = primitives[index + 1];
        if (first.token != GL_POLYGON_TOKEN || second.token != GL_POLYGON_TOKEN ||
            first.vertices.size() != 3 || second.vertices.size() != 3 ||
            !SamePlace(first.vertices[1], second.vertices[0]) ||
            !SamePlace(first.vertices[2], second.vertices[2]))
        {
            ADD_FAILURE() << "primitives " << index << " and " << index + 1
                          << " are not the halves of a quad";
            return quads;
        }
        quads.push_back(Quad{first.vertices[0], first.vertices[1], second.vertices[1], first.vertices[2]});
    }
    return quads;
}

// Logs "<name> at x,y,z" with the translation of the model view it is drawn in, and "<name> deleted"
// with whether anything still listened to it then.
class CLoggingObject : public DataModel::GUIWidgets::C3DObjectBase
{
public:
    CLoggingObject(std::vector<std::string>& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    ~CLoggingObject() override
    {
        const bool listened = dynamic_cast<Core::CEventProvider&>(GetChangedEvent()).HasListeners();
        m_Log.push_back(m_Name + (listened ? " deleted while listened to" : " deleted"));
    }

protected:
    void RenderContent() override
    {
        GLfloat matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        m_Log.push_back(m_Name + " at " + std::to_string(static_cast<int>(matrix[12])) + "," +
                        std::to_string(static_cast<int>(matrix[13])) + "," +
                        std::to_string(static_cast<int>(matrix[14])));
    }

private:
    std::vector<std::string>& m_Log;
    std::string m_Name;
};

} // namespace Morvane::Tests

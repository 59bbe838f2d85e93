// The script-drawn 3D object: its render script runs through the scripts' OpenGL binding inside the
// object's translation, and nothing runs once it is disconnected.

#include "Morvane/DataModel/GUIWidgets/C3DGLScriptObject.h"

#include "Morvane/AngelScriptEngine/CASCommand.h"
#include "Morvane/AngelScriptEngine/CASEngine.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/GUIWidgets/C3DCompositeObject.h"
#include "Object3DTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using DataModel::GUIWidgets::C3DCompositeObject;
using DataModel::GUIWidgets::C3DGLScriptObject;

// Compiles one script for the whole fixture and wraps it in a command that the test lends to its
// object. The fixture keeps the ownership.
class C3DGLScriptObjectTest : public Object3DTest
{
protected:
    void SetUp() override
    {
        Object3DTest::SetUp();
        ASSERT_TRUE(m_Engine.Setup(&m_Log));
        // Must come before the compilation, because the script calls OpenGL functions by name.
        ASSERT_TRUE(m_Engine.RegisterGraphicsAPI("OpenGL"));
        // One point at the origin of the object.
        AngelScriptEngine::IASScript* script = m_Engine.CompileScript(
            "glBegin(GL_POINTS); glVertex3f(0, 0, 0); glEnd();", &m_Log, "render_script", 0);
        ASSERT_NE(script, nullptr);
        m_Command = std::make_unique<AngelScriptEngine::CASCommand>(script, true, &m_Log);
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the command refers to a script of the engine, so it goes before
        // the engine is released.
        m_Command.reset();
        m_Engine.Release();
        Object3DTest::TearDown();
    }

    CoreUtilities::CMemMessageLog m_Log;
    AngelScriptEngine::CASEngine m_Engine;
    std::unique_ptr<AngelScriptEngine::CASCommand> m_Command;
};

TEST_F(C3DGLScriptObjectTest, TheScriptDrawsInsideTheObjectsTranslationUntilDisconnected)
{
    C3DCompositeObject root;
    root.SetPosition(0.25f, 0, 0);
    // The root owns the object once it is added, while the command is only lent. The root is local
    // to the test and so is gone before TearDown destroys the command.
    auto* object = new C3DGLScriptObject(m_Command.get());
    object->SetPosition(0.5f, 0.25f, -1);
    root.AddChild(object, nullptr);

    const std::vector<SFeedbackPrimitive> drawn = Drawn(root);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].token, static_cast<GLenum>(GL_POINT_TOKEN));
    // The script's point lies at the origin, so it shows the sum of both translations: x is 0.25 +
    // 0.5 = 0.75.
    ExpectAt(drawn[0].vertices[0], {0.75, 0.25, -1});

    // The object stays a child of the root, so the second drawing still visits it but finds no
    // script to run.
    object->Disconnect();
    EXPECT_EQ(object->GetRenderCommand(), nullptr);
    EXPECT_TRUE(Drawn(root).empty());
}

} // namespace
} // namespace Morvane::Tests

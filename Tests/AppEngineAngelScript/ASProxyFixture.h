#pragma once

// A script engine with the default "Mv" types registered, an arena that the test owns, and helpers to
// publish proxies as script globals and to run script functions.

#include "AngelScriptEngine/ASEngineFixture.h"
#include "Morvane/AppEngineAngelScript/CASProxies.h"

#include <angelscript.h>

#include <string>

namespace Morvane::Tests
{

class ASProxyTest : public ASEngineTest
{
protected:
    using CASProxyArena = AppEngineAngelScript::CASProxyArena;

    void SetUp() override
    {
        ASEngineTest::SetUp();
        RegisterDefaultTypes(m_Engine.GetScriptEngine());
        m_Arena = new CASProxyArena(16);
        m_Arena->SetInitialized(true);
    }

    void TearDown() override { ReleaseArena(); }

    // The owner lets go as the application engine does: every proxy dead, then its reference.
    void ReleaseArena()
    {
        if (m_Arena != nullptr)
        {
            m_Arena->DisconnectAll();
            m_Arena->Release();
            m_Arena = nullptr;
        }
    }

    // Object, Event, ConstParam, Param, ConstCurve, Curve, ConstSurface, Surface, ConstProperty,
    // Property, ConstString, String, Action: the order of the application engine's set-up.
    static void RegisterDefaultTypes(AngelScript::asIScriptEngine* engine)
    {
        using namespace AppEngineAngelScript;
        CASProxyBase::Register(engine);
        CASEventProviderProxy::Register(engine);
        CASConstCaptureParamProxy::Register(engine);
        CASCaptureParamProxy::Register(engine);
        CASConstCaptureCurveProxy::Register(engine);
        CASCaptureCurveProxy::Register(engine);
        CASConstCaptureSurfaceProxy::Register(engine);
        CASCaptureSurfaceProxy::Register(engine);
        CASConstCaptureCustomPropertyProxy::Register(engine);
        CASCaptureCustomPropertyProxy::Register(engine);
        CASConstCaptureStringProxy::Register(engine);
        CASCaptureStringProxy::Register(engine);
        CASConstActionProxy::Register(engine);
    }

    // Publishes the proxy as the script global "<type> <name>" (by reference, uncounted).
    void Publish(const std::string& declaration, AppEngineAngelScript::CASProxyBase* proxy)
    {
        ASSERT_TRUE(m_Engine.RegisterGlobalProperty(declaration.c_str(), proxy, &m_Log)) << Messages();
    }

    // Runs "void name()" of the built module; false when it did not finish (an uncaught exception).
    bool Run(const char* name)
    {
        AngelScript::asIScriptFunction* function = m_Engine.GetModule()->GetFunctionByName(name);
        if (function == nullptr)
        {
            return false;
        }
        AngelScript::asIScriptContext* context = m_Engine.GetScriptEngine()->RequestContext();
        context->Prepare(function);
        const int result = context->Execute();
        if (result == AngelScript::asEXECUTION_EXCEPTION)
        {
            m_LastException = context->GetExceptionString();
        }
        m_Engine.GetScriptEngine()->ReturnContext(context);
        return result == AngelScript::asEXECUTION_FINISHED;
    }

    CASProxyArena* m_Arena = nullptr;
    std::string m_LastException;
};

} // namespace Morvane::Tests

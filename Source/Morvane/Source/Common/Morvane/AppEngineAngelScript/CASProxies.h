#pragma once

// The script proxies of model objects: one class per object kind, each registering the script interface
// of its "Mv" type on top of the types up its chain (Object, then the read-only twin, then the writable
// form). Every operation first checks the model pointers it needs; a disconnected proxy raises "Dead
// object access" on the running script and answers a neutral result without touching the model.
//
// Used on the thread that runs the skin's scripts, which is also the thread that changes the model.

#include "Morvane/AppEngineAngelScript/CASProxyArena.h"
#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/TICaptureObject.h"

#include <memory>
#include <string>
#include <vector>

namespace AngelScript
{
class asIScriptFunction;
class CScriptDictionary;
} // namespace AngelScript

namespace Morvane::Core
{
class ICommand;
class IEventProvider;
} // namespace Morvane::Core

namespace Morvane::Math
{
class IFunction;
class IBinaryFunction;
} // namespace Morvane::Math

namespace Morvane::DataModel
{
class IConstCollection;
}

namespace Morvane::DataModel::Objects
{
class IConstParamInfo;
class IConstStringInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstCustomPropertyInfo;
class IDynamicPropertyValue;
class IConstAction;
} // namespace Morvane::DataModel::Objects

namespace Morvane::AppEngineAngelScript
{

namespace Objects = DataModel::Objects;
using IConstCaptureParam = DataModel::TIConstCaptureObject<double, Objects::IConstParamInfo>;
using ICaptureParam = DataModel::TICaptureObject<double, Objects::IConstParamInfo>;
using IConstCaptureString = DataModel::TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using ICaptureString = DataModel::TICaptureObject<const char*, Objects::IConstStringInfo>;
using IConstCaptureCurve = DataModel::TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using ICaptureCurve = DataModel::TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using IConstCaptureSurface =
    DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using ICaptureSurface = DataModel::TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using IConstCaptureCustomProperty =
    DataModel::TIConstCaptureObject<const Objects::IDynamicPropertyValue&, Objects::IConstCustomPropertyInfo>;
using ICaptureCustomProperty =
    DataModel::TICaptureObject<const Objects::IDynamicPropertyValue&, Objects::IConstCustomPropertyInfo>;

class CASConstCaptureParamProxy : public CASProxyBase
{
public:
    CASConstCaptureParamProxy(CASProxyArena& arena, IConstCaptureParam* param);
    void Disconnect() override;
    static const char* GetTypeName() { return "ConstParam"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    // The value, or 0 after raising the dead-object exception.
    double Read() const;
    double Add(double value) const { return Read() + value; }
    double Subtract(double value) const { return Read() - value; }
    double Multiply(double value) const { return Read() * value; }
    double Divide(double value) const { return Read() / value; }

protected:
    CASConstCaptureParamProxy(CASProxyArena& arena, IConstCaptureParam* param, int kind);
    IConstCaptureParam* m_ConstParam;
};

class CASCaptureParamProxy : public CASConstCaptureParamProxy
{
public:
    CASCaptureParamProxy(CASProxyArena& arena, ICaptureParam* param);
    void Disconnect() override;
    static const char* GetTypeName() { return "Param"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    CASCaptureParamProxy& Assign(double value);
    CASCaptureParamProxy& AssignBool(bool value) { return Assign(value ? 1.0 : 0.0); }
    CASCaptureParamProxy& PostIncrement();
    CASCaptureParamProxy& PostDecrement();
    CASCaptureParamProxy& AddAssign(double value);
    CASCaptureParamProxy& SubtractAssign(double value);
    CASCaptureParamProxy& MultiplyAssign(double value);
    CASCaptureParamProxy& DivideAssign(double value);

private:
    template <class Operation>
    CASCaptureParamProxy& Update(Operation operation);
    ICaptureParam* m_Param;
};

class CASConstCaptureStringProxy : public CASProxyBase
{
public:
    CASConstCaptureStringProxy(CASProxyArena& arena, IConstCaptureString* string);
    void Disconnect() override;
    static const char* GetTypeName() { return "ConstString"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    // The text ("" for a null text), or "" after raising the dead-object exception.
    std::string Read() const;
    std::string Add(const CASConstCaptureStringProxy& other) const { return Read() + other.Read(); }
    std::string AddText(const std::string& text) const { return Read() + text; }

protected:
    CASConstCaptureStringProxy(CASProxyArena& arena, IConstCaptureString* string, int kind);
    IConstCaptureString* m_ConstString;
};

class CASCaptureStringProxy : public CASConstCaptureStringProxy
{
public:
    CASCaptureStringProxy(CASProxyArena& arena, ICaptureString* string);
    void Disconnect() override;
    static const char* GetTypeName() { return "String"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    CASCaptureStringProxy& Assign(const std::string& text);
    CASCaptureStringProxy& AssignString(const CASConstCaptureStringProxy& other);
    CASCaptureStringProxy& AddAssignString(const CASConstCaptureStringProxy& other);
    CASCaptureStringProxy& AddAssign(const std::string& text);

private:
    ICaptureString* m_String;
};

class CASConstCaptureCurveProxy : public CASProxyBase
{
public:
    CASConstCaptureCurveProxy(CASProxyArena& arena, IConstCaptureCurve* curve);
    void Disconnect() override;
    static const char* GetTypeName() { return "ConstCurve"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    double Call(double x) const;
    // The model curve, null once disconnected (no exception).
    IConstCaptureCurve* GetConstCurve() const { return m_ConstCurve; }

protected:
    CASConstCaptureCurveProxy(CASProxyArena& arena, IConstCaptureCurve* curve, int kind);
    IConstCaptureCurve* m_ConstCurve;
};

class CASCaptureCurveProxy : public CASConstCaptureCurveProxy
{
public:
    CASCaptureCurveProxy(CASProxyArena& arena, ICaptureCurve* curve);
    void Disconnect() override;
    static const char* GetTypeName() { return "Curve"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    CASCaptureCurveProxy& Assign(const CASConstCaptureCurveProxy& other);

private:
    ICaptureCurve* m_Curve;
};

class CASConstCaptureSurfaceProxy : public CASProxyBase
{
public:
    CASConstCaptureSurfaceProxy(CASProxyArena& arena, IConstCaptureSurface* surface);
    void Disconnect() override;
    static const char* GetTypeName() { return "ConstSurface"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    double Call(double x, double y) const;
    // The model surface, null once disconnected (no exception).
    IConstCaptureSurface* GetConstSurface() const { return m_ConstSurface; }

protected:
    CASConstCaptureSurfaceProxy(CASProxyArena& arena, IConstCaptureSurface* surface, int kind);
    IConstCaptureSurface* m_ConstSurface;
};

class CASCaptureSurfaceProxy : public CASConstCaptureSurfaceProxy
{
public:
    CASCaptureSurfaceProxy(CASProxyArena& arena, ICaptureSurface* surface);
    void Disconnect() override;
    static const char* GetTypeName() { return "Surface"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    CASCaptureSurfaceProxy& Assign(const CASConstCaptureSurfaceProxy& other);

private:
    ICaptureSurface* m_Surface;
};

class CASConstCaptureCustomPropertyProxy : public CASProxyBase
{
public:
    CASConstCaptureCustomPropertyProxy(CASProxyArena& arena, Runtime::IDynamicObject* object);
    void Disconnect() override;
    static const char* GetTypeName() { return "ConstProperty"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    // The value through the object's value serializer, into the dictionary under the name "".
    bool SaveTo(AngelScript::CScriptDictionary& dictionary) const;
    // The model object, null once disconnected (no exception).
    Runtime::IDynamicObject* GetConstObject() const { return m_ConstObject; }

protected:
    CASConstCaptureCustomPropertyProxy(CASProxyArena& arena, Runtime::IDynamicObject* object, int kind);
    Runtime::IDynamicObject* m_ConstObject;
};

class CASCaptureCustomPropertyProxy : public CASConstCaptureCustomPropertyProxy
{
public:
    CASCaptureCustomPropertyProxy(CASProxyArena& arena, Runtime::IDynamicObject* object);
    void Disconnect() override;
    static const char* GetTypeName() { return "Property"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    bool LoadFrom(const AngelScript::CScriptDictionary& dictionary);
    CASCaptureCustomPropertyProxy& AssignProperty(const CASConstCaptureCustomPropertyProxy& other);
    CASCaptureCustomPropertyProxy& AssignCurve(const CASConstCaptureCurveProxy& curve);

private:
    Runtime::IDynamicObject* m_Object;
};

class CASConstActionProxy : public CASProxyBase
{
public:
    CASConstActionProxy(CASProxyArena& arena, Objects::IConstAction* action);
    void Disconnect() override;
    static const char* GetTypeName() { return "Action"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    void Call();

private:
    Objects::IConstAction* m_Action;
};

// An event of the model to which scripts add callbacks ("void CallbackFunc()"). Callbacks run on the
// thread that fires the event: nested in the script context active there, or, when no script runs
// (a user change), in a context of the callbacks' engine.
class CASEventProviderProxy : public CASProxyBase
{
public:
    CASEventProviderProxy(CASProxyArena& arena, Core::IEventProvider* provider);
    ~CASEventProviderProxy() override;
    void Disconnect() override;
    static const char* GetTypeName() { return "Event"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    // Both own one reference of callback and release it before returning.
    CASEventProviderProxy& AddCallback(AngelScript::asIScriptFunction* callback);
    CASEventProviderProxy& RemoveCallback(AngelScript::asIScriptFunction* callback);
    void OnEvent();
    int GetCallbackCount() const { return int(m_Callbacks.size()); }

private:
    Core::IEventProvider* m_Provider;
    Core::TCommand<CASEventProviderProxy> m_Listener;
    // One entry per added callback; a dispatch walks a snapshot of the entries and skips the ones
    // removed meanwhile, whose function has been released.
    struct SCallback
    {
        AngelScript::asIScriptFunction* m_Function;
        bool m_Removed;
    };
    std::vector<std::shared_ptr<SCallback>> m_Callbacks;
};

// A model collection: one element arena per collection element, following the collection's count.
// Registered only under the name of a model group with the name of its element class.
class CASCollectionProxy : public CASProxyBase
{
public:
    CASCollectionProxy(CASProxyArena& arena, DataModel::IConstCollection* collection, int blocksPerElement,
                       Core::ICommand* endUpdate, Core::ICommand* beginUpdate);
    ~CASCollectionProxy() override;
    void Disconnect() override;
    static const char* GetTypeName() { return "Collection"; }
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv", const char* elementTypeName = nullptr);

    void OnCountChanged(int count);
    void OnItemsChanged();
    void SetElementCount(int count);
    int GetElementCount() const { return int(m_Elements.size()); }
    CASProxyArena* GetElementArena(int index) const;

    // The element's script object, or null after raising "Index out of bounds" or "Uninitialized
    // element at Index".
    CASProxyBase* GetElement(unsigned index) const;

private:
    DataModel::IConstCollection* m_Collection;
    int m_BlocksPerElement;
    std::vector<CASProxyArena*> m_Elements;
    Core::ICommand* m_EndUpdate;
    Core::ICommand* m_BeginUpdate;
    Core::TArgCommand<CASCollectionProxy, int> m_CountListener;
    Core::TCommand<CASCollectionProxy> m_ItemsListener;
};

} // namespace Morvane::AppEngineAngelScript

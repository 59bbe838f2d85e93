/*
 * Lets AngelScript code read, change and call objects of the model through proxies: parameters,
 * strings, curves, surfaces, custom properties, actions, events and collections. A script operator
 * enters a proxy method, which forwards to the model object through a raw pointer. Disconnect
 * clears that pointer, and a later script access raises an exception instead of reaching the
 * object. The writable value proxies derive from the read-only ones and keep a second pointer to
 * the same object. Registration follows the same inheritance, so a script type gets the methods of
 * its base proxy before its own. Event and collection proxies also listen to the model, to run
 * script callbacks and to drop element proxies in time.
 */
#include "Morvane/AppEngineAngelScript/CASProxies.h"

#include "Morvane/AngelScriptEngine/CASDictionaryDataStream.h"
#include "Morvane/AngelScriptEngine/CASEngine.h"
#include "Morvane/AngelScriptEngine/detail/GenericStringCalls.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/DataModel/GenericPropertyValueWrapper.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/DataModel/IDynamicPropertyValue.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/Runtime/TTypeInfo.h"
#include "Morvane/Serialization/CReadDataStreamAttribute.h"
#include "Morvane/Serialization/CWriteDataStreamAttribute.h"
#include "Morvane/Serialization/IValueDeSerialize.h"
#include "Morvane/Serialization/IValueSerialize.h"

#include <angelscript.h>
#include <angelscript/scriptdictionary.h>

#include <cstring>

namespace Morvane::AppEngineAngelScript
{

using namespace AngelScript;
using AngelScriptEngine::detail::CallMethod;

namespace
{
// Returns the same object as a further handle. The script engine releases a returned handle when
// it is done with it, so the count is raised first; without AddRef the cast would use up a
// reference that belongs to someone else.
template <class P>
P* ImplCast(P* self)
{
    self->AddRef();
    return self;
}

// Sets the exception on the script context running on this thread, in a form that a script's try
// block may catch. Without an active context nothing happens. The C++ caller is not interrupted:
// it must still return a harmless value, and the script stops once the native call is back.
void RaiseScriptException(const char* text)
{
    if (asIScriptContext* context = asGetActiveContext())
    {
        context->SetException(text, true);
    }
}

// The implicit cast to a class's own default type, only on types registered under a name of their own.
template <class P>
void RegisterOwnCast(asIScriptEngine* engine, const char* typeName, const char* name)
{
    // With a null typeName the type is registered under the default name itself, so a cast would
    // lead from the type to the same type.
    if (typeName != nullptr)
    {
        const std::string declaration = std::string("Mv::") + P::GetTypeName() + "@ opImplCast()";
        engine->RegisterObjectMethod(name, declaration.c_str(), asFUNCTION(ImplCast<P>),
                                     asCALL_CDECL_OBJLAST);
    }
}

// Free function with the object as its last argument, as the asCALL_CDECL_OBJLAST registration of
// opImplConv expects.
double ParamValue(const CASConstCaptureParamProxy* self)
{
    return self->Read();
}
} // namespace

// Registers P under typeName, or under its default name when typeName is null, by running the base
// registration on that same name and then adding P's own methods. Take CASCaptureParamProxy
// registered as "Foo": the base call puts the reading operators and the cast to the read-only
// default type on "Foo", then come the assignments and the cast to P's default type. With a null
// typeName the base still gets a name, so the read-only cast is made and only P's own cast is left
// out.
template <class P, class Base, class Declarations>
bool CASProxyBase::RegisterDerived(asIScriptEngine* engine, const char* typeName, const char* nameSpace,
                                   Declarations declarations)
{
    if (engine == nullptr)
    {
        return false;
    }
    // Must outlive the registrations below: the engine looks up unqualified names in the
    // declarations, such as ConstString or CallbackFunc, from its current default namespace.
    const CNamespaceScope scope(*engine, nameSpace);
    const char* name = typeName != nullptr ? typeName : P::GetTypeName();
    // The base goes first, and the chain ends in CASProxyBase::Register. The engine accepts
    // methods only for a type it already knows, so derived declarations cannot come before it.
    Base::Register(engine, name, nameSpace);
    declarations(name);
    RegisterOwnCast<P>(engine, typeName, name);
    return true;
}

// The common answer of the proxies to a use after Disconnect. Callers return at once with a
// neutral result such as 0, an empty string, false or the proxy itself.
void CASProxyBase::RaiseDeadObjectAccess()
{
    RaiseScriptException("Dead object access");
}

// Parameters.

CASConstCaptureParamProxy::CASConstCaptureParamProxy(CASProxyArena& arena, IConstCaptureParam* param)
    : CASConstCaptureParamProxy(arena, param, kASConstParam)
{
}

// Takes the kind from a derived proxy, so that the base is built once with the final kind; the
// constructor without a kind passes the read-only one.
CASConstCaptureParamProxy::CASConstCaptureParamProxy(CASProxyArena& arena, IConstCaptureParam* param,
                                                     int kind)
    : CASProxyBase(arena, kind), m_ConstParam(param)
{
}

void CASConstCaptureParamProxy::Disconnect()
{
    m_ConstParam = nullptr;
}

// A dead parameter yields 0 together with the script exception, so the 0 does not enter a script
// calculation as a real value.
double CASConstCaptureParamProxy::Read() const
{
    if (m_ConstParam == nullptr)
    {
        RaiseDeadObjectAccess();
        return 0;
    }
    return m_ConstParam->GetValue();
}

bool CASConstCaptureParamProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    using P = CASConstCaptureParamProxy;
    return RegisterDerived<CASConstCaptureParamProxy, CASProxyBase>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            // The implicit conversion lets a parameter stand where a script expects a double. The
            // arithmetic operators below return plain doubles too, so an expression such as p + 1
            // computes a number and leaves the parameter as it is.
            engine->RegisterObjectMethod(name, "double opImplConv() const", asFUNCTION(ParamValue),
                                         asCALL_CDECL_OBJLAST);
            engine->RegisterObjectMethod(name, "double opAdd(double) const", asMETHOD(P, Add),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "double opSub(double) const", asMETHOD(P, Subtract),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "double opMul(double) const", asMETHOD(P, Multiply),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "double opDiv(double) const", asMETHOD(P, Divide),
                                         asCALL_THISCALL);
        });
}

CASCaptureParamProxy::CASCaptureParamProxy(CASProxyArena& arena, ICaptureParam* param)
    : CASConstCaptureParamProxy(arena, param, kASParam), m_Param(param)
{
}

// Clears both views of the object. If one were left set, reading or writing would still go through
// a pointer to an object that may be gone.
void CASCaptureParamProxy::Disconnect()
{
    CASConstCaptureParamProxy::Disconnect();
    m_Param = nullptr;
}

// The one place where a parameter is changed: reads the current value through the read-only
// pointer, applies the operation and hands the result to SetValue. With a current value of 5,
// AddAssign(3) passes 8. Returning the proxy lets scripts chain assignments.
template <class Operation>
CASCaptureParamProxy& CASCaptureParamProxy::Update(Operation operation)
{
    if (m_Param == nullptr || m_ConstParam == nullptr)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    m_Param->SetValue(operation(m_ConstParam->GetValue()));
    return *this;
}

CASCaptureParamProxy& CASCaptureParamProxy::Assign(double value)
{
    // Goes through Update for its dead object check; the current value is read but plays no part
    // in the result.
    return Update([value](double) { return value; });
}

// Returns the parameter itself, not a copy of the former value. With 4 stored, SetValue gets 5,
// and a script that reads the result of the expression reads the parameter after the change.
CASCaptureParamProxy& CASCaptureParamProxy::PostIncrement()
{
    return Update([](double current) { return current + 1; });
}

CASCaptureParamProxy& CASCaptureParamProxy::PostDecrement()
{
    return Update([](double current) { return current - 1; });
}

CASCaptureParamProxy& CASCaptureParamProxy::AddAssign(double value)
{
    return Update([value](double current) { return current + value; });
}

CASCaptureParamProxy& CASCaptureParamProxy::SubtractAssign(double value)
{
    return Update([value](double current) { return current - value; });
}

CASCaptureParamProxy& CASCaptureParamProxy::MultiplyAssign(double value)
{
    return Update([value](double current) { return current * value; });
}

CASCaptureParamProxy& CASCaptureParamProxy::DivideAssign(double value)
{
    return Update([value](double current) { return current / value; });
}

bool CASCaptureParamProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    using P = CASCaptureParamProxy;
    return RegisterDerived<CASCaptureParamProxy, CASConstCaptureParamProxy>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            // The result is declared as Mv::Param even when the type is registered under another
            // name, so a chained expression goes on with the default type. The engine must
            // therefore know Mv::Param before a type of another name is registered.
            engine->RegisterObjectMethod(name, "Mv::Param &opAssign(double)", asMETHOD(P, Assign),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Param &opAssign(bool)", asMETHOD(P, AssignBool),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Param &opPostInc()", asMETHOD(P, PostIncrement),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Param &opPostDec()", asMETHOD(P, PostDecrement),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Param &opAddAssign(double)", asMETHOD(P, AddAssign),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Param &opSubAssign(double)", asMETHOD(P, SubtractAssign),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Param &opMulAssign(double)", asMETHOD(P, MultiplyAssign),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Param &opDivAssign(double)", asMETHOD(P, DivideAssign),
                                         asCALL_THISCALL);
        });
}

// Strings.

CASConstCaptureStringProxy::CASConstCaptureStringProxy(CASProxyArena& arena, IConstCaptureString* string)
    : CASConstCaptureStringProxy(arena, string, kASConstString)
{
}

CASConstCaptureStringProxy::CASConstCaptureStringProxy(CASProxyArena& arena, IConstCaptureString* string,
                                                       int kind)
    : CASProxyBase(arena, kind), m_ConstString(string)
{
}

void CASConstCaptureStringProxy::Disconnect()
{
    m_ConstString = nullptr;
}

// Returns a copy of the text, so the result stays valid when the model string changes later. A
// null text from the model counts as an empty string, since std::string cannot be built from null.
std::string CASConstCaptureStringProxy::Read() const
{
    if (m_ConstString == nullptr)
    {
        RaiseDeadObjectAccess();
        return std::string();
    }
    const char* text = m_ConstString->GetValue();
    return text == nullptr ? std::string() : std::string(text);
}

bool CASConstCaptureStringProxy::Register(asIScriptEngine* engine, const char* typeName,
                                          const char* nameSpace)
{
    using P = CASConstCaptureStringProxy;
    return RegisterDerived<CASConstCaptureStringProxy, CASProxyBase>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            // Strings come from and go to scripts through the generic calls (see GenericStringCalls.h):
            // a script's local string may sit where a C++ object must not be touched.
            engine->RegisterObjectMethod(name, "string opImplConv() const",
                                         asFunctionPtr(CallMethod<&P::Read>), asCALL_GENERIC);
            // Two overloads cover both kinds of right operand: another proxy and a plain script
            // string. Both produce a new script string and are const on the model string.
            engine->RegisterObjectMethod(name, "string opAdd(const ConstString &in) const",
                                         asFunctionPtr(CallMethod<&P::Add>), asCALL_GENERIC);
            engine->RegisterObjectMethod(name, "string opAdd(const string &in) const",
                                         asFunctionPtr(CallMethod<&P::AddText>), asCALL_GENERIC);
        });
}

CASCaptureStringProxy::CASCaptureStringProxy(CASProxyArena& arena, ICaptureString* string)
    : CASConstCaptureStringProxy(arena, string, kASString), m_String(string)
{
}

// As with parameters, the read-only and the writable pointer are cleared together.
void CASCaptureStringProxy::Disconnect()
{
    CASConstCaptureStringProxy::Disconnect();
    m_String = nullptr;
}

CASCaptureStringProxy& CASCaptureStringProxy::Assign(const std::string& text)
{
    if (m_String == nullptr)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    // The text travels as a zero-terminated string, so SetValue sees it up to its first zero byte.
    m_String->SetValue(text.c_str());
    return *this;
}

CASCaptureStringProxy& CASCaptureStringProxy::AssignString(const CASConstCaptureStringProxy& other)
{
    // The other text is read first: assigning an object to itself keeps its text.
    const std::string text = other.Read();
    return Assign(text);
}

// Joins both texts in a local string before writing, so appending a string to itself works: "ab"
// += itself first builds "abab" and then assigns it. The writable pointer is tested first so that
// a dead target is reported before its text is read.
CASCaptureStringProxy& CASCaptureStringProxy::AddAssignString(const CASConstCaptureStringProxy& other)
{
    if (m_String == nullptr)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    const std::string text = Read() + other.Read();
    return Assign(text);
}

CASCaptureStringProxy& CASCaptureStringProxy::AddAssign(const std::string& text)
{
    if (m_String == nullptr)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    return Assign(Read() + text);
}

bool CASCaptureStringProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    using P = CASCaptureStringProxy;
    return RegisterDerived<CASCaptureStringProxy, CASConstCaptureStringProxy>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            // Strings come from scripts through the generic calls (see GenericStringCalls.h).
            engine->RegisterObjectMethod(name, "String &opAssign(const string&)",
                                         asFunctionPtr(CallMethod<&P::Assign>), asCALL_GENERIC);
            // Both sides are proxies passed by reference and no script string crosses the call, so
            // the native calling convention is enough here, unlike for the overloads that take
            // string.
            engine->RegisterObjectMethod(name, "String &opAssign(const ConstString&)",
                                         asMETHOD(P, AssignString), asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "String &opAddAssign(const ConstString&)",
                                         asMETHOD(P, AddAssignString), asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "String &opAddAssign(const string&)",
                                         asFunctionPtr(CallMethod<&P::AddAssign>), asCALL_GENERIC);
        });
}

// Curves and surfaces.

CASConstCaptureCurveProxy::CASConstCaptureCurveProxy(CASProxyArena& arena, IConstCaptureCurve* curve)
    : CASConstCaptureCurveProxy(arena, curve, kASConstCurve)
{
}

CASConstCaptureCurveProxy::CASConstCaptureCurveProxy(CASProxyArena& arena, IConstCaptureCurve* curve,
                                                     int kind)
    : CASProxyBase(arena, kind), m_ConstCurve(curve)
{
}

void CASConstCaptureCurveProxy::Disconnect()
{
    m_ConstCurve = nullptr;
}

// Two calls in one: the model object gives its current function, and that function is evaluated at
// x. The function is fetched anew on each call, so a script sees a curve replaced in the meantime.
double CASConstCaptureCurveProxy::Call(double x) const
{
    if (m_ConstCurve == nullptr)
    {
        RaiseDeadObjectAccess();
        return 0;
    }
    return m_ConstCurve->GetValue().GetValue(x);
}

bool CASConstCaptureCurveProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    using P = CASConstCaptureCurveProxy;
    return RegisterDerived<CASConstCaptureCurveProxy, CASProxyBase>(
        engine, typeName, nameSpace,
        [engine](const char* name) {
            engine->RegisterObjectMethod(name, "double opCall(double)const", asMETHOD(P, Call),
                                         asCALL_THISCALL);
        });
}

CASCaptureCurveProxy::CASCaptureCurveProxy(CASProxyArena& arena, ICaptureCurve* curve)
    : CASConstCaptureCurveProxy(arena, curve, kASCurve), m_Curve(curve)
{
}

void CASCaptureCurveProxy::Disconnect()
{
    CASConstCaptureCurveProxy::Disconnect();
    m_Curve = nullptr;
}

// Copies the value of a read-only or writable curve into this one. The source needs only its
// read-only pointer; a dead source and a dead target raise the same exception, and in both cases
// the target keeps its value.
CASCaptureCurveProxy& CASCaptureCurveProxy::Assign(const CASConstCaptureCurveProxy& other)
{
    IConstCaptureCurve* source = other.GetConstCurve();
    if (m_Curve == nullptr || source == nullptr)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    m_Curve->SetValue(source->GetValue());
    return *this;
}

bool CASCaptureCurveProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    return RegisterDerived<CASCaptureCurveProxy, CASConstCaptureCurveProxy>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            // The parameter is the read-only type. A writable curve fits as well, through the
            // implicit cast to the read-only default type that the base registration puts on each
            // writable type.
            engine->RegisterObjectMethod(name, "Mv::Curve &opAssign(const ConstCurve & )",
                                         asMETHOD(CASCaptureCurveProxy, Assign), asCALL_THISCALL);
        });
}

CASConstCaptureSurfaceProxy::CASConstCaptureSurfaceProxy(CASProxyArena& arena, IConstCaptureSurface* surface)
    : CASConstCaptureSurfaceProxy(arena, surface, kASConstSurface)
{
}

CASConstCaptureSurfaceProxy::CASConstCaptureSurfaceProxy(CASProxyArena& arena, IConstCaptureSurface* surface,
                                                         int kind)
    : CASProxyBase(arena, kind), m_ConstSurface(surface)
{
}

void CASConstCaptureSurfaceProxy::Disconnect()
{
    m_ConstSurface = nullptr;
}

// The counterpart of the curve call with two coordinates, passed on in the order x, y.
double CASConstCaptureSurfaceProxy::Call(double x, double y) const
{
    if (m_ConstSurface == nullptr)
    {
        RaiseDeadObjectAccess();
        return 0;
    }
    return m_ConstSurface->GetValue().GetValue(x, y);
}

bool CASConstCaptureSurfaceProxy::Register(asIScriptEngine* engine, const char* typeName,
                                           const char* nameSpace)
{
    return RegisterDerived<CASConstCaptureSurfaceProxy, CASProxyBase>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            engine->RegisterObjectMethod(name, "double opCall(double,double)const",
                                         asMETHOD(CASConstCaptureSurfaceProxy, Call), asCALL_THISCALL);
        });
}

CASCaptureSurfaceProxy::CASCaptureSurfaceProxy(CASProxyArena& arena, ICaptureSurface* surface)
    : CASConstCaptureSurfaceProxy(arena, surface, kASSurface), m_Surface(surface)
{
}

void CASCaptureSurfaceProxy::Disconnect()
{
    CASConstCaptureSurfaceProxy::Disconnect();
    m_Surface = nullptr;
}

// Works like the assignment of curves: both ends must be alive, or the target is left unchanged
// and the exception is raised.
CASCaptureSurfaceProxy& CASCaptureSurfaceProxy::Assign(const CASConstCaptureSurfaceProxy& other)
{
    IConstCaptureSurface* source = other.GetConstSurface();
    if (m_Surface == nullptr || source == nullptr)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    m_Surface->SetValue(source->GetValue());
    return *this;
}

bool CASCaptureSurfaceProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    return RegisterDerived<CASCaptureSurfaceProxy, CASConstCaptureSurfaceProxy>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            engine->RegisterObjectMethod(name, "Mv::Surface &opAssign(const ConstSurface & )",
                                         asMETHOD(CASCaptureSurfaceProxy, Assign), asCALL_THISCALL);
        });
}

// Custom properties.

CASConstCaptureCustomPropertyProxy::CASConstCaptureCustomPropertyProxy(CASProxyArena& arena,
                                                                       Runtime::IDynamicObject* object)
    : CASConstCaptureCustomPropertyProxy(arena, object, kASConstProperty)
{
}

CASConstCaptureCustomPropertyProxy::CASConstCaptureCustomPropertyProxy(CASProxyArena& arena,
                                                                       Runtime::IDynamicObject* object,
                                                                       int kind)
    : CASProxyBase(arena, kind), m_ConstObject(object)
{
}

void CASConstCaptureCustomPropertyProxy::Disconnect()
{
    m_ConstObject = nullptr;
}

// Writes the property into a script dictionary by giving its serializer a stream over that
// dictionary. A dead object raises an exception, whereas an object without the serialization
// interface, or a call outside a running script, just returns false.
bool CASConstCaptureCustomPropertyProxy::SaveTo(CScriptDictionary& dictionary) const
{
    if (m_ConstObject == nullptr)
    {
        RaiseDeadObjectAccess();
        return false;
    }
    // GetInterface returns an untyped pointer, so the cast is right only while the type and the
    // GUID name the same interface. The inner cast to const picks the const overload.
    const auto* serializer = static_cast<const Serialization::IValueSerialize*>(
        static_cast<const Runtime::IDynamicObject*>(m_ConstObject)
            ->GetInterface(Runtime::TypeIds::Serialization::IValueSerialize::GUID));
    // The dictionary stream needs the script engine, which is taken from the running context; this
    // is why the call depends on an active script.
    asIScriptContext* context = asGetActiveContext();
    if (serializer == nullptr || context == nullptr)
    {
        return false;
    }
    AngelScriptEngine::CASDictionaryWriteDataStream stream(*context->GetEngine(), dictionary);
    // The holder is built on the stream and must not outlive it. Declared after it, the holder is
    // destroyed first.
    Serialization::CWriteDataStreamAttribute holder(stream, "");
    return serializer->Serialize(holder);
}

bool CASConstCaptureCustomPropertyProxy::Register(asIScriptEngine* engine, const char* typeName,
                                                  const char* nameSpace)
{
    return RegisterDerived<CASConstCaptureCustomPropertyProxy, CASProxyBase>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            engine->RegisterObjectMethod(name, "bool SaveTo(dictionary&)const",
                                         asMETHOD(CASConstCaptureCustomPropertyProxy, SaveTo),
                                         asCALL_THISCALL);
        });
}

CASCaptureCustomPropertyProxy::CASCaptureCustomPropertyProxy(CASProxyArena& arena,
                                                             Runtime::IDynamicObject* object)
    : CASConstCaptureCustomPropertyProxy(arena, object, kASProperty), m_Object(object)
{
}

void CASCaptureCustomPropertyProxy::Disconnect()
{
    CASConstCaptureCustomPropertyProxy::Disconnect();
    m_Object = nullptr;
}

// The reverse of SaveTo, with the same outcomes: an exception for a dead object, false without a
// deserializer or a running script, and otherwise the result of the deserializer itself.
bool CASCaptureCustomPropertyProxy::LoadFrom(const CScriptDictionary& dictionary)
{
    if (m_Object == nullptr)
    {
        RaiseDeadObjectAccess();
        return false;
    }
    auto* deserializer = static_cast<Serialization::IValueDeSerialize*>(
        m_Object->GetInterface(Runtime::TypeIds::Serialization::IValueDeSerialize::GUID));
    asIScriptContext* context = asGetActiveContext();
    if (deserializer == nullptr || context == nullptr)
    {
        return false;
    }
    AngelScriptEngine::CASDictionaryReadDataStream stream(*context->GetEngine(), dictionary);
    Serialization::CReadDataStreamAttribute holder(stream, "");
    return deserializer->DeSerialize(holder);
}

// Copies a value from one custom property to another through their property interfaces. A null
// object and an object that lacks the interface both end as a null pointer, so a single test
// covers them and raises the dead object exception before anything is written.
CASCaptureCustomPropertyProxy&
CASCaptureCustomPropertyProxy::AssignProperty(const CASConstCaptureCustomPropertyProxy& other)
{
    Runtime::IDynamicObject* source = other.GetConstObject();
    const auto* sourceProperty =
        source == nullptr ? nullptr
                          : static_cast<const IConstCaptureCustomProperty*>(
                                static_cast<const Runtime::IDynamicObject*>(source)->GetInterface(
                                    Runtime::TypeIds::DataModel::IConstCaptureCustomProperty::GUID));
    auto* property = m_Object == nullptr ? nullptr
                                         : static_cast<ICaptureCustomProperty*>(m_Object->GetInterface(
                                               Runtime::TypeIds::DataModel::ICaptureCustomProperty::GUID));
    if (sourceProperty == nullptr || property == nullptr)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    property->SetValue(sourceProperty->GetValue());
    return *this;
}

// Stores a curve as the value of a custom property. The function is cloned, so the property gets a
// function of its own and does not share the one the source curve returns.
CASCaptureCustomPropertyProxy&
CASCaptureCustomPropertyProxy::AssignCurve(const CASConstCaptureCurveProxy& curve)
{
    auto* property = m_Object == nullptr ? nullptr
                                         : static_cast<ICaptureCustomProperty*>(m_Object->GetInterface(
                                               Runtime::TypeIds::DataModel::ICaptureCustomProperty::GUID));
    IConstCaptureCurve* source = curve.GetConstCurve();
    if (property == nullptr || source == nullptr)
    {
        RaiseDeadObjectAccess();
        return *this;
    }
    using Wrapper = Objects::GenericPropertyValueWrapper<Math::IFunction>;
    Math::IFunction* copy = source->GetValue().Clone();
    // A null clone gives a wrapper without a holder, which is still passed to SetValue. Otherwise
    // the new holder carries the reference of its creator until the Release below, and from then
    // on the wrapper keeps it alive.
    Wrapper::Holder* holder = copy == nullptr ? nullptr : new Wrapper::Holder(copy);
    const Wrapper value(holder);
    if (holder != nullptr)
    {
        // The wrapper holds its own reference.
        holder->Release();
    }
    property->SetValue(value);
    return *this;
}

bool CASCaptureCustomPropertyProxy::Register(asIScriptEngine* engine, const char* typeName,
                                             const char* nameSpace)
{
    using P = CASCaptureCustomPropertyProxy;
    return RegisterDerived<CASCaptureCustomPropertyProxy, CASConstCaptureCustomPropertyProxy>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            engine->RegisterObjectMethod(name, "bool LoadFrom(const dictionary&)", asMETHOD(P, LoadFrom),
                                         asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Property &opAssign(const ConstProperty & )",
                                         asMETHOD(P, AssignProperty), asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Property &opAssign(const ConstCurve & )",
                                         asMETHOD(P, AssignCurve), asCALL_THISCALL);
        });
}

// Actions.

CASConstActionProxy::CASConstActionProxy(CASProxyArena& arena, Objects::IConstAction* action)
    : CASProxyBase(arena, kASAction), m_Action(action)
{
}

void CASConstActionProxy::Disconnect()
{
    m_Action = nullptr;
}

// Runs the model action directly, within the script call; the script goes on after Execute
// returns.
void CASConstActionProxy::Call()
{
    if (m_Action == nullptr)
    {
        RaiseDeadObjectAccess();
        return;
    }
    m_Action->Execute();
}

bool CASConstActionProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    return RegisterDerived<CASConstActionProxy, CASProxyBase>(
        engine, typeName, nameSpace,
        [engine](const char* name)
        {
            engine->RegisterObjectMethod(name, "void opCall()", asMETHOD(CASConstActionProxy, Call),
                                         asCALL_THISCALL);
        });
}

// Events.

namespace
{
// The identity by which a callback is removed: the delegate's method and object, or the function alone.
struct SCallbackIdentity
{
    // Compared as an address only; no reference is taken. Null for a plain function.
    void* m_Object;
    std::string m_Declaration;
};

// Works out what a callback stands for. Scripts may create a new delegate for each += and -=, so
// the addresses of two delegates can differ though both call the same method of the same object;
// comparing method and object still matches them.
SCallbackIdentity IdentityOf(asIScriptFunction* function)
{
    asIScriptFunction* called = function;
    void* object = nullptr;
    if (asIScriptFunction* delegate = function->GetDelegateFunction())
    {
        called = delegate;
        object = function->GetDelegateObject();
    }
    // The text is copied at once because the engine returns it in a buffer that the next
    // GetDeclaration call may overwrite, and RemoveCallback needs two declarations side by side.
    // Object name and namespace are included, so functions of equal name in different scopes stay
    // apart.
    const char* declaration = called->GetDeclaration(true, true, true);
    return {object, declaration == nullptr ? std::string() : std::string(declaration)};
}

// The installed library aborts on a second declaration of the same function type, so the callback
// type is declared once per namespace.
void RegisterCallbackType(asIScriptEngine* engine, const char* nameSpace)
{
    // A null namespace and an empty one both mean the global namespace, here and for the type
    // names compared below.
    const char* wanted = nameSpace == nullptr ? "" : nameSpace;
    for (asUINT i = 0; i < engine->GetFuncdefCount(); ++i)
    {
        asITypeInfo* type = engine->GetFuncdefByIndex(i);
        const char* typeNameSpace = type->GetNamespace();
        if (std::strcmp(type->GetName(), "CallbackFunc") == 0 &&
            std::strcmp(typeNameSpace == nullptr ? "" : typeNameSpace, wanted) == 0)
        {
            return;
        }
    }
    // Declared in the engine's current default namespace, so the caller must have set it to
    // nameSpace already; RegisterDerived does this with its scope object.
    engine->RegisterFuncdef("void CallbackFunc()");
}
} // namespace

// Does not connect to the provider yet. The listener is connected while there is at least one
// callback, a rule that AddCallback, RemoveCallback and Disconnect keep together.
CASEventProviderProxy::CASEventProviderProxy(CASProxyArena& arena, Core::IEventProvider* provider)
    : CASProxyBase(arena, kASEvent), m_Provider(provider), m_Listener(this, &CASEventProviderProxy::OnEvent)
{
}

CASEventProviderProxy::~CASEventProviderProxy()
{
    Disconnect();
}

// Leaves the provider first, then gives up the references to the script functions. Setting
// m_Removed tells a dispatch in progress, which still holds these entries in its snapshot, not to
// touch the released functions. A second call finds an empty list and a null provider and does
// nothing, so the destructor may follow an explicit call.
void CASEventProviderProxy::Disconnect()
{
    if (!m_Callbacks.empty() && m_Provider != nullptr)
    {
        m_Provider->DisconnectAll(&m_Listener);
    }
    for (const std::shared_ptr<SCallback>& callback : m_Callbacks)
    {
        callback->m_Removed = true;
        callback->m_Function->Release();
    }
    m_Callbacks.clear();
    m_Provider = nullptr;
}

// Adds a script function to the end of the list. The engine hands over a reference with the handle
// argument, so it is released on every path; the list takes one of its own through AddRef. Null is
// ignored, and a callback added twice runs twice per event.
CASEventProviderProxy& CASEventProviderProxy::AddCallback(asIScriptFunction* callback)
{
    if (m_Provider == nullptr)
    {
        RaiseDeadObjectAccess();
    }
    else if (callback != nullptr)
    {
        callback->AddRef();
        const bool wasEmpty = m_Callbacks.empty();
        m_Callbacks.push_back(std::make_shared<SCallback>(SCallback{callback, false}));
        // One listener serves the whole list: with three callbacks the provider still has one
        // connection, and an event reaches OnEvent once.
        if (wasEmpty)
        {
            m_Provider->Connect(&m_Listener);
        }
    }
    if (callback != nullptr)
    {
        callback->Release();
    }
    return *this;
}

// Removes one callback with the same identity, searching from the end so that the latest addition
// goes first: from A, B, A the removal of A leaves A, B. A callback that is not in the list
// changes nothing. The reference that came with the argument is released here too.
CASEventProviderProxy& CASEventProviderProxy::RemoveCallback(asIScriptFunction* callback)
{
    if (m_Provider == nullptr)
    {
        RaiseDeadObjectAccess();
    }
    else if (callback != nullptr)
    {
        const SCallbackIdentity identity = IdentityOf(callback);
        for (auto entry = m_Callbacks.rbegin(); entry != m_Callbacks.rend(); ++entry)
        {
            const SCallbackIdentity other = IdentityOf((*entry)->m_Function);
            if (other.m_Object == identity.m_Object && other.m_Declaration == identity.m_Declaration)
            {
                (*entry)->m_Removed = true;
                (*entry)->m_Function->Release();
                // Turns the reverse iterator into the forward one for the same element. base()
                // alone points one past it: for the last of three entries it is the end, and after
                // std::next it is index 2.
                m_Callbacks.erase(std::next(entry).base());
                break;
            }
        }
        if (m_Callbacks.empty())
        {
            // Restores the rule that an empty list has no connection, so that the next AddCallback
            // connects afresh and not a second time.
            m_Provider->DisconnectAll(&m_Listener);
        }
    }
    if (callback != nullptr)
    {
        callback->Release();
    }
    return *this;
}

void CASEventProviderProxy::OnEvent()
{
    // Callbacks may add or remove callbacks: the walk goes over a snapshot, skips the entries removed
    // meanwhile (their function is released), and additions run from the next dispatch on.
    const std::vector<std::shared_ptr<SCallback>> snapshot = m_Callbacks;
    for (const std::shared_ptr<SCallback>& callback : snapshot)
    {
        if (callback->m_Removed)
        {
            continue;
        }
        asIScriptFunction* function = callback->m_Function;
        asIScriptEngine* engine = function->GetEngine();
        // The skin's callbacks run under the budget of the engine's runs, nested in the script that
        // fired the event or on their own.
        if (AngelScriptEngine::CASEngine* wrapper = AngelScriptEngine::CASEngine::FromScriptEngine(engine))
        {
            wrapper->RunFunction(*function);
            continue;
        }
        asIScriptContext* active = asGetActiveContext();
        // Reached for engines without a wrapper. A context can take a nested call only for
        // functions of its own engine; the running script's state is pushed, the callback runs on
        // the same context, and the state is popped even when Prepare fails.
        if (active != nullptr && active->GetEngine() == engine)
        {
            if (active->PushState() >= 0)
            {
                if (active->Prepare(function) >= 0)
                {
                    active->Execute();
                }
                active->PopState();
            }
        }
        else if (asIScriptContext* context = engine->RequestContext())
        {
            // A change made outside any script (a user's) still reaches the scripts.
            if (context->Prepare(function) >= 0)
            {
                context->Execute();
            }
            // Goes back to the engine's pool on failure as well as on success, since
            // RequestContext must be paired with ReturnContext.
            engine->ReturnContext(context);
        }
    }
}

bool CASEventProviderProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    using P = CASEventProviderProxy;
    return RegisterDerived<CASEventProviderProxy, CASProxyBase>(
        engine, typeName, nameSpace,
        [engine, nameSpace](const char* name)
        {
            // Comes before the operators, because their declarations name CallbackFunc and the
            // engine must know the type to parse them.
            RegisterCallbackType(engine, nameSpace);
            engine->RegisterObjectMethod(name, "Mv::Event& opAddAssign(CallbackFunc@ cb)",
                                         asMETHOD(P, AddCallback), asCALL_THISCALL);
            engine->RegisterObjectMethod(name, "Mv::Event& opSubAssign(CallbackFunc@ cb)",
                                         asMETHOD(P, RemoveCallback), asCALL_THISCALL);
        });
}

// Collections.

CASCollectionProxy::CASCollectionProxy(CASProxyArena& arena, DataModel::IConstCollection* collection,
                                       int blocksPerElement, Core::ICommand* endUpdate,
                                       Core::ICommand* beginUpdate)
    : CASProxyBase(arena, kASCollection), m_Collection(collection), m_BlocksPerElement(blocksPerElement),
      m_EndUpdate(endUpdate), m_BeginUpdate(beginUpdate),
      m_CountListener(this, &CASCollectionProxy::OnCountChanged),
      m_ItemsListener(this, &CASCollectionProxy::OnItemsChanged)
{
    // Connects to both ends of a count change: the changing event, which carries a count, and the
    // changed event that follows. No elements are made here, and the two commands are only
    // executed by this class, not released.
    if (m_Collection != nullptr)
    {
        m_Collection->GetCountChangingEvent().Connect(&m_CountListener);
        m_Collection->GetCountChangedEvent().Connect(&m_ItemsListener);
    }
}

CASCollectionProxy::~CASCollectionProxy()
{
    Disconnect();
}

// Takes both listeners off before the pointer is cleared, as the collection could otherwise call a
// destroyed proxy. The elements are dropped even when the collection is already null.
void CASCollectionProxy::Disconnect()
{
    if (m_Collection != nullptr)
    {
        m_Collection->GetCountChangingEvent().DisconnectAll(&m_CountListener);
        m_Collection->GetCountChangedEvent().DisconnectAll(&m_ItemsListener);
        m_Collection = nullptr;
    }
    SetElementCount(0);
}

// Runs before the collection changes. The begin command is executed first and its end counterpart
// follows in OnItemsChanged, so the two come in pairs around a change. Only shrinking is handled
// here: with 5 elements and a count of 3, elements 3 and 4 go, while a larger count leaves the
// list as it is.
void CASCollectionProxy::OnCountChanged(int count)
{
    if (m_BeginUpdate != nullptr)
    {
        m_BeginUpdate->Execute();
    }
    // The elements that go are dead before the collection destroys their items.
    if (count < GetElementCount())
    {
        SetElementCount(count);
    }
}

void CASCollectionProxy::OnItemsChanged()
{
    if (m_EndUpdate != nullptr)
    {
        m_EndUpdate->Execute();
    }
}

// Brings the element list to count, with a negative count taken as 0. From 2 to 4, elements 2 and
// 3 get new arenas and the first two stay untouched, so handles to them remain valid. New arenas
// have no objects yet; until they are filled, GetElement refuses them.
void CASCollectionProxy::SetElementCount(int count)
{
    const int newCount = count < 0 ? 0 : count;
    const int oldCount = GetElementCount();
    for (int index = newCount; index < oldCount; ++index)
    {
        CASProxyArena* element = m_Elements[std::size_t(index)];
        m_Elements[std::size_t(index)] = nullptr;
        // Releasing gives up only the list's own reference, and the arena may live on through
        // others. Its proxies are therefore disconnected first, so that those still reachable
        // raise an exception instead of using destroyed items.
        element->DisconnectAll();
        element->Release();
    }
    m_Elements.resize(std::size_t(newCount), nullptr);
    for (int index = oldCount; index < newCount; ++index)
    {
        m_Elements[std::size_t(index)] =
            new CASProxyArena(std::size_t(m_BlocksPerElement < 0 ? 0 : m_BlocksPerElement));
    }
}

// For C++ callers: an index out of range, negative ones included, gives null and no script
// exception.
CASProxyArena* CASCollectionProxy::GetElementArena(int index) const
{
    return index >= 0 && index < GetElementCount() ? m_Elements[std::size_t(index)] : nullptr;
}

// The script's index operator. The index is unsigned, so a script's -1 arrives as 4294967295 and
// fails the range test. An element that exists but has not been filled yet is reported with a text
// of its own. After either exception the script does not go on to use the null reference.
CASProxyBase* CASCollectionProxy::GetElement(unsigned index) const
{
    if (index >= m_Elements.size())
    {
        RaiseScriptException("Index out of bounds");
        return nullptr;
    }
    const CASProxyArena* element = m_Elements[index];
    if (!element->IsInitialized() || element->GetRoot() == nullptr)
    {
        RaiseScriptException("Uninitialized element at Index");
        return nullptr;
    }
    return element->GetRoot();
}

// Does not use RegisterDerived because of the extra element type. For an element type "Foo" it
// adds "Foo& opIndex(uint)" and a const twin, both served by GetElement. Without an element type
// the collection is registered with no index operator.
bool CASCollectionProxy::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace,
                                  const char* elementTypeName)
{
    if (engine == nullptr)
    {
        return false;
    }
    const CNamespaceScope scope(*engine, nameSpace);
    const char* name = typeName != nullptr ? typeName : GetTypeName();
    CASProxyBase::Register(engine, name, nameSpace);
    if (elementTypeName != nullptr && elementTypeName[0] != '\0')
    {
        const std::string element = elementTypeName;
        // GetElement returns a pointer, which is passed the same way as the declared reference.
        // The engine counts no reference for it, so none is added. The element type must already
        // be registered when this line runs.
        engine->RegisterObjectMethod(name, (element + "& opIndex(uint)").c_str(),
                                     asMETHOD(CASCollectionProxy, GetElement), asCALL_THISCALL);
        engine->RegisterObjectMethod(name, ("const " + element + "& opIndex(uint)const").c_str(),
                                     asMETHOD(CASCollectionProxy, GetElement), asCALL_THISCALL);
    }
    return true;
}

} // namespace Morvane::AppEngineAngelScript

/*
 * Sorts model objects into script kinds, registers the root proxy type with AngelScript and runs
 * the lifetime of the arena that holds the proxies. A kind found by probing interfaces indexes a
 * second table that gives the type name and proxy size. Each proxy enlists itself in its arena
 * while it is constructed and forwards AddRef and Release to it, so the last release of any handle
 * tears down the whole group. Teardown has a fixed order: disconnect all proxies, run their
 * destructors, then free the blocks they stand in.
 */
#include "Morvane/AppEngineAngelScript/CASProxyArena.h"

#include "Morvane/AppEngineAngelScript/CASProxies.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/Runtime/TTypeInfo.h"

#include <angelscript.h>

#include <cstring>
#include <new>

namespace Morvane::AppEngineAngelScript
{

using namespace AngelScript;

namespace
{
// Indexed by ASObjectKind, so a new kind needs its entry at the same position here and in kKinds.
// Order also decides ties: an object answering both ICaptureParam and IConstCaptureParam becomes
// kind 1, not 2.
const char* const kKindInterfaces[kASKindCount] = {
    nullptr,
    Runtime::TypeIds::DataModel::ICaptureParam::GUID,
    Runtime::TypeIds::DataModel::IConstCaptureParam::GUID,
    Runtime::TypeIds::DataModel::ICaptureString::GUID,
    Runtime::TypeIds::DataModel::IConstCaptureString::GUID,
    Runtime::TypeIds::DataModel::ICaptureCurve::GUID,
    Runtime::TypeIds::DataModel::IConstCaptureCurve::GUID,
    Runtime::TypeIds::DataModel::ICaptureSurface::GUID,
    Runtime::TypeIds::DataModel::IConstCaptureSurface::GUID,
    Runtime::TypeIds::DataModel::ICaptureCustomProperty::GUID,
    Runtime::TypeIds::DataModel::IConstCaptureCustomProperty::GUID,
    Runtime::TypeIds::DataModel::Objects::IConstAction::GUID,
    Runtime::TypeIds::DataModel::IConstCollection::GUID,
    Runtime::TypeIds::Core::IEventProvider::GUID,
};

struct SKindInfo
{
    const char* m_TypeName;
    std::size_t m_Size;
};

// The array bound is explicit, so a forgotten last entry would still compile and leave a null name
// and a size of 0.
const SKindInfo kKinds[kASKindCount] = {
    {CASProxyBase::GetTypeName(), sizeof(CASProxyBase)},
    {CASCaptureParamProxy::GetTypeName(), sizeof(CASCaptureParamProxy)},
    {CASConstCaptureParamProxy::GetTypeName(), sizeof(CASConstCaptureParamProxy)},
    {CASCaptureStringProxy::GetTypeName(), sizeof(CASCaptureStringProxy)},
    {CASConstCaptureStringProxy::GetTypeName(), sizeof(CASConstCaptureStringProxy)},
    {CASCaptureCurveProxy::GetTypeName(), sizeof(CASCaptureCurveProxy)},
    {CASConstCaptureCurveProxy::GetTypeName(), sizeof(CASConstCaptureCurveProxy)},
    {CASCaptureSurfaceProxy::GetTypeName(), sizeof(CASCaptureSurfaceProxy)},
    {CASConstCaptureSurfaceProxy::GetTypeName(), sizeof(CASConstCaptureSurfaceProxy)},
    {CASCaptureCustomPropertyProxy::GetTypeName(), sizeof(CASCaptureCustomPropertyProxy)},
    {CASConstCaptureCustomPropertyProxy::GetTypeName(), sizeof(CASConstCaptureCustomPropertyProxy)},
    {CASConstActionProxy::GetTypeName(), sizeof(CASConstActionProxy)},
    {CASCollectionProxy::GetTypeName(), sizeof(CASCollectionProxy)},
    {CASEventProviderProxy::GetTypeName(), sizeof(CASEventProviderProxy)},
};

const SKindInfo& KindInfo(int kind)
{
    // Negative kinds and kinds from kASKindCount (14) up fall back to entry 0, so a bad kind never
    // indexes past the table.
    return kind > 0 && kind < kASKindCount ? kKinds[kind] : kKinds[0];
}

CASProxyBase* ImplCastToObject(CASProxyBase* self)
{
    // The handle returned to the script is a reference of its own that the engine releases later,
    // so it must be counted here.
    self->AddRef();
    return self;
}
} // namespace

int GetObjectKind(const Runtime::IDynamicObject* object)
{
    if (object == nullptr)
    {
        return kASObject;
    }
    // Starts at 1 because entry 0 has no interface to ask for; kASObject is what remains when no
    // probe succeeds.
    for (int kind = 1; kind < kASKindCount; ++kind)
    {
        if (object->GetInterface(kKindInterfaces[kind]) != nullptr)
        {
            return kind;
        }
    }
    return kASObject;
}

const char* GetKindTypeName(int kind)
{
    return KindInfo(kind).m_TypeName;
}

std::size_t GetKindObjectSize(int kind)
{
    return KindInfo(kind).m_Size;
}

CASProxyBase::CASProxyBase(CASProxyArena& arena) : CASProxyBase(arena, kASObject) {}

CASProxyBase::CASProxyBase(CASProxyArena& arena, int kind) : m_Kind(kind), m_Arena(&arena)
{
    // Runs before the derived part of the proxy exists, so the arena may only store the pointer
    // here. The reference count is left alone.
    arena.AddProxy(this);
}

void CASProxyBase::AddRef()
{
    m_Arena->AddRef();
}

void CASProxyBase::Release()
{
    // This can delete the arena and, with it, this proxy; nothing may touch the object afterwards.
    m_Arena->Release();
}

CASProxyBase::CNamespaceScope::CNamespaceScope(asIScriptEngine& engine, const char* nameSpace)
    : m_Engine(engine)
{
    // Copied: the engine's text changes with the next call.
    const char* previous = engine.GetDefaultNamespace();
    m_Previous = previous == nullptr ? "" : previous;
    engine.SetDefaultNamespace(nameSpace == nullptr ? "" : nameSpace);
}

CASProxyBase::CNamespaceScope::~CNamespaceScope()
{
    m_Engine.SetDefaultNamespace(m_Previous.c_str());
}

bool CASProxyBase::Register(asIScriptEngine* engine, const char* typeName, const char* nameSpace)
{
    if (engine == nullptr)
    {
        return false;
    }
    // Must live until the function returns: the registrations below resolve the unqualified name
    // in the default namespace.
    const CNamespaceScope scope(*engine, nameSpace);
    const char* name = typeName != nullptr ? typeName : GetTypeName();
    // The type has to exist before behaviours and methods can be attached to its name.
    engine->RegisterObjectType(name, 0, asOBJ_REF);
    engine->RegisterObjectBehaviour(name, asBEHAVE_ADDREF, "void f()", asMETHOD(CASProxyBase, AddRef),
                                    asCALL_THISCALL);
    engine->RegisterObjectBehaviour(name, asBEHAVE_RELEASE, "void f()", asMETHOD(CASProxyBase, Release),
                                    asCALL_THISCALL);
    // The root type needs no cast to itself. For other names, Mv::Object must already be
    // registered, or the engine cannot resolve the declaration.
    if (typeName != nullptr)
    {
        engine->RegisterObjectMethod(name, "Mv::Object@ opImplCast()", asFUNCTION(ImplCastToObject),
                                     asCALL_CDECL_OBJLAST);
    }
    return true;
}

CASProxyArena::CASProxyArena(std::size_t blockCapacity)
{
    m_Blocks.reserve(blockCapacity);
}

CASProxyArena::~CASProxyArena()
{
    // Every proxy is dead before any is destroyed: a destructor may reach another proxy of the arena.
    DisconnectAll();
    for (CASProxyBase*& proxy : m_Proxies)
    {
        // The proxy was built in place inside a block, so only its destructor is called; the
        // memory goes with the block below. Clearing the entry lets DisconnectAll skip proxies
        // that are already destroyed.
        proxy->~CASProxyBase();
        proxy = nullptr;
    }
    m_Proxies.clear();
    for (unsigned char* block : m_Blocks)
    {
        delete[] block;
    }
}

int CASProxyArena::Release()
{
    // Kept in a local because the member is gone once the arena deletes itself.
    const int count = --m_RefCount;
    if (count == 0)
    {
        delete this;
    }
    return count;
}

void* CASProxyArena::AllocateBlock(std::size_t size)
{
    auto* block = new unsigned char[size];
    // Create builds the proxy over the start of the block; the handle slots behind it keep these
    // zeros until they are filled.
    std::memset(block, 0, size);
    AddBlock(block);
    return block;
}

void CASProxyArena::AddBlock(unsigned char* block)
{
    m_Blocks.push_back(block);
}

void CASProxyArena::DisconnectAll()
{
    // Proxies stay listed after this, and the arena's destructor calls it again, so a Disconnect
    // override must tolerate repeated calls.
    for (CASProxyBase* proxy : m_Proxies)
    {
        if (proxy != nullptr)
        {
            proxy->Disconnect();
        }
    }
}

} // namespace Morvane::AppEngineAngelScript

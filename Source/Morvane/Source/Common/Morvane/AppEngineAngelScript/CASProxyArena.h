#pragma once

// The script objects of one bound model (or of one collection element) live in one arena: raw blocks,
// each starting with a proxy built in place, followed by one handle slot per member of the object's
// script class. The arena owns the blocks and keeps one reference count for all its proxies, so a script
// handle to any of them keeps the whole arena alive. A disconnected proxy stays valid memory: stale
// script handles never reach freed memory, they raise "Dead object access" instead.
//
// Everything here (building, disconnecting, counting) runs on the thread that runs the skin's scripts;
// the count is a plain integer and nothing takes a lock.

#include <cstddef>
#include <list>
#include <string>
#include <vector>

namespace AngelScript
{
class asIScriptEngine;
}

namespace Morvane::Runtime
{
class IDynamicObject;
}

namespace Morvane::AppEngineAngelScript
{

class CASProxyArena;

// The fourteen kinds of model objects as scripts see them; the first interface an object answers in
// this order decides its kind.
enum ASObjectKind
{
    kASObject = 0,
    kASParam,
    kASConstParam,
    kASString,
    kASConstString,
    kASCurve,
    kASConstCurve,
    kASSurface,
    kASConstSurface,
    kASProperty,
    kASConstProperty,
    kASAction,
    kASCollection,
    kASEvent,
    kASKindCount
};

// The kind of a model object; 0 for null or an object answering none of the kinds' interfaces.
int GetObjectKind(const Runtime::IDynamicObject* object);
// The default script type name and the proxy size of a kind; kinds outside 1 to 13 give "Object" and
// the size of CASProxyBase.
const char* GetKindTypeName(int kind);
std::size_t GetKindObjectSize(int kind);

// The root of every proxy: its kind and its arena. Built at the start of a block of its arena.
class CASProxyBase
{
public:
    explicit CASProxyBase(CASProxyArena& arena);
    CASProxyBase(const CASProxyBase&) = delete;
    CASProxyBase& operator=(const CASProxyBase&) = delete;

    // Forgets the model object: every later script operation is a dead-object access.
    virtual void Disconnect() {}
    virtual ~CASProxyBase() = default;

    static const char* GetTypeName() { return "Object"; }
    // Registers typeName (default "Object") in the namespace as a reference type counted by the arena;
    // false for a null engine.
    static bool Register(AngelScript::asIScriptEngine* engine, const char* typeName = nullptr,
                         const char* nameSpace = "Mv");

    int GetKind() const { return m_Kind; }
    CASProxyArena& GetArena() const { return *m_Arena; }

    // The arena's count, which the script engine's reference behaviours reach.
    void AddRef();
    void Release();

protected:
    CASProxyBase(CASProxyArena& arena, int kind);

    // Raises "Dead object access" on the script running on this thread, when there is one.
    static void RaiseDeadObjectAccess();
    // Sets the engine's default namespace for one registration and restores the previous one.
    class CNamespaceScope
    {
    public:
        CNamespaceScope(AngelScript::asIScriptEngine& engine, const char* nameSpace);
        ~CNamespaceScope();
        CNamespaceScope(const CNamespaceScope&) = delete;
        CNamespaceScope& operator=(const CNamespaceScope&) = delete;

    private:
        AngelScript::asIScriptEngine& m_Engine;
        std::string m_Previous;
    };

    // The registration steps every proxy class shares around its own declarations: the namespace, the
    // name (P's default unless typeName is given), Base's declarations, then `declarations (name)` and,
    // on a class of its own name, the implicit cast to P's default type. False for a null engine.
    template <class P, class Base, class Declarations>
    static bool RegisterDerived(AngelScript::asIScriptEngine* engine, const char* typeName,
                                const char* nameSpace, Declarations declarations);

    int m_Kind;

private:
    CASProxyArena* m_Arena;
};

class CASProxyArena
{
public:
    // Count 1 for the creator; room for blockCapacity blocks without reallocation.
    explicit CASProxyArena(std::size_t blockCapacity);
    CASProxyArena(const CASProxyArena&) = delete;
    CASProxyArena& operator=(const CASProxyArena&) = delete;

    int AddRef() { return ++m_RefCount; }
    // Destroys the arena at zero: disconnects every proxy, then destroys them, then frees the blocks.
    int Release();
    int GetRefCount() const { return m_RefCount; }

    // A new zero-filled block of size bytes that the arena frees; suitably aligned for any proxy.
    void* AllocateBlock(std::size_t size);
    // Takes a block allocated with operator new[] (unsigned char) of its own.
    void AddBlock(unsigned char* block);
    std::size_t GetBlockCount() const { return m_Blocks.size(); }

    // Called by every proxy constructor.
    void AddProxy(CASProxyBase* proxy) { m_Proxies.push_back(proxy); }
    void DisconnectAll();

    CASProxyBase* GetRoot() const { return m_Root; }
    void SetRoot(CASProxyBase* root) { m_Root = root; }
    bool IsInitialized() const { return m_Initialized; }
    void SetInitialized(bool initialized) { m_Initialized = initialized; }

    // Builds a proxy of type P at the start of a new block with memberSlots handle slots after it.
    template <class P, class... Args>
    P* Create(std::size_t memberSlots, Args&&... args)
    {
        void* block = AllocateBlock(sizeof(P) + memberSlots * sizeof(CASProxyBase*));
        return new (block) P(*this, static_cast<Args&&>(args)...);
    }

private:
    ~CASProxyArena();

    std::list<CASProxyBase*> m_Proxies;
    int m_RefCount = 1;
    std::vector<unsigned char*> m_Blocks;
    CASProxyBase* m_Root = nullptr;
    bool m_Initialized = false;
};

} // namespace Morvane::AppEngineAngelScript

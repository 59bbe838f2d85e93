/*
 * Publishes the objects of a model dictionary to scripts as typed globals and compiles commands
 * that use them. Ids are split into a tree, from which DeclareModelClasses registers a script
 * class for each distinct shape; BindVariables then creates matching proxies in the root arena and
 * registers the top-level ones as globals, so it relies on the types and counts left by the
 * declaration step. BuildScripts comes after both, since compiled code needs the globals. Later
 * collection updates rebuild the tree and refresh the existing proxies in place. Member offsets
 * are fixed at registration, and proxy creation must follow the same layout.
 */
#include "Morvane/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Morvane/AngelScriptEngine/detail/GenericStringCalls.h"
#include "Morvane/AppEngineAngelScript/CASProxies.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/DataModel/IAction.h"
#include "Morvane/DataModel/ICollection.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/Runtime/TTypeInfo.h"

#include <angelscript.h>
#include <angelscript/scripthandle.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Morvane::AppEngineAngelScript
{

using namespace AngelScript;
using AngelScriptEngine::CASCommand;

namespace
{

// Each member of a generated class is a handle, stored as one pointer behind the proxy.
// RegisterNodeClass and FindMemberSlot both step by this size and must agree.
constexpr std::size_t kSlotSize = sizeof(void*);
// Follows the quoted name of a model identifier that scripts cannot see.
constexpr const char* kReservedNameText = " is a reserved word in scripts; it is not visible to scripts";

// Tests plain ASCII, independent of the locale. ReplaceThis uses it to tell the word "this" from a
// part of a longer name.
bool IsWordCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Builds the proxy of the kind at the start of block.
CASProxyBase* BuildProxy(void* block, CASProxyArena& arena, int kind, Runtime::IDynamicObject* object)
{
    namespace T = Runtime::TypeIds;
    // Every case constructs in place, so the memory stays with the arena and the proxy must not be
    // deleted on its own. Collections are not handled here, because CreateNodeObject builds them
    // with their element arenas.
    switch (kind)
    {
        case kASParam:
            return new (block) CASCaptureParamProxy(
                arena, static_cast<ICaptureParam*>(object->GetInterface(T::DataModel::ICaptureParam::GUID)));
        case kASConstParam:
            return new (block)
                CASConstCaptureParamProxy(arena, static_cast<IConstCaptureParam*>(object->GetInterface(
                                                     T::DataModel::IConstCaptureParam::GUID)));
        case kASString:
            return new (block) CASCaptureStringProxy(arena, static_cast<ICaptureString*>(object->GetInterface(
                                                                T::DataModel::ICaptureString::GUID)));
        case kASConstString:
            return new (block)
                CASConstCaptureStringProxy(arena, static_cast<IConstCaptureString*>(object->GetInterface(
                                                      T::DataModel::IConstCaptureString::GUID)));
        case kASCurve:
            return new (block) CASCaptureCurveProxy(
                arena, static_cast<ICaptureCurve*>(object->GetInterface(T::DataModel::ICaptureCurve::GUID)));
        case kASConstCurve:
            return new (block)
                CASConstCaptureCurveProxy(arena, static_cast<IConstCaptureCurve*>(object->GetInterface(
                                                     T::DataModel::IConstCaptureCurve::GUID)));
        case kASSurface:
            return new (block) CASCaptureSurfaceProxy(
                arena,
                static_cast<ICaptureSurface*>(object->GetInterface(T::DataModel::ICaptureSurface::GUID)));
        case kASConstSurface:
            return new (block)
                CASConstCaptureSurfaceProxy(arena, static_cast<IConstCaptureSurface*>(object->GetInterface(
                                                       T::DataModel::IConstCaptureSurface::GUID)));
        case kASProperty:
            return new (block) CASCaptureCustomPropertyProxy(arena, object);
        case kASConstProperty:
            return new (block) CASConstCaptureCustomPropertyProxy(arena, object);
        case kASAction:
            return new (block)
                CASConstActionProxy(arena, static_cast<Objects::IConstAction*>(object->GetInterface(
                                               T::DataModel::Objects::IConstAction::GUID)));
        case kASEvent:
            return new (block) CASEventProviderProxy(
                arena,
                static_cast<Core::IEventProvider*>(object->GetInterface(T::Core::IEventProvider::GUID)));
        default:
            // This case does not touch the object, so a node that exists only as a step in a
            // longer id can be built here with a null object.
            return new (block) CASProxyBase(arena);
    }
}

// The index of a key "[n]", or -1.
int ReadIndex(const std::string& key)
{
    // The shortest valid key is three characters long, such as "[0]".
    if (key.size() < 3)
    {
        return -1;
    }
    char* end = nullptr;
    const long index = std::strtol(key.c_str() + 1, &end, 10);
    // The number must end exactly at the closing bracket. For "[12]" parsing stops at offset 3,
    // which is size 4 minus 1, so the result is 12; for "[x]" it stops at offset 1 instead of 2
    // and the key is refused. The upper limit, 1048576 inclusive, bounds how far one key can grow
    // a collection.
    if (end != key.c_str() + key.size() - 1 || index < 0 || index > 1 << 20)
    {
        return -1;
    }
    return int(index);
}

} // namespace

// Finds or creates the child for one piece of an id. The class override is taken only when the
// child is created, while the path is written each time. Returns null for a piece that cannot be a
// node, which ends the caller's walk. The child belongs to this node, but the model object it
// points to does not.
CASAppScriptEngine::SIdTreeNode* CASAppScriptEngine::SIdTreeNode::AddChild(std::string name,
                                                                           Runtime::IDynamicObject* object,
                                                                           const std::string& path,
                                                                           const std::string& classOverride)
{
    // "default" is a keyword in AngelScript and could not be a member name. AddIdToTree and
    // GetObjectById make the same replacement, so ids, override paths and lookups stay in step.
    if (name == "default")
    {
        name = "defaultValue";
    }
    if (name.empty())
    {
        return nullptr;
    }
    const bool indexed = name[0] == '[';
    // The first closing bracket must be the last character: "[3]" passes, while "[3" and "[3]x"
    // are refused.
    if (indexed && name.find(']') != name.size() - 1)
    {
        return nullptr;
    }
    auto& children = indexed ? m_Indexed : m_Named;
    auto& child = children[name];
    if (!child)
    {
        child = std::make_unique<SIdTreeNode>();
        child->m_Object = object;
        child->m_ClassOverride = classOverride;
    }
    else if (object != nullptr)
    {
        // A null object leaves an earlier one in place, so passing through a node on the way to a
        // deeper id does not erase its object.
        child->m_Object = object;
    }
    child->m_Path = path;
    return child.get();
}

CASAppScriptEngine::CASAppScriptEngine(Core::IMessageLog* log)
    : m_EntryAdded(this, &CASAppScriptEngine::OnEntryAdded),
      m_EntryRemoved(this, &CASAppScriptEngine::OnEntryRemoved),
      m_BeginUpdate(this, &CASAppScriptEngine::OnBeginUpdate),
      m_EndUpdate(this, &CASAppScriptEngine::OnEndUpdate)
{
    m_Engine.SetMessageLog(log);
}

CASAppScriptEngine::~CASAppScriptEngine()
{
    Disconnect();
}

// Can be called again: Disconnect first drops all state of the previous engine, including the
// pending commands.
bool CASAppScriptEngine::Initialize()
{
    Disconnect();
    if (!m_Engine.Setup(nullptr))
    {
        return false;
    }
    asIScriptEngine* engine = m_Engine.GetScriptEngine();
    // In the lines below, Register stands before "&& ok", so each type is still registered after
    // an earlier one fails and the result is true only if all succeeded.
    bool ok = CASProxyBase::Register(engine);
    ok = CASEventProviderProxy::Register(engine) && ok;
    ok = CASConstCaptureParamProxy::Register(engine) && ok;
    ok = CASCaptureParamProxy::Register(engine) && ok;
    ok = CASConstCaptureCurveProxy::Register(engine) && ok;
    ok = CASCaptureCurveProxy::Register(engine) && ok;
    ok = CASConstCaptureSurfaceProxy::Register(engine) && ok;
    ok = CASCaptureSurfaceProxy::Register(engine) && ok;
    ok = CASConstCaptureCustomPropertyProxy::Register(engine) && ok;
    ok = CASCaptureCustomPropertyProxy::Register(engine) && ok;
    ok = CASConstCaptureStringProxy::Register(engine) && ok;
    ok = CASCaptureStringProxy::Register(engine) && ok;
    ok = CASConstActionProxy::Register(engine) && ok;
    // Through the generic convention (see GenericStringCalls.h): the id may be a script's local string,
    // and the handle is copied into the place the script gives it.
    engine->RegisterGlobalFunction(
        "ref@ getObjectById(const string &in)",
        asFunctionPtr(AngelScriptEngine::detail::CallMethod<&CASAppScriptEngine::GetObjectById,
                                                            AngelScriptEngine::detail::EObject::kAuxiliary>),
        asCALL_GENERIC, this);
    m_Initialized = ok;
    return ok;
}

// Returns to the state before Initialize and is also what the destructor relies on. Everything
// that depends on the script engine is let go before m_Engine.Release. Calling it twice is
// harmless to its own state, as the containers are then empty and the pointers null.
void CASAppScriptEngine::Disconnect()
{
    m_Built = false;
    // Compiled commands keep their record too, so this reaches every command still known here.
    // They are detached, not deleted: each loses its pointer to this engine and drops its snippet
    // while the script engine still exists.
    for (SPendingCommand& record : m_PendingCommands)
    {
        record.m_Command->SetOwner(nullptr);
        record.m_Command->SetScript(nullptr, true);
    }
    m_PendingCommands.clear();
    ReleaseRootArena();
    m_TotalCount = 0;
    // The dictionary is held by a plain pointer and is not owned. It must outlive the binding,
    // that is, stay alive until another one is bound or this function runs.
    if (m_BoundDictionary != nullptr)
    {
        m_BoundDictionary->GetEntryAddedEventProvider().DisconnectAll(&m_EntryAdded);
        m_BoundDictionary->GetEntryRemovedEventProvider().DisconnectAll(&m_EntryRemoved);
        m_BoundDictionary = nullptr;
    }
    m_MemberClasses.clear();
    m_CollectionElementSizes.clear();
    m_ClassOverrides.clear();
    m_GeneratedClasses.clear();
    m_OverrideSignatures.clear();
    m_DeclaredMembers.clear();
    m_Engine.Release();
    m_Initialized = false;
}

void CASAppScriptEngine::ReleaseRootArena()
{
    // The map holds plain pointers to proxies inside the arena, so it is emptied before the arena
    // is given up.
    m_RootObjects.clear();
    if (m_RootArena != nullptr)
    {
        m_RootArena->DisconnectAll();
        m_RootArena->Release();
        m_RootArena = nullptr;
    }
}

// Drops the record by address. Without this, BuildScripts and Disconnect would reach through a
// pointer to a command that is gone.
void CASAppScriptEngine::OnCommandDestroyed(CASCommand& command)
{
    m_PendingCommands.erase(std::remove_if(m_PendingCommands.begin(), m_PendingCommands.end(),
                                           [&](const SPendingCommand& r) { return r.m_Command == &command; }),
                            m_PendingCommands.end());
}

// Chooses a script class name for the objects at a path. The path must have the form AddIdToTree
// produces, with "[]" for any index: "items[].pos" covers both items[0].pos and items[7].pos. The
// first choice for a path wins and a second one returns false. Call it before DeclareModelClasses;
// BindVariables clears the choices.
bool CASAppScriptEngine::SetObjectClass(const char* objectId, const char* className)
{
    return m_ClassOverrides
        .emplace(objectId != nullptr ? objectId : "", className != nullptr ? className : "")
        .second;
}

// The tree is a temporary picture of the dictionary that the caller owns. Its nodes point to model
// objects without owning them. Without a names iterator the result is a bare root, never null.
std::unique_ptr<CASAppScriptEngine::SIdTreeNode>
CASAppScriptEngine::BuildTree(const Runtime::IConstDynamicObjectsDictionary& objects) const
{
    auto root = std::make_unique<SIdTreeNode>();
    root->m_Root = true;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(objects.CreateNamesIterator());
    if (!names)
    {
        return root;
    }
    for (names->Start(); !names->IsEnd(); names->Next())
    {
        const char* name = names->GetCurrent();
        if (name != nullptr)
        {
            AddIdToTree(*root, name, objects.Find(name));
        }
    }
    return root;
}

// Walks one id down from the root, creating missing nodes, and gives the object to the last one.
// The id "a.b[2].c" visits the nodes a, b, [2] and c, while the path grows as "a", "a.b", "a.b[]",
// "a.b[].c". Indexes are left out of the path so that all elements of a collection share class
// overrides, declared members and element sizes.
void CASAppScriptEngine::AddIdToTree(SIdTreeNode& root, const std::string& id,
                                     Runtime::IDynamicObject* object) const
{
    SIdTreeNode* node = &root;
    std::string path;
    std::size_t start = 0;
    // The comparison includes the end of the id, so a trailing dot yields one more, empty part.
    // For "a." AddChild then refuses the empty name and the object is not stored, though the node
    // a remains.
    while (node != nullptr && start <= id.size())
    {
        std::size_t dot = id.find('.', start);
        if (dot == std::string::npos)
        {
            dot = id.size();
        }
        const std::string part = id.substr(start, dot - start);
        std::size_t pieceStart = 0;
        bool first = true;
        while (node != nullptr && pieceStart <= part.size())
        {
            std::size_t bracket = part.find('[', pieceStart);
            if (bracket == std::string::npos)
            {
                bracket = part.size();
            }
            std::string name = part.substr(pieceStart, bracket - pieceStart);
            if (first)
            {
                // Appended in two steps: GCC 12 reports a false -Wrestrict inside libstdc++ for a literal
                // prepended to a temporary string.
                path += path.empty() ? "" : ".";
                path += name == "default" ? std::string("defaultValue") : name;
            }
            else
            {
                // The search consumed the opening bracket, so it is put back: in "b[2]" the second
                // piece is read as "2]" and becomes the key "[2]".
                name = "[" + name;
                path += "[]";
            }
            auto found = m_ClassOverrides.find(path);
            node = node->AddChild(name, nullptr, path, found != m_ClassOverrides.end() ? found->second : "");
            first = false;
            // Skips the bracket. After the last piece this lies one past the end of the part,
            // which ends the inner loop: for "b" the bracket is 1, the next start is 2, and the
            // part's size is 1.
            pieceStart = bracket + 1;
        }
        start = dot + 1;
    }
    // Assigned here and not in AddChild, so ids may arrive in any order: "a.b" first creates a
    // with no object, and a later "a" fills it in.
    if (node != nullptr)
    {
        node->m_Object = object;
    }
}

// Registers the script classes for names that have no global yet and records how many proxies the
// root arena will need. Must run before BindVariables, which uses the recorded types and count and
// then clears the types.
bool CASAppScriptEngine::DeclareModelClasses(const Runtime::IConstDynamicObjectsDictionary& objects,
                                             Core::IMessageLog* log)
{
    auto root = BuildTree(objects);
    ForgetBoundNames(*root);
    m_GlobalFunctionNames.clear();
    // The names of the global functions are collected once, so that IsScriptName needs no pass
    // over all functions for each top-level name. Functions in other namespaces cannot clash with
    // a global and are left out. The set is valid only during this call.
    if (asIScriptEngine* engine = m_Engine.GetScriptEngine())
    {
        for (asUINT index = 0; index < engine->GetGlobalFunctionCount(); ++index)
        {
            asIScriptFunction* function = engine->GetGlobalFunctionByIndex(index);
            const char* nameSpace = function->GetNamespace();
            if (nameSpace == nullptr || nameSpace[0] == '\0')
            {
                m_GlobalFunctionNames.insert(function->GetName());
            }
        }
    }
    int count = 0;
    DeclareNodeClass(*root, log, count);
    m_TotalCount = count;
    m_GlobalFunctionNames.clear();
    return true;
}

// Tells whether scripts could declare this name. For a global it must also be unused by a type or
// function of the global namespace; the function names come from the set that DeclareModelClasses
// fills, so the global check is meaningful only during that call.
bool CASAppScriptEngine::IsScriptName(const std::string& name, bool global) const
{
    asIScriptEngine* engine = m_Engine.GetScriptEngine();
    if (engine == nullptr)
    {
        return false;
    }
    asUINT length = 0;
    // The whole text must be one identifier token. Keywords have another token class, and for "a
    // b" the token is 1 character long while the name has 3, so both are refused.
    if (engine->ParseToken(name.c_str(), name.size(), &length) != asTC_IDENTIFIER || length != name.size())
    {
        return false;
    }
    if (!global)
    {
        return true;
    }
    // Globals share the names of the global namespace with its types and functions.
    const std::string previous = engine->GetDefaultNamespace();
    // The type lookup uses the engine's default namespace, so it is switched to the global one for
    // the query and put back afterwards.
    engine->SetDefaultNamespace("");
    const bool free = engine->GetTypeInfoByName(name.c_str()) == nullptr;
    engine->SetDefaultNamespace(previous.c_str());
    return free && m_GlobalFunctionNames.count(name) == 0;
}

bool CASAppScriptEngine::CheckScriptName(const std::string& name, bool global, Core::IMessageLog* log) const
{
    if (IsScriptName(name, global))
    {
        return true;
    }
    // The engine refuses such a declaration and then refuses to build any script at all, so the one
    // name stays out of the scripts instead.
    if (log != nullptr)
    {
        const std::string text = "'" + name + "'" + kReservedNameText;
        log->AddMessage(Core::IMessageLog::kWarning, text.c_str(), 0);
    }
    return false;
}

// Works from the leaves up, since a class can be registered only after the types of its members.
// Returns the qualified type name, or an empty string for the root, which gets no class. The count
// receives the number of proxies the subtree places in its parent's arena; elements of a
// collection live in arenas of their own and are counted separately.
std::string CASAppScriptEngine::DeclareNodeClass(SIdTreeNode& node, Core::IMessageLog* log, int& count)
{
    std::vector<SMember> members;
    // Objects of hidden top-level names are still made (the root arena has room for them), they only
    // get no global.
    int hiddenCount = 0;
    for (auto& [name, child] : node.m_Named)
    {
        int childCount = 0;
        std::string type = DeclareNodeClass(*child, log, childCount);
        if (childCount != 0 && !type.empty())
        {
            if (!CheckScriptName(name, node.m_Root, log))
            {
                // Only the root uses this sum. A hidden name further down gets no member slot, so
                // CreateNodeObject makes no object for it and it needs no room.
                hiddenCount += childCount;
                continue;
            }
            members.push_back({childCount, type, name});
        }
    }
    std::string elementType;
    int elementCount = 0;
    if (!node.m_Indexed.empty())
    {
        // One entry stands for all elements, so the elements of a collection are expected to have
        // the same shape. Its count becomes the size of each element arena.
        elementType = DeclareNodeClass(*node.m_Indexed.begin()->second, log, elementCount);
    }
    const bool hasElement = elementCount != 0 && !elementType.empty();
    if (node.m_Root)
    {
        count = hiddenCount;
        for (const SMember& member : members)
        {
            // Remembered until BindVariables, where CreateRootObjects uses the type to declare the
            // global. A name missing here gets no global.
            m_MemberClasses[member.m_Name] = member.m_Type;
            count += member.m_Count;
        }
        return {};
    }
    const int kind = GetObjectKind(node.m_Object);
    std::string typeName = GetKindTypeName(kind);
    std::string nameSpace = "Mv";
    count = 1;
    // A node without usable members or elements keeps the plain type of its kind and a count of 1;
    // no class is generated for it.
    if ((!members.empty() || hasElement) && m_Engine.GetScriptEngine() != nullptr)
    {
        if (kind == kASCollection && hasElement && !node.m_Path.empty())
        {
            m_CollectionElementSizes[node.m_Path] = elementCount;
        }
        // The signature spells out the shape, for example "T{A x;B y;}" for a kind T with the
        // members x and y. Nodes with equal signatures share one class, so a model with many alike
        // objects registers few types.
        std::string signature = typeName + "{";
        if (hasElement)
        {
            signature += elementType + "[];";
        }
        else
        {
            for (const SMember& member : members)
            {
                signature += member.m_Type + " " + member.m_Name + ";";
            }
        }
        signature += "}";
        std::vector<std::string>& declared = m_DeclaredMembers[node.m_Path];
        // The order of these names decides the slots: the name at position n belongs to the handle
        // that RegisterNodeClass places n slots behind the proxy. With an element type the list
        // stays empty, matching a class registered without members.
        declared.clear();
        if (!hasElement)
        {
            for (const SMember& member : members)
            {
                declared.push_back(member.m_Name);
            }
        }
        count = 1;
        for (const SMember& member : members)
        {
            // For example, a node with two leaf members counts 3: itself and one for each of them.
            count += member.m_Count;
        }
        auto generated = m_GeneratedClasses.find(signature);
        if (generated != m_GeneratedClasses.end())
        {
            typeName = generated->second;
        }
        else
        {
            // The counter is not reset when BindVariables clears the signatures, so a later
            // declaration cannot produce a name the engine already has.
            const std::string name = "_" + typeName + "Class" + std::to_string(++m_ClassCounter);
            m_GeneratedClasses[signature] = name;
            count = RegisterNodeClass(kind, name, "Mv", hasElement ? std::vector<SMember>{} : members,
                                      elementType);
            typeName = name;
        }
        if (!node.m_ClassOverride.empty())
        {
            // The first object with a chosen class name fixes the shape of that class. Later ones
            // share it when their signature is equal; otherwise the clash is logged and the object
            // keeps its generated class.
            auto known = m_OverrideSignatures.find(node.m_ClassOverride);
            if (known == m_OverrideSignatures.end())
            {
                // A chosen name the engine cannot take leaves the object its generated class.
                if (!CheckScriptName(node.m_ClassOverride, true, log))
                {
                    return nameSpace + "::" + typeName;
                }
                m_OverrideSignatures[node.m_ClassOverride] = signature;
                // Chosen classes go into the global namespace, unlike the generated ones in "Mv",
                // so scripts can write the name without a prefix.
                typeName = node.m_ClassOverride;
                nameSpace.clear();
                RegisterNodeClass(kind, typeName, "", hasElement ? std::vector<SMember>{} : members,
                                  elementType);
            }
            else if (known->second == signature)
            {
                typeName = node.m_ClassOverride;
                nameSpace.clear();
            }
            else if (log != nullptr)
            {
                const std::string text = node.m_Path + " is incompatible with previous definition of " +
                                         node.m_ClassOverride + ":\n" + signature + "\nvs\n" + known->second;
                log->AddMessage(1, text.c_str(), 0);
            }
        }
    }
    return nameSpace.empty() ? typeName : nameSpace + "::" + typeName;
}

// Registers the proxy type of the kind under the given name, then adds the members as handles
// behind the proxy's own data. Returns the number of proxies of one such object with its members.
// The caller must make sure that the name is free and that the member types exist.
int CASAppScriptEngine::RegisterNodeClass(int kind, const std::string& className, const char* nameSpace,
                                          const std::vector<SMember>& members, const std::string& element)
{
    asIScriptEngine* engine = m_Engine.GetScriptEngine();
    const char* name = className.c_str();
    switch (kind)
    {
        case kASParam:
            CASCaptureParamProxy::Register(engine, name, nameSpace);
            break;
        case kASConstParam:
            CASConstCaptureParamProxy::Register(engine, name, nameSpace);
            break;
        case kASString:
            CASCaptureStringProxy::Register(engine, name, nameSpace);
            break;
        case kASConstString:
            CASConstCaptureStringProxy::Register(engine, name, nameSpace);
            break;
        case kASCurve:
            CASCaptureCurveProxy::Register(engine, name, nameSpace);
            break;
        case kASConstCurve:
            CASConstCaptureCurveProxy::Register(engine, name, nameSpace);
            break;
        case kASSurface:
            CASCaptureSurfaceProxy::Register(engine, name, nameSpace);
            break;
        case kASConstSurface:
            CASConstCaptureSurfaceProxy::Register(engine, name, nameSpace);
            break;
        case kASProperty:
            CASCaptureCustomPropertyProxy::Register(engine, name, nameSpace);
            break;
        case kASConstProperty:
            CASConstCaptureCustomPropertyProxy::Register(engine, name, nameSpace);
            break;
        case kASAction:
            CASConstActionProxy::Register(engine, name, nameSpace);
            break;
        case kASEvent:
            CASEventProviderProxy::Register(engine, name, nameSpace);
            break;
        case kASCollection:
            CASCollectionProxy::Register(engine, name, nameSpace, element.c_str());
            break;
        default:
            CASProxyBase::Register(engine, name, nameSpace);
            break;
    }
    int count = 1;
    // With 8-byte pointers and a proxy of S bytes, the members lie at S, S + 8 and S + 16.
    // FindMemberSlot computes the same addresses when objects are filled in, so neither may change
    // alone.
    std::size_t offset = GetKindObjectSize(kind);
    const std::string previous = engine->GetDefaultNamespace();
    // The class is looked up by its bare name, so the default namespace must be the one it was
    // registered in while its properties are added.
    engine->SetDefaultNamespace(nameSpace);
    for (const SMember& member : members)
    {
        const std::string declaration = member.m_Type + "@ " + member.m_Name;
        engine->RegisterObjectProperty(name, declaration.c_str(), int(offset));
        offset += kSlotSize;
        count += member.m_Count;
    }
    engine->SetDefaultNamespace(previous.c_str());
    return count;
}

// Creates the proxies and globals for the dictionary and listens to it from then on. Needs the
// results of DeclareModelClasses for the same objects. A repeated call switches the listeners to
// the new dictionary first.
bool CASAppScriptEngine::BindVariables(const Runtime::IConstDynamicObjectsDictionary& objects)
{
    if (m_BoundDictionary != nullptr)
    {
        m_BoundDictionary->GetEntryAddedEventProvider().DisconnectAll(&m_EntryAdded);
        m_BoundDictionary->GetEntryRemovedEventProvider().DisconnectAll(&m_EntryRemoved);
    }
    m_BoundDictionary = &objects;
    auto root = BuildTree(objects);
    objects.GetEntryAddedEventProvider().Connect(&m_EntryAdded);
    objects.GetEntryRemovedEventProvider().Connect(&m_EntryRemoved);
    // The globals of an earlier binding point into the root arena and compiled code reaches them by
    // address; the engine cannot take a global back, so the arena lives until the engine disconnects
    // and a later binding only adds the names that are new.
    if (m_RootArena == nullptr)
    {
        // The root arena is sized by the count from the declaration step, with one block more for
        // the pointers to the top-level objects that CreateRootObjects allocates first. An empty
        // model still gets a small arena.
        m_RootArena = new CASProxyArena(std::size_t(std::max(m_TotalCount, 1)) + 1);
        m_RootArena->SetInitialized(true);
    }
    // Names bound earlier keep their proxies and globals, so only new names reach
    // CreateRootObjects.
    ForgetBoundNames(*root);
    CreateRootObjects(*root);
    // These tables serve only the declaration and the creation of globals. m_DeclaredMembers and
    // m_CollectionElementSizes are kept, because updates still need them to find member slots and
    // to create new elements.
    m_MemberClasses.clear();
    m_ClassOverrides.clear();
    m_GeneratedClasses.clear();
    m_OverrideSignatures.clear();
    return true;
}

// Removes from the tree the top-level names that already have a proxy, together with everything
// below them.
void CASAppScriptEngine::ForgetBoundNames(SIdTreeNode& root) const
{
    for (const auto& bound : m_RootObjects)
    {
        root.m_Named.erase(bound.first);
    }
}

// Creates a proxy for each top-level node and registers it as a global by its address. The proxy
// must therefore stay where it is for as long as compiled code can use it.
void CASAppScriptEngine::CreateRootObjects(SIdTreeNode& root)
{
    if (m_Engine.GetScriptEngine() == nullptr || root.m_Named.empty())
    {
        return;
    }
    // The root block only keeps the top-level objects together; globals are found by name.
    auto** block = static_cast<CASProxyBase**>(m_RootArena->AllocateBlock(root.m_Named.size() * kSlotSize));
    std::size_t slot = 0;
    asIScriptEngine* engine = m_Engine.GetScriptEngine();
    const std::string previous = engine->GetDefaultNamespace();
    // Globals are declared without a prefix, whatever namespace the caller had selected; the type
    // names in the declarations are already qualified.
    engine->SetDefaultNamespace("");
    for (auto& [name, child] : root.m_Named)
    {
        CASProxyBase* object = CreateNodeObject(*child, *m_RootArena);
        if (object != nullptr)
        {
            auto type = m_MemberClasses.find(name);
            // A name that scripts cannot see has no type here. Its proxy is still created and
            // recorded, so updates reach it, but no global is registered.
            if (type != m_MemberClasses.end())
            {
                const std::string declaration = type->second + " " + name;
                engine->RegisterGlobalProperty(declaration.c_str(), object);
            }
            m_RootObjects[name] = object;
        }
        block[slot++] = object;
    }
    engine->SetDefaultNamespace(previous.c_str());
    // Only the first block becomes the arena's root. A later binding adds its own block to the
    // same arena and leaves the root as it is.
    if (m_RootArena->GetRoot() == nullptr)
    {
        m_RootArena->SetRoot(reinterpret_cast<CASProxyBase*>(block));
    }
}

// Returns the address of the handle for a member, or null when the class at this path has no such
// member. The path must be the one the object was declared under. For the third name, position 2,
// the slot starts two pointers behind the proxy's own data.
CASProxyBase** CASAppScriptEngine::FindMemberSlot(const std::string& path, CASProxyBase* object,
                                                  const std::string& name)
{
    auto declared = m_DeclaredMembers.find(path);
    if (declared == m_DeclaredMembers.end())
    {
        return nullptr;
    }
    const auto& names = declared->second;
    const auto position = std::find(names.begin(), names.end(), name);
    if (position == names.end())
    {
        return nullptr;
    }
    auto* base = reinterpret_cast<unsigned char*>(object) + GetKindObjectSize(object->GetKind());
    return reinterpret_cast<CASProxyBase**>(base + std::size_t(position - names.begin()) * kSlotSize);
}

// Creates the proxy of a node and, recursively, those below it. Named members share the given
// arena, while each element of a collection gets its own, so elements can come and go without
// disturbing their neighbours. Returns null when there is no script engine.
CASProxyBase* CASAppScriptEngine::CreateNodeObject(SIdTreeNode& node, CASProxyArena& arena)
{
    if (m_Engine.GetScriptEngine() == nullptr)
    {
        return nullptr;
    }
    const int kind = GetObjectKind(node.m_Object);
    auto declared = m_DeclaredMembers.find(node.m_Path);
    const std::size_t slots = declared != m_DeclaredMembers.end() ? declared->second.size() : 0;
    // One block holds the proxy and, directly behind it, its member handles, as the registered
    // property offsets demand.
    void* block = arena.AllocateBlock(GetKindObjectSize(kind) + slots * kSlotSize);
    CASProxyBase* proxy = nullptr;
    if (kind == kASCollection)
    {
        auto* collection = static_cast<DataModel::IConstCollection*>(
            node.m_Object->GetInterface(Runtime::TypeIds::DataModel::IConstCollection::GUID));
        auto size = m_CollectionElementSizes.find(node.m_Path);
        // The collection proxy is handed both update handlers, which is how changes in a
        // collection come back to OnBeginUpdate and OnEndUpdate.
        auto* collectionProxy = new (block)
            CASCollectionProxy(arena, collection, size != m_CollectionElementSizes.end() ? size->second : 0,
                               &m_EndUpdate, &m_BeginUpdate);
        collectionProxy->SetElementCount(int(node.m_Indexed.size()));
        for (auto& [key, child] : node.m_Indexed)
        {
            const int index = ReadIndex(key);
            if (index < 0)
            {
                continue;
            }
            // Keys may have gaps. With "[0]" and "[5]" the count starts at 2, the number of keys,
            // and grows to 6 when index 5 is met, so the element arena asked for next exists.
            if (index >= collectionProxy->GetElementCount())
            {
                collectionProxy->SetElementCount(index + 1);
            }
            CASProxyArena* element = collectionProxy->GetElementArena(index);
            element->SetInitialized(true);
            element->SetRoot(CreateNodeObject(*child, *element));
        }
        proxy = collectionProxy;
    }
    else
    {
        proxy = BuildProxy(block, arena, kind, node.m_Object);
    }
    for (auto& [name, child] : node.m_Named)
    {
        // No slot means the name was not declared as a member, for example because it is a
        // reserved word, and its whole subtree is skipped.
        if (CASProxyBase** slot = FindMemberSlot(node.m_Path, proxy, name))
        {
            *slot = CreateNodeObject(*child, arena);
        }
    }
    return proxy;
}

// Updates can nest. The depth lets OnEndUpdate wait for the outermost one, so the proxies are
// refreshed once and not in the middle of a change.
void CASAppScriptEngine::OnBeginUpdate()
{
    ++m_UpdateDepth;
}

void CASAppScriptEngine::OnEndUpdate()
{
    // An end without a begin leaves the depth at 0 and still leads to a refresh; the depth never
    // becomes negative.
    if (m_UpdateDepth > 0)
    {
        --m_UpdateDepth;
    }
    if (m_UpdateDepth != 0 || m_BoundDictionary == nullptr || m_RootArena == nullptr ||
        m_Engine.GetScriptEngine() == nullptr)
    {
        return;
    }
    // The tree is read anew from the dictionary, as the old one was not kept. Top-level names
    // without a proxy are passed over here: a new global comes only from BindVariables.
    auto root = BuildTree(*m_BoundDictionary);
    for (auto& [name, child] : root->m_Named)
    {
        auto found = m_RootObjects.find(name);
        if (found != m_RootObjects.end() && found->second != nullptr)
        {
            UpdateNodeObject(*child, *m_RootArena, found->second);
        }
    }
}

// Follows the tree and the existing proxies side by side. It creates proxies only for new
// collection elements; everything else keeps its address, which compiled code and script handles
// may rely on.
void CASAppScriptEngine::UpdateNodeObject(SIdTreeNode& node, CASProxyArena& arena, CASProxyBase* object)
{
    if (object == nullptr)
    {
        return;
    }
    if (object->GetKind() == kASCollection && GetObjectKind(node.m_Object) == kASCollection)
    {
        auto* collection = static_cast<CASCollectionProxy*>(object);
        // The old count is read before the resize, because it tells existing elements from new
        // ones. When a collection grows from 2 to 3, indexes 0 and 1 are updated and index 2 is
        // created.
        const int oldCount = collection->GetElementCount();
        collection->SetElementCount(int(node.m_Indexed.size()));
        for (auto& [key, child] : node.m_Indexed)
        {
            const int index = ReadIndex(key);
            if (index < 0)
            {
                continue;
            }
            if (index >= collection->GetElementCount())
            {
                collection->SetElementCount(index + 1);
            }
            CASProxyArena* element = collection->GetElementArena(index);
            // An index below the old count can still lack an object where the keys had a gap, so
            // the arena's own flag is checked as well.
            if (index < oldCount && element->IsInitialized())
            {
                UpdateNodeObject(*child, *element, element->GetRoot());
            }
            else
            {
                element->SetInitialized(true);
                element->SetRoot(CreateNodeObject(*child, *element));
            }
        }
    }
    // Members use the arena of their owner. A slot that is null stays null, since members are
    // created only together with the object that holds them.
    for (auto& [name, child] : node.m_Named)
    {
        if (CASProxyBase** slot = FindMemberSlot(node.m_Path, object, name))
        {
            if (*slot != nullptr)
            {
                UpdateNodeObject(*child, arena, *slot);
            }
        }
    }
}

void CASAppScriptEngine::SetFileFolders(const std::string& skinFolder,
                                        const std::vector<std::string>& userFolders)
{
    m_Engine.GetFileAccess().SetFolders(skinFolder, userFolders);
}

bool CASAppScriptEngine::AddScriptFile(const char* path, Core::IMessageLog* log)
{
    return m_Engine.AddScriptFile(path, log);
}

bool CASAppScriptEngine::AddScriptSection(const char* sectionName, const char* code, Core::IMessageLog* log,
                                          int lineOffset)
{
    return m_Engine.AddScriptSection(sectionName, code, log, lineOffset);
}

bool CASAppScriptEngine::RegisterGraphicsAPI(const char* apiName)
{
    return m_Engine.RegisterGraphicsAPI(apiName);
}

// Replaces the word "this" with the id, leaving longer names alone: with the id "knob", "this.x =
// thisValue" becomes "knob.x = thisValue".
std::string CASAppScriptEngine::ReplaceThis(const std::string& code, const std::string& thisId)
{
    std::string result;
    std::size_t position = 0;
    while (true)
    {
        const std::size_t found = code.find("this", position);
        if (found == std::string::npos)
        {
            result += code.substr(position);
            return result;
        }
        const bool before = found > 0 && IsWordCharacter(code[found - 1]);
        const bool after = found + 4 < code.size() && IsWordCharacter(code[found + 4]);
        result += code.substr(position, found - position);
        result += before || after ? std::string("this") : thisId;
        // The search goes on in the original text behind the match, so an id that itself contains
        // "this" is not replaced again.
        position = found + 4;
    }
}

// Returns a command that has no snippet yet; BuildScripts compiles its text later, when the
// globals and the module exist. The engine keeps only a plain pointer, and being set as owner lets
// OnCommandDestroyed remove the record. Null code counts as empty text, and without an id "this"
// stays in the code.
Core::ICommand* CASAppScriptEngine::CreateCommand(const char* code, const char* thisId,
                                                  const char* sectionName, int lineNumber)
{
    auto* command = new CASCommand(nullptr, false, nullptr);
    const std::string id = thisId != nullptr ? thisId : "";
    std::string text = code != nullptr ? code : "";
    if (!id.empty())
    {
        text = ReplaceThis(text, id);
    }
    command->SetOwner(this);
    m_PendingCommands.push_back({id, text, sectionName != nullptr ? sectionName : "", lineNumber, command});
    return command;
}

// Builds the module, then compiles the waiting commands, whose code may use what the module
// defines. May be called again after more commands were created.
bool CASAppScriptEngine::BuildScripts(Core::IMessageLog* log)
{
    bool ok = true;
    if (!m_Built)
    {
        // Set before the build, so the module is built at most once until Disconnect, whatever the
        // result.
        m_Built = true;
        if (!m_Engine.BuildScripts(log))
        {
            return false;
        }
    }
    for (SPendingCommand& record : m_PendingCommands)
    {
        // Commands compiled by an earlier call are skipped. One that failed has no script and is
        // tried again at the next call.
        if (record.m_Command == nullptr || record.m_Command->HasScript())
        {
            continue;
        }
        AngelScriptEngine::IASScript* script = m_Engine.CompileScript(
            record.m_Code.c_str(), log, record.m_SectionName.empty() ? nullptr : record.m_SectionName.c_str(),
            record.m_LineNumber);
        if (script == nullptr)
        {
            // A snippet that does not compile makes the result false but does not keep the others
            // from being compiled.
            ok = false;
            continue;
        }
        record.m_Command->SetScript(script, true);
        // The text is no longer needed once compiled. The record itself stays, because Disconnect
        // must still be able to detach the command and drop its snippet.
        record.m_ThisId.clear();
        record.m_Code.clear();
    }
    return ok;
}

// Looks up an id at run time by following the registered properties, so it finds only what scripts
// can see. Gives scripts an empty handle when there is no engine or module, or when a step of the
// id is not found.
CScriptHandle CASAppScriptEngine::GetObjectById(const std::string& id)
{
    asIScriptEngine* engine = m_Engine.GetScriptEngine();
    if (engine == nullptr || m_Engine.GetModule() == nullptr)
    {
        return {};
    }
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= id.size())
    {
        std::size_t dot = id.find('.', start);
        if (dot == std::string::npos)
        {
            dot = id.size();
        }
        const std::string part = id.substr(start, dot - start);
        std::size_t pieceStart = 0;
        bool first = true;
        while (pieceStart <= part.size())
        {
            std::size_t bracket = part.find('[', pieceStart);
            if (bracket == std::string::npos)
            {
                bracket = part.size();
            }
            const std::string piece = part.substr(pieceStart, bracket - pieceStart);
            // The id is split as in AddIdToTree, so that the names match those registered. Even an
            // empty id yields one, empty name, which is why names[0] below exists.
            names.push_back(first ? (piece == "default" ? std::string("defaultValue") : piece) : "[" + piece);
            first = false;
            pieceStart = bracket + 1;
        }
        start = dot + 1;
    }
    const int index = engine->GetGlobalPropertyIndexByName(names[0].c_str());
    if (index < 0)
    {
        return {};
    }
    int typeId = 0;
    void* address = nullptr;
    engine->GetGlobalPropertyByIndex(index, nullptr, nullptr, &typeId, nullptr, nullptr, &address);
    // Each round searches the current type for the next name. For "a.b" the global a gives the
    // first address and type, and its property b gives the next.
    for (std::size_t n = 1; n < names.size(); ++n)
    {
        asITypeInfo* type = engine->GetTypeInfoById(typeId);
        if (type == nullptr || address == nullptr)
        {
            return {};
        }
        bool found = false;
        for (asUINT p = 0; p < type->GetPropertyCount(); ++p)
        {
            const char* name = nullptr;
            int propertyTypeId = 0;
            int offset = 0;
            type->GetProperty(p, &name, &propertyTypeId, nullptr, nullptr, &offset);
            if (name != nullptr && names[n] == name)
            {
                // The property is a handle, so the slot at the offset holds the address of the
                // next object. It is null when no object was created for it.
                address = *reinterpret_cast<void**>(static_cast<unsigned char*>(address) + offset);
                typeId = propertyTypeId;
                found = true;
                break;
            }
        }
        if (!found || address == nullptr)
        {
            return {};
        }
    }
    asITypeInfo* type = engine->GetTypeInfoById(typeId);
    // Only objects and handles to them can be put into a generic handle; a primitive type id has
    // none of these bits and gives an empty result.
    if (address == nullptr || type == nullptr || (typeId & (asTYPEID_OBJHANDLE | asTYPEID_MASK_OBJECT)) == 0)
    {
        return {};
    }
    return CScriptHandle(address, type);
}

// The caller owns the engine that is returned. It starts without a message log. When the setup
// fails, the half-made engine is deleted, which also disconnects it, and the result is null.
AppEngine::IAppScriptEngine* CASAppScriptEngineFactory::Create()
{
    auto* engine = new CASAppScriptEngine(nullptr);
    if (!engine->Initialize())
    {
        delete engine;
        return nullptr;
    }
    return engine;
}

} // namespace Morvane::AppEngineAngelScript

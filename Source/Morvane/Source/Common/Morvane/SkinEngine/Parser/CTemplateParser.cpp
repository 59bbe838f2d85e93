/*
 * Records elements as trees of nodes and replays them into an element handler. Begin opens a root
 * in the templates map, RecordElement and RecordEnd grow the tree below it through a stack of open
 * nodes, and End closes it. Instantiate then gives a replay that emits nothing until Continue is
 * called. Continue walks the children depth first and returns false at an inner-content point,
 * where the caller emits its own children before calling Continue again. The map owns the trees,
 * while the stack and the replays only refer to them, so a tree must outlive both uses.
 */
#include "Morvane/SkinEngine/Parser/CTemplateParser.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/StringHelpers.h"
#include "Morvane/Serialization/CNamedAttributesSerializer.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/Serialization/TSerializableNamedValue.h"

#include <algorithm>

namespace Morvane::AppEngine
{

namespace
{

constexpr char kParameterDelimiter = '$';

// Builds the field names of numbered entries: "child" and 2 give "child2".
Core::CCharString IndexedName(const char* prefix, int index)
{
    Core::CCharString name(prefix);
    Core::CCharString number;
    Core::IntToString(index, number);
    name.Append(number);
    return name;
}

} // namespace

// ---- nodes ----

CTemplateNode::CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes)
    : m_Name(name), m_Attributes(attributes)
{
}

CTemplateNode::~CTemplateNode() = default;

// The name and the children leave the other node, which is only fit to be destroyed afterwards.
void CTemplateNode::TakeContent(CTemplateNode& other)
{
    m_Name = std::move(other.m_Name);
    m_Attributes.Assign(other.m_Attributes);
    m_Children = std::move(other.m_Children);
}

bool CTemplateNode::Serialize(Serialization::IWriteDataStream& stream) const
{
    const bool name = stream.WriteString(kNameField, m_Name);
    const bool attributes = stream.WriteObject(kAttributesField, Serialization::CNamedAttributesSerializer(m_Attributes));
    const bool count = stream.WriteInt(kChildrenCountField, static_cast<std::int32_t>(m_Children.size()));
    for (std::size_t index = 0; index < m_Children.size(); ++index)
    {
        stream.WriteObject(IndexedName(kChildPrefix, static_cast<int>(index)), *m_Children[index]);
    }
    return name && attributes && count;
}

bool CTemplateNode::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* name = nullptr;
    const bool nameRead = stream.ReadString(kNameField, name);
    m_Name.Attach(nameRead ? name : nullptr);
    Serialization::CSerializableNamedAttributes attributes(m_Attributes);
    const bool attributesRead = stream.ReadObject(kAttributesField, attributes);
    std::int32_t count = 0;
    const bool countRead = stream.ReadInt(kChildrenCountField, count);
    bool innerContent = false;
    // Optional: a missing field counts as false and does not fail the read, unlike the three
    // fields checked below.
    m_ReadAsInnerContent = stream.ReadBool(kInnerContentField, innerContent) && innerContent;
    if (!(nameRead && attributesRead && countRead))
    {
        return false;
    }
    bool complete = true;
    for (std::int32_t index = 0; index < count; ++index)
    {
        auto child = std::make_unique<CTemplateNode>();
        // A child that cannot be read is skipped and the later ones are still read, so the node
        // may hold a partial tree when the result is false.
        if (!stream.ReadObject(IndexedName(kChildPrefix, index), *child))
        {
            complete = false;
            continue;
        }
        // The child was read as an ordinary node because its kind is part of its own data; here
        // its content moves into a node of the right type.
        if (child->m_ReadAsInnerContent)
        {
            m_Children.push_back(std::make_unique<CTemplateContentNode>(*child));
        }
        else
        {
            m_Children.push_back(std::move(child));
        }
    }
    return complete;
}

// Runs the replay at once. A finished one is destroyed here and reported as null; an unfinished
// one is released to the caller, which has to run it again to get the rest.
CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(const Containers::IConstNamedAttributes& parameters,
                                                           IParserElementHandler* handler) const
{
    auto instance = std::make_unique<CParsedTemplateNodeInstance>(*this, handler);
    if (instance->Run(parameters))
    {
        return nullptr;
    }
    return instance.release();
}

bool CTemplateContentNode::Serialize(Serialization::IWriteDataStream& stream) const
{
    const bool content = CTemplateNode::Serialize(stream);
    stream.WriteBool(kInnerContentField, true);
    return content;
}

CParsedTemplateNodeInstance* CTemplateContentNode::CreateInstance(const Containers::IConstNamedAttributes&,
                                                                  IParserElementHandler* handler) const
{
    // Always unfinished: the replay of the enclosing elements stops here.
    return new CParsedTemplateContentNodeInstance(*this, handler);
}

CTemplateRootNode::CTemplateRootNode(const char* id, const Containers::IConstNamedAttributes& attributes)
    : CTemplateNode(id, attributes)
{
    // The id names the template; every other attribute is a parameter.
    m_Attributes.Remove(kIdAttribute);
}

// Only prepares the replay, which the caller owns; the first elements are emitted by its Continue.
IParsedTemplateInstance* CTemplateRootNode::Instantiate(const Containers::IConstNamedAttributes& parameters,
                                                        IParserElementHandler* handler)
{
    return new CParsedTemplateRootNodeInstance(*this, parameters, handler);
}

// ---- instances ----

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(const CTemplateNode& node, IParserElementHandler* handler)
    : m_Handler(handler), m_Node(node)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

// Resumes where the last call stopped. With the children A, inner-content point and B, the first
// call replays A, keeps the point as pending and returns false; the second finishes the point,
// replays B and returns true.
bool CParsedTemplateNodeInstance::RunChildren(const Containers::IConstNamedAttributes& parameters)
{
    if (m_PendingChild != nullptr)
    {
        // The stop may lie several levels down; each level first resumes its own pending child, so
        // the walk gets back to the exact point.
        if (!m_PendingChild->Run(parameters))
        {
            return false;
        }
        m_PendingChild.reset();
    }
    const auto& children = m_Node.GetChildren();
    while (m_NextChild < children.size())
    {
        const CTemplateNode& child = *children[m_NextChild];
        // Advanced before the child runs, so that a child that stops is resumed through
        // m_PendingChild and not started a second time.
        ++m_NextChild;
        m_PendingChild.reset(child.CreateInstance(parameters, m_Handler));
        if (m_PendingChild != nullptr)
        {
            return false;
        }
    }
    return true;
}

bool CParsedTemplateNodeInstance::Run(const Containers::IConstNamedAttributes& parameters)
{
    // The start is emitted once, however often the replay is resumed.
    if (!m_Started)
    {
        m_Started = true;
        // Substitution works on a copy, so the recorded node keeps its placeholders for the next
        // replay: a recorded "$w$" is sent as "20" when w is 20, and may be sent as another value
        // next time.
        Containers::CNamedAttributes attributes(m_Node.GetAttributes());
        m_Handler->SubstituteParameters(parameters, attributes, kParameterDelimiter);
        // A failing element fails the parse through the receiver's own bookkeeping; the replay goes on.
        m_Handler->StartElement(m_Node.GetName(), attributes);
    }
    // The end is held back while a child is unfinished, so what the caller emits in between lands
    // inside this element.
    if (!RunChildren(parameters))
    {
        return false;
    }
    m_Handler->EndElement(m_Node.GetName());
    return true;
}

// Called only on resuming, since CreateInstance hands the point out without running it. True lets
// the enclosing replay go on with the next sibling.
bool CParsedTemplateContentNodeInstance::Run(const Containers::IConstNamedAttributes&)
{
    return true;
}

// The parameters start as the template's own attributes and the caller's are copied in after them,
// so a default stands where the caller gives no value. The live count covers the whole life of
// this object, not just the time until the replay has finished.
CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(CTemplateRootNode& root,
                                                                 const Containers::IConstNamedAttributes& parameters,
                                                                 IParserElementHandler* handler)
    : CParsedTemplateNodeInstance(root, handler), m_Root(root), m_Parameters(root.GetAttributes())
{
    Containers::CopyAttributesWithPrefix(parameters, m_Parameters, nullptr);
    ++m_Root.m_LiveInstances;
}

CParsedTemplateRootNodeInstance::~CParsedTemplateRootNodeInstance()
{
    --m_Root.m_LiveInstances;
}

// Runs the children directly instead of Run, so no start or end is emitted for the root. It serves
// both to begin the replay and to resume it.
bool CParsedTemplateRootNodeInstance::Continue()
{
    return RunChildren(m_Parameters);
}

// The result is a separate copy handed to the caller, as the expanded string ends with this call.
void CParsedTemplateRootNodeInstance::ExpandText(const char* text, char** out) const
{
    Core::CCharString expanded(text);
    Containers::SubstituteDelimitedNames(m_Parameters, expanded, kParameterDelimiter);
    *out = expanded.CreateCopy();
}

bool CParsedTemplateRootNodeInstance::ExpandTextWithin(Core::CCharString& text, std::size_t& budget) const
{
    return Containers::SubstituteDelimitedNamesWithin(m_Parameters, text, kParameterDelimiter, budget);
}

// ---- templates map ----

CTemplateRootNode* CTemplateParser::CTemplatesMap::FindRoot(const char* name) const
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const auto found = m_Templates.find(Core::CCharString(name));
    return found != m_Templates.end() ? found->second.get() : nullptr;
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Find(const char* name) const
{
    return FindRoot(name);
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Detach(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const auto found = m_Templates.find(Core::CCharString(name));
    if (found == m_Templates.end())
    {
        return nullptr;
    }
    // Released before the entry is erased, which would otherwise delete the template; the caller
    // owns it from here on.
    CTemplateRootNode* root = found->second.release();
    m_Templates.erase(found);
    return root;
}

// An id already present keeps its template, and the new tree is destroyed with the argument.
bool CTemplateParser::CTemplatesMap::Insert(const Core::CCharString& id, std::unique_ptr<CTemplateRootNode> root)
{
    return m_Templates.emplace(id, std::move(root)).second;
}

// The numbers only tell the items apart: they follow the order of the hash map, which is
// unspecified, and the id is stored with each item. Unlike the children of a node, the first item
// that fails ends the writing.
bool CTemplateParser::CTemplatesMap::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (!stream.WriteInt(kItemsCountField, static_cast<std::int32_t>(m_Templates.size())))
    {
        return false;
    }
    int index = 0;
    for (const auto& [id, root] : m_Templates)
    {
        const Serialization::TSerializableNamedPointer<CTemplateRootNode> item(id, root.get());
        if (!stream.WriteObject(IndexedName(kItemPrefix, index), item))
        {
            return false;
        }
        ++index;
    }
    return true;
}

// Templates read before a failing item stay in the map.
bool CTemplateParser::CTemplatesMap::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::int32_t count = 0;
    if (!stream.ReadInt(kItemsCountField, count))
    {
        return false;
    }
    for (std::int32_t index = 0; index < count; ++index)
    {
        auto root = std::make_unique<CTemplateRootNode>();
        Serialization::TSerializableNamedPointer<CTemplateRootNode> item(nullptr, root.get());
        if (!stream.ReadObject(IndexedName(kItemPrefix, index), item))
        {
            return false;
        }
        // The result is not needed: a stored template whose id is taken is dropped.
        Insert(item.m_Name, std::move(root));
    }
    return true;
}

// ---- parser ----

CTemplateParser::CTemplateParser(const char* elementName, const char* innerContentName, Core::IMessageLog* log)
    : m_Log(log), m_ElementName(elementName), m_InnerContentName(innerContentName)
{
}

CTemplateParser::~CTemplateParser() = default;

// When the id is missing or taken no node is opened, so the elements that follow are counted for
// nesting but not recorded. Without a log such a definition is passed over silently and the result
// is true.
bool CTemplateParser::Begin(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue(kIdAttribute);
    if (id == nullptr)
    {
        if (m_Log == nullptr)
        {
            return true;
        }
        m_Log->AddMessage(Core::IMessageLog::kError, "id attribute missing in template definition.", 0);
        return false;
    }
    if (!CreateTemplate(id, attributes))
    {
        if (m_Log == nullptr)
        {
            return true;
        }
        Core::CCharString message("'");
        message.Append(id);
        message.Append("': template already defined.");
        m_Log->AddMessage(Core::IMessageLog::kError, message, 0);
        return false;
    }
    return true;
}

// Takes the root off the stack; the template itself stays in the map. The inner-content mark is
// cleared so that the next template can have a point of its own.
bool CTemplateParser::End()
{
    if (!m_OpenNodes.empty())
    {
        m_OpenNodes.pop_back();
    }
    m_InnerContentSeen = false;
    return true;
}

bool CTemplateParser::CreateTemplate(const char* id, const Containers::IConstNamedAttributes& attributes)
{
    auto root = std::make_unique<CTemplateRootNode>(id, attributes);
    // Kept as a plain pointer because ownership moves into the map on the next line.
    CTemplateRootNode* opened = root.get();
    if (!m_Templates.Insert(Core::CCharString(id), std::move(root)))
    {
        return false;
    }
    m_OpenNodes.push_back(opened);
    return true;
}

void CTemplateParser::RecordElement(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    // Counted before anything else, so that nested elements of this parser's own name keep the end
    // of the outer one in place even when nothing is recorded.
    if (m_ElementName == name)
    {
        ++m_Nesting;
    }
    if (m_OpenNodes.empty())
    {
        return;
    }
    CTemplateNode* parent = m_OpenNodes.back();
    std::unique_ptr<CTemplateNode> node;
    // Nesting must be 0: inside a nested definition the element belongs to that inner template, so
    // it is recorded as an ordinary node and comes out as an element when the outer template is
    // replayed.
    if (m_InnerContentName.GetLength() > 0 && m_InnerContentName == name && m_Nesting == 0)
    {
        // With a log, a second point is warned about and then recorded below as an ordinary
        // element; without one, each becomes a point.
        if (!m_InnerContentSeen || m_Log == nullptr)
        {
            node = std::make_unique<CTemplateContentNode>(name, attributes);
            m_InnerContentSeen = true;
        }
        else
        {
            Core::CCharString message(m_InnerContentName);
            message.Append(": cannot be used multiple times within a TEMPLATE");
            m_Log->AddMessage(Core::IMessageLog::kWarning, message, 0);
        }
    }
    if (node == nullptr)
    {
        node = std::make_unique<CTemplateNode>(name, attributes);
    }
    CTemplateNode* recorded = node.get();
    parent->AddChild(std::move(node));
    // The new node becomes the parent of what follows until its RecordEnd.
    m_OpenNodes.push_back(recorded);
}

// Mirrors RecordElement, including the count that is kept when no node is open. The two must be
// called in pairs, or RecordsEnd misjudges the closing tag.
void CTemplateParser::RecordEnd(const char* name)
{
    if (!m_OpenNodes.empty())
    {
        m_OpenNodes.pop_back();
    }
    if (m_ElementName == name)
    {
        --m_Nesting;
    }
}

// For a definition nested in another, its end arrives with two nodes open and a nesting of 1, so
// it is recorded; that leaves one node and 0, and the next end of that name gives false. If no
// root was opened, the nesting count alone decides.
bool CTemplateParser::RecordsEnd(const char* name) const
{
    return !(m_OpenNodes.size() <= 1 && m_ElementName == name && m_Nesting == 0);
}

void CTemplateParser::Clear()
{
    // The open nodes point into the trees that the map deletes next, so they cannot be kept.
    m_OpenNodes.clear();
    m_Templates.Clear();
    m_Nesting = 0;
    m_InnerContentSeen = false;
}

} // namespace Morvane::AppEngine

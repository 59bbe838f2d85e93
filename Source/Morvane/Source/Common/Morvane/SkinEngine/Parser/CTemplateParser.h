#pragma once

// Recording and replay of skin element trees: the skin's templates ("TEMPLATE", called by an element
// named like the template's id, with "TEMPLATE_INNER_CONTENT" marking where the caller's children
// go), the bodies of repeats, and the parser's content recording. A template is recorded once as a
// node tree and replayed by walking it, with its parameters, written between two "$", replaced in
// the attribute values. Used by the parsing thread only.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/SkinEngine/Parser/IParsedTemplate.h"
#include "Morvane/SkinEngine/Parser/IParserElementHandler.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Morvane::AppEngine
{

class CParsedTemplateNodeInstance;

// One recorded element: its name, its attributes as written and its children in document order.
class CTemplateNode : public virtual Serialization::ISerializable
{
public:
    static constexpr const char* kNameField = "name";
    static constexpr const char* kAttributesField = "attributes";
    static constexpr const char* kChildrenCountField = "childrenCount";
    static constexpr const char* kChildPrefix = "child";
    // Written as true for an inner-content point only; a node without it is an ordinary node, so
    // stored forms without the field read as before.
    static constexpr const char* kInnerContentField = "innerContent";

    CTemplateNode() = default;
    CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes);
    CTemplateNode(const CTemplateNode&) = delete;
    CTemplateNode& operator=(const CTemplateNode&) = delete;
    ~CTemplateNode() override;

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Replays the node into the handler: null when the replay finished, otherwise the unfinished
    // replay (stopped at an inner-content point), owned by the caller.
    virtual CParsedTemplateNodeInstance* CreateInstance(const Containers::IConstNamedAttributes& parameters,
                                                        IParserElementHandler* handler) const;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    virtual bool IsInnerContent() const { return false; }

    const Core::CCharString& GetName() const { return m_Name; }
    const Containers::CNamedAttributes& GetAttributes() const { return m_Attributes; }
    const std::vector<std::unique_ptr<CTemplateNode>>& GetChildren() const { return m_Children; }
    void AddChild(std::unique_ptr<CTemplateNode> child) { m_Children.push_back(std::move(child)); }

protected:
    // Moves the content of another node into this one (the kind of a read node is known only after
    // it was read).
    void TakeContent(CTemplateNode& other);

    Core::CCharString m_Name;
    Containers::CNamedAttributes m_Attributes;
    std::vector<std::unique_ptr<CTemplateNode>> m_Children;

private:
    // Set by DeSerialize from the optional inner-content field.
    bool m_ReadAsInnerContent = false;
};

// The inner-content point of a template: its replay stops there, so that the calling element's own
// children appear at that place. Its attributes and children are kept but never replayed.
class CTemplateContentNode : public CTemplateNode
{
public:
    using CTemplateNode::CTemplateNode;
    explicit CTemplateContentNode(CTemplateNode& content) { TakeContent(content); }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    CParsedTemplateNodeInstance* CreateInstance(const Containers::IConstNamedAttributes& parameters,
                                                IParserElementHandler* handler) const override;
    bool IsInnerContent() const override { return true; }
};

// A template: its name is the id, its attributes the parameters with their defaults, its children
// the body.
class CTemplateRootNode : public CTemplateNode, public IParsedTemplate
{
public:
    static constexpr const char* kIdAttribute = "id";

    CTemplateRootNode() = default;
    // The attributes of the defining element; its "id" is not a parameter.
    CTemplateRootNode(const char* id, const Containers::IConstNamedAttributes& attributes);

    IParsedTemplateInstance* Instantiate(const Containers::IConstNamedAttributes& parameters,
                                         IParserElementHandler* handler) override;
    std::int32_t GetInstancesCount() const override { return m_LiveInstances; }

private:
    friend class CParsedTemplateRootNodeInstance;
    std::int32_t m_LiveInstances = 0;
};

// The replay of one recorded element.
class CParsedTemplateNodeInstance
{
public:
    CParsedTemplateNodeInstance(const CTemplateNode& node, IParserElementHandler* handler);
    CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
    CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;
    virtual ~CParsedTemplateNodeInstance();

    // The first run emits the element's start and then its children; a later run continues after the
    // inner-content point where the previous one stopped. True when the element's end was emitted.
    virtual bool Run(const Containers::IConstNamedAttributes& parameters);

protected:
    // Replays the remaining children; false when one stopped unfinished.
    bool RunChildren(const Containers::IConstNamedAttributes& parameters);

    IParserElementHandler* m_Handler;
    const CTemplateNode& m_Node;

private:
    std::size_t m_NextChild = 0;
    std::unique_ptr<CParsedTemplateNodeInstance> m_PendingChild;
    bool m_Started = false;
};

// The replay of a template's body (never an element for the root itself).
class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public IParsedTemplateInstance
{
public:
    CParsedTemplateRootNodeInstance(CTemplateRootNode& root, const Containers::IConstNamedAttributes& parameters,
                                    IParserElementHandler* handler);
    ~CParsedTemplateRootNodeInstance() override;

    bool Continue() override;
    void ExpandText(const char* text, char** out) const override;
    bool ExpandTextWithin(Core::CCharString& text, std::size_t& budget) const override;

private:
    CTemplateRootNode& m_Root;
    Containers::CNamedAttributes m_Parameters;
};

// The replay of an inner-content point: nothing.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;
    bool Run(const Containers::IConstNamedAttributes& parameters) override;
};

class CTemplateParser
{
public:
    static constexpr const char* kIdAttribute = CTemplateRootNode::kIdAttribute;
    static constexpr const char* kItemsCountField = "itemsCount";
    static constexpr const char* kItemPrefix = "item";

    // The templates by id; it owns them. Written as "itemsCount" and "item"N named pointers.
    class CTemplatesMap : public IParsedTemplatesMap
    {
    public:
        CTemplatesMap() = default;
        CTemplatesMap(const CTemplatesMap&) = delete;
        CTemplatesMap& operator=(const CTemplatesMap&) = delete;

        IParsedTemplate* Find(const char* name) const override;
        IParsedTemplate* Detach(const char* name) override;
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // Adds the stored templates; an id already present keeps its template.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        CTemplateRootNode* FindRoot(const char* name) const;
        // False, and the node deleted, when the id is taken.
        bool Insert(const Core::CCharString& id, std::unique_ptr<CTemplateRootNode> root);
        void Clear() { m_Templates.clear(); }
        std::size_t GetCount() const { return m_Templates.size(); }

    private:
        std::unordered_map<Core::CCharString, std::unique_ptr<CTemplateRootNode>, CoreUtilities::CCharStringHash,
                           CoreUtilities::CCharStringEquals>
            m_Templates;
    };

    // innerContentName and log may be null.
    CTemplateParser(const char* elementName, const char* innerContentName, Core::IMessageLog* log);
    CTemplateParser(const CTemplateParser&) = delete;
    CTemplateParser& operator=(const CTemplateParser&) = delete;
    virtual ~CTemplateParser();

    // Starts a template from the attributes of its defining element ("id" is its name).
    virtual bool Begin(const Containers::IConstNamedAttributes& attributes);
    // Ends the current template; always true.
    virtual bool End();
    virtual void RecordElement(const char* name, const Containers::IConstNamedAttributes& attributes);
    virtual void RecordEnd(const char* name);
    // Creates and opens an empty template; false when the id is taken.
    virtual bool CreateTemplate(const char* id, const Containers::IConstNamedAttributes& attributes);

    CTemplatesMap& GetTemplates() { return m_Templates; }
    const CTemplatesMap& GetTemplates() const { return m_Templates; }
    // Deletes every template and forgets the recording in progress.
    void Clear();

    // Whether an end tag of the given name belongs to the recording rather than closing the element
    // that began it: anything but the end of that element, which arrives when at most the root is
    // open and no element named like it is open inside the recording.
    bool RecordsEnd(const char* name) const;

private:
    CTemplatesMap m_Templates;
    Core::IMessageLog* m_Log;
    std::deque<CTemplateNode*> m_OpenNodes;
    Core::CCharString m_ElementName;
    Core::CCharString m_InnerContentName;
    bool m_InnerContentSeen = false;
    std::int32_t m_Nesting = 0;
};

} // namespace Morvane::AppEngine

#pragma once

// The skin's element definitions ("DEFINE"): new element names for existing element types, with
// default attributes, so that a skin writes its own vocabulary of pre-configured elements. A parser's
// definitions travel to a sub-skin's parser through its stored form: "itemsCount" and one "item"<i>
// per definition, a named pointer whose "value" holds the attributes as "namedValues". Used by the
// parsing thread only.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/Serialization/ISerializable.h"

#include <memory>
#include <unordered_map>

namespace Morvane::AppEngine
{

class CDefineParser : public virtual Serialization::ISerializable
{
public:
    static constexpr const char* kBaseTypeAttribute = "base_type";
    static constexpr const char* kItemsCountField = "itemsCount";
    static constexpr const char* kItemField = "item";

    // The log may be null; it is not owned.
    explicit CDefineParser(Core::IMessageLog* log) : m_Log(log) {}
    CDefineParser(const CDefineParser&) = delete;
    CDefineParser& operator=(const CDefineParser&) = delete;

    // False when a write failed; the definitions are written in no particular order.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CDefineParser() override = default;
    // A definition met inside "DEFINE", its attributes already expanded; one of an existing name
    // replaces it with a warning.
    virtual void Define(const char* name, const Containers::IConstNamedAttributes& attributes);
    // Adds the stored definitions; a name already defined keeps its definition. False when an item
    // could not be read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // Stores a definition that has a "base_type" other than its own name; any other is logged and
    // dropped.
    virtual void AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes);

    // For a defined name: adds to the attributes every default they lack ("base_type" too) and
    // answers the base type. Null for any other name.
    const char* Resolve(const char* name, Containers::INamedAttributes& attributes) const;
    const char* GetBaseType(const char* name) const;
    // An element met inside "UNDEFINE" removes the definition of its name.
    void Undefine(const char* name);
    void Clear() { m_Definitions.clear(); }

private:
    using Definitions = std::unordered_map<Core::CCharString, std::unique_ptr<Containers::CNamedAttributes>,
                                           CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

    void Log(int type, const char* name, const char* text) const;
    // The definition stored under the name, null for none.
    const Containers::CNamedAttributes* Find(const char* name) const;

    Core::IMessageLog* m_Log;
    Definitions m_Definitions;
};

} // namespace Morvane::AppEngine

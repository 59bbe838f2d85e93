#pragma once

// The skin's element definitions ("DEFINE"): new element names for existing element types, with
// default attributes. This parser keeps no definition yet: every name is undefined, so the skin
// parser's definition steps pass every element through. Used by the parsing thread only.

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IMessageLog.h"

namespace Morvane::AppEngine
{

class CDefineParser
{
public:
    // One defined element: the element type it stands for and its default attributes.
    struct CDefinition
    {
        Core::CCharString m_BaseType;
        Containers::CNamedAttributes m_Attributes;
    };

    explicit CDefineParser(Core::IMessageLog* log) : m_Log(log) {}

    // A definition met inside "DEFINE", its attributes already expanded; the skin parser does not
    // look at the result.
    bool Define(const char* name, const Containers::IConstNamedAttributes& attributes);
    // An element met inside "UNDEFINE" removes the definition of its name.
    void Undefine(const char* name);
    // Null when the name is no defined element.
    const CDefinition* Find(const char* name) const;
    void Clear();

private:
    Core::IMessageLog* m_Log;
};

} // namespace Morvane::AppEngine

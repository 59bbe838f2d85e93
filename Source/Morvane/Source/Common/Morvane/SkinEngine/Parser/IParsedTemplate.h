#pragma once

// Recorded skin templates and their running replays, as the skin parser, the repeats and the
// content recording hand them out. Used by the parsing thread only.

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Serialization/ISerializable.h"

#include <cstddef>
#include <cstdint>

namespace Morvane::AppEngine
{

class IParserElementHandler;

// One replay of a template. It lives from the start of the calling element to its end, and while it
// lives it counts against its template's instance limit; it must be deleted before its template.
class IParsedTemplateInstance
{
public:
    // Replays the template's elements into the handler up to its inner-content point or its end;
    // true when the replay has finished.
    virtual bool Continue() = 0;
    // The text with the instance's parameters, written between two "$", replaced; out receives an
    // array-new text the caller deletes with delete[].
    virtual void ExpandText(const char* text, char** out) const = 0;
    // The same replacement in place, within a budget of bytes (SubstituteDelimitedNamesWithin): the
    // text it produces takes its length from the budget. False once the budget ran out, the text then
    // unchanged.
    virtual bool ExpandTextWithin(Core::CCharString& text, std::size_t& budget) const = 0;
    virtual ~IParsedTemplateInstance() = default;
};

// A recorded template: a named element tree with default parameters.
class IParsedTemplate
{
public:
    // A new replay, owned by the caller and not yet run, whose parameters are the template's defaults
    // with every given parameter set over them.
    virtual IParsedTemplateInstance* Instantiate(const Containers::IConstNamedAttributes& parameters,
                                                 IParserElementHandler* handler) = 0;
    // The number of its instances that exist.
    virtual std::int32_t GetInstancesCount() const = 0;
    virtual ~IParsedTemplate() = default;
};

// The templates of a parser by id; it owns them.
class IParsedTemplatesMap : public virtual Serialization::ISerializable
{
public:
    // Null when absent; the map keeps the template.
    virtual IParsedTemplate* Find(const char* name) const = 0;
    // Takes the template out of the map; the caller owns it. Null when absent.
    virtual IParsedTemplate* Detach(const char* name) = 0;
    ~IParsedTemplatesMap() override = default;
};

} // namespace Morvane::AppEngine

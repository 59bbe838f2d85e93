
/*
 * Collects the identifiers that element attributes and parsed formulas name into the context's
 * referenced ids, and asks the context whether an element's own id is among those wanted. The
 * attribute functions split or pass on the texts they find, while the formula overloads share one
 * template that walks the names a parsed function reads. Registration has to come before
 * ReferencedId is asked about an id, since an id that nothing has named yet yields null and its
 * element counts as not needed.
 */
#include "Morvane/SkinEngine/Model/Readers/ModelIds.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/Math/IBinaryFunction.h"
#include "Morvane/Math/IConstant.h"
#include "Morvane/Math/IFunction.h"
#include "Morvane/Math/TIParametrizedFunction.h"
#include "Morvane/SkinEngine/Model/CSkinModelBuildContext.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include <array>
#include <cstring>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

// Works for each of the three function kinds because they offer the same three name iterators; the
// name serves only the error text.
template <class Function>
bool AddFormulaNames(const char* name, const Function* function, Core::IMessageLog* log,
                     ISkinModelExposure& referencedIds)
{
    if (function == nullptr)
    {
        // Without a log the failure shows only in the result.
        if (log != nullptr)
        {
            Core::CCharString text(name);
            text.Append(": cannot create object (invalid formula)");
            log->AddMessage(Core::IMessageLog::kError, text, 0);
        }
        return false;
    }
    using Names = std::unique_ptr<Containers::IConstValueIterator<const char*>>;
    // Parameters, then curves, then surfaces.
    std::array<Names, 3> lists = {Names(function->NewConstantParametersIterator()),
                                  Names(function->NewFunctionParametersIterator()),
                                  Names(function->NewBinaryFunctionParametersIterator())};
    // The array owns the iterators, so they are freed on return, after their names have been
    // handed to AddId.
    for (Names& names : lists)
    {
        if (names == nullptr)
        {
            continue;
        }
        for (names->Start(); !names->IsEnd(); names->Next())
        {
            if (const char* parameter = names->GetCurrent())
            {
                referencedIds.AddId(parameter);
            }
        }
    }
    // A formula that reads no names at all also succeeds.
    return true;
}

} // namespace

std::vector<std::string> SplitList(const char* text)
{
    std::vector<std::string> pieces;
    if (text == nullptr)
    {
        return pieces;
    }
    const std::string list(text);
    std::size_t start = 0;
    while (true)
    {
        // For "a;;b" the pieces are "a", "" and "b".
        const std::size_t separator = list.find(';', start);
        pieces.push_back(
            list.substr(start, separator == std::string::npos ? std::string::npos : separator - start));
        if (separator == std::string::npos)
        {
            return pieces;
        }
        // After a trailing separator start equals the length, which substr still accepts: "a;" has
        // its separator at 1, start becomes 2, and the last piece is empty.
        start = separator + 1;
    }
}

bool IsQuotedText(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    const std::size_t length = std::strlen(text);
    // The length test comes first so that a lone quote cannot count as both the opening and the
    // closing one; two quotes with nothing between them pass.
    return length >= 2 && text[0] == '\'' && text[length - 1] == '\'';
}

void AddIdList(CSkinModelBuildContext& context, const char* text, ISkinModelExposure* filter)
{
    ISkinModelExposure& target = filter != nullptr ? *filter : *context.ReferencedIds();
    // Stops here because SplitList would turn an empty text into one empty piece, which would then
    // be added as an id.
    if (detail::IsEmpty(text))
    {
        return;
    }
    for (const std::string& piece : SplitList(text))
    {
        target.AddId(piece.c_str());
    }
}

void AddReferencedId(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                     const char* name)
{
    // Only a null value is skipped; the text goes in whole, so a ';' in it does not separate ids.
    if (const char* id = attributes.GetValue(name))
    {
        context.ReferencedIds()->AddId(id);
    }
}

void AddPersistentOrExposedId(CSkinModelBuildContext& context,
                              const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    // Either mark is enough, and the null test keeps an element without an id from reaching AddId.
    if (id != nullptr && (detail::Equals(attributes.GetValue("persistent"), "true") ||
                          detail::Equals(attributes.GetValue("exposed"), "true")))
    {
        context.ReferencedIds()->AddId(id);
    }
}

void MarkReferencedIds(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                       std::initializer_list<const char*> ids, std::initializer_list<const char*> lists,
                       bool ownId)
{
    for (const char* name : ids)
    {
        AddReferencedId(context, attributes, name);
    }
    for (const char* name : lists)
    {
        AddIdList(context, attributes.GetValue(name));
    }
    if (ownId)
    {
        AddPersistentOrExposedId(context, attributes);
    }
}

const char* ReferencedId(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                         const char* kind, bool& ok)
{
    const char* id = attributes.GetValue("id");
    // Overwrites whatever the caller had in ok, so a caller that gathers several results needs a
    // separate variable for this one.
    ok = !detail::IsEmpty(id);
    if (!ok)
    {
        context.LogError(("Cannot create " + std::string(kind) + ", id field is empty.").c_str());
        return nullptr;
    }
    // The pointer is the one the attributes returned, not a copy, so it must not be used after
    // they release that value. For an unreferenced id the result is null while ok stays true.
    return context.IsReferenced(id) ? id : nullptr;
}

// The overloads differ only in what the formula yields (a constant, a curve or a surface); each
// passes the context's log and referenced ids to the shared template.
bool RegisterFormulaReferences(CSkinModelBuildContext& context, const char* name,
                               const Math::TIParametrizedFunction<Math::IConstant>* function)
{
    return AddFormulaNames(name, function, context.Log(), *context.ReferencedIds());
}

bool RegisterFormulaReferences(CSkinModelBuildContext& context, const char* name,
                               const Math::TIParametrizedFunction<Math::IFunction>* function)
{
    return AddFormulaNames(name, function, context.Log(), *context.ReferencedIds());
}

bool RegisterFormulaReferences(CSkinModelBuildContext& context, const char* name,
                               const Math::TIParametrizedFunction<Math::IBinaryFunction>* function)
{
    return AddFormulaNames(name, function, context.Log(), *context.ReferencedIds());
}

} // namespace Morvane::AppEngine

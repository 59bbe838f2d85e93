#pragma once

// The identifiers that MODEL elements name: ';'-separated lists, the ids an element makes referenced in
// the pre-parse, the names a formula reads, and the check that an element's own id is wanted.

#include "Morvane/Containers/IConstNamedAttributes.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace Morvane::Math
{
class IConstant;
class IFunction;
class IBinaryFunction;
template <class T>
class TIParametrizedFunction;
} // namespace Morvane::Math

namespace Morvane::AppEngine
{

class CSkinModelBuildContext;
class ISkinModelExposure;

// Every ';'-separated piece, in order; an absent list has none, an empty text one empty piece.
std::vector<std::string> SplitList(const char* text);
// True for a text of two characters or more between single quotes.
bool IsQuotedText(const char* text);
// Adds every ';'-separated piece (an empty one included) to the filter, by default the referenced ids.
void AddIdList(CSkinModelBuildContext& context, const char* text, ISkinModelExposure* filter = nullptr);
void AddReferencedId(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                     const char* name);
// The element's own id, when it is marked persistent or exposed.
void AddPersistentOrExposedId(CSkinModelBuildContext& context,
                              const Containers::IConstNamedAttributes& attributes);
// The pre-parse of an element that only names identifiers: the plain ids, then the lists, then its own
// id when ownId says it may be persistent or exposed.
void MarkReferencedIds(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                       std::initializer_list<const char*> ids, std::initializer_list<const char*> lists,
                       bool ownId);
// The element's "id" when something refers to it, else null with ok saying whether the element is fine
// as it is (nothing refers to it) or failed (no id, logged with the kind of object).
const char* ReferencedId(CSkinModelBuildContext& context, const Containers::IConstNamedAttributes& attributes,
                         const char* kind, bool& ok);
// Makes every parameter, curve and surface the formula reads referenced; false, with an error under the
// name, when the formula did not build (a null function).
bool RegisterFormulaReferences(CSkinModelBuildContext& context, const char* name,
                               const Math::TIParametrizedFunction<Math::IConstant>* function);
bool RegisterFormulaReferences(CSkinModelBuildContext& context, const char* name,
                               const Math::TIParametrizedFunction<Math::IFunction>* function);
bool RegisterFormulaReferences(CSkinModelBuildContext& context, const char* name,
                               const Math::TIParametrizedFunction<Math::IBinaryFunction>* function);

} // namespace Morvane::AppEngine

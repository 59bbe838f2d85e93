/*
 * Recognises a preset's state by comparing one named attribute, case-sensitively.
 */
#include "Morvane/Audio/Plugin/StateContext.h"

#include "Morvane/Containers/IConstNamedAttributes.h"

#include <cstring>

namespace Morvane::Audio::Plugin
{

bool IsPresetContext(const Containers::IConstNamedAttributes* attributes)
{
    // Null attributes or a null value count as not a preset.
    const char* context = attributes != nullptr ? attributes->GetValue(kStateContextAttribute) : nullptr;
    return context != nullptr && std::strcmp(context, kPresetStateContext) == 0;
}

} // namespace Morvane::Audio::Plugin

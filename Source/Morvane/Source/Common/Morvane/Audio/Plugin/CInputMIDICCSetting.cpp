/*
 * Gives the setting's virtual destructor its one out-of-line definition.
 */
#include "Morvane/Audio/Plugin/CInputMIDICCSetting.h"

namespace Morvane::Audio::Plugin
{

CInputMIDICCSetting::~CInputMIDICCSetting() = default;

} // namespace Morvane::Audio::Plugin

#include "Morvane/Audio/Plugin/CMIDIController.h"

namespace Morvane::Audio::Plugin
{

CMIDIController::CMIDIController(std::int32_t inputsCount, std::int32_t outputsCount)
{
    // Built at their final sizes once: nothing may reallocate them while the audio thread reads.
    m_InputCCSettings.GetVector().Resize(inputsCount, true);
    m_OutputCCSettings.GetVector().Resize(outputsCount, true);
}

CMIDIController::~CMIDIController() = default;

} // namespace Morvane::Audio::Plugin

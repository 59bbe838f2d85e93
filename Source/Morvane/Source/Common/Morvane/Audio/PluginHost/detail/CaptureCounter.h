#pragma once

#include <atomic>

namespace Morvane::Audio::PluginHost::detail
{

// The process-wide number from which the impulse capture looks for a free "IRCapture<n>.wav"; it starts
// at 1 and is saved nowhere. Reachable here so that tests can start from a known number.
std::atomic<int>& CaptureCounter();

} // namespace Morvane::Audio::PluginHost::detail

#pragma once

// What render and snapshot share in preparing an instance: reading a state chunk file into it and
// setting parameters from Name=value texts. Each answers false with the error line to print.

#include "Platform/RTASHost/RenderOptions.h"

#include <ostream>
#include <string>
#include <vector>

namespace MvPlatform
{

class CPlugInLibrary;
class CHostInstance;

// Reads the state chunk file into the instance; nothing for an empty path.
bool LoadStateFile(CPlugInLibrary& library, CHostInstance& instance, const std::string& plugIn,
                   const std::string& path, std::string& error);
// Sets each parameter from its value text (with its unit, or in the host's range); warnings go to
// the stream.
bool ApplyParameterSettings(CHostInstance& instance, const std::vector<SParameterSetting>& settings,
                            std::ostream* warnings, std::string& error);

} // namespace MvPlatform

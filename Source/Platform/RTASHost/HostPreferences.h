#pragma once

// The plug-in's preferences for one run of rtas-host render with --program-channel. The plug-in reads
// its global settings from "global.pref" in its preferences folder when its first instance is built;
// to give it another program-change channel without touching the user's file, the run points the
// plug-in's home (MV_PLATFORM_HOME) at a temporary folder whose preferences are a copy of the user's
// with the channel changed, and whose Documents folder is a link to the user's, so that the user's
// presets stay in reach. Only --save-global copies the run's file over the user's. Used on one
// thread, before the plug-in's first instance and after its last.

#include "Platform/RTASHost/PresetFolders.h"

#include <string>

namespace MvPlatform
{

class CRunPreferences
{
public:
    CRunPreferences() = default;
    CRunPreferences(const CRunPreferences&) = delete;
    CRunPreferences& operator=(const CRunPreferences&) = delete;
    // Gives the plug-in its own home back and removes the temporary one.
    ~CRunPreferences();

    // Makes the temporary home with the channel (-1 none, 0 any, 1 to 16) for the plug-in whose
    // user's folders are given; false with the reason.
    bool Begin(const SPlugInFolders& user, int programChannel, std::string& reason);
    // Copies the run's global.pref over the user's; false with the reason.
    bool SaveToUser(std::string& reason);

private:
    std::string m_Home;
    std::string m_RunFile;
    std::string m_UserFile;
    bool m_HadHome = false;
    std::string m_PreviousHome;
};

// The program-change channel in the user's global.pref, or -1 (program changes ignored) when the file
// is missing or says nothing of it.
int UserProgramChannel(const SPlugInFolders& user);

} // namespace MvPlatform

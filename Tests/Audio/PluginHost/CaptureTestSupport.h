#pragma once

// A test whose impulse captures land in the Documents folder of the test's folder root, numbered from 1,
// with the fake plug-ins' journals and live count reset.

#include "Morvane/Audio/PluginHost/detail/CaptureCounter.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"
#include "Support/FakeAudioPlugin.h"
#include "Support/NativeWorldTest.h"

#include <filesystem>
#include <string>

namespace Morvane::Tests
{

class CaptureDocumentsTest : public NativeWorldTest
{
protected:
    void SetUp() override
    {
        NativeWorldTest::SetUp();
        CFakeAudioPlugin::ResetJournals();
        CFakeAudioPlugin::s_Alive = 0;
        Audio::PluginHost::detail::CaptureCounter() = 1;
        char* folder = nullptr;
        GUI::OSXGUIUtils::GetUserDocumentsFolder(&folder);
        m_Documents = Core::CCharString(folder, true).GetString();
        std::filesystem::create_directories(m_Documents);
    }

    // "IRCapture<number>.wav" in the Documents folder.
    std::string File(int number) const
    {
        return m_Documents + "/IRCapture" + std::to_string(number) + ".wav";
    }

    std::string m_Documents;
};

} // namespace Morvane::Tests

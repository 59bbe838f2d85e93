// The two deliverables as a host loads them: side by side in one process, reached only through their
// entry points.

#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "Morvane/Core/StringHelpers.h"
#include "Platform/RTASKit/RTASHostInterface.h"
#include "Support/TestPaths.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace MorvaneExt::RTASPlugin::Tests
{
namespace
{

using Morvane::Audio::Plugin::FourCharCode;

// A deliverable opened through its entry points; closed, plug-in first, at the end.
class CDeliverable
{
public:
    // RTLD_LOCAL keeps each library's symbols to itself, which matters because both export the
    // same entry point names. RTLD_NOW makes an unresolved symbol fail here and not in some later
    // call.
    explicit CDeliverable(const char* path) : m_Handle(dlopen(path, RTLD_NOW | RTLD_LOCAL))
    {
        if (m_Handle == nullptr)
        {
            // ASSERT macros cannot be used in a constructor, so the failure is recorded and
            // m_PlugIn stays null. Tests have to check PlugIn() before using the object.
            ADD_FAILURE() << dlerror();
            return;
        }
        const auto* descriptor = static_cast<const MvPlatform::SRTASRoutineDescriptor*>(
            dlsym(m_Handle, "PI_GetRoutineDescriptor"));
        auto open = reinterpret_cast<MvPlatform::NewMachOPlugInProc>(dlsym(m_Handle, "NewMachOPlugIn"));
        m_Close = reinterpret_cast<MvPlatform::CloseMachOPlugInProc>(dlsym(m_Handle, "CloseMachOPlugIn"));
        if (descriptor == nullptr || open == nullptr || m_Close == nullptr)
        {
            ADD_FAILURE() << path << " lacks an entry point";
            return;
        }
        EXPECT_EQ(descriptor->magic, MvPlatform::kRTASRoutineMagic);
        // The version comes from the library's own descriptor, so the open asks for the interface
        // the library names.
        EXPECT_EQ(open(descriptor->interfaceVersion, &m_PlugIn), MvPlatform::kRTASNoError);
    }
    // A copy would close the same plug-in and library handle a second time.
    CDeliverable(const CDeliverable&) = delete;
    CDeliverable& operator=(const CDeliverable&) = delete;
    ~CDeliverable()
    {
        if (m_PlugIn != nullptr)
        {
            // Must come before dlclose, because the close routine and the plug-in's code live in
            // the image about to be unloaded.
            EXPECT_EQ(m_Close(m_PlugIn), MvPlatform::kRTASNoError);
        }
        if (m_Handle != nullptr)
        {
            EXPECT_EQ(dlclose(m_Handle), 0);
        }
    }

    MvPlatform::IRTASPlugIn* PlugIn() const { return m_PlugIn; }

    std::vector<std::string> TypeNames(int32_t index) const
    {
        char names[512] = {};
        m_PlugIn->GetEffectTypeName(index, names, 511);
        std::vector<std::string> lines;
        std::istringstream text(names);
        for (std::string line; std::getline(text, line);)
        {
            // Each line of the type name becomes one entry, from the longest form of the name to
            // the shortest.
            lines.push_back(line);
        }
        return lines;
    }

    // The name of a control of a new instance of type 0 initialised at 48000 Hz.
    std::string ControlName(int32_t control) const
    {
        MvPlatform::IRTASInstance* instance = nullptr;
        if (m_PlugIn->CreateInstance(0, &instance) != MvPlatform::kRTASNoError)
        {
            // Returned as a text that matches no expected name, so the failure surfaces in the
            // caller's comparison. If initialising fails, the empty name does the same.
            return "no instance";
        }
        char name[32] = {};
        if (instance->Initialize(48000, 512) == MvPlatform::kRTASNoError)
        {
            instance->GetControlName(control, name, 31);
        }
        // Reached whether or not initialising worked, so the instance is gone before the plug-in
        // is closed.
        instance->Release();
        return name;
    }

private:
    void* m_Handle;
    MvPlatform::IRTASPlugIn* m_PlugIn = nullptr;
    MvPlatform::CloseMachOPlugInProc m_Close = nullptr;
};

// Uses the library's own shortening, so the tests check which length limits are applied and not
// how a name is cut.
std::string ShortName(int length)
{
    return Morvane::Core::ShortenName(Morvane::Core::CCharString("QX Phaser 3"), length, true).GetString();
}

TEST(DeliverablesTest, BothDeclareTheirEffectTypesSideBySide)
{
    // Both stay open for the whole test, so a clash between the two images would show in the
    // checks below.
    CDeliverable stereo(MV_PHASER_STEREO_LIBRARY);
    CDeliverable mono(MV_PHASER_MONO_LIBRARY);
    ASSERT_NE(stereo.PlugIn(), nullptr);
    ASSERT_NE(mono.PlugIn(), nullptr);

    const struct
    {
        // A reference, since a deliverable cannot be copied into the table.
        const CDeliverable& deliverable;
        uint32_t typeCode;
        int32_t stemFormat;
        const char* firstName;
        const char* control10;
    } cases[] = {{stereo, FourCharCode("0f7e"), 1, "Quendrix's Phaser 3", "Spread"},
                 {mono, FourCharCode("822x"), 0, "Quendrix's Phaser 3 M", "Phase"}};
    for (const auto& entry : cases)
    {
        MvPlatform::IRTASPlugIn& plugIn = *entry.deliverable.PlugIn();
        char maker[64] = {};
        plugIn.GetManufacturerName(maker, 63);
        EXPECT_STREQ(maker, "Quendrix Audio");
        EXPECT_EQ(plugIn.GetManufacturerCode(), FourCharCode("qdxt"));
        ASSERT_EQ(plugIn.GetEffectTypeCount(), 1) << entry.typeCode;
        MvPlatform::SRTASEffectTypeInfo info{};
        ASSERT_EQ(plugIn.GetEffectTypeInfo(0, &info), MvPlatform::kRTASNoError);
        EXPECT_EQ(info.plugInID, 0u);
        EXPECT_EQ(info.typeCode, entry.typeCode);
        EXPECT_EQ(info.category, 32);
        EXPECT_EQ(info.typeValue, 6);
        // Only the first optionCount entries are compared, in order.
        EXPECT_EQ(std::vector<int32_t>(info.options, info.options + info.optionCount),
                  (std::vector<int32_t>{8, 48, 55, 60}));
        EXPECT_EQ(info.inputStemFormat, entry.stemFormat);
        EXPECT_EQ(info.outputStemFormat, entry.stemFormat);
        EXPECT_EQ(entry.deliverable.TypeNames(0),
                  (std::vector<std::string>{entry.firstName, ShortName(16), ShortName(12), ShortName(8),
                                            ShortName(4)}));
        // Each image keeps its own filter behind its own statics.
        EXPECT_EQ(entry.deliverable.ControlName(10), entry.control10);
    }
}

TEST(DeliverablesTest, OpensAndClosesRepeatedly)
{
    // Each round loads the library, opens it, makes an instance and closes everything again, so a
    // later round would trip over anything the earlier one left behind.
    for (int round = 0; round < 3; ++round)
    {
        CDeliverable stereo(MV_PHASER_STEREO_LIBRARY);
        ASSERT_NE(stereo.PlugIn(), nullptr);
        EXPECT_EQ(stereo.ControlName(1), "Bypass");
    }
    // RTLD_NOLOAD loads nothing and gives a handle only if the image is still in memory, so null
    // proves that the last dlclose unloaded it.
    void* handle = dlopen(MV_PHASER_STEREO_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(handle, nullptr) << "the image stayed loaded";
    if (handle != nullptr)
    {
        // A successful probe adds a reference of its own, which has to be given back.
        dlclose(handle);
    }
}

} // namespace
} // namespace MorvaneExt::RTASPlugin::Tests

/*
 * Builds a plug-in of one group with one effect type, has the kit create an instance of it, and
 * lets a test drive that instance. The constructor does the whole set-up and keeps the creation's
 * result. Result() reads only that stored code, while the other accessors dereference the
 * instance, so they need a successful creation and no earlier Release().
 */
#pragma once

#include "Morvane/Audio/Plugin/ProductDefinition.h"
#include "MorvaneExt/RTASPlugin/CRTASEffectProcess.h"
#include "Platform/RTASKit/CKitPlugIn.h"

#include <memory>
#include <string>

namespace MorvaneExt::RTASPlugin::Tests
{

// One instance of an effect type with the given stem formats, made by the wrapper's factory and driven
// through the kit as the host drives it.
class CHostedProcess
{
public:
    explicit CHostedProcess(int32_t inputFormat = 1, int32_t outputFormat = 1)
    {
        auto group = std::make_unique<MvPlatform::CEffectGroupMIDI>();
        auto type = std::make_unique<MvPlatform::CEffectTypeRTAS>(
            0, Morvane::Audio::Plugin::FourCharCode("0f7e"), 32);
        type->DefineStemFormats(inputFormat, outputFormat, 0);
        type->DefineFactory(&CreateEffectProcessCallback);
        group->AddEffectType(type.release());
        m_PlugIn = std::make_unique<MvPlatform::CKitPlugIn>(group.release());
        MvPlatform::IRTASInstance* instance = nullptr;
        // Index 0 is the one type added above.
        m_Result = m_PlugIn->CreateInstance(0, &instance);
        m_Instance = static_cast<MvPlatform::CKitInstance*>(instance);
    }
    CHostedProcess(const CHostedProcess&) = delete;
    CHostedProcess& operator=(const CHostedProcess&) = delete;
    // The body runs before the members are destroyed, so the instance goes before m_PlugIn.
    ~CHostedProcess() { Release(); }

    // Destroys the instance early.
    void Release()
    {
        if (m_Instance != nullptr)
        {
            m_Instance->Release();
            // Cleared so that the destructor does nothing after an early call.
            m_Instance = nullptr;
        }
    }

    int32_t Result() const { return m_Result; }
    MvPlatform::IRTASInstance& Host() { return *m_Instance; }
    // Throws std::bad_cast if the factory made another process type.
    CRTASEffectProcess& Process() { return dynamic_cast<CRTASEffectProcess&>(m_Instance->GetProcess()); }

    std::string ControlName(int32_t control, int32_t maxChars = 31)
    {
        // Zeroed, so the name is empty if nothing is written.
        char name[64] = {};
        m_Instance->GetControlName(control, name, maxChars);
        return name;
    }
    int32_t ControlValue(int32_t control)
    {
        int32_t value = 0;
        m_Instance->GetControlValue(control, &value);
        return value;
    }

private:
    std::unique_ptr<MvPlatform::CKitPlugIn> m_PlugIn;
    MvPlatform::CKitInstance* m_Instance = nullptr;
    int32_t m_Result = 0;
};

} // namespace MorvaneExt::RTASPlugin::Tests

#pragma once

// A plug-in slot value of no real format, for the hosting tests: it loads a fake plug-in from its
// settings, stores "ioMap", "type", "loadable" and the plug-in's state, and is registered in the
// objects factory under a test class identifier. A value may be given another class identifier (one
// that nothing registers) or be made to load nothing when read back.

#include "Morvane/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Runtime/CObjectsFactory.h"
#include "Morvane/Runtime/IObjectFactory.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Support/FakeAudioPlugin.h"

#include <cstring>
#include <memory>

namespace Morvane::Tests
{

class CTestPluginPropertyValue : public Audio::PluginHost::CAudioPluginPropertyValue
{
public:
    static constexpr const char* kClassId = "{5A1F7E57-0C1A-4D55-9A1E-7E57C1A55001}";
    static constexpr const char* kUnregisteredClassId = "{5A1F7E57-0C1A-4D55-9A1E-7E57C1A55002}";

    CTestPluginPropertyValue() = default;
    CTestPluginPropertyValue(const CTestPluginPropertyValue& other) = default;

    // Loads a fake plug-in with the settings (and the process information, when given).
    CFakeAudioPlugin* Load(const CFakePluginSettings& settings,
                           const Audio::DSP::CProcessInfo* processInfo = nullptr)
    {
        auto* plugin = new CFakeAudioPlugin(settings, processInfo);
        SetLoadedPlugin(plugin);
        return plugin;
    }
    void Unload() { ReleasePlugin(); }
    CFakeAudioPlugin* FakePlugin() const { return static_cast<CFakeAudioPlugin*>(GetPlugin()); }
    void Reinitialise(bool applyDefaults) { ApplyAudioInit(applyDefaults); }

    void SetClassId(const char* classId) { m_ClassId = classId; }
    // A value read back from this one's state loads no plug-in.
    void SetLoadable(bool loadable) { m_Loadable = loadable; }
    int PreferencesConnections() const { return m_PreferencesConnections; }

    const char* GetClassId() const override { return m_ClassId.GetString(); }
    DataModel::Objects::IDynamicPropertyValue* Clone() const override
    {
        return new CTestPluginPropertyValue(*this);
    }
    void* GetInterface(const char* interfaceId) override
    {
        return IsOwn(interfaceId) ? this : CAudioPluginPropertyValue::GetInterface(interfaceId);
    }
    const void* GetInterface(const char* interfaceId) const override
    {
        return IsOwn(interfaceId) ? this : CAudioPluginPropertyValue::GetInterface(interfaceId);
    }
    const char* GetPluginName() const override
    {
        return GetPlugin() != nullptr ? GetPlugin()->GetProductInfo().GetName() : "";
    }

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        bool written = stream.WriteObject("ioMap", GetIOMap());
        written = stream.WriteString("type", "test") && written;
        written = stream.WriteBool("loadable", m_Loadable) && written;
        if (CFakeAudioPlugin* plugin = FakePlugin())
        {
            // A stream reports a nested write as done whatever the object answered.
            Serialization::CMemDataObject probe;
            if (!plugin->Serialize(probe))
            {
                return false;
            }
            written = stream.WriteObject("plugin", *plugin) && written;
        }
        return written;
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        if (!stream.ReadObject("ioMap", GetIOMapForRead()) || !stream.ReadBool("loadable", m_Loadable))
        {
            return false;
        }
        if (m_Loadable)
        {
            auto plugin = std::make_unique<CFakeAudioPlugin>(CFakePluginSettings{});
            if (stream.ReadObject("plugin", *plugin))
            {
                SetLoadedPlugin(plugin.release());
            }
        }
        return true;
    }

protected:
    void ConnectPreferences(const Runtime::INamedObjectsFactory&) override { ++m_PreferencesConnections; }
    void DisconnectPreferences() override {}

private:
    bool IsOwn(const char* interfaceId) const
    {
        return interfaceId != nullptr && std::strcmp(interfaceId, m_ClassId.GetString()) == 0;
    }

    Core::CCharString m_ClassId{kClassId};
    bool m_Loadable = true;
    int m_PreferencesConnections = 0;
};

// Creates the test value as an IDynamicPropertyValue, as the objects factory does for a stored slot.
class CTestPluginPropertyValueFactory : public Runtime::IObjectFactory
{
public:
    void* Create(const char* classId, const char* interfaceId) override
    {
        if (classId == nullptr || interfaceId == nullptr ||
            std::strcmp(classId, CTestPluginPropertyValue::kClassId) != 0 ||
            std::strcmp(
                interfaceId,
                Runtime::TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::GetInstance().GetGUID()) != 0)
        {
            return nullptr;
        }
        DataModel::Objects::IDynamicPropertyValue* value = new CTestPluginPropertyValue();
        return value;
    }
};

inline CTestPluginPropertyValueFactory g_TestPluginPropertyValueFactory;
inline const bool g_TestPluginPropertyValueRegistered = Runtime::RegisterObjectFactory(
    CTestPluginPropertyValue::kClassId,
    Runtime::TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::GetInstance().GetGUID(),
    &g_TestPluginPropertyValueFactory);

} // namespace Morvane::Tests

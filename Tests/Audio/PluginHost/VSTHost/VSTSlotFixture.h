#pragma once

// What the VST 2 slot-value tests share: copies of the test effect's bundles placed in the test's
// folder root, preferences served by a test app model's "global" object, slot streams written by hand
// or by a value, and the plug-in state record read back key by key.

#include "Audio/PluginHost/PluginHostTestSupport.h"
#include "Audio/PluginHost/VSTHost/TestVST2Host.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginAdapter.h"
#include "Morvane/Audio/PluginHost/VSTHost/CVSTPluginPropertyValue.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CNamedObjectsMTProxyFactory.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"
#include "Morvane/Serialization/CMemDataObject.h"
#include "Morvane/Serialization/IDeSerialize.h"
#include "Morvane/System/Bundles.h"
#include "Support/QueueInvoker.h"
#include "Support/TestAppModel.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Morvane::Tests
{

using Audio::VSTHost::CVSTPluginAdapter;
using Audio::VSTHost::CVSTPluginPropertyValue;

// Preferences that hold strings by name, handed out as the model hands them: thread-safe proxies over
// the model's strings, made by a factory of their own. Records every name asked for, with the
// interface.
class CTestPreferences : public Runtime::INamedObjectsFactory
{
public:
    DataModel::Objects::CCaptureString& Set(const std::string& name, const char* text)
    {
        auto& string = m_Strings[name];
        if (string == nullptr)
        {
            string = std::make_unique<DataModel::Objects::CCaptureString>(text);
            m_Objects.Add(name.c_str(), CreateStringDynamicObject(&m_Context, string.get(), false, 0), true);
        }
        string->SetValue(text);
        return *string;
    }
    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker* invoker) const override
    {
        m_Asked.push_back(std::string(name) + " " + interfaceId);
        return m_Proxies.Create(name, interfaceId, invoker);
    }
    bool Destroy(void* object, const char* interfaceId) const override
    {
        return m_Proxies.Destroy(object, interfaceId);
    }
    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override { return nullptr; }

    const Runtime::IConstDynamicObjectsDictionary& Objects() const { return m_Objects; }
    CQueueInvoker& Invoker() { return m_Invoker; }

    mutable std::vector<std::string> m_Asked;

private:
    ModelDynamicObjectContext m_Context;
    std::map<std::string, std::unique_ptr<DataModel::Objects::CCaptureString>> m_Strings;
    Runtime::CDynamicObjectsDictionary m_Objects;
    CQueueInvoker m_Invoker;
    DataModel::Objects::CNamedObjectsMTProxyFactory m_Proxies{&m_Objects, &m_Invoker};
};

// The keys of a hosted VST 2 state as a reader finds them; absent ones stay empty.
struct CStateRecord : public Serialization::IDeSerialize
{
    std::optional<std::int32_t> version;
    std::optional<bool> bypassed;
    std::optional<std::int32_t> uniqueID;
    std::optional<std::vector<unsigned char>> chunk;
    std::vector<double> parameters;
    std::optional<std::int32_t> programNumber;
    std::optional<std::string> programName;

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        std::int32_t number = 0;
        bool flag = false;
        if (stream.ReadInt(CVSTPluginAdapter::kVersionKey, number))
            version = number;
        if (stream.ReadBool(CVSTPluginAdapter::kBypassedKey, flag))
            bypassed = flag;
        if (stream.ReadInt(CVSTPluginAdapter::kUniqueIDKey, number))
            uniqueID = number;
        void* data = nullptr;
        std::int32_t size = 0;
        if (stream.ReadBytes(CVSTPluginAdapter::kChunkKey, data, size))
        {
            const auto* bytes = static_cast<const unsigned char*>(data);
            chunk = std::vector<unsigned char>(bytes, bytes + size);
            delete[] static_cast<unsigned char*>(data);
        }
        double value = 0;
        while (stream.ReadDouble(("p" + std::to_string(parameters.size())).c_str(), value))
            parameters.push_back(value);
        if (stream.ReadInt(CVSTPluginAdapter::kProgramNumberKey, number))
            programNumber = number;
        char* text = nullptr;
        if (stream.ReadString(CVSTPluginAdapter::kProgramNameKey, text) && text != nullptr)
        {
            programName = text;
            delete[] text;
        }
        return true;
    }
    bool operator==(const CStateRecord& other) const
    {
        return version == other.version && bypassed == other.bypassed && uniqueID == other.uniqueID &&
               chunk == other.chunk && parameters == other.parameters &&
               programNumber == other.programNumber && programName == other.programName;
    }
};

inline CStateRecord SlotStateOf(const Serialization::IReadDataStream& stream, const char* key)
{
    CStateRecord record;
    EXPECT_TRUE(stream.ReadObject(key, record)) << "no state under " << key;
    return record;
}

// The test effect of a loaded slot value, with its module's control.
struct CLoadedEffect
{
    MvPlatform::AEffect* effect = nullptr;
    MvTestVST2::IControl* control = nullptr;
    explicit operator bool() const { return effect != nullptr && control != nullptr; }
    float Parameter(int index) const { return effect->getParameter(effect, index); }
    // The opcodes the effect received, in order.
    std::vector<std::int32_t> Opcodes() const
    {
        std::vector<std::int32_t> opcodes;
        for (int i = 0; i < control->GetCallCount(effect); ++i)
            opcodes.push_back(control->GetCall(effect, i).opcode);
        return opcodes;
    }
};

class VSTSlotTest : public PluginBundleTest
{
protected:
    static constexpr const char* kDefaultFolder = "/Library/Audio/Plug-ins/VST";

    void SetUp() override
    {
        // The test effects' own bundles are opened before the world's count starts, as a host opens
        // them once for the process.
        for (const char* bundle : {MV_TEST_VST2_BUNDLE, MV_TEST_VST2_MAIN_BUNDLE, MV_TEST_VST2_SHELL_BUNDLE})
            System::ReleaseBundle(System::LoadBundle(bundle));
        NativeWorldTest::SetUp();
        m_Model.AddGlobal(m_Preferences);
    }

    // The preferences as a slot finds them: the model's "global" object.
    const Runtime::INamedObjectsFactory& Preferences()
    {
        auto* global = static_cast<Runtime::INamedObjectsFactory*>(
            m_Model.GetObject("global")->GetInterface(Runtime::TypeIds::Runtime::INamedObjectsFactory::GUID));
        EXPECT_NE(global, nullptr);
        return *global;
    }

    // Copies a test effect bundle to the folder (relative to the folder root) under the bundle name
    // given, its executable named after it, as the bundle layout wants; answers the bundle's path.
    std::string PlaceBundle(const std::string& relative, const char* source = MV_TEST_VST2_BUNDLE)
    {
        return PlaceBundleCopy(relative, TestVST2Module(source));
    }
    std::string DefaultFolderOnDisk() const { return FolderRoot() + kDefaultFolder; }

    // The effect of the value's plug-in, with the control its module exports.
    static CLoadedEffect EffectOf(const CVSTPluginPropertyValue& value)
    {
        CLoadedEffect loaded;
        auto* item = value.GetPluginItem();
        if (item == nullptr)
            return loaded;
        auto* adapter = dynamic_cast<CVSTPluginAdapter*>(item->Get());
        if (adapter == nullptr)
            return loaded;
        loaded.effect = adapter->GetEffect();
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(loaded.effect->dispatcher), &info) != 0)
        {
            // Already loaded by the slot: this only finds it.
            if (void* module = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD))
            {
                auto control =
                    reinterpret_cast<MvTestVST2::MvFakeControlProc>(dlsym(module, "MvFakeControl"));
                loaded.control = control != nullptr ? control() : nullptr;
                dlclose(module);
            }
        }
        return loaded;
    }

    // A stream of the slot's fields, as a value of another machine wrote it.
    static Serialization::CMemDataObject SlotStream(const char* path, std::int32_t uniqueID,
                                                    std::optional<bool> savedState = true)
    {
        Serialization::CMemDataObject stream;
        stream.WriteString("type", "vst");
        if (path != nullptr)
            stream.WriteString("path", path);
        stream.WriteInt("pluginID", uniqueID);
        if (savedState)
            stream.WriteBool("savedState", *savedState);
        return stream;
    }

    CTestAppModel m_Model;
    CTestPreferences m_Preferences;
};

} // namespace Morvane::Tests

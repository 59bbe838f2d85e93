#pragma once

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Audio/Plugin/IPreset.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PresetFile.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Platform/VST3/VST3Interfaces.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Morvane::System
{
class ITimerProvider;
}

namespace Morvane::Audio::VST3Host
{

class CVST3AudioProcessor;
class CVST3ComponentHandler;
class CVST3EditorAdapter;
class CVST3HostApplication;

// One program of the hosted plug-in's root program list as a preset of the plug-in menu: loading it
// sets the program-change parameter to the program's value on the controller and, through the
// component handler, on the processor, whose parameter collection then reads the program's values back
// from the controller. It belongs to its adapter's preset list and owns nothing. Main thread only.
class CVST3Preset final : public Plugin::IPreset
{
public:
    // No parameter (-1), value 0, neither controller nor handler, an empty name.
    CVST3Preset() = default;
    CVST3Preset(const char* name, std::int32_t parameterId, double value,
                MvPlatform::IEditController* controller, MvPlatform::IComponentHandler* handler,
                CVST3AudioProcessor* processor = nullptr);

    const char* GetName() const override { return m_Name.GetString(); }
    // setParamNormalized on the controller, then performEdit on the handler (no begin or end edit), then
    // the processor follows the controller; nothing for a negative parameter id.
    void Load() override;

    std::int32_t GetParameterId() const { return m_ParameterId; }
    double GetValue() const { return m_Value; }

private:
    std::int32_t m_ParameterId = -1;
    double m_Value = 0.0;
    MvPlatform::IEditController* m_Controller = nullptr;
    MvPlatform::IComponentHandler* m_Handler = nullptr;
    CVST3AudioProcessor* m_Processor = nullptr;
    Core::CCharString m_Name;
};

// One class of a VST 3 module hosted as the framework's plug-in: product information, processor,
// editor, programs as presets, ".vstpreset" files and a saved state. CreateVST3PluginAdapter builds
// it from a ".vst3" module; the VST 3 plug-in slot value owns it. It holds one reference on the
// component and on the controller, owns the processor, the host application and the preset file, and
// shares the component handler and the editor adapter with the plug-in, which may hold them longer.
//
// The parameter collection follows what the plug-in holds: a state read, a preset file or a program
// reads the values back from the controller, and a save hands the processor's pending changes to the
// component before it asks for its state.
//
// Threads: construction, destruction, state, presets and editor on the main thread; the processor's
// Process on the audio thread, under the processor's own rules (the adapter adds nothing there); the
// component handler's edits from any thread, until the destructor's first step closes the handler.
class CVST3PluginAdapter final : public Plugin::IAudioPlugin
{
public:
    // The state record's keys, in the order Serialize writes them.
    static constexpr const char* kVersionKey = "version";
    static constexpr const char* kBypassedKey = "bypassed";
    static constexpr const char* kChunkKey = "chunk";
    static constexpr const char* kControllerChunkKey = "controllerChunk";
    static constexpr std::int32_t kStateVersion = 1;
    // The knob mode a controller with IEditController2 is given: linear.
    static constexpr std::int32_t kLinearKnobMode = 2;
    // The name of the view asked for.
    static constexpr const char* kEditorViewName = "editor";
    // A plug-in that claims more programs than this gets presets for the first ones only, so that a
    // damaged plug-in cannot make the list unbounded.
    static constexpr std::int32_t kMaxPresets = 16384;
    // Of a module's classes and a plug-in's units and program lists, only so many are looked through,
    // so that a damaged count cannot keep the host in the loop.
    static constexpr std::int32_t kMaxClasses = 16384;
    static constexpr std::int32_t kMaxUnits = 16384;
    static constexpr std::int32_t kMaxProgramLists = 16384;

    // Takes one reference on the component and on the controller (null: none), takes over the host
    // application (already given to initialize of both) and the bundle reference, connects component
    // and controller, hands the controller the component's state, installs the component handler,
    // opens the editor view and builds the presets. timers carries the processor's idle timer (null:
    // the process-wide message-loop thread).
    CVST3PluginAdapter(MvPlatform::IComponent* component, MvPlatform::IAudioProcessor* processor,
                       MvPlatform::IEditController* controller, std::unique_ptr<CVST3HostApplication> hostApplication,
                       const MvPlatform::TUID classId, void* bundle, const DSP::IConstFilterProductInfo& productInfo,
                       System::ITimerProvider* timers = nullptr);
    CVST3PluginAdapter(const CVST3PluginAdapter&) = delete;
    CVST3PluginAdapter& operator=(const CVST3PluginAdapter&) = delete;
    ~CVST3PluginAdapter() override;

    // "version", "bypassed", "chunk" and, with a controller that gives its state, "controllerChunk".
    // False when the component gives no state ("version" and "bypassed" are written already).
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Applies bypass, the component state (to the component, then to the controller as its component
    // state) and the controller state, each when present. True when "version", "bypassed" and "chunk"
    // were read; otherwise whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    const DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_ProductInfo; }
    Plugin::IAudioProcessor& GetAudioProcessor() override;
    Plugin::IPluginEditor* GetEditor() override;
    Containers::IVector<Plugin::IPreset>& GetPresets() override { return m_Presets; }
    System::IFileLoader* GetPresetFileReader() override { return &m_PresetFileAccess; }
    System::IFileSaver* GetPresetFileWriter() override { return &m_PresetFileAccess; }

    CVST3AudioProcessor& GetProcessor() { return *m_Processor; }
    const char* GetClassId() const { return m_ClassId.data(); }
    MvPlatform::IComponent* GetComponent() const { return m_Component; }
    // Null when the plug-in has no controller.
    MvPlatform::IEditController* GetController() const { return m_Controller; }

    // The plug-in classes ("Audio Module Class") of a module, in the factory's order. Start loads and
    // enters the module (refusing one that is not one of our ".vst3" modules) and takes its factory;
    // Close gives both back. Main thread only.
    class CVST3ShellIterator
    {
    public:
        // Done until Start.
        explicit CVST3ShellIterator(const char* modulePath);
        CVST3ShellIterator(const CVST3ShellIterator&) = delete;
        CVST3ShellIterator& operator=(const CVST3ShellIterator&) = delete;
        // Closes.
        virtual ~CVST3ShellIterator();

        virtual bool IsDone() const { return m_Index == kDone; }
        virtual void Close();
        virtual void Start();
        virtual void Next();

        // The current class while not done.
        const MvPlatform::PClassInfo& GetClassInfo() const { return m_ClassInfo; }

        static constexpr std::int32_t kDone = -1;

    private:
        MvPlatform::PClassInfo m_ClassInfo{};
        std::int32_t m_Index = kDone;
        void* m_Bundle = nullptr;
        MvPlatform::IPluginFactory* m_Factory = nullptr;
        Core::CCharString m_Path;
    };

private:
    // The preset file as the plug-in menu reaches it: a load makes the processor follow the controller,
    // a save hands it the pending changes first.
    class CPresetFileAccess final : public System::IFileLoader, public System::IFileSaver
    {
    public:
        explicit CPresetFileAccess(CVST3PluginAdapter& owner) : m_Owner(owner) {}
        const char* GetFileTypes() const override { return m_Owner.m_PresetFile.GetFileTypes(); }
        const char* GetDefaultFolder() const override { return m_Owner.m_PresetFile.GetDefaultFolder(); }
        bool Load(const char* path) override;
        bool Save(const char* path) override;
        const char* GetFailureReason() const override { return m_Owner.m_PresetFile.GetFailureReason(); }

    private:
        CVST3PluginAdapter& m_Owner;
    };

    void BuildPresets();

    DSP::CFilterProductInfo m_ProductInfo{"", "", "", "", "", DSP::FilterCategory::kUnknown, ""};
    void* m_Bundle;
    MvPlatform::IComponent* m_Component;
    MvPlatform::IEditController* m_Controller;
    std::unique_ptr<CVST3AudioProcessor> m_Processor;
    CVST3EditorAdapter* m_Editor = nullptr;
    std::unique_ptr<CVST3HostApplication> m_HostApplication;
    CVST3ComponentHandler* m_Handler = nullptr;
    CoreUtilities::TDynamicCollection<CVST3Preset, Plugin::IPreset> m_Presets;
    std::array<char, sizeof(MvPlatform::TUID)> m_ClassId{};
    CVST3PresetFile m_PresetFile;
    CPresetFileAccess m_PresetFileAccess{*this};
};

using CVST3ShellIterator = CVST3PluginAdapter::CVST3ShellIterator;

// One plug-in class a module offers.
struct CVST3ModulePlugin
{
    std::array<char, sizeof(MvPlatform::TUID)> classId{};
    Core::CCharString name;
};

// Loads the ".vst3" module at the path and builds the adapter of its class with that id; the caller
// owns the result. Null for a path that is not a ".vst3" bundle folder holding one of our VST 3
// modules (checked on the files: nothing of such a module is loaded or run), a "bundleEntry" that
// answers false, no "GetPluginFactory" or no factory, an unknown class id, a class without IComponent
// or without a processor, or a failing initialize; every reference obtained is given back. When the
// load fails, reason (when given) receives one line naming the file and the step. timers carries the
// processor's idle timer (null: the process-wide message-loop thread). Main thread.
std::unique_ptr<CVST3PluginAdapter> CreateVST3PluginAdapter(const char* modulePath, const MvPlatform::TUID classId,
                                                            Core::CCharString* reason = nullptr,
                                                            System::ITimerProvider* timers = nullptr);

// The plug-in classes of the module, in the factory's order; empty when it is refused, cannot be
// loaded or entered. Main thread.
std::vector<CVST3ModulePlugin> ListVST3ModulePlugins(const char* modulePath);

} // namespace Morvane::Audio::VST3Host

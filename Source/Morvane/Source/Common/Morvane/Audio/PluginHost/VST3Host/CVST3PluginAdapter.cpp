#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginAdapter.h"

#include "Morvane/Audio/PluginHost/VST3Host/CVST3AudioProcessor.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3ComponentHandler.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3EditorAdapter.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3HostApplication.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Morvane/System/Bundles.h"
#include "Platform/VST3/ModuleIdentity.h"
#include "Platform/VST3/Streams.h"
#include "Platform/VST3/UTF16.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Morvane::Audio::VST3Host
{

using namespace MvPlatform;

namespace
{

// A fixed-size text field of a plug-in's record, which the plug-in may have filled to the last byte
// without a zero.
template <size_t N>
std::string VST3FieldText(const char8 (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

std::string VST3ClassIdText(const char* classId)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t index = 0; index < sizeof(TUID); ++index)
    {
        const auto byte = static_cast<unsigned char>(classId[index]);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

template <class Face>
Face* QueryVST3Face(FUnknown* unknown)
{
    void* object = nullptr;
    if (unknown == nullptr || unknown->queryInterface(Face::iid, &object) != kResultOk)
    {
        return nullptr;
    }
    return static_cast<Face*>(object);
}

template <class Face>
void ReleaseVST3Face(Face*& face)
{
    if (face != nullptr)
    {
        face->release();
        face = nullptr;
    }
}

// What the load holds while it runs; whatever is still held when it ends is given back, the bundle
// last, so that every failure leaves the module as it found it.
struct CVST3ModuleLoad
{
    CVST3ModuleLoad() = default;
    CVST3ModuleLoad(const CVST3ModuleLoad&) = delete;
    CVST3ModuleLoad& operator=(const CVST3ModuleLoad&) = delete;
    ~CVST3ModuleLoad()
    {
        ReleaseVST3Face(controller);
        ReleaseVST3Face(processor);
        ReleaseVST3Face(component);
        ReleaseVST3Face(factory2);
        ReleaseVST3Face(factory);
        System::ReleaseBundle(bundle);
    }

    void* bundle = nullptr;
    IPluginFactory* factory = nullptr;
    IPluginFactory2* factory2 = nullptr;
    IComponent* component = nullptr;
    MvPlatform::IAudioProcessor* processor = nullptr;
    IEditController* controller = nullptr;
};

bool FailVST3Load(Core::CCharString* reason, const std::string& text)
{
    if (reason != nullptr)
    {
        *reason = text.c_str();
    }
    return false;
}

// Checks the files, loads the module, compares its identity once more and enters it. On false the
// bundle is given back (or was never taken).
bool EnterVST3Module(const char* modulePath, void*& bundle, Core::CCharString* reason)
{
    std::string why;
    // Nothing of a module that is not one of ours may run, not even its initialisers: the files are
    // read before the loader is asked.
    if (!CheckVST3ModuleFiles(modulePath, &why))
    {
        return FailVST3Load(reason, why);
    }
    bundle = System::LoadBundle(modulePath);
    if (bundle == nullptr)
    {
        return FailVST3Load(reason, std::string(modulePath) + ": cannot be loaded");
    }
    if (!CheckVST3LoadedIdentity(System::GetBundleFunction(bundle, kVST3ModuleIdentityName), modulePath, &why))
    {
        System::ReleaseBundle(bundle);
        bundle = nullptr;
        return FailVST3Load(reason, why);
    }
    // A module may leave the entry out; it runs at every load, and its exit is never called, as the
    // same module may serve several adapters and iterators at once.
    auto entry = reinterpret_cast<BundleEntryFunc>(System::GetBundleFunction(bundle, kBundleEntryName));
    if (entry != nullptr && !entry(bundle))
    {
        System::ReleaseBundle(bundle);
        bundle = nullptr;
        return FailVST3Load(reason, std::string(modulePath) + ": bundleEntry refused the module");
    }
    return true;
}

void ReadVST3ProductInfo(const CVST3ModuleLoad& load, const TUID classId, DSP::CFilterProductInfo& info)
{
    bool matched = false;
    if (load.factory2 != nullptr)
    {
        const int32 count = std::min(load.factory2->countClasses(), CVST3PluginAdapter::kMaxClasses);
        for (int32 index = 0; index < count && !matched; ++index)
        {
            PClassInfo2 classInfo{};
            if (load.factory2->getClassInfo2(index, &classInfo) == kResultOk && IidEqual(classInfo.cid, classId))
            {
                const std::string vendor = VST3FieldText(classInfo.vendor);
                info.SetName(VST3FieldText(classInfo.name).c_str());
                info.SetMaker(vendor.c_str());
                info.SetCopyright(vendor.c_str());
                info.SetVersion(VST3FieldText(classInfo.version).c_str());
                info.SetCategory(DSP::GetCategoryOfVST3Plugin(VST3FieldText(classInfo.subCategories).c_str()));
                matched = true;
            }
        }
    }
    if (!matched)
    {
        const int32 count = std::min(load.factory->countClasses(), CVST3PluginAdapter::kMaxClasses);
        for (int32 index = 0; index < count && !matched; ++index)
        {
            PClassInfo classInfo{};
            if (load.factory->getClassInfo(index, &classInfo) == kResultOk && IidEqual(classInfo.cid, classId))
            {
                info.SetName(VST3FieldText(classInfo.name).c_str());
                matched = true;
            }
        }
    }
    PFactoryInfo factoryInfo{};
    if (info.GetMaker()[0] == '\0' && load.factory->getFactoryInfo(&factoryInfo) == kResultOk)
    {
        const std::string vendor = VST3FieldText(factoryInfo.vendor);
        info.SetMaker(vendor.c_str());
        info.SetCopyright(vendor.c_str());
    }
}

IEditController* CreateVST3Controller(IPluginFactory* factory, const char* classId)
{
    void* object = nullptr;
    if (factory->createInstance(classId, IEditController::iid, &object) != kResultOk)
    {
        return nullptr;
    }
    return static_cast<IEditController*>(object);
}

// The single component's own controller, the class the component names, or the last controller
// class of the module.
IEditController* FindVST3Controller(const CVST3ModuleLoad& load)
{
    if (IEditController* own = QueryVST3Face<IEditController>(load.component))
    {
        return own;
    }
    TUID controllerId{};
    if (load.component->getControllerClassId(controllerId) == kResultOk)
    {
        return CreateVST3Controller(load.factory, controllerId);
    }
    IEditController* found = nullptr;
    const int32 count = std::min(load.factory->countClasses(), CVST3PluginAdapter::kMaxClasses);
    for (int32 index = 0; index < count; ++index)
    {
        PClassInfo classInfo{};
        if (load.factory->getClassInfo(index, &classInfo) != kResultOk ||
            VST3FieldText(classInfo.category) != kVstComponentControllerClass)
        {
            continue;
        }
        if (IEditController* made = CreateVST3Controller(load.factory, classInfo.cid))
        {
            // A later class replaces an earlier one; the one replaced is ended here, so that no
            // instance is left behind.
            if (found != nullptr)
            {
                found->terminate();
                found->release();
            }
            found = made;
        }
    }
    return found;
}

// A memory stream with what the plug-in part wrote through getState; null when it failed.
template <class Part>
MemoryStream* GetVST3State(Part* part)
{
    auto* stream = new MemoryStream;
    if (part->getState(stream) != kResultOk)
    {
        stream->release();
        return nullptr;
    }
    return stream;
}

// Bytes read from a data stream, freed when done.
struct CVST3ReadBytes
{
    CVST3ReadBytes() = default;
    CVST3ReadBytes(const CVST3ReadBytes&) = delete;
    CVST3ReadBytes& operator=(const CVST3ReadBytes&) = delete;
    ~CVST3ReadBytes() { delete[] static_cast<char*>(data); }

    void* data = nullptr;
    std::uint32_t size = 0;
};

} // namespace

CVST3Preset::CVST3Preset(const char* name, std::int32_t parameterId, double value,
                         MvPlatform::IEditController* controller, MvPlatform::IComponentHandler* handler,
                         CVST3AudioProcessor* processor)
    : m_ParameterId(parameterId), m_Value(value), m_Controller(controller), m_Handler(handler),
      m_Processor(processor), m_Name(name)
{
}

void CVST3Preset::Load()
{
    if (m_ParameterId < 0)
    {
        return;
    }
    const auto id = static_cast<ParamID>(m_ParameterId);
    if (m_Controller != nullptr)
    {
        m_Controller->setParamNormalized(id, m_Value);
    }
    // One edit without a gesture around it: the processor takes the program as a single change.
    if (m_Handler != nullptr)
    {
        m_Handler->performEdit(id, m_Value);
    }
    // The controller set the program's values along with the program; the component sets them as it
    // takes the program, so they are not sent again.
    if (m_Processor != nullptr)
    {
        m_Processor->FollowController(CVST3AudioProcessor::ComponentState::kAsController);
    }
}

CVST3PluginAdapter::CVST3PluginAdapter(IComponent* component, MvPlatform::IAudioProcessor* processor,
                                       IEditController* controller,
                                       std::unique_ptr<CVST3HostApplication> hostApplication, const TUID classId,
                                       void* bundle, const DSP::IConstFilterProductInfo& productInfo,
                                       System::ITimerProvider* timers)
    : m_Bundle(bundle), m_Component(component), m_Controller(controller),
      m_HostApplication(std::move(hostApplication)), m_PresetFile(classId, component, controller)
{
    std::memcpy(m_ClassId.data(), classId, m_ClassId.size());
    m_Component->addRef();
    if (m_Controller != nullptr)
    {
        m_Controller->addRef();
        IConnectionPoint* controllerPoint = QueryVST3Face<IConnectionPoint>(m_Controller);
        IConnectionPoint* componentPoint = QueryVST3Face<IConnectionPoint>(m_Component);
        if (controllerPoint != nullptr && componentPoint != nullptr)
        {
            controllerPoint->connect(componentPoint);
            componentPoint->connect(controllerPoint);
        }
        ReleaseVST3Face(controllerPoint);
        ReleaseVST3Face(componentPoint);
        // After the connection, so that a controller may already talk to its component while it
        // takes the state in.
        if (MemoryStream* state = GetVST3State(m_Component))
        {
            if (state->seek(0, IBStream::kIBSeekSet, nullptr) == kResultOk)
            {
                m_Controller->setComponentState(state);
            }
            state->release();
        }
    }
    m_Processor = std::make_unique<CVST3AudioProcessor>(processor, m_Component, m_Controller, timers);
    m_ProductInfo.Assign(productInfo);
    if (m_Controller != nullptr)
    {
        m_Handler = new CVST3ComponentHandler(&m_Processor->GetParametersAdapter());
        m_Controller->setComponentHandler(m_Handler);
        if (IEditController2* controller2 = QueryVST3Face<IEditController2>(m_Controller))
        {
            controller2->setKnobMode(kLinearKnobMode);
            controller2->release();
        }
        if (IPlugView* view = m_Controller->createView(kEditorViewName))
        {
            if (view->isPlatformTypeSupported(kPlatformTypeNSView) == kResultOk)
            {
                m_Editor = new CVST3EditorAdapter(view);
            }
            view->release();
        }
    }
    BuildPresets();
}

CVST3PluginAdapter::~CVST3PluginAdapter()
{
    // First, before anything an edit reaches goes: the plug-in may edit from any of its threads until it
    // is terminated, and holds the handler longer. Edits inside end here; later ones do nothing.
    if (m_Handler != nullptr)
    {
        m_Handler->Detach();
    }
    // Stopped and deactivated before the parts are disconnected and terminated.
    m_Processor->DetachPlugin();
    if (m_Controller != nullptr)
    {
        IConnectionPoint* controllerPoint = QueryVST3Face<IConnectionPoint>(m_Controller);
        IConnectionPoint* componentPoint = QueryVST3Face<IConnectionPoint>(m_Component);
        if (controllerPoint != nullptr && componentPoint != nullptr)
        {
            controllerPoint->disconnect(componentPoint);
            componentPoint->disconnect(controllerPoint);
        }
        ReleaseVST3Face(controllerPoint);
        ReleaseVST3Face(componentPoint);
    }
    // Nothing may reach the plug-in's parts once they are released.
    m_PresetFile.Detach();
    if (m_Editor != nullptr)
    {
        m_Editor->Detach();
    }
    if (m_Controller != nullptr)
    {
        m_Controller->terminate();
        m_Controller->release();
    }
    m_Component->terminate();
    m_Component->release();
    System::ReleaseBundle(m_Bundle);
    ReleaseVST3Face(m_Handler);
    ReleaseVST3Face(m_Editor);
    m_Processor.reset();
    m_HostApplication.reset();
}

bool CVST3PluginAdapter::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt(kVersionKey, kStateVersion);
    written = stream.WriteBool(kBypassedKey, m_Processor->GetBypass()) && written;
    // An edit the component has not had yet (no block since, the host stopped) belongs in the state.
    m_Processor->HandPendingChanges();
    MemoryStream* state = GetVST3State(m_Component);
    if (state == nullptr)
    {
        return false;
    }
    written = stream.WriteBytes(kChunkKey, state->getData(), static_cast<std::int32_t>(state->getSize())) && written;
    state->release();
    if (m_Controller != nullptr)
    {
        // A controller without a state of its own leaves the key out; that is not a failure.
        if (MemoryStream* controllerState = GetVST3State(m_Controller))
        {
            written = stream.WriteBytes(kControllerChunkKey, controllerState->getData(),
                                        static_cast<std::int32_t>(controllerState->getSize())) &&
                      written;
            controllerState->release();
        }
    }
    return written;
}

bool CVST3PluginAdapter::DeSerialize(const Serialization::IReadDataStream& stream)
{
    std::int32_t version = 0;
    const bool hasVersion = stream.ReadInt(kVersionKey, version);
    bool bypassed = false;
    const bool hasBypassed = stream.ReadBool(kBypassedKey, bypassed);
    if (hasBypassed)
    {
        m_Processor->SetBypass(bypassed);
    }
    CVST3ReadBytes chunk;
    const bool hasChunk = stream.ReadBytes(kChunkKey, chunk.data, chunk.size);
    if (hasChunk && chunk.data != nullptr && chunk.size > 0)
    {
        auto* state = new MemoryStream(chunk.data, chunk.size);
        m_Component->setState(state);
        if (m_Controller != nullptr && state->seek(0, IBStream::kIBSeekSet, nullptr) == kResultOk)
        {
            m_Controller->setComponentState(state);
        }
        state->release();
        // Both parts now hold the state: the collection shows it, and sends none of it back.
        m_Processor->FollowController(CVST3AudioProcessor::ComponentState::kAsController);
    }
    if (m_Controller != nullptr)
    {
        CVST3ReadBytes controllerChunk;
        if (stream.ReadBytes(kControllerChunkKey, controllerChunk.data, controllerChunk.size) &&
            controllerChunk.data != nullptr && controllerChunk.size > 0)
        {
            auto* state = new MemoryStream(controllerChunk.data, controllerChunk.size);
            m_Controller->setState(state);
            state->release();
            // Only the controller took this one: a value it changed goes to the component.
            m_Processor->FollowController(CVST3AudioProcessor::ComponentState::kAsLastSent);
        }
    }
    return (hasVersion && hasBypassed && hasChunk) || stream.IsIncremental();
}

bool CVST3PluginAdapter::CPresetFileAccess::Load(const char* path)
{
    if (!m_Owner.m_PresetFile.Load(path))
    {
        return false;
    }
    m_Owner.m_Processor->FollowController(CVST3AudioProcessor::ComponentState::kAsController);
    return true;
}

bool CVST3PluginAdapter::CPresetFileAccess::Save(const char* path)
{
    m_Owner.m_Processor->HandPendingChanges();
    return m_Owner.m_PresetFile.Save(path);
}

Plugin::IAudioProcessor& CVST3PluginAdapter::GetAudioProcessor()
{
    return *m_Processor;
}

Plugin::IPluginEditor* CVST3PluginAdapter::GetEditor()
{
    return m_Editor;
}

void CVST3PluginAdapter::BuildPresets()
{
    if (m_Controller == nullptr)
    {
        return;
    }
    // Index 0 counts too: a plug-in whose first parameter selects the program has presets.
    ParameterInfo programChange{};
    bool found = false;
    const int32 parameters =
        std::min(m_Controller->getParameterCount(), CVST3HostParamsAdapter::kMaxParameters);
    for (int32 index = 0; index < parameters && !found; ++index)
    {
        ParameterInfo info{};
        found = m_Controller->getParameterInfo(index, info) == kResultOk &&
                (info.flags & ParameterInfo::kIsProgramChange) != 0 && info.unitId == kRootUnitId;
        if (found)
        {
            programChange = info;
        }
    }
    if (!found)
    {
        return;
    }
    IUnitInfo* units = QueryVST3Face<IUnitInfo>(m_Controller);
    if (units == nullptr)
    {
        return;
    }
    ProgramListID listId = kNoProgramListId;
    const int32 unitCount = std::min(units->getUnitCount(), kMaxUnits);
    for (int32 index = 0; index < unitCount; ++index)
    {
        UnitInfo unit{};
        if (units->getUnitInfo(index, unit) == kResultOk && unit.id == kRootUnitId)
        {
            listId = unit.programListId;
            break;
        }
    }
    int32 programs = -1;
    if (listId != kNoProgramListId)
    {
        const int32 listCount = std::min(units->getProgramListCount(), kMaxProgramLists);
        for (int32 index = 0; index < listCount; ++index)
        {
            ProgramListInfo list{};
            if (units->getProgramListInfo(index, list) == kResultOk && list.id == listId)
            {
                programs = list.programCount;
                break;
            }
        }
    }
    if (programs > 0)
    {
        const int32 listed = std::min(programs, kMaxPresets);
        auto& presets = m_Presets.GetVector();
        presets.Resize(listed, true);
        for (int32 program = 0; program < listed; ++program)
        {
            String128 name{};
            units->getProgramName(listId, program, name);
            // The value of a program follows the whole list, also when only its start is offered.
            const double value = programs >= 2 ? static_cast<double>(program) / (programs - 1) : 0.0;
            presets[program] = CVST3Preset(ConvertUTF16ToUTF8(name, 128).c_str(),
                                           static_cast<std::int32_t>(programChange.id), value, m_Controller,
                                           m_Handler, m_Processor.get());
        }
    }
    units->release();
}

CVST3PluginAdapter::CVST3ShellIterator::CVST3ShellIterator(const char* modulePath) : m_Path(modulePath) {}

CVST3PluginAdapter::CVST3ShellIterator::~CVST3ShellIterator()
{
    CVST3ShellIterator::Close();
}

void CVST3PluginAdapter::CVST3ShellIterator::Close()
{
    ReleaseVST3Face(m_Factory);
    System::ReleaseBundle(m_Bundle);
    m_Bundle = nullptr;
    m_Index = kDone;
}

void CVST3PluginAdapter::CVST3ShellIterator::Start()
{
    m_Index = kDone;
    if (m_Bundle == nullptr && !EnterVST3Module(m_Path.GetString(), m_Bundle, nullptr))
    {
        // A refused entry holds nothing, so that a later Start enters the module again instead of
        // using a factory the module never agreed to give.
        m_Bundle = nullptr;
        return;
    }
    if (m_Factory == nullptr)
    {
        auto getFactory = reinterpret_cast<GetFactoryProc>(System::GetBundleFunction(m_Bundle, kGetPluginFactoryName));
        if (getFactory == nullptr)
        {
            return;
        }
        m_Factory = getFactory();
    }
    Next();
}

void CVST3PluginAdapter::CVST3ShellIterator::Next()
{
    const std::int32_t from = m_Index + 1;
    m_Index = kDone;
    if (m_Factory == nullptr)
    {
        return;
    }
    const int32 count = std::min(m_Factory->countClasses(), CVST3PluginAdapter::kMaxClasses);
    for (int32 index = from; index < count; ++index)
    {
        PClassInfo info{};
        if (m_Factory->getClassInfo(index, &info) == kResultOk &&
            VST3FieldText(info.category) == kVstAudioEffectClass)
        {
            m_ClassInfo = info;
            m_Index = index;
            return;
        }
    }
}

std::unique_ptr<CVST3PluginAdapter> CreateVST3PluginAdapter(const char* modulePath, const TUID classId,
                                                            Core::CCharString* reason, System::ITimerProvider* timers)
{
    if (classId == nullptr)
    {
        FailVST3Load(reason, std::string(modulePath != nullptr ? modulePath : "") + ": no class id given");
        return nullptr;
    }
    CVST3ModuleLoad load;
    if (!EnterVST3Module(modulePath, load.bundle, reason))
    {
        return nullptr;
    }
    const std::string path = modulePath;
    auto getFactory = reinterpret_cast<GetFactoryProc>(System::GetBundleFunction(load.bundle, kGetPluginFactoryName));
    if (getFactory == nullptr)
    {
        FailVST3Load(reason, path + ": no GetPluginFactory entry");
        return nullptr;
    }
    load.factory = getFactory();
    if (load.factory == nullptr)
    {
        FailVST3Load(reason, path + ": GetPluginFactory gave no factory");
        return nullptr;
    }
    void* object = nullptr;
    if (load.factory->createInstance(classId, IComponent::iid, &object) != kResultOk || object == nullptr)
    {
        FailVST3Load(reason, path + ": no component of the class " + VST3ClassIdText(classId));
        return nullptr;
    }
    load.component = static_cast<IComponent*>(object);
    load.processor = QueryVST3Face<MvPlatform::IAudioProcessor>(load.component);
    if (load.processor == nullptr)
    {
        FailVST3Load(reason, path + ": the class " + VST3ClassIdText(classId) + " has no VST 3 processor");
        return nullptr;
    }
    DSP::CFilterProductInfo info("", "", "", "", "", DSP::FilterCategory::kUnknown, "");
    load.factory2 = QueryVST3Face<IPluginFactory2>(load.factory);
    ReadVST3ProductInfo(load, classId, info);

    auto host = std::make_unique<CVST3HostApplication>();
    if (load.component->initialize(host.get()) != kResultOk)
    {
        load.component->terminate();
        FailVST3Load(reason, path + ": the class " + VST3ClassIdText(classId) + " failed to initialize");
        return nullptr;
    }
    load.controller = FindVST3Controller(load);
    if (load.controller != nullptr)
    {
        load.controller->initialize(host.get());
        // The count sizes the parameter tables and the loops over them.
        const int32 parameters = load.controller->getParameterCount();
        if (parameters < 0 || parameters > CVST3HostParamsAdapter::kMaxParameters)
        {
            load.controller->terminate();
            load.component->terminate();
            FailVST3Load(reason, path + ": the class " + VST3ClassIdText(classId) + " declares " +
                                     std::to_string(parameters) + " parameters (getParameterCount; 0 to " +
                                     std::to_string(CVST3HostParamsAdapter::kMaxParameters) + " expected)");
            return nullptr;
        }
    }
    auto adapter = std::make_unique<CVST3PluginAdapter>(load.component, load.processor, load.controller,
                                                        std::move(host), classId, load.bundle, info, timers);
    // The adapter holds the bundle reference now; the load's own references on the parts go.
    load.bundle = nullptr;
    return adapter;
}

std::vector<CVST3ModulePlugin> ListVST3ModulePlugins(const char* modulePath)
{
    std::vector<CVST3ModulePlugin> plugins;
    CVST3ShellIterator iterator(modulePath);
    for (iterator.Start(); !iterator.IsDone(); iterator.Next())
    {
        CVST3ModulePlugin plugin;
        std::memcpy(plugin.classId.data(), iterator.GetClassInfo().cid, plugin.classId.size());
        plugin.name = VST3FieldText(iterator.GetClassInfo().name).c_str();
        plugins.push_back(std::move(plugin));
    }
    return plugins;
}

} // namespace Morvane::Audio::VST3Host

/*
 * Lets a test save and load the state of a plug-in core without a host, a real editor or real
 * timers. A test builds the settings, a filter of chosen shape and an editor, hands them to the
 * core, changes values, and then saves to text or reads a document made from text. The core's
 * accessors show what a load restored, while the editor's log and the counters show which calls it
 * made. Settings and log stay with the test and must outlive the core, which owns the filter and
 * the editor.
 */
#pragma once

// Test doubles of the plug-in state tests: static settings with chosen presets folders, a custom property
// value known to the objects factory, an editor and an internal state that log what the reader does, a
// filter with one input object of every kind, and a core wired to a view of capture parameters made from
// its input parameter informations, as the facade wires it.

#include "Morvane/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Support/EmptyPluginGUIExtras.h"
#include "Morvane/Audio/Plugin/IStaticSettings.h"
#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/Math/CConstantBinaryFunction.h"
#include "Morvane/Math/CConstantFunction.h"
#include "Morvane/Serialization/CXmlDataObject.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Support/DummyFilter.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests::State
{

using Log = std::vector<std::string>;

// Static settings over two presets folders; the global settings file is never read.
class CStateSettings : public virtual Audio::Plugin::IStaticSettings
{
public:
    class CPaths : public Audio::Plugin::CAudioPluginFilePathsBase
    {
    public:
        // Only the two presets folders are set. The other paths keep what the base class gives
        // them.
        CPaths(const char* factoryPresets, const char* userPresets)
        {
            m_FactoryPresetsFolder = factoryPresets;
            m_UserPresetsFolder = userPresets;
        }
    };

    explicit CStateSettings(const char* factoryPresets = "/data/Factory Presets/",
                            const char* userPresets = "/home/user/User Presets/")
        : m_Paths(factoryPresets, userPresets), m_Defaults(&m_Paths)
    {
    }

    void
    LoadGlobalSettings(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& inputs,
                       const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& outputs) override
    {
        // Takes the place of a load: the CC settings are initialised from the parameter
        // informations alone, so the result does not depend on the machine running the test.
        m_Defaults.InitCCSettings(inputs, outputs);
    }
    Audio::Plugin::CAudioPluginDefaultSettings* GetDefaultSettings() override { return &m_Defaults; }
    const Audio::Plugin::IAudioPluginDataPath* GetDataPath() const override { return &m_Paths; }

    // Must stay declared before m_Defaults, whose constructor receives its address. Members are
    // built in the order of declaration, whatever the initialiser list says.
    CPaths m_Paths;
    Audio::Plugin::CAudioPluginDefaultSettings m_Defaults;
};

// A custom property value with two numbers, "data" and "extra"; a read keeps a number its record lacks.
// s_Created counts the values made by the objects factory (default construction), not the clones.
class CStateValue : public virtual DataModel::Objects::IDynamicPropertyValue
{
public:
    // Shared by all tests of the process and not reset here, so a test should set it to zero or
    // compare the counts before and after its action.
    static inline int s_Created = 0;
    static constexpr const char* kClassId = "{5E7A3B10-2C4D-4E5F-8A9B-35C0FFEE0035}";

    CStateValue() { ++s_Created; }
    CStateValue(int data, int extra) : m_Data(data), m_Extra(extra) {}
    // The class that is finally built constructs the virtual bases itself, so each one is named
    // here. One left out would be default-constructed instead of copied. The counter stays
    // untouched, which keeps clones out of it.
    CStateValue(const CStateValue& other)
        : IDynamicObject(other), ISerialize(other), IDeSerialize(other), ISerializable(other),
          ITypeSerializable(other), IDynamicPropertyValue(other), m_Data(other.m_Data), m_Extra(other.m_Extra)
    {
    }

    void* GetInterface(const char*) override { return nullptr; }
    const void* GetInterface(const char*) const override { return nullptr; }
    IDynamicPropertyValue* Clone() const override { return new CStateValue(*this); }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        // The cast gives null for a value of another class, which then counts as unequal. A
        // static_cast is no choice here, since the language forbids casting down from a virtual
        // base.
        const auto* value = dynamic_cast<const CStateValue*>(&other);
        return value != nullptr && value->m_Data == m_Data && value->m_Extra == m_Extra;
    }
    const char* GetClassId() const override { return kClassId; }
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        // "extra" is written only if "data" succeeded.
        return stream.WriteInt("data", m_Data) && stream.WriteInt("extra", m_Extra);
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        // The result for "extra" is dropped on purpose of the return value: "data" alone decides
        // success. A record with just data 7, read into CStateValue(3, 4), gives 7 and 4 and
        // returns true. Without "data" the read returns false, though "extra" may already have
        // changed.
        stream.ReadInt("extra", m_Extra);
        return stream.ReadInt("data", m_Data);
    }

    std::int32_t m_Data = 0;
    std::int32_t m_Extra = 0;
};

// The filter's internal state: one number, "level". Logs its reads together with the core's loading flag.
class CRecordingState : public virtual Serialization::ISerializable
{
public:
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("level", m_Level);
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        // Counted before the read, so an attempt that fails counts as well.
        ++m_Reads;
        return stream.ReadInt("level", m_Level);
    }

    std::int32_t m_Level = 0;
    int m_Reads = 0;
};

// An editor that logs the state-load brackets and saves one number, "zoom".
class CRecordingEditor : public Morvane::Tests::CEmptyPluginGUIExtras
{
public:
    // The log is used without a null check and must live as long as the editor. A test may pass
    // the same log to other recorders to get one common order of events.
    explicit CRecordingEditor(Log* log) : m_Log(log) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("zoom", m_Zoom);
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        // Written to the same log as the load brackets, so the order of entries tells whether the
        // editor was read between "begin load" and "end load". It is logged before the read and
        // thus appears even if "zoom" is missing.
        m_Log->push_back("editor read");
        return stream.ReadInt("zoom", m_Zoom);
    }
    void Connect(const Audio::Plugin::IPluginGUIConnections*) override {}
    bool Open(void*) override { return true; }
    void Close() override {}
    bool SetZoomFactor(double) override { return true; }
    void Show(bool) override {}
    Core::C2DSize GetSize() const override { return Core::C2DSize(0, 0); }
    Core::IEventProvider& GetStateChangedEvent() override { return m_StateChanged; }
    void BeginStateLoad() override { m_Log->push_back("begin load"); }
    void EndStateLoad() override { m_Log->push_back("end load"); }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChanged; }
    double GetWindowOpacity() const override { return 1.0; }
    Core::IEventProvider& GetWindowOpacityChangedEvent() override { return m_OpacityChanged; }
    void SetBounds(int, int, int, int) override {}
    void* GetNativeView() const override { return nullptr; }
    Core::IEventProvider& GetOpenedEvent() override { return m_OpenedEvent; }
    Core::CEventProvider m_OpenedEvent;

    Log* m_Log;
    // The value saved when a test changes nothing. To prove that a load restored the zoom, save
    // another number.
    std::int32_t m_Zoom = 100;
    Core::CEventProvider m_StateChanged;
    Core::CEventProvider m_SizeChanged;
    Core::CEventProvider m_OpacityChanged;
};

// What a CStateFilter offers: params input parameters (plus "Bypass" in the core), and one input string,
// curve, surface and custom property unless objects is false.
struct StateFilterShape
{
    // With the default of 2 the core shows three input parameters, the third being "Bypass".
    int params = 2;
    bool objects = true;
    bool internalState = true;
    int outputParams = 0;
};

// Parameter i defaults to 0.1 * (i + 1) in 0..10, the string to "default 0", the curve to the constant 1,
// the surface to the constant 2 and the custom property to CStateValue(3, 4).
class CStateFilter : public CDummyFilter
{
public:
    // The objects flag switches four kinds at once: the string through the base constructor's
    // argument, the curve, surface and custom property through the block below.
    explicit CStateFilter(const StateFilterShape& shape = StateFilterShape())
        : CDummyFilter(shape.params, shape.objects ? 1 : 0, 0, 0, 0), m_Shape(shape)
    {
        using namespace DataModel::Objects;
        if (shape.objects)
        {
            m_InputCurves.m_Items.push_back(std::make_unique<CCurveInfo>("curve"));
            m_InputCurves.m_Items.back()->SetDefaultCurve(Math::CConstantFunction(1.0));
            m_InputSurfaces.m_Items.push_back(std::make_unique<CSurfaceInfo>("surface"));
            m_InputSurfaces.m_Items.back()->SetDefaultSurface(Math::CConstantBinaryFunction(2.0));
            m_InputProperties.m_Items.push_back(std::make_unique<CCustomPropertyInfo>("property"));
            // This value comes from the constructor with two numbers, so setting up the filter
            // does not itself raise CStateValue::s_Created.
            m_InputProperties.m_Items.back()->SetDefaultValue(CStateValue(3, 4));
        }
        for (int i = 0; i < shape.outputParams; ++i)
        {
            // All output parameters share the name "out", the range 0 to 1 and the default 0.5, so
            // only their position tells them apart.
            m_OutputParams.m_Items.push_back(
                std::make_unique<CParamInfo>(Real, 0.0, 1.0, 0.5, "out", "", ""));
        }
    }

    const InfoVector<DataModel::Objects::IConstCurveInfo>& GetInputCurvesInfo() const override
    {
        return m_InputCurves;
    }
    const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetInputSurfacesInfo() const override
    {
        return m_InputSurfaces;
    }
    const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetInputCustomPropertiesInfo() const override
    {
        return m_InputProperties;
    }
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return m_OutputParams;
    }
    Serialization::ISerializable* GetInternalState() override
    {
        // Null tells the core that the filter has no internal state. The member exists either way,
        // so a test can still check that its read count stayed at 0. The filter keeps ownership of
        // the returned object.
        return m_Shape.internalState ? &m_State : nullptr;
    }

    StateFilterShape m_Shape;
    CRecordingState m_State;
    CTestInfos<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> m_InputCurves;
    CTestInfos<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo> m_InputSurfaces;
    CTestInfos<DataModel::Objects::CCustomPropertyInfo, DataModel::Objects::IConstCustomPropertyInfo>
        m_InputProperties;
    CTestInfos<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> m_OutputParams;
};

using CParamsView = CoreUtilities::TDynamicCollection<
    DataModel::Objects::CCaptureParam,
    DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>,
    Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>>,
    Core::TNCDynamicVector<DataModel::Objects::CCaptureParam>>;

// Built before the core, which registers its timers while it is constructed.
struct CStateTimers
{
    // Held in a base class because bases are also destroyed in reverse order: the timers are still
    // alive while CAudioPluginInternalsBase is torn down. A plain member of CStateCore would be
    // gone by then.
    CManualTimerProvider m_Timers;
};

// A core over the given filter and editor (both owned), on hand-driven timers, wired to its own view of
// capture parameters with a counting input-change command.
class CStateCore : private CStateTimers, public Audio::Plugin::CAudioPluginInternalsBase
{
public:
    CStateCore(
        Audio::DSP::IFilter* filter, Audio::Plugin::IPluginGUI* editor, IStaticSettings* settings,
        Audio::Plugin::AudioPluginConfiguration configuration = Audio::Plugin::AudioPluginConfiguration())
        : CAudioPluginInternalsBase(MakeInfo(filter, editor, configuration), settings, &m_Timers)
    {
        // One view entry per input parameter information, in the same order. Param and SetParam
        // rely on this, as they use the index of the information.
        m_Params.m_Vector.Resize(m_InputParamsInfo.GetCount(), true);
        for (int i = 0; i < m_InputParamsInfo.GetCount(); ++i)
        {
            DataModel::Objects::CCaptureParam& param = m_Params.m_Vector[i];
            param.GetInfo() = m_InputParamsInfo.GetItem(i);
            // Each entry starts at its default, so with a CStateFilter Param(0) gives 0.1 and
            // Param(1) gives 0.2 before any change.
            param.SetValue(m_InputParamsInfo.GetItem(i).GetDefault());
        }
        // Comes last, when the view is completely filled, because the core receives the address of
        // the view and of the command here.
        FillGUIConnections(&m_Params, nullptr, &m_InputChange, nullptr);
    }
    // The view and the command are members of this class and are destroyed before the base
    // destructor runs. Shutting down here lets the core finish while both still exist.
    ~CStateCore() override { Shutdown(); }

    double Param(int index) { return m_Params.m_Vector[index].GetValue(); }
    // Sets the value on the view's own parameter, the object the core was wired to. The index must
    // lie within the input parameters.
    void SetParam(int index, double value) { m_Params.m_Vector[index].SetValue(value); }
    std::string String()
    {
        // CreateValue hands over a new array, hence the char[] form, which frees it with delete[].
        // The text is copied into the returned string first. Like Curve, Surface and Property,
        // this reads entry 0 and needs a filter built with objects.
        const std::unique_ptr<char[]> text(m_InputStrings.m_Vector[0].CreateValue());
        return text.get();
    }
    double Curve()
    {
        const std::unique_ptr<Math::IFunction> curve(m_InputCurves.m_Vector[0].CreateValue());
        // The fixtures use constant curves, so one point stands for the whole curve: 1.0 by
        // default. Another kind of curve would need more points to be told apart.
        return curve->GetValue(0.0);
    }
    double Surface()
    {
        const std::unique_ptr<Math::IBinaryFunction> surface(m_InputSurfaces.m_Vector[0].CreateValue());
        // One point is enough here too, as the default surface is 2.0 everywhere.
        return surface->GetValue(0.0, 0.0);
    }
    CStateValue Property()
    {
        const std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> value(
            m_InputCustomProperties.m_Vector[0].CreateValue());
        // The stored value must be a CStateValue, since the cast is not checked. The result is a
        // copy made before the created value is released, and copying does not raise s_Created.
        return *dynamic_cast<const CStateValue*>(value.get());
    }
    std::string ProgramName() const { return m_ProgramName.GetString(); }
    std::string PresetPath() const { return m_CurrentPresetFilePath.GetString(); }
    // Only for a core built over a CStateFilter. With any other filter the cast yields null, which
    // must not be dereferenced.
    CStateFilter& Filter() { return *dynamic_cast<CStateFilter*>(m_Filter); }

    // The document as compact XML under a root "Preset"; context null for none.
    std::string Save(const char* context = nullptr) const
    {
        Serialization::CXmlDataObject document("Preset", Serialization::CXmlDataObject::kAttributeLayout);
        Containers::CNamedAttributes attributes;
        if (context != nullptr)
        {
            // Attributes are attached only when a context is given, so null means a document
            // without any rather than one with an empty value. They are set before Serialize, so
            // they are in place while the state is written.
            attributes.SetValue("ApplicativeContext", context);
            document.SetNamedAttributes(&attributes);
        }
        Serialize(document);
        // SaveToString sets this pointer to a new array that the caller has to free with delete[].
        // It is copied into a string first, so users of Save own nothing by hand.
        char* text = nullptr;
        document.SaveToString(text);
        const std::string saved(text);
        delete[] text;
        return saved;
    }

    using CAudioPluginInternalsBase::m_Bank;
    using CAudioPluginInternalsBase::m_CurrentPresetFilePath;
    using CAudioPluginInternalsBase::m_CurrentPresetIndex;
    using CAudioPluginInternalsBase::m_History;
    using CAudioPluginInternalsBase::m_InputCurves;
    using CAudioPluginInternalsBase::m_InputCustomProperties;
    using CAudioPluginInternalsBase::m_InputStrings;
    using CAudioPluginInternalsBase::m_InputSurfaces;
    using CAudioPluginInternalsBase::m_LastCCSent;
    using CAudioPluginInternalsBase::m_LoadingState;
    using CAudioPluginInternalsBase::m_MIDIInputUsesDefaults;
    using CAudioPluginInternalsBase::m_MIDIOutputUsesDefaults;
    using CAudioPluginInternalsBase::m_PresetChangedEvent;
    using CAudioPluginInternalsBase::m_PresetLock;
    using CAudioPluginInternalsBase::m_ProgramName;

    CParamsView m_Params;
    CFunctionCommand m_InputChange{nullptr};

private:
    // Static because it builds the argument for the base constructor, at a time when the core and
    // its members do not exist yet.
    static Audio::Plugin::AudioPluginCreationInfo
    MakeInfo(Audio::DSP::IFilter* filter, Audio::Plugin::IPluginGUI* editor,
             const Audio::Plugin::AudioPluginConfiguration& configuration)
    {
        Audio::Plugin::AudioPluginCreationInfo info;
        info.filter = filter;
        info.editor = editor;
        info.configuration = configuration;
        return info;
    }
};

// A document read from a text, complete or incremental, with optional named attributes.
class CStateDocument : public Serialization::CXmlDataObject
{
public:
    // Uses the same root name and layout as CStateCore::Save, so a saved text can be loaded back
    // through this class.
    explicit CStateDocument(const std::string& text, bool incremental = false,
                            const Containers::IConstNamedAttributes* attributes = nullptr)
        : CXmlDataObject("Preset", kAttributeLayout)
    {
        // The incremental flag and the attributes are set before the text is loaded, so the
        // document is complete once constructed and can go straight to a read. Null attributes are
        // passed on as they are.
        m_Incremental = incremental;
        SetNamedAttributes(attributes);
        LoadFromString(text.c_str(), kTerminatedText);
    }
};

} // namespace Morvane::Tests::State

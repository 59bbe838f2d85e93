#pragma once

// Test doubles of the plug-in core's tests: a filter that offers every kind of input and output, a
// custom property value that offers a chosen subset of its environment interfaces, an editor object,
// and a core that runs its timers on a hand-driven provider and shows its members.

#include "Morvane/Audio/DSP/COutputDataSync.h"
#include "Morvane/Audio/DSP/IAudioInit.h"
#include "Morvane/Audio/DSP/ISampleRate.h"
#include "Morvane/Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Morvane/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Morvane/Audio/Plugin/IMetadataConnect.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Support/EmptyPluginGUIExtras.h"
#include "Morvane/Audio/Plugin/IPreferencesConnect.h"
#include "Morvane/Audio/Plugin/TAudioPluginConfig.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"
#include "Support/DummyFilter.h"
#include "Support/FakeMetadata.h"
#include "Support/ManualTimerProvider.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{

using Log = std::vector<std::string>;

// A read-only list of values kept in a std::vector.
template <class R, class Stored = R>
class CTestValues : public virtual Containers::IConstValueVector<R>
{
public:
    int GetCount() const override { return static_cast<int>(m_Values.size()); }
    R GetValue(int index) const override
    {
        if constexpr (std::is_reference_v<R>)
        {
            return *m_Values[static_cast<std::size_t>(index)];
        }
        else
        {
            return m_Values[static_cast<std::size_t>(index)];
        }
    }

    std::vector<Stored> m_Values;
};

// The interfaces a CConnectableValue answers.
enum Offers
{
    kOffersNone = 0,
    kOffersMetadata = 1,
    kOffersPreferences = 2,
    kOffersSampleRate = 4,
    kOffersAudioInit = 8,
    kOffersAll = 15,
};

// A custom property value that writes every call of its environment interfaces into a shared log and
// counts its live instances in s_Alive. Clones share the log and the offers; two values are equal when
// their tags are.
class CConnectableValue : public virtual DataModel::Objects::IDynamicPropertyValue,
                          public virtual Audio::Plugin::IMetadataConnect,
                          public virtual Audio::Plugin::IPreferencesConnect,
                          public virtual Audio::DSP::ISampleRate,
                          public virtual Audio::DSP::IAudioInit
{
public:
    static inline int s_Alive = 0;

    CConnectableValue(int offers, Log* log, int tag = 0, double sampleRate = 0.0)
        : m_Offers(offers), m_Log(log), m_Tag(tag), m_SampleRate(sampleRate)
    {
        ++s_Alive;
    }
    CConnectableValue(const CConnectableValue& other)
        : IDynamicObject(other), ISerialize(other), IDeSerialize(other), ISerializable(other),
          ITypeSerializable(other), IDynamicPropertyValue(other), IMetadataConnect(other),
          IPreferencesConnect(other), ISampleRate(other), IAudioInit(other), m_Offers(other.m_Offers),
          m_Log(other.m_Log), m_Tag(other.m_Tag), m_SampleRate(other.m_SampleRate)
    {
        ++s_Alive;
    }
    ~CConnectableValue() override { --s_Alive; }

    void* GetInterface(const char* id) override { return const_cast<void*>(Find(id)); }
    const void* GetInterface(const char* id) const override { return Find(id); }
    IDynamicPropertyValue* Clone() const override { return new CConnectableValue(*this); }
    bool IsEqual(const IDynamicPropertyValue& other) const override
    {
        const auto* value = dynamic_cast<const CConnectableValue*>(&other);
        return value != nullptr && value->m_Tag == m_Tag;
    }
    const char* GetClassId() const override { return "{C0C0C0C0-0000-4000-8000-000000000033}"; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

    void Connect(const Runtime::INamedObjectsFactory& factory) override
    {
        // Both connections share the signature; the factory's tag tells which one the caller meant.
        m_Log->push_back("connect " +
                         std::to_string(MetadataTag(dynamic_cast<const CFakeMetadata*>(&factory))));
    }
    void Disconnect() override { m_Log->push_back("disconnect"); }
    void SetSampleRate(double sampleRate) override
    {
        m_SampleRate = sampleRate;
        m_Log->push_back("rate " + std::to_string(static_cast<int>(sampleRate)));
    }
    double GetSampleRate() const override { return m_SampleRate; }
    void Init(const Audio::DSP::AudioInitInfo& info) override
    {
        m_LastInit = info;
        m_Log->push_back("init " + std::to_string(info.maxBlockSize));
    }

    int m_Offers;
    Log* m_Log;
    int m_Tag;
    double m_SampleRate;
    Audio::DSP::AudioInitInfo m_LastInit;

private:
    template <class I>
    static bool Is(const char* id)
    {
        return std::strcmp(id, Runtime::TTypeInfo<I>::GetInstance().GetGUID()) == 0;
    }

    const void* Find(const char* id) const
    {
        if (id == nullptr)
        {
            return nullptr;
        }
        if ((m_Offers & kOffersMetadata) != 0 && Is<Audio::Plugin::IMetadataConnect>(id))
        {
            return static_cast<const Audio::Plugin::IMetadataConnect*>(this);
        }
        if ((m_Offers & kOffersPreferences) != 0 && Is<Audio::Plugin::IPreferencesConnect>(id))
        {
            return static_cast<const Audio::Plugin::IPreferencesConnect*>(this);
        }
        if ((m_Offers & kOffersSampleRate) != 0 && Is<Audio::DSP::ISampleRate>(id))
        {
            return static_cast<const Audio::DSP::ISampleRate*>(this);
        }
        if ((m_Offers & kOffersAudioInit) != 0 && Is<Audio::DSP::IAudioInit>(id))
        {
            return static_cast<const Audio::DSP::IAudioInit*>(this);
        }
        return nullptr;
    }
};

// What a CTestFilter offers besides its input parameters.
struct TestFilterShape
{
    int strings = 0;
    int curves = 0;
    int surfaces = 0;
    int customProperties = 0;
    int outputParams = 0;
    int privateOutputs = 0;
    int outputStrings = 0;
    int outputCurves = 0;
    int outputSurfaces = 0;
    int outputCustomProperties = 0;
    bool internalState = false;
    bool ownOutputDataSync = false;
    bool mono = false;
    // The interfaces of the custom property defaults (inputs and outputs).
    int offers = kOffersNone;
};

class CNoState : public virtual Serialization::ISerializable
{
public:
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// Live curve and surface objects of a CTestFilter and of every copy made from them; kept outside the
// filter, since the core's copies outlive it.
struct FunctionCounts
{
    int curves = 0;
    int surfaces = 0;
};

// A filter with three input parameters and the inputs and outputs of its shape. Input curve and surface i
// default to the constant i; output string i is "out i" (the last one null when there are two or more).
// Its destruction is written into the log.
class CTestFilter : public CDummyFilter
{
public:
    CTestFilter(const TestFilterShape& shape, Log* log, FunctionCounts* counts)
        : CDummyFilter(3, shape.strings, 0, 0, 0), m_Shape(shape), m_Log(log),
          m_ProcessInfo(shape.mono ? 1 : 2, shape.mono ? 1 : 2)
    {
        using namespace DataModel::Objects;
        for (int i = 0; i < shape.curves; ++i)
        {
            m_InputCurves.m_Items.push_back(std::make_unique<CCurveInfo>("curve"));
            m_InputCurves.m_Items.back()->SetDefaultCurve(CCountedCurve(i, &counts->curves));
        }
        for (int i = 0; i < shape.surfaces; ++i)
        {
            m_InputSurfaces.m_Items.push_back(std::make_unique<CSurfaceInfo>("surface"));
            m_InputSurfaces.m_Items.back()->SetDefaultSurface(CCountedSurface(i, &counts->surfaces));
        }
        for (int i = 0; i < shape.customProperties; ++i)
        {
            auto info = std::make_unique<CCustomPropertyInfo>(("property " + std::to_string(i)).c_str());
            info->SetDefaultValue(CConnectableValue(shape.offers, log, i));
            info->SetMetadata(new CFakeMetadata(100 + i), true);
            m_CustomProperties.m_Items.push_back(std::move(info));
        }
        for (int i = 0; i < shape.outputParams; ++i)
        {
            m_OutputParams.m_Items.push_back(
                std::make_unique<CParamInfo>(Real, 0.0, 1.0, 0.5, "out", "", ""));
            m_OutputParamValues.m_Values.push_back(0.5);
        }
        for (int i = 0; i < shape.privateOutputs; ++i)
        {
            const std::string name = "private " + std::to_string(i);
            m_PrivateOutputs.m_Items.push_back(
                std::make_unique<CParamInfo>(Real, 0.0, 10.0, 1.0 + i, name.c_str(), "", ""));
            m_PrivateOutputValues.m_Values.push_back(0.0);
        }
        // The values point into the texts, which must not move.
        m_Texts.reserve(static_cast<std::size_t>(shape.outputStrings));
        for (int i = 0; i < shape.outputStrings; ++i)
        {
            m_OutputStrings.m_Items.push_back(
                std::make_unique<CStringInfo>(("out " + std::to_string(i)).c_str()));
            m_Texts.push_back("out " + std::to_string(i));
            const bool null = shape.outputStrings > 1 && i == shape.outputStrings - 1;
            m_OutputTexts.m_Values.push_back(null ? nullptr : m_Texts.back().c_str());
        }
        for (int i = 0; i < shape.outputCurves; ++i)
        {
            m_OutputCurves.m_Items.push_back(
                std::make_unique<CCurveInfo>(("curve out " + std::to_string(i)).c_str()));
            m_Curves.push_back(std::make_unique<CCountedCurve>(10.0 + i, &counts->curves));
            m_OutputCurveValues.m_Values.push_back(m_Curves.back().get());
        }
        for (int i = 0; i < shape.outputSurfaces; ++i)
        {
            m_OutputSurfaces.m_Items.push_back(std::make_unique<CSurfaceInfo>("surface out"));
            m_Surfaces.push_back(std::make_unique<CCountedSurface>(20.0 + i, &counts->surfaces));
            m_OutputSurfaceValues.m_Values.push_back(m_Surfaces.back().get());
        }
        for (int i = 0; i < shape.outputCustomProperties; ++i)
        {
            m_OutputCustomProperties.m_Items.push_back(std::make_unique<CCustomPropertyInfo>("property out"));
            m_Properties.push_back(std::make_unique<CConnectableValue>(shape.offers, log, 50 + i));
            m_OutputPropertyValues.m_Values.push_back(m_Properties.back().get());
        }
    }
    ~CTestFilter() override { m_Log->push_back("filter deleted"); }

    const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetInputCustomPropertiesInfo() const override
    {
        return m_CustomProperties;
    }
    const InfoVector<DataModel::Objects::IConstCurveInfo>& GetInputCurvesInfo() const override
    {
        return m_InputCurves;
    }
    const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetInputSurfacesInfo() const override
    {
        return m_InputSurfaces;
    }
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    Serialization::ISerializable* GetInternalState() override
    {
        return m_Shape.internalState ? &m_State : nullptr;
    }
    Audio::DSP::IOutputDataSync* GetOutputDataSync() override
    {
        return m_Shape.ownOutputDataSync ? &m_OwnSync : nullptr;
    }
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return m_OutputParams;
    }
    const Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_OutputParamValues;
    }
    const InfoVector<DataModel::Objects::IConstParamInfo>& GetPrivateOutputParamsInfo() const override
    {
        return m_PrivateOutputs;
    }
    const Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override
    {
        return m_PrivateOutputValues;
    }
    const InfoVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const override
    {
        return m_OutputStrings;
    }
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_OutputTexts;
    }
    const InfoVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const override
    {
        return m_OutputCurves;
    }
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override
    {
        return m_OutputCurveValues;
    }
    const InfoVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const override
    {
        return m_OutputSurfaces;
    }
    const Containers::IConstValueVector<const Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const override
    {
        return m_OutputSurfaceValues;
    }
    const InfoVector<DataModel::Objects::IConstCustomPropertyInfo>&
    GetOutputCustomPropertiesInfo() const override
    {
        return m_OutputCustomProperties;
    }
    const Containers::IConstValueVector<const DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const override
    {
        return m_OutputPropertyValues;
    }

    TestFilterShape m_Shape;
    Log* m_Log;
    Audio::DSP::CProcessInfo m_ProcessInfo;
    CNoState m_State;
    Audio::DSP::COutputDataSync m_OwnSync;
    CTestInfos<DataModel::Objects::CCustomPropertyInfo, DataModel::Objects::IConstCustomPropertyInfo>
        m_CustomProperties;
    CTestInfos<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> m_InputCurves;
    CTestInfos<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo> m_InputSurfaces;
    CTestInfos<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> m_OutputParams;
    CTestValues<double> m_OutputParamValues;
    CTestInfos<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> m_PrivateOutputs;
    CTestValues<double> m_PrivateOutputValues;
    CTestInfos<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo> m_OutputStrings;
    std::vector<std::string> m_Texts;
    CTestValues<const char*> m_OutputTexts;
    CTestInfos<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> m_OutputCurves;
    std::vector<std::unique_ptr<CCountedCurve>> m_Curves;
    CTestValues<const Math::IFunction&, const Math::IFunction*> m_OutputCurveValues;
    CTestInfos<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo> m_OutputSurfaces;
    std::vector<std::unique_ptr<CCountedSurface>> m_Surfaces;
    CTestValues<const Math::IBinaryFunction&, const Math::IBinaryFunction*> m_OutputSurfaceValues;
    CTestInfos<DataModel::Objects::CCustomPropertyInfo, DataModel::Objects::IConstCustomPropertyInfo>
        m_OutputCustomProperties;
    std::vector<std::unique_ptr<CConnectableValue>> m_Properties;
    CTestValues<const DataModel::Objects::IDynamicPropertyValue&,
                const DataModel::Objects::IDynamicPropertyValue*>
        m_OutputPropertyValues;
};

// An editor object that writes its disconnection and destruction into the log.
class CTestEditor : public Morvane::Tests::CEmptyPluginGUIExtras
{
public:
    explicit CTestEditor(Log* log) : m_Log(log) {}
    ~CTestEditor() override { m_Log->push_back("editor deleted"); }

    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
    void Connect(const Audio::Plugin::IPluginGUIConnections* connections) override
    {
        m_Log->push_back(connections == nullptr ? "editor disconnected" : "editor connected");
    }
    bool Open(void*) override { return true; }
    void Close() override {}
    bool SetZoomFactor(double) override { return true; }
    void Show(bool) override {}
    Core::C2DSize GetSize() const override { return Core::C2DSize(0, 0); }
    Core::IEventProvider& GetStateChangedEvent() override { return m_StateChanged; }
    void BeginStateLoad() override {}
    void EndStateLoad() override {}
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChanged; }
    double GetWindowOpacity() const override { return 1.0; }
    Core::IEventProvider& GetWindowOpacityChangedEvent() override { return m_OpacityChanged; }
    void SetBounds(int, int, int, int) override {}
    void* GetNativeView() const override { return nullptr; }
    Core::IEventProvider& GetOpenedEvent() override { return m_OpenedEvent; }
    Core::CEventProvider m_OpenedEvent;

    Log* m_Log;
    Core::CEventProvider m_StateChanged;
    Core::CEventProvider m_SizeChanged;
    Core::CEventProvider m_OpacityChanged;
};

// Static settings with empty paths: nothing is read from or written to disk.
using CTestStaticSettings = Audio::Plugin::TAudioPluginConfig<Audio::Plugin::CAudioPluginFilePathsBase>;

// A core whose timers tick by hand and whose members tests read. Its state is a constant and a counter
// that changes with every write, so that each undo snapshot differs from the one before in one value.
class CTestCore : public Audio::Plugin::CAudioPluginInternalsBase
{
public:
    CTestCore(const Audio::Plugin::AudioPluginCreationInfo& info, IStaticSettings* settings,
              System::ITimerProvider* timers)
        : CAudioPluginInternalsBase(info, settings, timers)
    {
    }

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("fixed", 1) && stream.WriteInt("writes", ++m_Writes);
    }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        ++m_Reads;
        m_LastReadIncremental = stream.IsIncremental();
        return true;
    }

    bool IsBusy() const { return IsProcessingBusy(); }

    mutable int m_Writes = 0;
    int m_Reads = 0;
    bool m_LastReadIncremental = false;

    using CAudioPluginInternalsBase::m_BypassInfo;
    using CAudioPluginInternalsBase::m_ConnectedInputChannels;
    using CAudioPluginInternalsBase::m_ConnectedOutputChannels;
    using CAudioPluginInternalsBase::m_FactoryPresetsTree;
    using CAudioPluginInternalsBase::m_History;
    using CAudioPluginInternalsBase::m_IdleCommand;
    using CAudioPluginInternalsBase::m_IdleOutputTimer;
    using CAudioPluginInternalsBase::m_IdleTicks;
    using CAudioPluginInternalsBase::m_Initialized;
    using CAudioPluginInternalsBase::m_InputBusses;
    using CAudioPluginInternalsBase::m_InputCurves;
    using CAudioPluginInternalsBase::m_InputCustomProperties;
    using CAudioPluginInternalsBase::m_InputObjectsLock;
    using CAudioPluginInternalsBase::m_InputStrings;
    using CAudioPluginInternalsBase::m_InputSurfaces;
    using CAudioPluginInternalsBase::m_LoadingState;
    using CAudioPluginInternalsBase::m_MaxBlockSize;
    using CAudioPluginInternalsBase::m_MIDIInputUsesDefaults;
    using CAudioPluginInternalsBase::m_MIDIOutputUsesDefaults;
    using CAudioPluginInternalsBase::m_OutputBusses;
    using CAudioPluginInternalsBase::m_OutputCurves;
    using CAudioPluginInternalsBase::m_OutputCustomProperties;
    using CAudioPluginInternalsBase::m_OutputDataSync;
    using CAudioPluginInternalsBase::m_OutputObjectsLock;
    using CAudioPluginInternalsBase::m_OutputRefreshCommand;
    using CAudioPluginInternalsBase::m_OutputStrings;
    using CAudioPluginInternalsBase::m_OutputSurfaces;
    using CAudioPluginInternalsBase::m_PrivateOutputParams;
    using CAudioPluginInternalsBase::m_ProgramChangeTimer;
    using CAudioPluginInternalsBase::m_ProgramName;
    using CAudioPluginInternalsBase::m_ProgramPending;
    using CAudioPluginInternalsBase::m_PurgeTimer;
    using CAudioPluginInternalsBase::m_RecentlyActive;
    using CAudioPluginInternalsBase::m_SampleRate;
    using CAudioPluginInternalsBase::m_StaticSettings;
    using CAudioPluginInternalsBase::m_UseProcessingLock;
    using CAudioPluginInternalsBase::m_UserPresetsTree;
};

} // namespace Morvane::Tests

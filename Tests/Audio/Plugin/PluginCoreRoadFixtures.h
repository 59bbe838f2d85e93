#pragma once

// Test doubles of the plug-in core's processing road and MIDI tests: a filter that logs the calls the
// core makes and whether the processing lock was held, the host's view of the input parameters, an
// editor that keeps the connections record it was given, and a fixture that builds, wires and
// initialises a core.

#include "Morvane/Audio/DSP/CProcessSetup.h"
#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "PluginCoreFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Morvane::Tests
{

// True when a lock is held by another thread than the one asking.
inline bool IsHeldElsewhere(System::CCriticalSection& lock)
{
    bool held = false;
    std::thread probe(
        [&]
        {
            held = !lock.TryLock();
            if (!held)
            {
                lock.Unlock();
            }
        });
    probe.join();
    return held;
}

// Holds a lock on a thread of its own until released, as the editor does while it reads outputs.
class CLockHolder
{
public:
    explicit CLockHolder(System::CCriticalSection& lock) : m_Lock(lock)
    {
        m_Thread = std::thread(
            [this]
            {
                m_Lock.Lock();
                m_Held.Set();
                m_Release.Wait();
                m_Lock.Unlock();
            });
        m_Held.Wait();
    }
    CLockHolder(const CLockHolder&) = delete;
    CLockHolder& operator=(const CLockHolder&) = delete;
    ~CLockHolder() { Release(); }

    void Release()
    {
        if (m_Thread.joinable())
        {
            m_Release.Set();
            m_Thread.join();
        }
    }

private:
    class CFlag
    {
    public:
        void Set()
        {
            std::lock_guard<std::mutex> guard(m_Mutex);
            m_Set = true;
            m_Condition.notify_all();
        }
        void Wait()
        {
            std::unique_lock<std::mutex> guard(m_Mutex);
            m_Condition.wait(guard, [this] { return m_Set; });
        }

    private:
        std::mutex m_Mutex;
        std::condition_variable m_Condition;
        bool m_Set = false;
    };

    System::CCriticalSection& m_Lock;
    std::thread m_Thread;
    CFlag m_Held;
    CFlag m_Release;
};

// A CTestFilter whose output dirty marks exist and whose calls are logged; with a lock to watch, each
// logged call also says whether that lock was held ("+locked").
class CRoadFilter : public CTestFilter
{
public:
    CRoadFilter(const TestFilterShape& shape, Log* log, FunctionCounts* counts)
        : CTestFilter(shape, log, counts)
    {
        m_StringsDirty.m_Vector.Resize(shape.outputStrings, true);
        m_CurvesDirty.m_Vector.Resize(shape.outputCurves, true);
        m_SurfacesDirty.m_Vector.Resize(shape.outputSurfaces, true);
        m_CustomPropertiesDirty.m_Vector.Resize(shape.outputCustomProperties, true);
    }

    void Initialize(double sampleRate, const Audio::DSP::CProcessSetup& setup) override
    {
        m_InitializeRate = sampleRate;
        m_InitializeSetup = setup;
        Record("initialize");
    }
    void Stop() override { Record("stop"); }
    void SetInputValues(const Audio::DSP::IConstFilterProperties& properties) override
    {
        CDummyFilter::SetInputValues(properties);
        m_LastParamFlags.clear();
        const auto& flags = properties.GetDirty(Audio::DSP::kFilterInputParams);
        for (int i = 0; i < flags.GetCount(); ++i)
        {
            m_LastParamFlags.push_back(flags.GetItem(i).IsDirty());
        }
        Record("set inputs");
    }
    void Process(const Audio::DSP::CProcessContext* context) override
    {
        m_LastInputChanges = context->inputChanges;
        Record("process");
    }
    bool ProcessWithoutInput(const Audio::DSP::CProcessContext* context) override
    {
        m_LastInputChanges = context->inputChanges;
        Record("process without input");
        return true;
    }
    void RefreshOutputParams() override { Record("refresh params"); }
    void RefreshOutputObjects() override { Record("refresh objects"); }
    const Audio::DSP::IIOConfiguration& GetCurrentIOConfiguration() const override { return m_ProcessInfo; }

    Containers::IVector<Core::IDirty>& GetOutputStringsDirty() override { return m_StringsDirty; }
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override { return m_CurvesDirty; }
    Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() override { return m_SurfacesDirty; }
    Containers::IVector<Core::IDirty>& GetOutputCustomPropertiesDirty() override
    {
        return m_CustomPropertiesDirty;
    }

    using Flags = CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty>;

    // The lock whose state the log shows; null logs the bare names.
    System::CCriticalSection* m_WatchedLock = nullptr;
    double m_InitializeRate = 0.0;
    std::optional<Audio::DSP::CProcessSetup> m_InitializeSetup;
    std::vector<bool> m_LastParamFlags;
    const Audio::DSP::IConstFilterPropertiesVariations* m_LastInputChanges = nullptr;
    Flags m_StringsDirty;
    Flags m_CurvesDirty;
    Flags m_SurfacesDirty;
    Flags m_CustomPropertiesDirty;

private:
    void Record(const std::string& call)
    {
        // The core calls from the thread that holds its lock, so a probe thread finds it taken.
        const bool locked = m_WatchedLock != nullptr && IsHeldElsewhere(*m_WatchedLock);
        m_Log->push_back(locked ? call + " +locked" : call);
    }
};

// The host wrapper's view of the input parameters: one single-thread capture object per core input
// parameter, with a copy of its information.
class CHostParams : public virtual Audio::Plugin::GUIConnectionTypes::IInputParams
{
    using Item = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

public:
    explicit CHostParams(const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& infos)
    {
        for (int i = 0; i < infos.GetCount(); ++i)
        {
            auto param = std::make_unique<DataModel::Objects::CCaptureParam>();
            param->GetInfo() = infos.GetItem(i);
            param->SetValue(infos.GetItem(i).GetDefault());
            m_Params.push_back(std::move(param));
        }
    }

    int GetCount() const override { return static_cast<int>(m_Params.size()); }
    const Item& GetItem(int index) const override { return *m_Params[static_cast<std::size_t>(index)]; }
    Item& GetItem(int index) override { return *m_Params[static_cast<std::size_t>(index)]; }

    DataModel::Objects::CCaptureParam& operator[](int index)
    {
        return *m_Params[static_cast<std::size_t>(index)];
    }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_Params;
};

// An editor that keeps a copy of the connections record it was last given.
class CRecordingEditor : public CTestEditor
{
public:
    using CTestEditor::CTestEditor;

    void Connect(const Audio::Plugin::IPluginGUIConnections* connections) override
    {
        CTestEditor::Connect(connections);
        m_Connections.Assign(connections);
        m_Given = connections;
    }

    Audio::Plugin::CGUIConnections m_Connections;
    const Audio::Plugin::IPluginGUIConnections* m_Given = nullptr;
};

// The test core with the members of the processing road and MIDI control shown.
class CRoadCore : public CTestCore
{
public:
    using CTestCore::CTestCore;

    using CAudioPluginInternalsBase::IsProcessingBusy;
    using CAudioPluginInternalsBase::m_Bank;
    using CAudioPluginInternalsBase::m_BankSelectPending;
    using CAudioPluginInternalsBase::m_CountdownReload;
    using CAudioPluginInternalsBase::m_Initialized;
    using CAudioPluginInternalsBase::m_LastCCSent;
    using CAudioPluginInternalsBase::m_MIDIEditCountdowns;
    using CAudioPluginInternalsBase::m_ProcessingLock;
    using CAudioPluginInternalsBase::m_Program;
    using CAudioPluginInternalsBase::m_RecentlyActive;
    using CAudioPluginInternalsBase::m_UpdateLock;
    using CAudioPluginInternalsBase::m_Variations;
};

// The set-up a host gives when it initialises the plug-in.
inline Audio::DSP::CProcessSetup HostSetup(std::int32_t maxBlockSize = 512, bool applyDefaults = true)
{
    Audio::DSP::CProcessSetup setup;
    setup.applyDefaults = applyDefaults;
    setup.maxBlockSize = maxBlockSize;
    setup.variationSlots = 1;
    return setup;
}

// Builds a core over a CRoadFilter of the given shape, wires it to host parameters and an editor.
class PluginCoreRoadTest : public ::testing::Test
{
protected:
    CRoadCore& Build(const TestFilterShape& shape,
                     const Audio::Plugin::AudioPluginConfiguration& configuration = {},
                     Core::ICommand* outputRefreshCommand = nullptr)
    {
        Audio::Plugin::AudioPluginCreationInfo info;
        m_Filter = new CRoadFilter(shape, &m_Log, &m_Counts);
        info.filter = m_Filter;
        m_Editor = new CRecordingEditor(&m_Log);
        info.editor = m_Editor;
        info.configuration = configuration;
        m_Core = std::make_unique<CRoadCore>(info, &m_Settings, &m_Timers);
        m_Filter->m_WatchedLock = &m_Core->m_ProcessingLock;
        m_HostParams = std::make_unique<CHostParams>(m_Core->GetInputParamsInfo());
        m_Core->FillGUIConnections(m_HostParams.get(), nullptr, m_InputChangeCommand, outputRefreshCommand);
        return *m_Core;
    }

    CRoadCore& BuildInitialized(const TestFilterShape& shape, double sampleRate = 48000.0)
    {
        CRoadCore& core = Build(shape);
        core.Initialize(sampleRate, HostSetup());
        m_Log.clear();
        return core;
    }

    int Count(const std::string& entry) const
    {
        return static_cast<int>(std::count(m_Log.begin(), m_Log.end(), entry));
    }

    // Declared before the core, so that the core goes first.
    Log m_Log;
    FunctionCounts m_Counts;
    CTestStaticSettings m_Settings;
    CManualTimerProvider m_Timers;
    Core::ICommand* m_InputChangeCommand = nullptr;
    std::unique_ptr<CHostParams> m_HostParams;
    CRoadFilter* m_Filter = nullptr;
    CRecordingEditor* m_Editor = nullptr;
    std::unique_ptr<CRoadCore> m_Core;
};

} // namespace Morvane::Tests

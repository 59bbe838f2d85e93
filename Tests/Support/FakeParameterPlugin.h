/*
 * Builds a two-in, two-out processor whose parameter list is fixed at construction and wraps it in
 * a plug-in object. The test passes names and ranges to the plug-in, whose processor turns them
 * into capture objects. The hosting code reaches these through GetAudioProcessor and the two
 * parameter views, the test through Processor and Parameter; both ways lead to the same objects,
 * so a change made on one side is seen on the other. Saving and loading answer success without
 * touching the stream, so no parameter value passes through them.
 */
#pragma once

// A hosted plug-in with parameters, for the hosting action's tests: each parameter is a real capture
// object named by the test, with a linear range, so that its gestures, value changes and position
// mapping are those of a hosted plug-in's parameters. The bypass reports its changes through an event
// or, when asked, has none (callers must poll it). The editor is the one the test gives, or none.
// Main thread, unless a test changes parameters elsewhere on purpose.

#include "Morvane/Audio/DSP/CFilterProductInfo.h"
#include "Morvane/Audio/Plugin/IAudioPlugin.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CLinearPositionMapper.h"
#include "Support/FakeAudioProcessor.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{

struct CFakeParameter
{
    std::string name;
    double min = 0.0;
    double max = 1.0;
};

class CFakeParameterProcessor : public CFakeAudioProcessor
{
public:
    using Param = DataModel::Objects::CCaptureParam;

    // The views are bound to m_Params while it is still empty. That works because they hold a
    // reference and ask for the size on each call, so they see what the body adds.
    CFakeParameterProcessor(const std::vector<CFakeParameter>& parameters, bool bypassEvent)
        : CFakeAudioProcessor(2, 2), m_HasBypassEvent(bypassEvent), m_Const(m_Params), m_Writable(m_Params)
    {
        for (const CFakeParameter& p : parameters)
        {
            auto param = std::make_unique<Param>();
            auto& info = param->GetInfo();
            info.SetName(p.name.c_str());
            info.SetMin(p.min);
            info.SetMax(p.max);
            // The mapper gets the same two bounds as the info. Neither is derived from the other
            // here, so a change of range has to be made in both.
            info.SetPositionMapper(
                new DataModel::Objects::CLinearPositionMapper(DataModel::Objects::Real, p.min, p.max), true);
            // The value is set after the range and starts at the minimum: a parameter from 20 to
            // 20000 starts at 20.
            param->SetValue(p.min);
            m_Params.push_back(std::move(param));
        }
    }

    void SetBypass(bool bypass) override
    {
        // Setting the present state again does not notify: from false, the calls true, true, false
        // give two notifications.
        if (bypass != m_Bypass)
        {
            // Stored before the notification, so that a listener calling GetBypass reads the new
            // state.
            m_Bypass = bypass;
            m_BypassChanged.Notify();
        }
    }
    bool GetBypass() const override { return m_Bypass; }
    // Answers true once after the test set m_NonFiniteOutput.
    bool TakeNonFiniteOutputReport() override { return std::exchange(m_NonFiniteOutput, false); }
    bool m_NonFiniteOutput = false;
    Core::IEventProvider* GetBypassChangedEvent() override
    {
        // SetBypass notifies m_BypassChanged in both cases; null just keeps the caller from
        // reaching it.
        return m_HasBypassEvent ? &m_BypassChanged : nullptr;
    }
    const ConstParameters& GetConstParameters() const override { return m_Const; }
    Parameters& GetParameters() override { return m_Writable; }
    // The index is not checked; it must be from 0 to the parameter count less one.
    Param& Parameter(int index) { return *m_Params[static_cast<size_t>(index)]; }

private:
    using Items = std::vector<std::unique_ptr<Param>>;
    using ConstItem = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using Item = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    // The read-only and writable lists are separate interfaces with different item types, hence
    // two views over one vector.
    class CConstView : public ConstParameters
    {
    public:
        explicit CConstView(const Items& items) : m_Items(items) {}
        int GetCount() const override { return static_cast<int>(m_Items.size()); }
        const ConstItem& GetItem(int index) const override { return *m_Items[static_cast<size_t>(index)]; }

    private:
        const Items& m_Items;
    };
    class CView : public Parameters
    {
    public:
        explicit CView(Items& items) : m_Items(items) {}
        int GetCount() const override { return static_cast<int>(m_Items.size()); }
        const Item& GetItem(int index) const override { return *m_Items[static_cast<size_t>(index)]; }
        Item& GetItem(int index) override { return *m_Items[static_cast<size_t>(index)]; }

    private:
        Items& m_Items;
    };

    bool m_HasBypassEvent;
    bool m_Bypass = false;
    Core::CEventProvider m_BypassChanged;
    // Owns the parameters, so references handed out by the views end with the processor.
    Items m_Params;
    CConstView m_Const;
    CView m_Writable;
};

class CFakeParameterPlugin : public Audio::Plugin::IAudioPlugin
{
public:
    // Atomic, so that it can be read while another thread makes or deletes an instance.
    static inline std::atomic<int> s_Alive{0};

    CFakeParameterPlugin(const char* name, const std::vector<CFakeParameter>& parameters,
                         bool bypassEvent = true)
        : m_ProductInfo("Test Maker", name, "1.0", "", "", 0, name), m_Processor(parameters, bypassEvent)
    {
        ++s_Alive;
    }
    ~CFakeParameterPlugin() override { --s_Alive; }

    // A plug-in restored from a stored state keeps the values it already had, which for a new one
    // are the minima.
    bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
    const Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_ProductInfo; }
    Audio::Plugin::IAudioProcessor& GetAudioProcessor() override { return m_Processor; }
    CFakeParameterProcessor& Processor() { return m_Processor; }
    Audio::Plugin::IPluginEditor* GetEditor() override { return m_Editor; }
    // The editor is not taken over: the test keeps it alive for as long as GetEditor may hand it
    // out, or sets null.
    void SetEditor(Audio::Plugin::IPluginEditor* editor) { m_Editor = editor; }
    Containers::IVector<Audio::Plugin::IPreset>& GetPresets() override { return m_Presets; }
    System::IFileLoader* GetPresetFileReader() override { return nullptr; }
    System::IFileSaver* GetPresetFileWriter() override { return nullptr; }

private:
    // With a count of 0 no index is valid, and there is no object to refer to, so GetItem ends the
    // program.
    class CNoPresets : public Containers::IVector<Audio::Plugin::IPreset>
    {
    public:
        int GetCount() const override { return 0; }
        const Audio::Plugin::IPreset& GetItem(int) const override { std::abort(); }
        Audio::Plugin::IPreset& GetItem(int) override { std::abort(); }
    };

    Audio::DSP::CFilterProductInfo m_ProductInfo;
    CFakeParameterProcessor m_Processor;
    Audio::Plugin::IPluginEditor* m_Editor = nullptr;
    CNoPresets m_Presets;
};

} // namespace Morvane::Tests

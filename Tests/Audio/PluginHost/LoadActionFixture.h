#pragma once

// The fixture of the load-plug-in action's tests: a skin model with the action's parameters, strings
// and mapping table, a real widget in a window published as the skin widget, the model's invoker run by
// hand (on the model thread unless a test says otherwise), a change group and change command that
// record their order, and slot values holding hosted plug-ins with parameters.

#include "Audio/PluginHost/TestPluginPropertyValue.h"
#include "Morvane/Audio/Plugin/IPluginEditor.h"
#include "Morvane/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Morvane/Audio/PluginHost/CParamsMappingTable.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICapture.h"
#include "Morvane/DataModel/CEmptyDynamicPropertyValue.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Runtime/CDynamicObject.h"
#include "Platform/World/World.h"
#include "Support/FakeMetadata.h"
#include "Support/FakeParameterPlugin.h"
#include "Support/NativeWorldTest.h"
#include "Support/TestAppModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{

// A slot value whose plug-in is a hosted plug-in with parameters.
class CParameterSlotValue : public CTestPluginPropertyValue
{
public:
    CFakeParameterPlugin* LoadParameters(const char* name, const std::vector<CFakeParameter>& parameters,
                                         bool bypassEvent = true)
    {
        auto* plugin = new CFakeParameterPlugin(name, parameters, bypassEvent);
        SetLoadedPlugin(plugin);
        return plugin;
    }
};

// The editor's change group and change command, recording into one journal.
class CRecordingChangeGroup : public Core::ICapture
{
public:
    explicit CRecordingChangeGroup(std::vector<std::string>& journal) : m_Journal(journal) {}
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_Begin; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_End; }
    bool IsCaptured() const override { return m_Open; }
    void BeginCapture() override
    {
        m_Journal.push_back("open");
        m_Open = true;
    }
    void EndCapture() override
    {
        m_Journal.push_back("close");
        m_Open = false;
    }

private:
    std::vector<std::string>& m_Journal;
    mutable Core::CEventProvider m_Begin;
    mutable Core::CEventProvider m_End;
    bool m_Open = false;
};

// An editor of a hosted plug-in that records whether it is open.
class CSimpleEditor : public Audio::Plugin::IPluginEditor
{
public:
    Core::C2DSize GetSize() const override { return Core::C2DSize(300, 200); }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChanged; }
    bool Open(void* parent) override
    {
        m_Open = parent != nullptr;
        ++m_Opens;
        return true;
    }
    void Close() override { m_Open = false; }
    bool SetZoom(double) override { return false; }
    void UpdateSize() override {}

    bool m_Open = false;
    int m_Opens = 0;

private:
    Core::CEventProvider m_SizeChanged;
};

class CPlainWidget : public GUI::CWidget
{
public:
    bool CreateNative(GUI::IWidget* parent) override { return CreatePlainView(parent); }
};

class LoadActionTest : public NativeWorldTest
{
protected:
    using Action = Audio::PluginHost::CLoadAudioPluginAction;
    using Table = Audio::PluginHost::CParamsMappingTable;

    void SetUp() override
    {
        // The default font is made once per process, before the world marks what a test leaves alive.
        Graphics::GetDefaultFontDescription();
        NativeWorldTest::SetUp();
        m_Model.m_Invoker.SetCurrentThread(true);
        m_Host = std::make_unique<GUI::CGenericWindow>(GUI::CWindow::kStyleTitleBar);
        ASSERT_TRUE(m_Host->Create(static_cast<void*>(nullptr)));
        m_Widget = std::make_unique<CPlainWidget>();
        ASSERT_TRUE(CreateWidget());
        PublishWidget();
        m_Model.AddParam("dsp.sample_rate", 48000.5, 0, 1e6);
        m_Model.AddParam("alive", 1, 0, 1);
        m_Model.AddGlobal(m_Global);
        for (const char* id : {"error", "loaded", "bypass", "show"})
        {
            m_Model.AddParam(id, 0, 0, 1);
        }
        m_Model.AddParam("track", 1, 0, 1);
        m_Model.AddParam("hpos", 0, -1e8, 1e8);
        m_Model.AddParam("vpos", 0, -1e8, 1e8);
        for (const char* id : {"name", "custom", "msg"})
        {
            m_Model.AddString(id);
        }
        for (const char* id : {"ctl0", "ctl1"})
        {
            auto& control = m_Model.AddParam(id, 0, 0, 100);
            control.GetInfo().SetName(id);
            control.GetInfo().SetPositionMapper(
                new DataModel::Objects::CLinearPositionMapper(DataModel::Objects::Real, 0, 100), true);
        }
        for (const char* id : {"n0", "n1"})
        {
            m_Model.AddString(id);
        }
        m_Model.AddParam("e0", 0, 0, 1);
        m_Model.AddParam("e1", 0, 0, 1);
        m_Model.AddCustomProperty("map", Table());
        m_Settings.pluginPropertyId = kSlotId;
        m_Settings.pluginNameStringId = "name";
        m_Settings.pluginCustomNameStringId = "custom";
        m_Settings.pluginErrorParamId = "error";
        m_Settings.pluginLoadedParamId = "loaded";
        m_Settings.pluginBypassParamId = "bypass";
        m_Settings.pluginShowEditorParamId = "show";
        m_Settings.pluginEditorHPositionParamId = "hpos";
        m_Settings.pluginEditorVPositionParamId = "vpos";
        m_Settings.trackPluginUndoParamId = "track";
        m_Settings.messageStringId = "msg";
        m_Settings.paramMappingPropertyId = "map";
        m_Settings.mappingParametersIds = {"ctl0", "ctl1"};
        m_Settings.mappingParametersNamesStringsIds = {"n0", "n1"};
        m_Settings.mappingEnabledParamIds = {"e0", "e1"};
    }

    void TearDown() override
    {
        if (m_Action != nullptr)
        {
            m_Action->Disconnect();
            m_Model.m_Invoker.RunAll();
            m_Action.reset();
        }
        m_Model.m_CustomProperties.clear();
        m_Model.m_Objects.clear();
        m_Widget.reset();
        m_Host.reset();
        // Posts that editor objects left queued run into their revoked guards.
        MvPlatform::World::RunUntilIdle();
        NativeWorldTest::TearDown();
    }

    // The widget's view inside the host window's content view.
    bool CreateWidget() { return m_Widget->CreatePlainView(m_Host->GetContentWidget()); }

    void PublishWidget()
    {
        auto* object = new Runtime::CDynamicObject();
        object->AddInterface(new Core::TOwnership<GUI::IWidget>(m_Widget.get(), false),
                             Runtime::TypeIds::GUI::IWidget::GUID);
        m_Model.Publish("morvaneUI.widget", object);
    }

    // Puts a slot value holding a plug-in with the parameters into the slot property. Slot values of
    // one class with equal routing compare equal whatever they hold, so the slot is emptied first.
    CFakeParameterPlugin*
    PublishPlugin(const char* name = "Hosted Delay",
                  const std::vector<CFakeParameter>& parameters = {{"Time"}, {"Feedback"}, {"Mix"}},
                  bool bypassEvent = true)
    {
        CParameterSlotValue value;
        CFakeParameterPlugin* plugin = value.LoadParameters(name, parameters, bypassEvent);
        if (m_Model.m_CustomProperties.count(kSlotId) != 0)
        {
            SetSlot(DataModel::Objects::CEmptyDynamicPropertyValue());
        }
        SetSlot(value);
        return plugin;
    }

    void SetSlot(const DataModel::Objects::IDynamicPropertyValue& value)
    {
        auto found = m_Model.m_CustomProperties.find(kSlotId);
        if (found == m_Model.m_CustomProperties.end())
        {
            m_Model.AddCustomProperty(kSlotId, value);
        }
        else
        {
            found->second->SetValue(value);
        }
    }

    bool Connect()
    {
        m_Action = std::make_unique<Action>(&m_ChangeGroup, &m_ChangeCommand);
        m_Action->SetSettings(m_Settings);
        m_Action->SetMessageLog(&m_Model.m_Log);
        return m_Action->Connect(m_Model);
    }

    CJournalParam& P(const char* id) { return *m_Model.m_Params.at(id); }
    std::string S(const char* id) { return m_Model.m_Strings.at(id)->GetValue(); }
    const Table& MappingTable()
    {
        return *static_cast<const Table*>(m_Model.m_CustomProperties.at("map")->GetValue().GetInterface(
            Runtime::TTypeInfo<Table>::GetInstance().GetGUID()));
    }
    void SetMappingTable(const std::vector<std::pair<int, int>>& entries)
    {
        Table table;
        for (const auto& [slot, parameter] : entries)
        {
            table.GetEntries().emplace_back(slot, parameter);
        }
        m_Model.m_CustomProperties.at("map")->SetValue(table);
    }
    std::vector<std::pair<int, int>> MappingEntries()
    {
        std::vector<std::pair<int, int>> entries;
        for (const auto& entry : MappingTable().GetEntries())
        {
            entries.emplace_back(entry.pluginPropIndex, entry.paramIndex);
        }
        return entries;
    }

    static constexpr const char* kSlotId = "dsp.input_property3";

    CTestAppModel m_Model;
    CFakeMetadata m_Global;
    std::unique_ptr<GUI::CGenericWindow> m_Host;
    std::unique_ptr<CPlainWidget> m_Widget;
    Action::Settings m_Settings;
    std::vector<std::string> m_Journal;
    CRecordingChangeGroup m_ChangeGroup{m_Journal};
    CFunctionCommand m_ChangeCommand{[this] { m_Journal.push_back("command"); }};
    // Outlives the action, which closes it when it lets the plug-in go.
    CSimpleEditor m_Editor;
    std::unique_ptr<Action> m_Action;
};

} // namespace Morvane::Tests

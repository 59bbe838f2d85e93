/*
 * Gives the MIDI set-up tests a fixture and helpers that drive a window as a user would and read
 * back what it shows. A received message goes from m_Message through the m_Learn proxy, which
 * passes it on when the manual timer ticks, so nothing moves until a test calls Receive. The
 * capture's begin and end events are written to m_Log, which TakeLog returns and empties. The
 * reader functions sort a host's native controls and light widgets by kind, and CSettings and
 * CParams supply lists of any length.
 */
#pragma once

// What the MIDI set-up tests share: a real CC setting, a real last-received message behind the
// editor's timer proxy on a manual timer, the "Rate" parameter, a skin capture that logs its
// gestures, and readers of what the native controls and the light-widget texts of a window show.

#include "Morvane/Audio/MIDI/CConstMIDICCMessageTimerProxy.h"
#include "Morvane/Audio/MIDI/CMIDICCMessage.h"
#include "Morvane/Audio/MIDI/CMIDICCSetting.h"
#include "Morvane/Containers/IVector.h"
#include "Morvane/Core/CCapture.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/CFontManager.h"

#include "DataModel/GUIWidgets/ModelWidgetTestSupport.h"
#include "Platform/AppKit/AppKit.h"
#include "Support/FunctionCommand.h"
#include "Support/ManualTimerProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{

using Texts = std::vector<std::string>;

// A null string reads as empty text, so a control without a title can be compared like the others.
inline std::string TextOf(MvPlatform::NSString* text)
{
    return text != nullptr ? text->UTF8String() : "";
}

// The native controls of a light-widget host, in the order they were made.
struct SControls
{
    std::vector<MvPlatform::NSButton*> boxes;
    // The last button titled "Learn", or null if the host has none; with several rows, learns
    // holds them all.
    MvPlatform::NSButton* learn = nullptr;
    std::vector<MvPlatform::NSButton*> learns;
    std::vector<MvPlatform::NSTextField*> fields;
    std::vector<MvPlatform::NSPopUpButton*> lists;

    static Texts Items(MvPlatform::NSPopUpButton* list)
    {
        Texts items;
        for (MvPlatform::NSInteger item = 0; item < list->numberOfItems(); ++item)
        {
            items.push_back(TextOf(list->itemAtIndex(item)->title()));
        }
        return items;
    }
};

inline SControls ControlsOf(MvPlatform::NSView* host)
{
    using namespace MvPlatform;
    SControls controls;
    // Looks at the direct subviews only; a control nested in another view is not found.
    NSArray* subviews = host->subviews();
    for (NSUInteger index = 0; index < subviews->count(); ++index)
    {
        auto* view = static_cast<NSView*>(subviews->objectAtIndex(index));
        // Tested before NSButton because NSPopUpButton derives from it and isKindOfClass accepts
        // subclasses; in the other order the lists would end up among the boxes.
        if (view->isKindOfClass(NSPopUpButton::class_()))
        {
            controls.lists.push_back(static_cast<NSPopUpButton*>(view));
        }
        else if (view->isKindOfClass(NSButton::class_()))
        {
            auto* button = static_cast<NSButton*>(view);
            // Buttons are told apart by their title alone, so one with any other title counts as a
            // box.
            if (TextOf(button->title()) == "Learn")
            {
                controls.learns.push_back(button);
                controls.learn = button;
            }
            else
            {
                controls.boxes.push_back(button);
            }
        }
        else if (view->isKindOfClass(NSTextField::class_()))
        {
            controls.fields.push_back(static_cast<NSTextField*>(view));
        }
    }
    return controls;
}

// The texts of the host's labels and of its value text controls, in the order they were added.
inline void LightTextsOf(GUI::CLightWidgetAdapter& host, Texts* labels, Texts* values,
                         std::vector<GUI::ILightWidget*>* widgets = nullptr)
{
    // The caller owns the iterator that is returned, hence the unique_ptr.
    std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(
        host.GetRootLightWidget()->CreateChildrenIterator());
    for (children->Start(); !children->IsEnd(); children->Next())
    {
        GUI::ILightWidget& child = children->GetCurrent();
        if (auto* label = dynamic_cast<GUI::LightWidgets::CTextLightWidget*>(&child); label != nullptr)
        {
            // Each output is optional, and a null pointer skips that kind of text. A label without
            // text still adds an empty string, so positions stay in step with the widgets.
            if (labels != nullptr)
            {
                const char* text = label->GetText().GetValue();
                labels->push_back(text != nullptr ? text : "");
            }
            if (widgets != nullptr)
            {
                // Filled for labels only, so widgets and labels have matching indexes when both
                // start empty; value controls are not included.
                widgets->push_back(&child);
            }
        }
        else if (auto* control = dynamic_cast<DataModel::GUIWidgets::CGUIParamTextControl*>(&child);
                 control != nullptr && values != nullptr)
        {
            const char* text = control->GetTextViewer().GetValue();
            values->push_back(text != nullptr ? text : "");
        }
    }
}

// MIDI CC settings from 0 to 1.
class CSettings : public Containers::IVector<Audio::Plugin::IMIDICCSetting>
{
public:
    explicit CSettings(int count)
    {
        // A count of zero gives an empty list.
        for (int index = 0; index < count; ++index)
        {
            m_Items.push_back(std::make_unique<Audio::Plugin::CMIDICCSetting>());
            m_Items.back()->SetMin(0.0);
            m_Items.back()->SetMax(1.0);
        }
    }
    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    // The index is not checked, so it must lie between 0 and GetCount() - 1.
    const Audio::Plugin::IMIDICCSetting& GetItem(int index) const override { return *m_Items[index]; }
    Audio::Plugin::IMIDICCSetting& GetItem(int index) override { return *m_Items[index]; }

private:
    std::vector<std::unique_ptr<Audio::Plugin::CMIDICCSetting>> m_Items;
};

// Parameters named "P1", "P2", ... from 0 to 1, those after the first with the unit "dB".
class CParams
    : public Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>>
{
public:
    explicit CParams(int count)
    {
        for (int index = 0; index < count; ++index)
        {
            m_Items.push_back(std::make_unique<DataModel::Objects::CCaptureParam>());
            DataModel::Objects::CParamInfo& info = m_Items.back()->GetInfo();
            // Only the maximum is set; the lower bound of 0 is the default of the parameter info.
            info.SetMax(1.0);
            info.SetName(("P" + std::to_string(index + 1)).c_str());
            // The first parameter has a null unit on purpose, so a list of two or more covers both
            // cases.
            info.SetUnit(index > 0 ? "dB" : nullptr);
        }
    }
    using Param = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    const Param& GetItem(int index) const override { return *m_Items[index]; }
    Param& GetItem(int index) override { return *m_Items[index]; }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_Items;
};

// Message, timer and proxy are real members wired to each other, so a test can build a dialog on
// them and then act through Receive, ClickApart, TypeInto and Choose.
class MIDISetupTest : public ModelWidgetTest
{
protected:
    void SetUp() override
    {
        Graphics::GetDefaultFontDescription();
        ModelWidgetTest::SetUp();
        m_SkinCapture.GetBeginCaptureEvent().Connect(&m_BeginLogger);
        m_SkinCapture.GetEndCaptureEvent().Connect(&m_EndLogger);
        // The same range as m_Rate, 0.5 to 2000, so the setting spans the whole parameter.
        m_Setting.SetMin(0.5);
        m_Setting.SetMax(2000.0);
    }

    void TearDown() override
    {
        // The loggers are declared after the capture and therefore destroyed before it, so they
        // are disconnected while both exist.
        m_SkinCapture.GetBeginCaptureEvent().DisconnectAll(&m_BeginLogger);
        m_SkinCapture.GetEndCaptureEvent().DisconnectAll(&m_EndLogger);
        ModelWidgetTest::TearDown();
    }

    // A control change arrives on the audio side; the proxy passes it on at its next tick.
    void Receive(int channel, int number)
    {
        m_Message.SetChannel(channel);
        m_Message.SetControllerNumber(number);
        // The value alternates between 64 and 65, so receiving the same channel and number twice
        // still changes the message: the first call sets 64, the second 65, the third 64 again.
        m_Message.SetValue(m_Message.GetValue() == 64 ? 65 : 64);
        m_Timer.TickAll();
    }

    // What the log got since the last call.
    Log TakeLog()
    {
        Log taken;
        // The swap leaves m_Log empty, so the next call returns later entries only.
        taken.swap(m_Log);
        return taken;
    }

    // Apart from any earlier press, so that it is not a double click.
    static void ClickApart(MvPlatform::NSView* view)
    {
        MvPlatform::World::Advance(1000);
        MvPlatform::World::Input::Click(view);
    }

    static void TypeInto(MvPlatform::NSTextField* field, const std::string& text)
    {
        ClickApart(field);
        // This empties the field from code; the new text then arrives as key presses, and Return
        // ends the entry.
        field->setStringValue(MvPlatform::NSString::stringWithUTF8String(""));
        MvPlatform::World::Input::Press(MvPlatform::World::Input::Backspace);
        MvPlatform::World::Input::Type(text);
        MvPlatform::World::Input::Press(MvPlatform::World::Input::Return);
    }

    static void Choose(MvPlatform::NSPopUpButton* list, const std::string& title)
    {
        MvPlatform::World::Advance(1000);
        // The choice is registered before the click, because the click is what opens the menu.
        MvPlatform::World::Expect::Menu().Choose({title});
        MvPlatform::World::Input::Click(MvPlatform::World::Input::At(list, 20, 10));
    }

    Audio::Plugin::CMIDICCSetting m_Setting;
    Audio::Plugin::CMIDICCMessage m_Message;
    CManualTimerProvider m_Timer;
    // Built from the addresses of the message and the timer, so it has to stay declared after
    // both.
    Audio::Plugin::CConstMIDICCMessageTimerProxy m_Learn{&m_Message, &m_Timer};
    DataModel::Objects::CParamInfo m_Rate{
        DataModel::Objects::Real, 0.5, 2000.0, 1.0, "Rate", "Hz", nullptr, nullptr};
    Core::CCapture m_SkinCapture;
    Log m_Log;
    // Both loggers append to the same log, so a complete gesture reads "begin", "end" in the order
    // the events fired.
    CFunctionCommand m_BeginLogger{[this] { m_Log.push_back("begin"); }};
    CFunctionCommand m_EndLogger{[this] { m_Log.push_back("end"); }};
};

} // namespace Morvane::Tests

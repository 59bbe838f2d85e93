#pragma once

#include "Morvane/Audio/MIDI/CMIDILearner.h"
#include "Morvane/Audio/MIDI/IConstMIDICCMessage.h"
#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Audio/Plugin/MIDICCSettingValues.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"

#include <memory>
#include <vector>

namespace Morvane::Audio::Plugin
{

// The floating window in which the user sets up MIDI control and automation of one parameter: MIDI
// enable, channel and controller number (typed or learned), response curve, mapped minimum and
// maximum and, for outputs, automation. Its controls bind by identifier to a private model of values
// over the setting, as a skin's widgets bind, and every edit is written at once and is one gesture of
// the editor's skin. The per-parameter MIDI learn menu creates it once and shows it again and again;
// closing the native window destroys the controls, and the next showing builds them anew.
//
// The setting, the learn source, the parameter's information and the skin capture are not owned and
// must outlive the window. GUI thread; the learner writes the setting from the learn source's events,
// which the editor's timer proxy fires on the GUI thread.
class CGUIControlSetupDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    static constexpr int kMargin = 10;

    CGUIControlSetupDialog(IMIDICCSetting* setting, const IConstMIDICCMessage* learnSource,
                           const DataModel::Objects::IConstParamInfo* param, Core::ICapture* skinCapture,
                           bool isOutput);
    CGUIControlSetupDialog(const CGUIControlSetupDialog&) = delete;
    CGUIControlSetupDialog& operator=(const CGUIControlSetupDialog&) = delete;
    // Empties the model and closes a window still open before the controls and values go.
    ~CGUIControlSetupDialog() override;

    // A utility panel of the kind "CWindow", titled and closable.
    bool CreateNative(void* ownerWindow) override;
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return static_cast<GUI::CWidgetEventsTarget*>(this); }

    // Builds the controls in the content widget; false without one.
    bool OnCreate(GUI::IWindowCreateEvent& event) override;
    // Switches learning off and destroys the controls.
    void OnDestroy(GUI::IEvent& event) override;

    // Brackets the control's edits on the skin capture and fires the edit-started event when one begins.
    void RegisterControlCapture(const Core::IConstCapture* capture);
    // Fired whenever an edit begins on any control of the window.
    Core::IEventProvider& GetEditStartedEvent() { return m_EditStartedEvent; }
    // The private model the controls bind to.
    AppEngine::CSkinModel& GetModel() { return m_Model; }
    CMIDILearner& GetLearner() { return m_Learner; }
    // The native widget that hosts the controls and the drawn texts.
    GUI::CLightWidgetAdapter& GetHost() { return m_Host; }

private:
    using LearnValue = DataModel::TCaptureValueWrapper<CMIDILearner, DataModel::Objects::IConstParamInfo,
                                                       DataModel::Objects::CParamInfo, bool, bool>;

    void ReleaseControls();
    void DisconnectControlCaptures();
    void OnBeginCapture() { m_SkinCapture->BeginCapture(); }
    void OnEndCapture() { m_SkinCapture->EndCapture(); }
    void OnEditStarted() { m_EditStartedEvent.Notify(); }
    void AddModelObjects();

    const DataModel::Objects::IConstParamInfo* m_ParamInfo;
    Core::ICapture* m_SkinCapture;
    bool m_IsOutput;
    CMIDILearner m_Learner;
    // The model only names these values: they live as long as the window object, and the model, which
    // listens to them, goes first.
    CMIDICCSettingValues m_Values;
    LearnValue m_Learn;
    AppEngine::CSkinModel m_Model;
    GUI::CLightWidgetAdapter m_Host;
    std::vector<std::unique_ptr<GUI::IWidget>> m_OwnedControls;
    Core::TCommand<CGUIControlSetupDialog> m_BeginCaptureForwarder;
    Core::TCommand<CGUIControlSetupDialog> m_EndCaptureForwarder;
    std::vector<const Core::IConstCapture*> m_RegisteredCaptures;
    Core::CEventProvider m_EditStartedEvent;
    Core::TCommand<CGUIControlSetupDialog> m_EditStartedNotifier;
};

} // namespace Morvane::Audio::Plugin

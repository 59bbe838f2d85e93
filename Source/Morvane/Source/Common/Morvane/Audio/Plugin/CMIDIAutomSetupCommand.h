#pragma once

#include "Morvane/Audio/MIDI/CMIDILearner.h"
#include "Morvane/Audio/MIDI/IConstMIDICCMessage.h"
#include "Morvane/Audio/MIDI/IMIDICCSetting.h"
#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"
#include "Morvane/Audio/Plugin/CGUIControlSetupDialog.h"
#include "Morvane/Core/ICapture.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIValue.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/GUI/IWidget.h"

#include <memory>

namespace Morvane::Audio::Plugin
{

// The command behind a parameter's MIDI and automation context menu, which skins bind per input and
// output parameter: it pops up "MIDI Learn", "MIDI Unlearn", "Enable Automation", "Control
// Settings..." and "All Controls Settings..." over the editor's skin widget and performs the choice as
// one gesture of the skin. It keeps the parameter's MIDI learner while learning and the parameter's
// control setup window once opened.
//
// Everything it is given is borrowed and must outlive it; the uses-defaults flag may be null. GUI
// thread.
class CAudioPluginSkinGUI::CMIDIAutomSetupCommand : public virtual Core::ICommand
{
public:
    // The menu's items, in order.
    enum EItem : int
    {
        kLearn = 0,
        kUnlearn = 1,
        kEnableAutomation = 2,
        kControlSettings = 3,
        kAllControlsSettings = 4
    };

    // Connects the change listener to the setting's changed event and to the flag's event.
    CMIDIAutomSetupCommand(GUI::IWidget* widget, IMIDICCSetting* setting, const IConstMIDICCMessage* learnSource,
                           const DataModel::Objects::IConstParamInfo* param, Core::ICapture* skinCapture,
                           Core::TIValue<bool>* usesDefaults, bool isOutput, Core::ICommand* changeListener,
                           Core::ICommand* allControlsCommand);
    CMIDIAutomSetupCommand(const CMIDIAutomSetupCommand&) = delete;
    CMIDIAutomSetupCommand& operator=(const CMIDIAutomSetupCommand&) = delete;
    // Deletes the learner and the window and removes every listener it connected.
    ~CMIDIAutomSetupCommand() override;

    // Pops the menu up at the mouse position and performs the chosen item.
    void Execute() override;
    // An edit in the window detaches the preset's MIDI settings from the global defaults.
    void OnSetupEdited();

    // Null while not learning.
    CMIDILearner* GetLearner() const { return m_Learner.get(); }
    // Null until "Control Settings..." was first chosen.
    CGUIControlSetupDialog* GetSetupWindow() const { return m_SetupWindow.get(); }

private:
    void Perform(int item);
    void ClearUsesDefaults();
    void ShowSetupWindow(const Core::C2DPoint& position);

    GUI::IWidget* m_Widget;
    IMIDICCSetting* m_Setting;
    const IConstMIDICCMessage* m_LearnSource;
    const DataModel::Objects::IConstParamInfo* m_Param;
    Core::ICapture* m_SkinCapture;
    Core::TIValue<bool>* m_UsesDefaults;
    bool m_IsOutput;
    std::unique_ptr<CMIDILearner> m_Learner;
    std::unique_ptr<CGUIControlSetupDialog> m_SetupWindow;
    Core::ICommand* m_ChangeListener;
    Core::ICommand* m_AllControlsCommand;
    Core::TCommand<CMIDIAutomSetupCommand> m_EditListener;
};

} // namespace Morvane::Audio::Plugin

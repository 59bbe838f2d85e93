/*
 * Runs a parameter's MIDI and automation menu and carries out the choice on the borrowed setting.
 * Execute opens the menu and passes the result to Perform, or to ShowSetupWindow for the control
 * settings. Choices that start learning or flip automation also clear the uses-defaults flag, as
 * does the first edit reported by the setup window. The learner and the window live on between
 * menus, so a later Execute finds them again.
 */
#include "Morvane/Audio/Plugin/CMIDIAutomSetupCommand.h"

#include "Morvane/GUI/CPopupMenu.h"
#include "Morvane/GUI/NativeGUIUtils.h"

namespace Morvane::Audio::Plugin
{

CAudioPluginSkinGUI::CMIDIAutomSetupCommand::CMIDIAutomSetupCommand(
    GUI::IWidget* widget, IMIDICCSetting* setting, const IConstMIDICCMessage* learnSource,
    const DataModel::Objects::IConstParamInfo* param, Core::ICapture* skinCapture, Core::TIValue<bool>* usesDefaults,
    bool isOutput, Core::ICommand* changeListener, Core::ICommand* allControlsCommand)
    : m_Widget(widget), m_Setting(setting), m_LearnSource(learnSource), m_Param(param), m_SkinCapture(skinCapture),
      m_UsesDefaults(usesDefaults), m_IsOutput(isOutput), m_ChangeListener(changeListener),
      m_AllControlsCommand(allControlsCommand), m_EditListener(this, &CMIDIAutomSetupCommand::OnSetupEdited)
{
    // Connected once, for the command's whole life: the skin hears of every change of the setting and
    // of the flag, from the menu, the window or anywhere else.
    m_Setting->GetChangedEvent().Connect(m_ChangeListener);
    if (m_UsesDefaults != nullptr)
    {
        m_UsesDefaults->GetValueChangedEvent().Connect(m_ChangeListener);
    }
}

CAudioPluginSkinGUI::CMIDIAutomSetupCommand::~CMIDIAutomSetupCommand()
{
    // The edit listener is a member of this command, so it leaves the window's event before the
    // window is deleted.
    if (m_SetupWindow != nullptr)
    {
        m_SetupWindow->GetEditStartedEvent().DisconnectAll(&m_EditListener);
    }
    m_Learner.reset();
    m_SetupWindow.reset();
    m_Setting->GetChangedEvent().DisconnectAll(m_ChangeListener);
    if (m_UsesDefaults != nullptr)
    {
        m_UsesDefaults->GetValueChangedEvent().DisconnectAll(m_ChangeListener);
    }
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::Execute()
{
    // Held from before the menu opens until the choice is done, so that the several writes of one
    // choice, such as the flag and the MIDI switch for learning, fall into one gesture.
    m_SkinCapture->BeginCapture();
    GUI::CPopupMenu menu;
    const Core::C2DPoint mouse = GUI::NativeGUIUtils::GetMousePosition();
    // The order must match EItem, because Popup's result is compared with those values: "Enable
    // Automation" is the third title and so has index 2, kEnableAutomation.
    for (const char* title :
         {"MIDI Learn", "MIDI Unlearn", "Enable Automation", "Control Settings...", "All Controls Settings..."})
    {
        menu.AddItem(title, nullptr);
    }
    menu.SetItemChecked(kLearn, m_Learner != nullptr);
    menu.SetItemChecked(kEnableAutomation, m_Setting->IsAutomationEnabled());
    // Only outputs are automated: an input's automation flag is shown but cannot be changed here.
    menu.SetItemEnabled(kEnableAutomation, m_IsOutput);
    const int chosen = menu.Popup(m_Widget, mouse);
    // Handled here and not in Perform, because the window needs the mouse position taken before
    // the menu opened.
    if (chosen == kControlSettings)
    {
        ShowSetupWindow(mouse);
    }
    else
    {
        Perform(chosen);
    }
    m_SkinCapture->EndCapture();
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::Perform(int item)
{
    switch (item)
    {
    case kLearn:
        // The item is a toggle: choosing it while a learner exists only ends the learning and
        // leaves MIDI control as it is.
        if (m_Learner != nullptr)
        {
            m_Learner.reset();
            break;
        }
        m_Learner = std::make_unique<CMIDILearner>(m_LearnSource, m_Setting, false);
        m_Learner->SetEnabled(true);
        // The setting leaves the global defaults before its own value changes; kEnableAutomation
        // keeps the same order.
        ClearUsesDefaults();
        m_Setting->SetMIDIEnabled(true);
        break;
    case kUnlearn:
        // Ends a running learner first, so that it no longer acts on the setting being switched
        // off.
        m_Learner.reset();
        m_Setting->SetMIDIEnabled(false);
        break;
    case kEnableAutomation:
        ClearUsesDefaults();
        m_Setting->SetAutomationEnabled(!m_Setting->IsAutomationEnabled());
        break;
    case kAllControlsSettings:
        if (m_AllControlsCommand != nullptr)
        {
            m_AllControlsCommand->Execute();
        }
        break;
    // Reached for a result that names no item handled here; nothing changes.
    default:
        break;
    }
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::ClearUsesDefaults()
{
    if (m_UsesDefaults != nullptr)
    {
        m_UsesDefaults->SetValue(false);
    }
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::ShowSetupWindow(const Core::C2DPoint& position)
{
    // Made at the first use and kept, so its listener is connected just once.
    if (m_SetupWindow == nullptr)
    {
        m_SetupWindow = std::make_unique<CGUIControlSetupDialog>(m_Setting, m_LearnSource, m_Param, m_SkinCapture,
                                                                 m_IsOutput);
        m_SetupWindow->GetEditStartedEvent().Connect(&m_EditListener);
    }
    // Kept apart from the step above, since an existing dialog object may have no native window;
    // it is then created hidden, and shown only after it has its position.
    if (!m_SetupWindow->IsCreated())
    {
        m_SetupWindow->Show(false);
        m_SetupWindow->CreateForWidget(m_Widget);
    }
    m_SetupWindow->ShowTopmost();
    m_SetupWindow->SetPosition(position);
    m_SetupWindow->Show(true);
}

void CAudioPluginSkinGUI::CMIDIAutomSetupCommand::OnSetupEdited()
{
    if (m_UsesDefaults == nullptr)
    {
        return;
    }
    // Needs a capture of its own, because edits in the window arrive outside Execute.
    m_SkinCapture->BeginCapture();
    m_UsesDefaults->SetValue(false);
    m_SkinCapture->EndCapture();
}

} // namespace Morvane::Audio::Plugin

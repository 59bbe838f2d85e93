/*
 * Builds, wires and tears down the controls of the setup window. The constructor puts the values
 * over one MIDI setting into a private model, once; OnCreate then looks them up by identifier,
 * makes a control for those it finds, lays them out in a table and registers their captures. Begin
 * and end events of those captures travel through the command members to the skin capture and the
 * edit-started event. OnDestroy and the destructor both end in ReleaseControls, which drops the
 * controls but leaves the values, so the window can be created again over the same model.
 */
#include "Morvane/Audio/Plugin/CGUIControlSetupDialog.h"

#include "Morvane/Audio/Plugin/MIDICCSettingsLayout.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using ModelParam = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

using Layout::kOwned;

// Where each control's edits begin and end.
const Core::IConstCapture& CaptureOf(CGUISysParamCheckBox& box)
{
    return box.GetControl();
}
const Core::IConstCapture& CaptureOf(CGUISysParamDropDownList& list)
{
    return list.GetControl();
}
// The text edit box offers its capture through a differently named getter. These overloads hide
// that difference from the generic code in OnCreate.
const Core::IConstCapture& CaptureOf(CGUISysParamTextEditBox& box)
{
    return box.GetTextControl();
}

} // namespace

// The setting and the parameter are dereferenced here, so neither may be null. The qualified
// CWindow:: call names the window's own events target; the override in this class would hand back
// this very object. The learn value keeps the learner's address and event, so the learner has to
// stay declared before it.
CGUIControlSetupDialog::CGUIControlSetupDialog(IMIDICCSetting* setting, const IConstMIDICCMessage* learnSource,
                                               const DataModel::Objects::IConstParamInfo* param,
                                               Core::ICapture* skinCapture, bool isOutput)
    : CWidgetEventsTarget(CWindow::GetEventsTarget()), m_ParamInfo(param), m_SkinCapture(skinCapture),
      m_IsOutput(isOutput), m_Learner(learnSource, setting, false), m_Values(*setting, *param, isOutput, false),
      m_Learn(&m_Learner, &CMIDILearner::IsEnabled, &CMIDILearner::SetEnabled, &m_Learner.GetEnableChangedEvent()),
      m_Model(GetTimerProvider(), GetThreadInvoker(), nullptr, nullptr),
      m_Host(MIDICCSettingsLayout::NewBackground(), true),
      m_BeginCaptureForwarder(this, &CGUIControlSetupDialog::OnBeginCapture),
      m_EndCaptureForwarder(this, &CGUIControlSetupDialog::OnEndCapture),
      m_EditStartedNotifier(this, &CGUIControlSetupDialog::OnEditStarted)
{
    // The learn value carries its own parameter information, which is set up as a switch before
    // the value enters the model.
    CMIDICCSettingValues::ConfigureSwitch(m_Learn.GetInfo());
    AddModelObjects();
}

// While this body runs, virtual calls still reach OnDestroy of this class; from a base destructor
// they no longer would.
CGUIControlSetupDialog::~CGUIControlSetupDialog()
{
    m_Model.RemoveAllObjects();
    // A window still open closes while the whole object exists, so that its destruction handling
    // finds the controls it releases.
    DestroyNative();
    // If closing the window has already led through OnDestroy, this is a second run: both lists
    // are empty by then. It still does the work when no such event came.
    ReleaseControls();
}

// The identifiers must match those OnCreate asks for. A mismatch raises no error there: the
// control is just missing and its cell stays empty.
void CGUIControlSetupDialog::AddModelObjects()
{
    const auto add = [this](const char* id, ModelParam* value)
    { m_Model.AddParam(id, static_cast<AppEngine::SkinModelParam::Object&>(*value), nullptr); };
    // The automation value can be null, and then the model has no such object. OnCreate asks for
    // it only for outputs.
    if (m_Values.GetAutomationEnabled() != nullptr)
    {
        add("automationEnabled", m_Values.GetAutomationEnabled());
    }
    add("midiEnabled", &m_Values.GetMIDIEnabled());
    add("channel", &m_Values.GetChannel());
    add("number", &m_Values.GetNumber());
    add("curve", &m_Values.GetCurve());
    add("min", &m_Values.GetMin());
    add("max", &m_Values.GetMax());
    add("learn", &m_Learn);
}

bool CGUIControlSetupDialog::CreateNative(void* ownerWindow)
{
    return CreateUtilityPanel(ownerWindow);
}

bool CGUIControlSetupDialog::OnCreate(GUI::IWindowCreateEvent& event)
{
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    // The quotes are part of the title: a parameter named Gain gives "Gain" - MIDI & Automation
    // Settings.
    Core::CCharString title("\"");
    title.Append(m_ParamInfo->GetName());
    title.Append("\" - MIDI & Automation Settings");
    SetTitle(title);

    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        return false;
    }

    // The cells only place the widgets: they go at the end of this function, the widgets stay.
    GUI::CWidgetLayoutCell outer(content, 0, 0, 0, Layout::kVertical);
    outer.SetAutoSize(true, true);
    // Stays off while cells are added; the Relayout at the end places everything in one go.
    outer.SetNotificationsEnabled(false);
    m_Host.Create(content);
    auto* hostCell = new GUI::CWidgetLayoutCell(&m_Host, kMargin, kMargin, 0, Layout::kVertical);
    hostCell->SetAutoSize(true, true);
    // The parent takes over a cell added as kOwned. Destroying outer, which lives on the stack,
    // therefore frees the whole tree of cells.
    outer.AddCell(hostCell, MIDICCSettingsLayout::Centred(), kOwned);
    auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, MIDICCSettingsLayout::kColumnSpacing,
                                               MIDICCSettingsLayout::kRowSpacing);
    hostCell->AddCell(table, MIDICCSettingsLayout::Centred(), kOwned);

    const Graphics::IFont& font = Graphics::GetDefaultFont();
    const std::unique_ptr<Graphics::IFont> bold = MIDICCSettingsLayout::NewBoldFont(font);
    GUI::ILightWidget& root = *m_Host.GetRootLightWidget();

    table->AddRow(nullptr);
    MIDICCSettingsLayout::AddHeaders(*table, root, m_IsOutput, font, *bold);

    table->AddRow(nullptr);
    AppEngine::IAppObjectsDictionary* objects = m_Model.GetAllObjects();
    // A control whose object is missing is left out, its cell stays empty; the model has no log to hear
    // of it.
    const auto find = [objects](const char* id) { return AppEngine::FindAppObject<ModelParam>(objects, id, true); };
    // Adds one cell whether or not the object exists, so the controls after a missing one keep
    // their columns. The factories return different widget types, hence the auto parameter;
    // CaptureOf picks its overload by that type.
    const auto add = [&](const char* id, auto create)
    {
        ModelParam* value = find(id);
        if (value == nullptr)
        {
            MIDICCSettingsLayout::AddEmptyCell(*table);
            return;
        }
        auto widget = create(value);
        MIDICCSettingsLayout::AddWidgetCell(*table, *widget);
        RegisterControlCapture(&CaptureOf(*widget));
        // Moved last, because the lines above still use the pointer. The widget itself stays at
        // its address, so the capture registered from it remains valid.
        m_OwnedControls.push_back(std::move(widget));
    };
    const auto checkBox = [this](ModelParam* value) { return MIDICCSettingsLayout::NewCheckBox(value, m_Host); };
    if (m_IsOutput)
    {
        add("automationEnabled", checkBox);
    }
    add("midiEnabled", checkBox);
    const auto numberBox = [this](ModelParam* value) { return MIDICCSettingsLayout::NewNumberBox(value, m_Host); };
    add("channel", numberBox);
    add("number", numberBox);
    add("learn", [this](ModelParam* value) { return MIDICCSettingsLayout::NewLearnButton(value, m_Host); });
    // Two blank places follow the learn button. An output's row thus has ten cells: automation,
    // MIDI, channel, number, learn, two blanks, curve, min and max; an input's has nine, without
    // automation.
    MIDICCSettingsLayout::AddEmptyCell(*table);
    MIDICCSettingsLayout::AddEmptyCell(*table);
    add("curve",
        [&](ModelParam* value) { return MIDICCSettingsLayout::NewCurveList(value, m_Host, m_IsOutput, font); });
    for (const char* id : {"min", "max"})
    {
        if (ModelParam* value = find(id))
        {
            // Not kept in m_OwnedControls: the text is a light widget under the host's root and
            // leaves with RemoveAllLightWidgets.
            auto* text = new CGUIParamTextControl(value, false);
            CMIDICCSettingValues::ConfigureRangeControl(*text, *m_ParamInfo, font);
            root.AddChild(text, true, nullptr);
            MIDICCSettingsLayout::AddLightCell(*table, *text);
            RegisterControlCapture(&text->GetControl());
        }
        else
        {
            MIDICCSettingsLayout::AddEmptyCell(*table);
        }
    }

    outer.SetNotificationsEnabled(true);
    outer.Relayout();
    return true;
}

void CGUIControlSetupDialog::OnDestroy(GUI::IEvent& event)
{
    CWidgetEventsTarget::OnDestroy(event);
    ReleaseControls();
}

// Stores the bare pointer, so the control must live until DisconnectControlCaptures has run.
void CGUIControlSetupDialog::RegisterControlCapture(const Core::IConstCapture* capture)
{
    m_RegisteredCaptures.push_back(capture);
    capture->GetBeginCaptureEvent().Connect(&m_BeginCaptureForwarder);
    capture->GetBeginCaptureEvent().Connect(&m_EditStartedNotifier);
    capture->GetEndCaptureEvent().Connect(&m_EndCaptureForwarder);
}

// Reads through the stored pointers, so the captures must still exist. The cleared list makes a
// repeated call do nothing.
void CGUIControlSetupDialog::DisconnectControlCaptures()
{
    for (const Core::IConstCapture* capture : m_RegisteredCaptures)
    {
        capture->GetBeginCaptureEvent().DisconnectAll(&m_BeginCaptureForwarder);
        capture->GetBeginCaptureEvent().DisconnectAll(&m_EditStartedNotifier);
        capture->GetEndCaptureEvent().DisconnectAll(&m_EndCaptureForwarder);
    }
    m_RegisteredCaptures.clear();
}

// The order matters: learning stops first, the captures are disconnected while their controls
// still exist, and then the drawn texts and the widgets go.
void CGUIControlSetupDialog::ReleaseControls()
{
    m_Learner.SetEnabled(false);
    DisconnectControlCaptures();
    m_Host.RemoveAllLightWidgets();
    m_OwnedControls.clear();
}

} // namespace Morvane::Audio::Plugin

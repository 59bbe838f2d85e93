#include "Morvane/Audio/Plugin/CGUIControlSetupDialog.h"

#include "Morvane/Audio/Plugin/MIDICCSettingsLayout.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/TConnectCommand.h"

namespace Morvane::Audio::Plugin
{

namespace
{

using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using ModelParam = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

constexpr int kOwned = 1;
// The model only names the values: the window object keeps them.
constexpr int kBorrowed = 0;

} // namespace

CGUIControlSetupDialog::CGUIControlSetupDialog(IMIDICCSetting* setting, const IConstMIDICCMessage* learnSource,
                                               const DataModel::Objects::IConstParamInfo* param,
                                               Core::ICapture* skinCapture, bool isOutput)
    : CWidgetEventsTarget(CWindow::GetEventsTarget()), m_LearnSource(learnSource), m_Setting(setting),
      m_ParamInfo(param), m_SkinCapture(skinCapture), m_IsOutput(isOutput),
      m_Learner(learnSource, setting, false), m_Values(*setting, *param, isOutput, false),
      m_Learn(&m_Learner, &CMIDILearner::IsEnabled, &CMIDILearner::SetEnabled, &m_Learner.GetEnableChangedEvent()),
      m_Model(GetTimerProvider(), GetThreadInvoker(), nullptr, nullptr),
      m_Host(new GUI::LightWidgets::CGraphicsLightWidget(
                 new Graphics::CColorDrawer(
                     GUI::NativeGUIUtils::GetSystemColor(GUI::NativeGUIUtils::kSystemColorControlBackground), true),
                 GUI::LightWidgets::CGraphicsLightWidget::kOwned),
             true),
      m_BeginCaptureForwarder(this, &CGUIControlSetupDialog::OnBeginCapture),
      m_EndCaptureForwarder(this, &CGUIControlSetupDialog::OnEndCapture),
      m_EditStartedNotifier(this, &CGUIControlSetupDialog::OnEditStarted)
{
    CMIDICCSettingValues::ConfigureSwitch(m_Learn.GetInfo());
    AddModelObjects();
}

CGUIControlSetupDialog::~CGUIControlSetupDialog()
{
    m_Model.RemoveAllObjects();
    // A window still open closes while the whole object exists, so that its destruction handling
    // finds the controls it releases.
    DestroyNative();
    ReleaseControls();
}

void CGUIControlSetupDialog::AddModelObjects()
{
    const auto add = [this](const char* id, ModelParam* value)
    { m_Model.AddParam(id, static_cast<AppEngine::SkinModelParam::Object*>(value), nullptr, kBorrowed); };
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
    outer.SetNotificationsEnabled(false);
    m_Host.Create(content);
    auto* hostCell = new GUI::CWidgetLayoutCell(&m_Host, kMargin, kMargin, 0, Layout::kVertical);
    hostCell->SetAutoSize(true, true);
    outer.AddCell(hostCell, MIDICCSettingsLayout::Centred(), kOwned);
    auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, kColumnSpacing, kRowSpacing);
    hostCell->AddCell(table, MIDICCSettingsLayout::Centred(), kOwned);

    const Graphics::IFont& font = Graphics::GetDefaultFont();
    const std::unique_ptr<Graphics::IFont> bold(font.Clone());
    bold->GetDescription().SetWeight(kBoldWeight);
    GUI::ILightWidget& root = *m_Host.GetRootLightWidget();

    table->AddRow(nullptr);
    MIDICCSettingsLayout::AddHeaders(*table, root, m_IsOutput, font, *bold);

    table->AddRow(nullptr);
    AppEngine::IAppObjectsDictionary* objects = m_Model.GetAllObjects();
    // A control whose object is missing is left out; the model has no log to hear of it.
    const auto find = [objects](const char* id) { return AppEngine::FindAppObject<ModelParam>(objects, id, true); };
    const auto place = [&](std::unique_ptr<GUI::IWidget> widget, const Core::IConstCapture* capture)
    {
        table->AddCell(new GUI::CWidgetLayoutCell(widget.get(), 0, 0, 0, Layout::kHorizontal),
                       MIDICCSettingsLayout::Centred(), kOwned);
        RegisterControlCapture(capture);
        m_OwnedControls.push_back(std::move(widget));
    };
    const auto addCheckBox = [&](const char* id)
    {
        if (ModelParam* value = find(id))
        {
            auto box = std::make_unique<CGUISysParamCheckBox>(value);
            box->Create(&m_Host);
            const Core::IConstCapture* capture = &box->GetControl();
            place(std::move(box), capture);
        }
        else
        {
            MIDICCSettingsLayout::AddEmptyCell(*table);
        }
    };
    const auto addNumberBox = [&](const char* id)
    {
        if (ModelParam* value = find(id))
        {
            auto box = std::make_unique<CGUISysParamTextEditBox>(value);
            MIDICCSettingsLayout::ConfigureNumberBox(*box);
            box->Create(&m_Host);
            box->SetSize(Core::C2DSize(kNumberBoxWidth, kNumberBoxHeight));
            const Core::IConstCapture* capture = &box->GetTextControl();
            place(std::move(box), capture);
        }
        else
        {
            MIDICCSettingsLayout::AddEmptyCell(*table);
        }
    };

    if (m_IsOutput)
    {
        addCheckBox("automationEnabled");
    }
    addCheckBox("midiEnabled");
    addNumberBox("channel");
    addNumberBox("number");
    if (ModelParam* value = find("learn"))
    {
        auto learn = std::make_unique<CGUISysParamCheckBox>(value);
        learn->SetPushButtonLook(true);
        learn->Create(&m_Host);
        learn->SetText("Learn");
        learn->SetSize(Core::C2DSize(kLearnWidth, kLearnHeight));
        const Core::IConstCapture* capture = &learn->GetControl();
        place(std::move(learn), capture);
    }
    else
    {
        MIDICCSettingsLayout::AddEmptyCell(*table);
    }
    MIDICCSettingsLayout::AddEmptyCell(*table);
    MIDICCSettingsLayout::AddEmptyCell(*table);
    if (ModelParam* value = find("curve"))
    {
        auto list = std::make_unique<CGUISysParamDropDownList>(value, false);
        list->Create(&m_Host);
        MIDICCSettingsLayout::ConfigureCurveList(*list, m_IsOutput, font);
        list->SetSize(Core::C2DSize(kCurveListWidth, kCurveListHeight));
        const Core::IConstCapture* capture = &list->GetControl();
        place(std::move(list), capture);
    }
    else
    {
        MIDICCSettingsLayout::AddEmptyCell(*table);
    }
    for (const char* id : {"min", "max"})
    {
        if (ModelParam* value = find(id))
        {
            auto* text = new CGUIParamTextControl(value, false);
            CMIDICCSettingValues::ConfigureRangeControl(*text, *m_ParamInfo, font);
            root.AddChild(text, true, nullptr);
            MIDICCSettingsLayout::AddLightCell(*table, *text);
            RegisterControlCapture(&text->GetControl());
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

void CGUIControlSetupDialog::RegisterControlCapture(const Core::IConstCapture* capture)
{
    m_RegisteredCaptures.push_back(capture);
    capture->GetBeginCaptureEvent().Connect(&m_BeginCaptureForwarder);
    capture->GetBeginCaptureEvent().Connect(&m_EditStartedNotifier);
    capture->GetEndCaptureEvent().Connect(&m_EndCaptureForwarder);
}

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

void CGUIControlSetupDialog::ReleaseControls()
{
    m_Learner.SetEnabled(false);
    DisconnectControlCaptures();
    m_Host.RemoveAllLightWidgets();
    m_OwnedControls.clear();
}

} // namespace Morvane::Audio::Plugin

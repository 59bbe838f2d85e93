// The elements that offer a parameter's values as a menu or as text: image and invisible parameter
// menu buttons, the parameter text and the parameter text control; and the skin's own menus: context
// menus, their entries and separators, and the menus of the files in folders.

#include "Morvane/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/GUI/CDirectoryMenuBuilder.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/CPopupMenuWidget.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"

#include <cmath>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using Containers::GetColorAttribute;
namespace Widgets = DataModel::GUIWidgets;
namespace States = DataModel::GUIWidgets::PushableWidget;

using detail::IsEmpty;

// The text of the attribute, "" when absent.
const char* TextOf(const Attributes& attributes, const char* name)
{
    const char* text = attributes.GetValue(name);
    return text != nullptr ? text : "";
}

// "<id>.<name>", when the element has an id and the skin refers to that identifier.
bool WantsPublished(CSkinModelFactory& models, const Attributes& attributes, const char* name,
                    Core::CCharString& id)
{
    // The id out-parameter is written only past the empty check, so a caller must not read it when
    // the element has no id. For id "files" and name "Refresh" the identifier tested is
    // "files.Refresh".
    const char* base = attributes.GetValue("id");
    if (IsEmpty(base))
    {
        return false;
    }
    id = base;
    id.Append(".");
    id.Append(name);
    return models.GetReferencedIds().IsExposed(id);
}

// Publishes <id>.<name> as an action named actionName running call; true when not wanted.
bool PublishCallAction(CSkinModelFactory& models, const Attributes& attributes, const char* name,
                       const char* actionName, std::function<void()> call)
{
    Core::CCharString id;
    if (!WantsPublished(models, attributes, name, id))
    {
        // Nothing refers to the identifier, so no action is created. Returning true lets callers
        // fold the result into their own success flag without treating this as a failure.
        return true;
    }
    auto* action = new DataModel::Objects::CAction(new SkinUIConnect::CCallCommand(std::move(call)), true);
    action->GetInfo().SetName(actionName);
    return models.GetTargetModel()->AddAction(
        id, static_cast<DataModel::Objects::IConstActionWrapper*>(action), &models.GetReferencedIds(), 1);
}

// Publishes the menu's selection event as <id>.item_selected; true when not wanted. The event is
// passed by address and stays part of the menu, so the menu has to live as long as the model can
// hand the event out.
bool PublishItemSelected(CSkinModelFactory& models, const Attributes& attributes, GUI::IMenu& menu)
{
    Core::CCharString id;
    if (!WantsPublished(models, attributes, "item_selected", id))
    {
        return true;
    }
    return models.GetTargetModel()->AddEventProvider(id, &menu.GetItemSelectedEvent(),
                                                     &models.GetReferencedIds(), 0);
}

} // namespace

// One entry of a skin menu, added when it runs (once the model is built, so that its action and
// parameter can be found). Entries run in document order: an entry holding others creates its
// sub-menu before they add to it.
class CMenuItemConnect : public Core::TIReturnCommand<bool>
{
public:
    // MakeMenuItemConnect passes exactly one of menu and parent: a top-level entry gets the menu,
    // a nested one gets the parent. The parent's sub-menu may not exist yet here, so it is looked
    // up in Execute.
    CMenuItemConnect(const Attributes& attributes, bool separator, GUI::IMenu* menu, CMenuItemConnect* parent,
                     IAppObjectsDictionary* objects, ISkinModel& owner)
        : m_Name(TextOf(attributes, "name")), m_ActionId(TextOf(attributes, "action_id")),
          m_CheckedParamId(TextOf(attributes, "checked_param_id")), m_Separator(separator), m_Menu(menu),
          m_Parent(parent), m_Objects(objects), m_Owner(owner)
    {
    }
    // A copy would share m_SubMenu, and both destructors would delete it.
    CMenuItemConnect(const CMenuItemConnect&) = delete;
    CMenuItemConnect& operator=(const CMenuItemConnect&) = delete;
    // After a run that added the sub-menu, m_SubMenu is null and this deletes nothing. It frees
    // the sub-menu of an entry that never ran or found no menu to join.
    ~CMenuItemConnect() override { delete m_SubMenu; }

    // The entry holds entries: it becomes a sub-menu titled with its name, and its action is ignored.
    void MakeSubMenuEntry() { m_HasSubMenu = true; }
    // The sub-menu the entry adds (a menu of files), owned until it is added.
    void SetSubMenu(GUI::CMenu* menu)
    {
        delete m_SubMenu;
        m_SubMenu = menu;
        m_HasSubMenu = true;
    }
    // The sub-menu once made; null before.
    GUI::IMenu* GetSubMenu() const { return m_SubMenuAdded != nullptr ? m_SubMenuAdded : m_SubMenu; }

    bool Execute() override;

private:
    // Follows a parameter with the check mark of one entry.
    class CMenuItemCheckListener;

    Core::CCharString m_Name;
    Core::CCharString m_ActionId;
    Core::CCharString m_CheckedParamId;
    // Looked at last in Execute: a sub-menu or an action id takes precedence over it.
    bool m_Separator;
    GUI::IMenu* m_Menu;
    CMenuItemConnect* m_Parent;
    IAppObjectsDictionary* m_Objects;
    ISkinModel& m_Owner;
    GUI::CMenu* m_SubMenu = nullptr;
    // The sub-menu after the target menu took it.
    GUI::IMenu* m_SubMenuAdded = nullptr;
    // May be true while m_SubMenu is still null. Execute then creates an empty menu for the child
    // entries to fill, whereas SetSubMenu supplies one ready made.
    bool m_HasSubMenu = false;
};

// It is a command so that the parameter's change event can run it, and a disconnectable so that
// the model can cut it loose from both parameter and menu. The index is the one returned when the
// entry was added and is not updated afterwards.
class CMenuItemConnect::CMenuItemCheckListener : public Core::ICommand,
                                                                         public Core::IDisconnect
{
public:
    CMenuItemCheckListener(AppObjectKinds::ConstParam& param, GUI::IMenu& menu, int index)
        : m_Param(&param), m_Menu(&menu), m_Index(index)
    {
        // Connecting does not set the mark, so the creator has to call Execute once for the
        // initial state.
        m_Param->GetValueChangedEvent().Connect(this);
    }

    void Execute() override
    {
        if (m_Param != nullptr && m_Menu != nullptr)
        {
            // Every value other than exactly zero checks the entry: 1.0, 0.5 and -1.0 do, 0.0 does
            // not.
            m_Menu->SetItemChecked(m_Index, m_Param->GetValue() != 0.0);
        }
    }

    void Disconnect() override
    {
        // The event is released while the parameter pointer is still there, then both pointers are
        // cleared. A second call therefore does nothing, and a late Execute is ignored.
        if (m_Param != nullptr)
        {
            m_Param->GetValueChangedEvent().DisconnectAll(this);
        }
        m_Param = nullptr;
        m_Menu = nullptr;
    }

private:
    AppObjectKinds::ConstParam* m_Param;
    GUI::IMenu* m_Menu;
    int m_Index;
};

// Adds the entry to its menu, then ties the check mark to the parameter if one is named. The
// result is false when the action or the checked parameter is not found, yet an entry may have
// been added by then.
bool CMenuItemConnect::Execute()
{
    // The parent made its sub-menu in its own Execute, so the parent's command has to run before
    // this one. With no menu to join, the entry is skipped and counts as a success.
    GUI::IMenu* menu = m_Parent != nullptr ? m_Parent->GetSubMenu() : m_Menu;
    if (menu == nullptr)
    {
        return true;
    }
    bool ok = true;
    int index = -1;
    if (m_HasSubMenu)
    {
        if (m_SubMenu == nullptr)
        {
            m_SubMenu = new GUI::CMenu(m_Name);
        }
        // From here the target menu holds the sub-menu. Clearing m_SubMenu keeps the destructor
        // from deleting it, while m_SubMenuAdded lets GetSubMenu go on answering for the child
        // entries that run next.
        index = menu->AddSubMenu(m_SubMenu, true);
        m_SubMenuAdded = m_SubMenu;
        m_SubMenu = nullptr;
    }
    else if (m_ActionId.GetLength() > 0)
    {
        auto* action = FindAppObject<DataModel::Objects::IConstAction>(m_Objects, m_ActionId, true);
        if (action != nullptr)
        {
            // The entry's own name is not passed on here; m_Name titles sub-menus and plain
            // entries only.
            index = menu->AddActionItem(action, false, nullptr);
        }
        else
        {
            // A visible placeholder takes the place of the entry, and the failure is reported
            // through the result. A check mark can still be attached to it below.
            index = menu->AddItem("Action Not Found", nullptr);
            ok = false;
        }
    }
    else if (m_Separator)
    {
        index = menu->AddSeparator();
    }
    else
    {
        index = menu->AddItem(m_Name, nullptr);
    }

    if (m_CheckedParamId.GetLength() == 0)
    {
        return ok;
    }
    auto* param = FindAppObject<AppObjectKinds::ConstParam>(m_Objects, m_CheckedParamId, true);
    if (param == nullptr || index == -1)
    {
        return false;
    }
    auto* listener = new CMenuItemCheckListener(*param, *menu, index);
    // Sets the mark from the parameter's current value, since the event fires only on later
    // changes.
    listener->Execute();
    // Registered with the model being built, even though the parameter may have been found through
    // its parent model.
    m_Owner.AddDisconnectable(listener, 1);
    return ok;
}

// Creates a popup menu, registers it with the target model and publishes <id>.Popup to open it.
// The menu is set even when the result is false, and both callers go on to use it.
bool CSkinUIElementsHandler::BuildPopupMenu(const Attributes& attributes, CPopupMenuWidget*& menu)
{
    menu = new CPopupMenuWidget();
    m_Context.GetModelFactory().GetTargetModel()->AddDisconnectable(menu, 1);
    ScheduleChildCreate(*menu);
    // The parameter menu refers to the caller's local pointer. The lambda outlives that call, so
    // it captures this copy of the pointer instead.
    CPopupMenuWidget* target = menu;
    return PublishCallAction(m_Context.GetModelFactory(), attributes, "Popup", TextOf(attributes, "name"),
                             [target] { target->Popup(); });
}

bool CSkinUIElementsHandler::BeginPopupMenu(const Attributes& attributes)
{
    // Popup menus do not nest. The false pushed here pairs with the inner element's end: outer and
    // inner leave true, false on the stack, the inner end pops false and keeps the outer menu
    // current, and the outer end pops true and clears it.
    if (m_Context.Menus().GetCurrentPopupMenu() != nullptr)
    {
        LogError("Cannot instantiate a popup menu within another");
        m_Context.Menus().PopupMenusBegun().push_back(false);
        return false;
    }
    CPopupMenuWidget* menu = nullptr;
    bool ok = BuildPopupMenu(attributes, menu);
    // The call stands before "&& ok" so that it runs even after an earlier failure. The same order
    // is used throughout the handler methods below.
    ok = PublishItemSelected(m_Context.GetModelFactory(), attributes, menu->GetMenu()) && ok;
    m_Context.Menus().SetCurrentPopupMenu(menu);
    m_Context.Menus().PopupMenusBegun().push_back(true);
    return ok;
}

bool CSkinUIElementsHandler::EndPopupMenu()
{
    if (!m_Context.Menus().PopupMenusBegun().empty())
    {
        if (m_Context.Menus().PopupMenusBegun().back())
        {
            m_Context.Menus().SetCurrentPopupMenu(nullptr);
        }
        m_Context.Menus().PopupMenusBegun().pop_back();
    }
    return true;
}

// Creates the command for one entry and queues it, or returns null outside of a menu. The
// innermost open entry takes precedence over the popup menu as the place to add to.
CMenuItemConnect*
CSkinUIElementsHandler::MakeMenuItemConnect(const Attributes& attributes, bool separator)
{
    CMenuItemConnect* parent = m_Context.Menus().Items().empty() ? nullptr : m_Context.Menus().Items().back();
    GUI::IMenu* menu = m_Context.Menus().GetCurrentPopupMenu() != nullptr ? &m_Context.Menus().GetCurrentPopupMenu()->GetMenu() : nullptr;
    if (parent == nullptr && menu == nullptr)
    {
        LogError("Cannot instantiate a menu item outside of a menu");
        return nullptr;
    }
    if (parent != nullptr)
    {
        // Having a child of any kind, even a separator, turns the open entry into a sub-menu. This
        // happens while the skin is read, before the parent's command runs, so Execute already
        // sees the flag.
        parent->MakeSubMenuEntry();
        menu = nullptr;
    }
    // Identifiers are looked up in the parent model when there is one, otherwise in the model
    // being built.
    ISkinModel* lookup = m_Context.GetModelFactory().GetParentModel() != nullptr ? m_Context.GetModelFactory().GetParentModel()
                                                                    : m_Context.GetModelFactory().GetTargetModel();
    auto* connect = new CMenuItemConnect(attributes, separator, menu, parent, lookup->GetAllObjects(),
                                         *m_Context.GetModelFactory().GetTargetModel());
    // Commands are queued in document order, which puts a parent ahead of its children. Callers
    // still use the returned pointer, on the entry stack or for SetSubMenu, so the command must
    // stay alive while the skin is read.
    m_Context.GetModelFactory().AddLinkCommand(connect);
    return connect;
}

bool CSkinUIElementsHandler::BeginMenuItem(const Attributes& attributes)
{
    CMenuItemConnect* connect = MakeMenuItemConnect(attributes, false);
    // A failed entry is on the stack too, so that its end pops it and its children fail as well.
    m_Context.Menus().Items().push_back(connect);
    return connect != nullptr;
}

bool CSkinUIElementsHandler::EndMenuItem()
{
    if (!m_Context.Menus().Items().empty())
    {
        m_Context.Menus().Items().pop_back();
    }
    return true;
}

bool CSkinUIElementsHandler::BeginMenuSeparator(const Attributes& attributes)
{
    // A separator is not pushed on the entry stack, so entries after it go to the same parent as
    // before.
    return MakeMenuItemConnect(attributes, true) != nullptr;
}

// Inside a menu the files form a sub-menu of a new entry; elsewhere they get a popup menu of their
// own with a Popup action. From there both forms share the same builder set-up.
bool CSkinUIElementsHandler::BeginFileSelectMenu(const Attributes& attributes)
{
    bool ok = true;
    GUI::IMenu* menu = nullptr;
    CPopupMenuWidget* popup = nullptr;
    // The top entry must be non-null because a failed entry is stacked as null. With a popup menu
    // or a live parent present, MakeMenuItemConnect cannot return null, which is why its result is
    // used unchecked below.
    const bool inMenu =
        m_Context.Menus().GetCurrentPopupMenu() != nullptr || (!m_Context.Menus().Items().empty() && m_Context.Menus().Items().back() != nullptr);
    if (inMenu)
    {
        CMenuItemConnect* connect = MakeMenuItemConnect(attributes, false);
        auto* subMenu = new GUI::CMenu(TextOf(attributes, "name"));
        // The entry owns the sub-menu until it adds it; the builder only refers to it. As the
        // entry now has a sub-menu, an action_id on the element has no effect.
        connect->SetSubMenu(subMenu);
        menu = subMenu;
    }
    else
    {
        ok = BuildPopupMenu(attributes, popup);
        menu = &popup->GetMenu();
    }

    auto* builder = new CDirectoryMenuBuilder(*menu);
    builder->ReadAttributes(attributes);
    ISkinModel& model = *m_Context.GetModelFactory().GetTargetModel();
    model.AddDisconnectable(builder, 1);

    ISkinModel* lookup =
        m_Context.GetModelFactory().GetParentModel() != nullptr ? m_Context.GetModelFactory().GetParentModel() : &model;
    using Builder = CDirectoryMenuBuilder;
    // The string and parameter connections are queued and made when the link commands run, not at
    // this point.
    if (const char* id = attributes.GetValue("file_path_string_id"))
    {
        m_Context.GetModelFactory().AddLinkCommand(new TConnectCommand<Builder, AppObjectKinds::String>(
            lookup->GetAllObjects(), builder, &Builder::SetPathString, id));
    }
    if (const char* id = attributes.GetValue("file_name_string_id"))
    {
        m_Context.GetModelFactory().AddLinkCommand(new TConnectCommand<Builder, AppObjectKinds::String>(
            lookup->GetAllObjects(), builder, &Builder::SetNameString, id));
    }
    if (const char* id = attributes.GetValue("root_path_index_param_id"))
    {
        m_Context.GetModelFactory().AddLinkCommand(new TConnectCommand<Builder, AppObjectKinds::Param>(
            lookup->GetAllObjects(), builder, &Builder::SetRootIndexParam, id));
    }

    // The action keeps a plain pointer to the builder, so the builder has to outlive it.
    ok = PublishCallAction(m_Context.GetModelFactory(), attributes, "Refresh", "Refresh",
                           [builder] { builder->Rebuild(); }) &&
         ok;
    Core::CCharString selectionId;
    if (WantsPublished(m_Context.GetModelFactory(), attributes, "selected_file_index", selectionId))
    {
        auto* selection = new DataModel::Objects::CCaptureParam();
        DataModel::Objects::CParamInfo& info = selection->GetInfo();
        info.SetType(DataModel::Objects::Integer);
        info.SetName("Selection");
        // The range starts as the single value -1, because no file has been listed yet. The
        // parameter is given to the builder ahead of the Rebuild below, so the first scan already
        // has it.
        info.SetMin(-1);
        info.SetMax(-1);
        info.SetDefault(-1);
        selection->SetValue(-1);
        builder->SetIndexParam(selection);
        ok = model.AddParam(selectionId, selection, &m_Context.GetModelFactory().GetReferencedIds(), 1) && ok;
    }
    ok = PublishItemSelected(m_Context.GetModelFactory(), attributes, *menu) && ok;
    // Only "false" holds back the scan. It comes last because the builder needs its attributes and
    // its selection parameter beforehand.
    if (!AttributeEquals(attributes, "scan_on_load", "false"))
    {
        builder->Rebuild();
    }
    return ok;
}

// Shared by the image and the invisible button, which differ in their graphics and in where their
// size comes from.
bool CSkinUIElementsHandler::ReadParamMenuAttributes(Widgets::CDropDownListButtonAction& action,
                                                     const Attributes& attributes)
{
    bool ok = ReadParamControlAttributes(action.GetControl(), attributes);
    // The element's format titles the items; the parameter keeps its own texts.
    ok = m_Context.GetModelFactory().ReadValueFormat(action.GetItemTextViewer().GetTextObject(), attributes) && ok;
    ConnectById("param_id", action.GetControl(), attributes);
    return ok;
}

bool CSkinUIElementsHandler::BeginImageParamMenuButton(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    auto button = std::make_unique<Widgets::CGUIImageParamDropDownList>();
    ok = ReadParamMenuAttributes(button->GetAction(), attributes) && ok;
    ReadStateImages(button->GetWidgetGraphics(), attributes);
    ok = PublishPushedState(button->GetPushableState(), attributes) && ok;
    // The size comes from the state images, so they must have been read already. It is also taken
    // before release() empties the pointer in the next statement.
    const Core::C2DSize size = ToSkinUnits(button->GetWidgetGraphics().GetSize(), GetCurrentScale());
    return AddLightWidget(button.release(), attributes, true, size, false, false, true, 1) && ok;
}

bool CSkinUIElementsHandler::BeginInvisibleParamMenuButton(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    auto button = std::make_unique<Widgets::CGUIInvisibleParamDropDownList>();
    ok = ReadParamMenuAttributes(button->GetAction(), attributes) && ok;
    // With no image to measure, the size comes from the attributes, and a width or height left
    // free is passed on as such.
    const SAreaSize area = ReadAreaSize(attributes);
    ok = PublishPushedState(button->GetPushableState(), attributes) && ok;
    return AddLightWidget(button.release(), attributes, true, area.GetSize(), area.IsWidthFree(),
                          area.IsHeightFree(), true, 1) &&
           ok;
}

bool CSkinUIElementsHandler::BeginParamText(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    auto* text = new Widgets::CGUIParamTextWidget();
    ConnectById("param_id", text->GetTextViewer(), attributes);
    // The format applies before the text is measured; the text attributes do not touch it.
    ok = m_Context.GetModelFactory().ReadValueFormat(text->GetTextViewer().GetTextObject(), attributes) && ok;
    return PlaceTextWidget(text, text->GetDrawer(), attributes, false) && ok;
}

bool CSkinUIElementsHandler::BeginParamTextControl(const Attributes& attributes)
{
    bool ok = BeginElement(attributes, false);
    auto* control = new Widgets::CGUIParamTextControl(nullptr, true);
    // The same parameter is connected twice: to the control that changes it and to the viewer that
    // shows it.
    ConnectById("param_id", control->GetControl(), attributes);
    ConnectById("param_id", control->GetTextViewer(), attributes);
    ok = m_Context.GetModelFactory().ReadValueFormat(control->GetTextViewer().GetTextObject(), attributes) && ok;
    control->GetMouseControl().SetResetModifierKey(GetResetModifierKeyAttribute(attributes));
    // Read before the placement pushes the widget's own cell, which would scale a second time.
    const double scale = GetCurrentScale();
    const Graphics::RGBColor normal = GetTopTextColor();
    ok = PlaceTextWidget(control, control->GetWidgetGraphics().GetDrawer(), attributes, true) && ok;

    // Focus falls back on hover, pushed on focus.
    const Graphics::RGBColor hover = GetColorAttribute(attributes, "text_color_hover", normal);
    const Graphics::RGBColor focus = GetColorAttribute(attributes, "text_color_focus", hover);
    Widgets::CTextControlGraphics& graphics = control->GetWidgetGraphics();
    graphics.SetStateTextColor(States::kNormal, normal);
    graphics.SetStateTextColor(States::kDisabled,
                               GetColorAttribute(attributes, "text_color_disabled", normal));
    graphics.SetStateTextColor(States::kHover, hover);
    graphics.SetStateTextColor(States::kFocused, focus);
    graphics.SetStateTextColor(States::kPushed, GetColorAttribute(attributes, "text_color_pushed", focus));

    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
    // -1 stands for an absent attribute and leaves the control's own range in place. Otherwise the
    // range grows with the scale: 75 at scale 1.5 is 112.5, rounded to 113 before LimitExtent is
    // applied.
    if (pixelRange != -1)
    {
        control->SetPixelRange(LimitExtent(std::round(pixelRange * scale)));
    }
    // An orientation other than "horizontal" turns the horizontal mode off.
    control->SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
    return ReadParamControlAttributes(control->GetControl(), attributes) && ok;
}

} // namespace Morvane::AppEngine

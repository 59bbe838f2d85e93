// The elements that offer a parameter's values as a menu or as text: image and invisible parameter
// menu buttons, the parameter text and the parameter text control; and the skin's own menus: context
// menus, their entries and separators, and the menus of the files in folders.

#include "Morvane/SkinEngine/UI/Builders/MenuBuilders.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/Builders/TextBuilders.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Morvane/GUI/CDirectoryMenuBuilder.h"
#include "Morvane/GUI/CMenu.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"
#include "Morvane/SkinEngine/UI/AttributeValueSets.h"
#include "Morvane/SkinEngine/UI/CPopupMenuWidget.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"

#include <cmath>
#include <memory>

namespace Morvane::AppEngine::UIBuilders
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
    // For an element with id "files" and the name "Popup", the identifier tested is "files.Popup".
    // A missing or empty base returns before id is written, so callers use id only after a true
    // result.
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
        // Nobody refers to the identifier, so there is nothing to publish. This counts as success
        // because callers combine the result into their own.
        return true;
    }
    auto action =
        std::make_unique<DataModel::Objects::CAction>(new SkinUIConnect::CCallCommand(std::move(call)), true);
    // The name is set before the next statement moves the action into the model, after which this
    // pointer is null.
    action->GetInfo().SetName(actionName);
    return models.GetTargetModel()->AddAction(
        id, std::unique_ptr<DataModel::Objects::IConstActionWrapper>(std::move(action)),
        &models.GetReferencedIds());
}

// Publishes the menu's selection event as <id>.item_selected. Like PublishCallAction it returns
// true when the skin does not refer to that identifier, so false means that the model did not
// accept the event.
bool PublishItemSelected(CSkinModelFactory& models, const Attributes& attributes, GUI::IMenu& menu)
{
    Core::CCharString id;
    if (!WantsPublished(models, attributes, "item_selected", id))
    {
        return true;
    }
    return models.GetTargetModel()->AddEventProvider(id, menu.GetItemSelectedEvent(),
                                                     &models.GetReferencedIds());
}

} // namespace

} // namespace Morvane::AppEngine::UIBuilders

namespace Morvane::AppEngine
{

// One entry of a skin menu, added when it runs (once the model is built, so that its action and
// parameter can be found). Entries run in document order: an entry holding others creates its
// sub-menu before they add to it.
class CMenuItemConnect : public Core::TIReturnCommand<bool>
{
public:
    // Takes its target either as menu or as parent: MakeMenuItemConnect passes a null menu for an
    // entry inside another entry. Attributes that are absent become empty strings, and Execute
    // tests their length to choose the kind of item.
    CMenuItemConnect(const Containers::IConstNamedAttributes& attributes, bool separator, GUI::IMenu* menu, CMenuItemConnect* parent,
                     IAppObjectsDictionary* objects, ISkinModel& owner)
        : m_Name(UIBuilders::TextOf(attributes, "name")), m_ActionId(UIBuilders::TextOf(attributes, "action_id")),
          m_CheckedParamId(UIBuilders::TextOf(attributes, "checked_param_id")), m_Separator(separator), m_Menu(menu),
          m_Parent(parent), m_Objects(objects), m_Owner(owner)
    {
    }
    // The destructor deletes m_SubMenu, so a copied entry would delete the same menu twice.
    CMenuItemConnect(const CMenuItemConnect&) = delete;
    CMenuItemConnect& operator=(const CMenuItemConnect&) = delete;
    // Frees a sub-menu that was never added. Execute clears m_SubMenu when it hands the menu over,
    // so an added one is left alone here.
    ~CMenuItemConnect() override { delete m_SubMenu; }

    // The entry holds entries: it becomes a sub-menu titled with its name, and its action is ignored.
    void MakeSubMenuEntry() { m_HasSubMenu = true; }
    // The sub-menu the entry adds (a menu of files), owned until it is added.
    void SetSubMenu(GUI::CMenu* menu)
    {
        // A sub-menu set earlier and not yet added is replaced, not leaked.
        delete m_SubMenu;
        m_SubMenu = menu;
        m_HasSubMenu = true;
    }
    // The sub-menu once made; null before.
    GUI::IMenu* GetSubMenu() const { return m_SubMenuAdded != nullptr ? m_SubMenuAdded : m_SubMenu; }

    // Adds the item to its target and, if "checked_param_id" is given, ties a check mark to it.
    // Returns false when the action or the parameter is not found, although an item may have been
    // added by then.
    bool Execute() override;

private:
    // Follows a parameter with the check mark of one entry.
    class CMenuItemCheckListener;

    Core::CCharString m_Name;
    Core::CCharString m_ActionId;
    Core::CCharString m_CheckedParamId;
    // Consulted after the sub-menu and the action: an entry with an action id adds an action item
    // even when this is set.
    bool m_Separator;
    GUI::IMenu* m_Menu;
    // The enclosing entry, or null directly under a pop-up menu. It is read when this entry runs,
    // so it must still exist then.
    CMenuItemConnect* m_Parent;
    // Where the action and parameter ids are looked up. It can belong to the parent model, while
    // m_Owner is the model being built.
    IAppObjectsDictionary* m_Objects;
    // Receives the check mark listeners, which have to outlast this call of Execute.
    ISkinModel& m_Owner;
    GUI::CMenu* m_SubMenu = nullptr;
    // The sub-menu after the target menu took it.
    GUI::IMenu* m_SubMenuAdded = nullptr;
    // Set while the elements are read, before the commands run, so Execute already knows whether
    // children will follow.
    bool m_HasSubMenu = false;
};

// Connected to the parameter's change event from construction until Disconnect. The two pointers
// are set together and cleared together, and it owns neither object.
class CMenuItemConnect::CMenuItemCheckListener : public Core::ICommand, public Core::IDisconnect
{
public:
    CMenuItemCheckListener(AppObjectKinds::ConstParam& param, GUI::IMenu& menu, int index)
        : m_Param(&param), m_Menu(&menu), m_Index(index)
    {
        // Connecting does not set the check mark. The creator calls Execute once for the initial
        // state.
        m_Param->GetValueChangedEvent().Connect(this);
    }

    void Execute() override
    {
        if (m_Param != nullptr && m_Menu != nullptr)
        {
            // Any value other than zero ticks the entry: 1.0 and 0.5 both show the mark, 0.0
            // removes it.
            m_Menu->SetItemChecked(m_Index, m_Param->GetValue() != 0.0);
        }
    }

    // May be called more than once: the first call clears both pointers, so a later one, or a late
    // Execute, does nothing.
    void Disconnect() override
    {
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
    // The position the menu returned when the item was added. It is not updated afterwards, so the
    // mark relies on the item keeping that position.
    int m_Index;
};

bool CMenuItemConnect::Execute()
{
    // The parent ran earlier, so its sub-menu already exists and GetSubMenu returns the one it
    // added. The lookup has to wait until now because that menu is not there while the elements
    // are being read.
    GUI::IMenu* menu = m_Parent != nullptr ? m_Parent->GetSubMenu() : m_Menu;
    if (menu == nullptr)
    {
        // The parent found no menu to add to, so its children have none either. They are skipped
        // without reporting another failure.
        return true;
    }
    bool ok = true;
    // Stays -1 if no item results. The check mark below needs a real position.
    int index = -1;
    // The first match decides: sub-menu, then action, then separator, then a plain item with the
    // name. An entry with both children and an action id therefore becomes a sub-menu.
    if (m_HasSubMenu)
    {
        // A menu of files has supplied its own menu through SetSubMenu. An ordinary entry with
        // children gets an empty one here, which they fill when they run.
        if (m_SubMenu == nullptr)
        {
            m_SubMenu = new GUI::CMenu(m_Name);
        }
        index = menu->AddSubMenu(m_SubMenu, true);
        // The target menu now has the sub-menu. Moving the pointer from one field to the other
        // keeps the destructor from deleting it while the children can still reach it.
        m_SubMenuAdded = m_SubMenu;
        m_SubMenu = nullptr;
    }
    else if (m_ActionId.GetLength() > 0)
    {
        auto* action = FindAppObject<DataModel::Objects::IConstAction>(m_Objects, m_ActionId, true);
        if (action != nullptr)
        {
            index = menu->AddActionItem(action, false, nullptr);
        }
        else
        {
            // A placeholder takes the place of the action, so the menu keeps its order and the
            // index stays usable for a check mark. The failure is still reported through ok.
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
    // Without a parameter there is nothing to follow, and without an index nothing to tick. The
    // item added above remains in the menu.
    if (param == nullptr || index == -1)
    {
        return false;
    }
    auto* listener = new CMenuItemCheckListener(*param, *menu, index);
    // Shows the current value at once. With the parameter at 1.0 the entry is ticked before any
    // change event arrives.
    listener->Execute();
    // The model takes over the listener, so the check mark keeps following the parameter
    // independently of this entry.
    m_Owner.AddDisconnectable(std::unique_ptr<CMenuItemCheckListener>(listener));
    return ok;
}

} // namespace Morvane::AppEngine

namespace Morvane::AppEngine::UIBuilders
{

bool BuildPopupMenu(CSkinUIBuildContext& build, const Attributes& attributes, CPopupMenuWidget*& menu)
{
    // Assigned before anything can fail, so the caller has a valid menu even when the result is
    // false. The model owns it from the next line on, and the caller must not delete it.
    menu = new CPopupMenuWidget();
    build.GetModelFactory().GetTargetModel()->AddDisconnectable(std::unique_ptr<CPopupMenuWidget>(menu));
    ScheduleChildCreate(build, *menu);
    // The action runs long after this function returns, so the lambda holds the pointer itself and
    // not the caller's variable that menu refers to.
    CPopupMenuWidget* target = menu;
    return PublishCallAction(build.GetModelFactory(), attributes, "Popup", TextOf(attributes, "name"),
                             [target] { target->Popup(); });
}

bool CPopupMenuBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    if (build.Menus().GetCurrentPopupMenu() != nullptr)
    {
        build.LogError("Cannot instantiate a popup menu within another");
        // The refused menu is recorded as well, because its end element still arrives. For a menu
        // inside another the stack holds true, false: the inner end pops false and leaves the
        // outer menu open, and the outer end pops true and closes it.
        build.Menus().PopupMenusBegun().push_back(false);
        return false;
    }
    CPopupMenuWidget* menu = nullptr;
    bool ok = BuildPopupMenu(build, attributes, menu);
    // The call stands left of && so that it runs even after a failed publication. The same order
    // is used throughout these builders.
    ok = PublishItemSelected(build.GetModelFactory(), attributes, menu->GetMenu()) && ok;
    // Set even if publishing failed, so that the entries inside still find their menu.
    build.Menus().SetCurrentPopupMenu(menu);
    build.Menus().PopupMenusBegun().push_back(true);
    return ok;
}

// Closes the current menu only if the matching begin opened one, as recorded in PopupMenusBegun.
// An empty stack is tolerated.
bool EndPopupMenu(CSkinUIBuildContext& build)
{
    if (!build.Menus().PopupMenusBegun().empty())
    {
        if (build.Menus().PopupMenusBegun().back())
        {
            build.Menus().SetCurrentPopupMenu(nullptr);
        }
        build.Menus().PopupMenusBegun().pop_back();
    }
    return true;
}

CMenuItemConnect* MakeMenuItemConnect(CSkinUIBuildContext& build, const Attributes& attributes,
                                      bool separator)
{
    // Null both at the top level of a menu and inside an entry that failed, since a failed entry
    // is pushed as null.
    CMenuItemConnect* parent = build.Menus().Items().empty() ? nullptr : build.Menus().Items().back();
    GUI::IMenu* menu = build.Menus().GetCurrentPopupMenu() != nullptr
                           ? &build.Menus().GetCurrentPopupMenu()->GetMenu()
                           : nullptr;
    if (parent == nullptr && menu == nullptr)
    {
        build.LogError("Cannot instantiate a menu item outside of a menu");
        return nullptr;
    }
    if (parent != nullptr)
    {
        // An enclosing entry takes precedence over the open pop-up menu. It is marked now, ahead
        // of its own command, and the new entry later gets its target through the parent, so menu
        // is cleared.
        parent->MakeSubMenuEntry();
        menu = nullptr;
    }
    // Identifiers are resolved in the parent model when there is one, otherwise in the model being
    // built. Check mark listeners go to the latter in both cases.
    ISkinModel* lookup = build.GetModelFactory().GetParentModel() != nullptr
                             ? build.GetModelFactory().GetParentModel()
                             : build.GetModelFactory().GetTargetModel();
    auto* connect = new CMenuItemConnect(attributes, separator, menu, parent, lookup->GetAllObjects(),
                                         *build.GetModelFactory().GetTargetModel());
    // The order of these calls is the order in which entries run. A parent is queued before its
    // children because its begin comes first, and Execute depends on that.
    build.GetModelFactory().AddLinkCommand(connect);
    return connect;
}

bool CMenuItemBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    CMenuItemConnect* connect = MakeMenuItemConnect(build, attributes, false);
    // A failed entry is on the stack too, so that its end pops it and its children fail as well.
    build.Menus().Items().push_back(connect);
    return connect != nullptr;
}

bool EndMenuItem(CSkinUIBuildContext& build)
{
    if (!build.Menus().Items().empty())
    {
        build.Menus().Items().pop_back();
    }
    return true;
}

// The entry is not pushed on the item stack, since a separator has no end to pop it. Inside a
// MENU_ITEM it turns that item into a sub-menu, as any child does.
bool CMenuSeparatorBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return MakeMenuItemConnect(build, attributes, true) != nullptr;
}

bool CFileSelectMenuBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = true;
    GUI::IMenu* menu = nullptr;
    CPopupMenuWidget* popup = nullptr;
    // Matches the condition under which MakeMenuItemConnect succeeds, so connect below is not
    // null. A null entry on top of the stack does not count as a menu.
    const bool inMenu = build.Menus().GetCurrentPopupMenu() != nullptr ||
                        (!build.Menus().Items().empty() && build.Menus().Items().back() != nullptr);
    if (inMenu)
    {
        CMenuItemConnect* connect = MakeMenuItemConnect(build, attributes, false);
        auto* subMenu = new GUI::CMenu(TextOf(attributes, "name"));
        // The directory builder works on this menu from now on, while the entry adds the same
        // object to its target later. It is not pushed on the item stack because the element has
        // no end.
        connect->SetSubMenu(subMenu);
        menu = subMenu;
    }
    else
    {
        ok = BuildPopupMenu(build, attributes, popup);
        menu = &popup->GetMenu();
    }

    auto* builder = new CDirectoryMenuBuilder(*menu);
    builder->ReadAttributes(attributes);
    ISkinModel& model = *build.GetModelFactory().GetTargetModel();
    // The model owns the builder. The raw pointer is used further on by the connection commands
    // and the Refresh action.
    model.AddDisconnectable(std::unique_ptr<CDirectoryMenuBuilder>(builder));

    ISkinModel* lookup = build.GetModelFactory().GetParentModel() != nullptr
                             ? build.GetModelFactory().GetParentModel()
                             : &model;
    using Builder = CDirectoryMenuBuilder;
    // These three bindings are queued and take effect when the connection commands run, after this
    // function has returned. An absent attribute queues nothing.
    if (const char* id = attributes.GetValue("file_path_string_id"))
    {
        build.GetModelFactory().AddLinkCommand(new TConnectCommand<Builder, AppObjectKinds::String>(
            lookup->GetAllObjects(), builder, &Builder::SetPathString, id));
    }
    if (const char* id = attributes.GetValue("file_name_string_id"))
    {
        build.GetModelFactory().AddLinkCommand(new TConnectCommand<Builder, AppObjectKinds::String>(
            lookup->GetAllObjects(), builder, &Builder::SetNameString, id));
    }
    if (const char* id = attributes.GetValue("root_path_index_param_id"))
    {
        build.GetModelFactory().AddLinkCommand(new TConnectCommand<Builder, AppObjectKinds::Param>(
            lookup->GetAllObjects(), builder, &Builder::SetRootIndexParam, id));
    }

    ok = PublishCallAction(build.GetModelFactory(), attributes, "Refresh", "Refresh",
                           [builder] { builder->Rebuild(); }) &&
         ok;
    Core::CCharString selectionId;
    if (WantsPublished(build.GetModelFactory(), attributes, "selected_file_index", selectionId))
    {
        auto selection = std::make_unique<DataModel::Objects::CCaptureParam>();
        DataModel::Objects::CParamInfo& info = selection->GetInfo();
        info.SetType(DataModel::Objects::Integer);
        info.SetName("Selection");
        // Minimum, maximum, default and value all start at -1, so the range holds no file index at
        // this point.
        info.SetMin(-1);
        info.SetMax(-1);
        info.SetDefault(-1);
        selection->SetValue(-1);
        // Has to come before AddParam, which moves the parameter away and would leave selection
        // null.
        builder->SetIndexParam(selection.get());
        ok = model.AddParam(selectionId, std::move(selection), &build.GetModelFactory().GetReferencedIds()) &&
             ok;
    }
    ok = PublishItemSelected(build.GetModelFactory(), attributes, *menu) && ok;
    // Scanning is the default: a missing attribute scans too. It comes last so that the builder
    // has its attributes and its index parameter by then.
    if (!AttributeEquals(attributes, "scan_on_load", "false"))
    {
        builder->Rebuild();
    }
    return ok;
}

// Shared by the image and the invisible menu button, which differ in how they get their size and
// whether they show images.
bool ReadParamMenuAttributes(CSkinUIBuildContext& build, Widgets::CDropDownListButtonAction& action,
                             const Attributes& attributes)
{
    bool ok = ReadParamControlAttributes(build, action.GetControl(), attributes);
    // The element's format titles the items; the parameter keeps its own texts.
    ok =
        build.GetModelFactory().ReadValueFormat(action.GetItemTextViewer().GetTextObject(), attributes) && ok;
    ConnectById(build, "param_id", action.GetControl(), attributes);
    return ok;
}

bool CImageParamMenuButtonBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto button = std::make_unique<Widgets::CGUIImageParamDropDownList>();
    ok = ReadParamMenuAttributes(build, button->GetAction(), attributes) && ok;
    ReadStateImages(build, button->GetWidgetGraphics(), attributes);
    ok = PublishPushedState(build, button->GetPushableState(), attributes) && ok;
    // The size comes from the state images, so they must be read first. It is kept in a local
    // because the button is moved away in the next statement.
    const Core::C2DSize size = ToSkinUnits(button->GetWidgetGraphics().GetSize(), build.GetCurrentScale());
    return AddLightWidget(build, std::move(button), attributes,
                          SPlacement{.mouseSensitive = true, .size = size, .applySize = true}) &&
           ok;
}

bool CInvisibleParamMenuButtonBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto button = std::make_unique<Widgets::CGUIInvisibleParamDropDownList>();
    ok = ReadParamMenuAttributes(build, button->GetAction(), attributes) && ok;
    // There is no image to measure here, so the clickable area comes from the element's own size
    // attributes.
    const SAreaSize area = ReadAreaSize(attributes);
    ok = PublishPushedState(build, button->GetPushableState(), attributes) && ok;
    return AddLightWidget(build, std::move(button), attributes,
                          AreaPlacement(area, true)) &&
           ok;
}

bool CParamTextBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto* text = new Widgets::CGUIParamTextWidget();
    ConnectById(build, "param_id", text->GetTextViewer(), attributes);
    // The format applies before the text is measured; the text attributes do not touch it.
    ok = build.GetModelFactory().ReadValueFormat(text->GetTextViewer().GetTextObject(), attributes) && ok;
    return PlaceTextWidget(build, text, text->GetDrawer(), attributes, false) && ok;
}

bool CParamTextControlBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto* control = new Widgets::CGUIParamTextControl(nullptr, true);
    // The same parameter is bound twice: once to the control that the mouse operates and once to
    // the viewer that supplies the displayed text.
    ConnectById(build, "param_id", control->GetControl(), attributes);
    ConnectById(build, "param_id", control->GetTextViewer(), attributes);
    ok = build.GetModelFactory().ReadValueFormat(control->GetTextViewer().GetTextObject(), attributes) && ok;
    control->GetMouseControl().SetResetModifierKey(GetResetModifierKeyAttribute(attributes));
    // Read before the placement pushes the widget's own cell, which would scale a second time.
    const double scale = build.GetCurrentScale();
    // Taken before placement along with the scale. It serves as the normal colour and as the
    // fallback for the hover and disabled colours.
    const Graphics::RGBColor normal = build.GetTopTextColor();
    ok = PlaceTextWidget(build, control, control->GetWidgetGraphics().GetDrawer(), attributes, true) && ok;

    // Focus falls back on hover, pushed on focus.
    const Graphics::RGBColor hover = GetColorAttribute(attributes, "text_color_hover", normal);
    const Graphics::RGBColor focus = GetColorAttribute(attributes, "text_color_focus", hover);
    Widgets::CTextControlGraphics& graphics = control->GetWidgetGraphics();
    // If just "text_color_hover" is given, hover, focus and pushed all use it, while normal and
    // disabled keep the normal colour.
    graphics.SetStateTextColor(States::kNormal, normal);
    graphics.SetStateTextColor(States::kDisabled,
                               GetColorAttribute(attributes, "text_color_disabled", normal));
    graphics.SetStateTextColor(States::kHover, hover);
    graphics.SetStateTextColor(States::kFocused, focus);
    graphics.SetStateTextColor(States::kPushed, GetColorAttribute(attributes, "text_color_pushed", focus));

    const int pixelRange = Containers::GetIntAttribute(attributes, "pixel_range", -1);
    // -1 stands for a missing attribute and leaves the control's own range in place. Other values
    // are converted with the scale saved before placement.
    if (pixelRange != -1)
    {
        control->SetPixelRange(ToPixels(pixelRange, scale));
    }
    // A missing "orientation" or any other value makes the control not horizontal.
    control->SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
    return ReadParamControlAttributes(build, control->GetControl(), attributes) && ok;
}

} // namespace Morvane::AppEngine::UIBuilders

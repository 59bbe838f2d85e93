#pragma once

#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/PreParse.h"

// Skin menus and the parameter menus and texts.

namespace Morvane::AppEngine::UIBuilders
{

// A pop-up menu owned by the skin model, created in the current parent when the skin opens, and
// its published *id*.Popup (named by "name"); whether that publication succeeded.
bool BuildPopupMenu(CSkinUIBuildContext& build, const Containers::IConstNamedAttributes& attributes,
                    ::CPopupMenuWidget*& menu);

// The ends of POPUP_MENU and MENU_ITEM: the menu (the entry) under construction closes.
bool EndPopupMenu(CSkinUIBuildContext& build);

// The entry command of a MENU_ITEM or MENU_SEPARATOR: null (logged) outside a menu; an enclosing
// entry becomes a sub-menu.
CMenuItemConnect* MakeMenuItemConnect(CSkinUIBuildContext& build,
                                      const Containers::IConstNamedAttributes& attributes, bool separator);

bool EndMenuItem(CSkinUIBuildContext& build);

// The parameter control attributes, the items' value format and the binding of a menu button's action.
bool ReadParamMenuAttributes(CSkinUIBuildContext& build,
                             DataModel::GUIWidgets::CDropDownListButtonAction& action,
                             const Containers::IConstNamedAttributes& attributes);

// Skin menus. POPUP_MENU builds a context menu (publishing *id*.Popup and *id*.item_selected) that
// the entries inside it fill; MENU_ITEM is an entry running "action_id" or showing
// "checked_param_id" as a check mark, and a sub-menu titled "name" once it holds entries;
// MENU_SEPARATOR is a separator. The entries are added by one connection command each, in document
// order, once the model is built. FILE_SELECT_MENU lists the files of folders, as a sub-menu inside
// a menu or as a context menu of its own, publishing *id*.Refresh and *id*.selected_file_index.
class CPopupMenuBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndPopupMenu(build); }
};

class CMenuItemBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool End(CSkinUIBuildContext& build) const override { return EndMenuItem(build); }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"action_id", "action"}, ECollect::kMenuItem);
    }
};

class CMenuSeparatorBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasEnd() const override { return false; }
};

class CFileSelectMenuBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasEnd() const override { return false; }
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(
            build, attributes,
            {"file_path_string_id", "file_name_string_id", "root_path_index_param_id", "checked_param_id"},
            ECollect::kIdsOnly);
    }
};

// The parameter menus and texts. IMAGE_PARAM_MENU_BUTTON and INVISIBLE_PARAM_MENU_BUTTON place a
// parameter drop-down list whose items the element's own value format titles, sized as the image
// buttons and invisible areas are, with the published *id*.pushed. PARAM_TEXT shows a parameter's
// value text; PARAM_TEXT_CONTROL makes it a control dragged like a knob, with a text colour per
// state ("text_color_disabled", "_hover", "_focus", "_pushed", each falling back on the normal,
// normal, hover and focus colour), "pixel_range" in skin units and "orientation" "horizontal".
// Both take their text's size in a direction without a size and never wrap without a width. All
// four end with EndWidgetElement.
class CImageParamMenuButtonBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CInvisibleParamMenuButtonBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CParamTextBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

class CParamTextControlBuilder : public ISkinUIElementBuilder
{
public:
    bool Begin(CSkinUIBuildContext& build, const Attributes& attributes) const override;
    bool HasPreParse() const override { return true; }
    bool PreParse(CSkinUIBuildContext& build, const Attributes& attributes) const override
    {
        return CollectElement(build, attributes, {"param_id"}, ECollect::kIdsThenDragDrop);
    }
};

} // namespace Morvane::AppEngine::UIBuilders

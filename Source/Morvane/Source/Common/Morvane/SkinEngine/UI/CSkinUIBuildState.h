#pragma once

#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Graphics/RGBColor.h"

#include <memory>

// The build state that nested skin elements inherit from the elements around them, and that a skin
// hands to its sub-skins and collection items so that they continue where it stands.

namespace Morvane::Layout
{
class ILayoutCell;
class IGroupLayoutCell;
class CTableLayoutCell;
class ITableLayoutRow;
} // namespace Morvane::Layout

namespace Morvane::GUI
{
class ILightWidget;
class IWidget;
class IWindow;
} // namespace Morvane::GUI

class CPopupMenuWidget;

namespace Morvane::DataModel::GUIWidgets
{
class I3DObject;
} // namespace Morvane::DataModel::GUIWidgets

namespace Morvane::AppEngine
{

class ISkinWidgetOpenList;

// Where new widgets go: the window, the native parent and the light parent (each may be null).
struct SWidgetContext
{
    GUI::IWindow* m_Window = nullptr;
    GUI::IWidget* m_NativeParent = nullptr;
    GUI::ILightWidget* m_LightParent = nullptr;
    bool m_Flag = false;
};

// The objects created last in one context: a new light widget goes after m_LastLight.
struct SSiblingRecord
{
    GUI::IWindow* m_LastWindow = nullptr;
    GUI::IWidget* m_LastNative = nullptr;
    GUI::ILightWidget* m_LastLight = nullptr;
    bool m_Flag = false;
};

// A font and its size mode. The font is shared between copies of a record; a record that changes it
// makes its own first (CopyFont).
struct SFontRecord
{
    std::shared_ptr<Graphics::CSharedFont> m_Font;
    int m_SizeMode = 0;

    // The process default font description, weight 400, not underlined.
    static SFontRecord MakeDefault();
    // A record with a font of its own, described as this one's.
    SFontRecord CopyFont() const;
};

class CSkinUIBuildState
{
public:
    CSkinUIBuildState();

    Layout::IGroupLayoutCell* m_RootCell = nullptr;
    Layout::ILayoutCell* m_InsertionPoint = nullptr;
    Layout::CTableLayoutCell* m_RootTable = nullptr;
    Layout::ITableLayoutRow* m_TableRow = nullptr;
    SWidgetContext m_WidgetContext;
    SSiblingRecord m_Sibling;
    DataModel::GUIWidgets::I3DObject* m_Object3D = nullptr;
    DataModel::GUIWidgets::I3DObject* m_LastClosed3D = nullptr;
    ISkinWidgetOpenList* m_OpenList = nullptr;
    SFontRecord m_Font;
    double m_FontEscapement = 0.0;
    Graphics::RGBColor m_TextColor{0, 0, 0};
    bool m_LightMode = true;
};

} // namespace Morvane::AppEngine

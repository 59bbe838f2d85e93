#pragma once

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/C2DRectangle.h"
#include "Morvane/Layout/IGroupLayoutCell.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/CSkinUIBuildContext.h"
#include "Morvane/SkinEngine/UI/ISkinUIElementBuilder.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

// What the declarations of the UI element builders and of the readers they share name: the build
// context, the builder interface and the framework types they take.

namespace Morvane::GUI
{
class CCursor;
class CLightWidgetLayoutCell;
class CWindow;
class CWidgetLayoutCell;
class IChildCreate;
class ICreatableWidget;
class IWidget;
class IResourcesManager;
class IWidgetBase;
} // namespace Morvane::GUI

namespace Morvane::GUI::Widgets
{
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Morvane::GUI::Widgets

namespace Morvane::Graphics
{
class C2DGraphicsBase;
class CFont;
class CTextDrawer;
class I2DGraphics;
class ISharedBitmap;
} // namespace Morvane::Graphics

namespace Morvane::Layout
{
class CGroupLayoutCell;
class ILayoutOptions;
} // namespace Morvane::Layout

namespace Morvane::DataModel::Controls
{
class CParamControl;
class CParamViewerConfig;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Morvane::DataModel::Controls

namespace Morvane::DataModel::GUIWidgets
{
class CColorMapDrawerBase;
class CPushableWidgetState;
class ICustomWidgetFactory;
class CDropDownListButtonAction;
} // namespace Morvane::DataModel::GUIWidgets

namespace Morvane::AppEngine
{

class CCustomWidgetParser;
class CSkinParser;
class ISkinUI;
class ISkinUIItemBuilder;
class ISubSkinFactory;
class CMenuItemConnect;

} // namespace Morvane::AppEngine

#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

// One element type of a skin that code outside the skin language supplies: the elements handler keeps
// one parser per registered name and factory. In the build pass each element becomes a custom widget,
// shown by a light widget and connected to the model when the model is linked; in the pre-parse pass a
// throwaway widget connects to a model that only notes the identifiers it asks for, so that the other
// elements publish them. Used by the thread that loads the skin.

namespace Morvane::DataModel::GUIWidgets
{
class ICustomWidgetFactory;
}

namespace Morvane::AppEngine
{

class CSkinUIBuildContext;

class CCustomWidgetParser
{
public:
    // The build context is not owned; the factory is when owned is set.
    CCustomWidgetParser(CSkinUIBuildContext& build, const char* name,
                        DataModel::GUIWidgets::ICustomWidgetFactory* factory, bool owned);
    CCustomWidgetParser(const CCustomWidgetParser&) = delete;
    CCustomWidgetParser& operator=(const CCustomWidgetParser&) = delete;
    ~CCustomWidgetParser();

    const char* GetName() const { return m_Name; }
    // New commands over Begin and PreParse, for the skin parser to own.
    CSkinParser::BeginHandler* NewBeginHandler();
    CSkinParser::BeginHandler* NewPreParseHandler();

    // The element's style, then its widget from the factory: false, with no widget, cell or context
    // made, when the factory makes none. "width" and "height" (-1 by default) take the preferred size
    // of the widget's graphics where they are -1; a preference of -1 leaves the direction to the
    // layout. The widget is sensitive to the mouse by default when it has a mouse handler. The end of
    // the element pops exactly what this pushed.
    bool Begin(const Containers::IConstNamedAttributes& attributes);
    // The drag and drop identifiers, then those the widget asks for while it connects, all marked as
    // referenced; the widget reports nothing. False when the factory makes no widget.
    bool PreParse(const Containers::IConstNamedAttributes& attributes);

private:
    CSkinUIBuildContext& m_Build;
    Core::CCharString m_Name;
    DataModel::GUIWidgets::ICustomWidgetFactory* m_Factory;
    bool m_Owned;
};

} // namespace Morvane::AppEngine

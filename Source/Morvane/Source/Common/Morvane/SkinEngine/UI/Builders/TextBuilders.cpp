// The elements that show plain content: fixed texts and the texts of strings (TEXT), strings edited
// through a fine-edit dialog (TEXT_FIELD) or a native field (TEXT_EDIT_BOX), pictures (IMAGE) and
// drawings written inline in the skin (svg).

#include "Morvane/SkinEngine/UI/Builders/TextBuilders.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Morvane/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/CTextDrawer.h"
#include "Morvane/Graphics/SVGGraphics.h"
#include "Morvane/SkinEngine/Parser/CSkinParserToXmlString.h"
#include "Morvane/SkinEngine/Parser/IParsedTemplate.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"

#include <cmath>
#include <memory>

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::AttributeEquals;
using Containers::GetIntAttribute;

// A size in pixels as skin units at the scale (nothing at a scale that is not positive), with the
// directions the element gave replacing theirs.
Core::C2DSize ToSkinUnits(const Core::C2DSize& pixels, double scale, int width, int height)
{
    const Core::C2DSize size = AppEngine::ToSkinUnits(pixels, scale);
    return Core::C2DSize(width != -1 ? width : size.GetWidth(), height != -1 ? height : size.GetHeight());
}

} // namespace

bool PlaceTextWidget(CSkinUIBuildContext& build, GUI::ILightWidget* widget, Graphics::CTextDrawer& drawer,
                     const Attributes& attributes, bool mouseSensitive)
{
    ReadTextAttributes(build, drawer, attributes);
    const int width = GetExtentAttribute(attributes, "width", -1);
    const int height = GetExtentAttribute(attributes, "height", -1);
    if (width == -1)
    {
        // A text without a given width never wraps.
        Graphics::STextFormat format = drawer.GetTextFormat();
        format.m_WordBreak = 0;
        drawer.SetTextFormat(format);
    }
    drawer.SetAutoSize(width == -1, height == -1);
    const double scale = build.GetCurrentScale();
    // A text given both extents takes nothing from its text's size.
    const Core::C2DSize measured =
        width != -1 && height != -1
            ? Core::C2DSize()
            : drawer.ComputeTextSize(width == -1 ? 0 : RoundExtent(width * scale), nullptr);
    const Core::C2DSize size = ToSkinUnits(measured, scale, width, height);
    // Without a given size the cell follows the widget, whose drawer follows its text: a string
    // bound once the model is built still gets its room. A given direction is imposed.
    const bool given = width != -1 || height != -1;
    return AddLightWidget(build, std::unique_ptr<GUI::ILightWidget>(widget), attributes,
                          SPlacement{.mouseSensitive = mouseSensitive, .size = size, .applySize = given});
}

bool CTextBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    const char* stringId = attributes.GetValue("string_id");
    if (stringId != nullptr && *stringId != 0)
    {
        auto* viewer = new DataModel::GUIWidgets::CGUIStringViewer(nullptr, true);
        ConnectById(build, "string_id", viewer->GetViewer(), attributes);
        return PlaceTextWidget(build, viewer, viewer->GetDrawer(), attributes, false) && ok;
    }
    auto* text = new GUI::LightWidgets::CTextLightWidget(true);
    text->GetText().SetValue(attributes.GetValue("value"));
    return PlaceTextWidget(build, text, text->GetDrawer(), attributes, false) && ok;
}

bool CTextFieldBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto* field = new DataModel::GUIWidgets::CGUIStringEditableViewer(nullptr, true);
    ConnectById(build, "string_id", field->GetControl(), attributes);
    ok = PlaceTextWidget(build, field, field->GetDrawer(), attributes, true) && ok;
    // The skin follows the edit gestures of the dialog the field opens.
    build.GetSkinUI()->AddCapture(static_cast<Core::IConstCapture*>(&field->GetControl()));
    return ok;
}

bool CTextEditBoxBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    auto* box = new DataModel::GUIWidgets::CGUISysStringEditBox();
    ConnectById(build, "string_id", box->GetStringControl(), attributes);
    const bool ok = ReadEditBoxAttributes(build, *box, attributes);
    build.GetSkinUI()->AddCapture(static_cast<Core::IConstCapture*>(&box->GetStringControl()));
    return ok;
}

bool CImageBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    bool ok = BeginElement(build, attributes, false);
    auto* widget = new GUI::LightWidgets::CBitmapLightWidget();
    Graphics::CImageGraphics& graphic = widget->GetImageGraphics();
    std::unique_ptr<Graphics::ISharedBitmap> image;
    std::unique_ptr<Graphics::ISharedBitmap> hitTestImage;
    const bool alpha = ReadImageAttribute(build, attributes, "image", image, hitTestImage);
    if (image != nullptr)
    {
        if (alpha)
        {
            graphic.SetImageWithAlpha(*image, hitTestImage.get(), 255);
        }
        else
        {
            graphic.SetImage(*image, hitTestImage.get());
        }
    }
    // Stretching wins over tiling.
    const bool repeat = AttributeEquals(attributes, "repeat", "true");
    const bool stretch = AttributeEquals(attributes, "stretch", "true");
    graphic.SetDrawMode(stretch  ? Graphics::CImageGraphics::kDrawStretch
                        : repeat ? Graphics::CImageGraphics::kDrawRepeat
                                 : Graphics::CImageGraphics::kDrawNormal);
    graphic.SetSize(graphic.GetImageSize());
    const int width = GetExtentAttribute(attributes, "width", -1);
    const int height = GetExtentAttribute(attributes, "height", -1);
    const Core::C2DSize size = ToSkinUnits(graphic.GetSize(), build.GetCurrentScale(), width, height);
    // A tiled image without a size in a direction takes it from the layout.
    const bool tiled = graphic.GetDrawMode() == Graphics::CImageGraphics::kDrawRepeat;
    return AddLightWidget(build, std::unique_ptr<GUI::ILightWidget>(widget), attributes,
                          SPlacement{.size = size,
                                     .widthFree = tiled && width == -1,
                                     .heightFree = tiled && height == -1,
                                     .applySize = true}) &&
           ok;
}

bool CSvgBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    // The drawing is built at the end, once its content is known; the parser hands the saved
    // attributes back with the recording.
    build.GetParser()->BeginContentRecording(std::make_unique<Containers::CNamedAttributes>(attributes));
    return true;
}

bool EndSvg(CSkinUIBuildContext& build)
{
    std::unique_ptr<Containers::CNamedAttributes> saved;
    const std::unique_ptr<IParsedTemplate> recorded(build.GetParser()->EndContentRecording(&saved));
    if (saved == nullptr || recorded == nullptr)
    {
        return false;
    }
    CSkinParserToXmlString writer(build.GetMessageLog());
    {
        const std::unique_ptr<IParsedTemplateInstance> replay(
            recorded->Instantiate(Containers::CNamedAttributes(), &writer));
        if (replay == nullptr)
        {
            return false;
        }
        // Recorded content has no inner-content point: one turn replays all of it.
        while (!replay->Continue())
        {
        }
    }
    if (writer.GetText().GetLength() == 0)
    {
        return false;
    }
    Containers::CNamedAttributes rootAttributes(*saved);
    rootAttributes.Remove("width");
    rootAttributes.Remove("height");
    bool ok = BeginElement(build, *saved, false);
    const double scale = build.GetCurrentScale();
    auto* graphic = new Graphics::CSVGSourceGraphics();
    graphic->SetSVGSource(writer.GetText(), rootAttributes);
    graphic->SetScale(scale);
    graphic->FitSizeToImage();
    auto* widget =
        new GUI::LightWidgets::CGraphicsLightWidget(graphic, GUI::LightWidgets::CGraphicsLightWidget::kOwned);
    const double margin = Containers::GetDoubleAttribute(*saved, "margin", 0.0);
    graphic->SetHorizontalMargin(Containers::GetDoubleAttribute(*saved, "h_margin", margin) * scale);
    graphic->SetVerticalMargin(Containers::GetDoubleAttribute(*saved, "v_margin", margin) * scale);
    // The margins lie around the drawing: the graphic grows by them.
    graphic->FitSizeToImage();
    const int width = GetIntAttribute(*saved, "width", -1);
    const int height = GetIntAttribute(*saved, "height", -1);
    const Core::C2DSize size = ToSkinUnits(widget->GetSize(), scale, width, height);
    ok = AddLightWidget(build, std::unique_ptr<GUI::ILightWidget>(widget), *saved,
                        SPlacement{.size = size, .applySize = true}) &&
         ok;
    if (width != -1 && height != -1)
    {
        graphic->SetSize(Core::C2DSize(RoundExtent(width * scale), RoundExtent(height * scale)));
    }
    EndWidgetElement(build);
    return ok;
}

} // namespace Morvane::AppEngine::UIBuilders

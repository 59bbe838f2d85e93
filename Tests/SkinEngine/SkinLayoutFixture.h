#pragma once

// Small skins of the tests' own loaded into a skin UI whose root is a light widget adapter in a
// window, with a resources manager of their own for images and cursors. The tests' elements are
// swatches: a light widget over a colour (SWATCH), a native widget over a colour (NATIVE), and a
// probe that notes the handler's state where it stands (PROBE).

#include "GUI/WidgetTestSupport.h"
#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/CResourcesManager.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/SkinEngine/UI/CSkinUIFactory.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "Morvane/SkinEngine/Widget/CWidgetOpenList.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/BitmapPixels.h"
#include "Support/FakeSkinHost.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace SkinLayoutTestSupport
{
using namespace SkinModelFactoryTest;
using namespace FakeSkinHost;
using Core::C2DPoint;
using Core::C2DSize;
using GUI::LightWidgets::CGraphicsLightWidget;
using MvPlatform::World::PixelAt;

using Morvane::Tests::kBlue;
using Morvane::Tests::kGreen;
using Morvane::Tests::kRed;
constexpr std::uint32_t kGrey = 0xFF808080;

class CBegin : public CSkinParser::BeginHandler
{
public:
    explicit CBegin(std::function<bool(const Containers::IConstNamedAttributes&)> call) : m_Call(std::move(call)) {}
    bool Execute(const Containers::IConstNamedAttributes& attributes) override { return m_Call(attributes); }

private:
    std::function<bool(const Containers::IConstNamedAttributes&)> m_Call;
};

// A native widget that fills its view with one colour.
class CNativeSwatch : public Morvane::Tests::CTestWidget
{
public:
    explicit CNativeSwatch(const Graphics::RGBColor& color) : m_Fill(color, true) { m_Graphics = &m_Fill; }
    void SetDeferredRedraw(bool deferred) override
    {
        m_Deferred = deferred;
        CTestWidget::SetDeferredRedraw(deferred);
    }

    bool m_Deferred = false;

private:
    Graphics::CColorDrawer m_Fill;
};

// What a PROBE saw where it stood, its own style included.
struct SProbe
{
    Layout::IGroupLayoutCell* m_Cell = nullptr;
    SWidgetContext m_Context;
    std::size_t m_Contexts = 0;
    SFontRecord m_Font;
    Graphics::RGBColor m_TextColor;
    double m_Escapement = 0.0;
};

// "width" and "height" of a swatch: a number is its size, no text or a percentage leaves the
// direction free.
struct SRequestedSize
{
    C2DSize m_Size;
    bool m_WidthFree = true;
    bool m_HeightFree = true;
};

inline SRequestedSize ReadRequestedSize(const Containers::IConstNamedAttributes& attributes)
{
    SRequestedSize requested;
    const char* width = attributes.GetValue("width");
    const char* height = attributes.GetValue("height");
    requested.m_WidthFree = width == nullptr || std::strchr(width, '%') != nullptr;
    requested.m_HeightFree = height == nullptr || std::strchr(height, '%') != nullptr;
    requested.m_Size = C2DSize(requested.m_WidthFree ? 0 : Containers::GetIntAttribute(attributes, "width", 0),
                               requested.m_HeightFree ? 0 : Containers::GetIntAttribute(attributes, "height", 0));
    return requested;
}

class SkinLayoutTest : public Morvane::Tests::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        m_Root = new CGraphicsLightWidget(new Graphics::CColorDrawer({128, 128, 128}, false), CGraphicsLightWidget::kOwned);
        m_Adapter = std::make_unique<GUI::CLightWidgetAdapter>(m_Root, true);
        m_Adapter->SetSize(C2DSize(400, 300));
        ASSERT_TRUE(m_Adapter->CreatePlainView(Content()));
        m_Widget.m_Native = m_Adapter.get();
        m_Widget.m_Light = m_Root;
        RegisterElements();
    }

    void TearDown() override
    {
        Unload();
        m_Adapter.reset();
        WidgetTest::TearDown();
    }

    // Everything the skin made goes, as when the skin is unloaded.
    virtual void Unload()
    {
        m_SkinUI.Unload();
        m_SkinUI.m_Model.Clear();
        m_SkinUI.Clear();
        // The background holds its image too.
        m_Widget.m_Background.reset();
        m_Resources.ReleaseUnused(true);
        m_SharedResources.ReleaseUnused(true);
        m_Factory.ResetBuildState();
        m_Swatches.clear();
        m_Natives.clear();
        m_Probes.clear();
    }

    void RegisterElements()
    {
        RegisterSwatch(m_Factory.GetHandler());
        m_Factory.AddCustomElementType(
            "NATIVE",
            new CBegin(
                [this](const Containers::IConstNamedAttributes& attributes)
                {
                    bool ok = BeginElement(Handler().GetContext(), attributes, false);
                    auto* widget =
                        new CNativeSwatch(Containers::GetColorAttribute(attributes, "color", {255, 255, 255}));
                    if (const char* id = attributes.GetValue("id"))
                    {
                        m_Natives[id] = widget;
                    }
                    ok = ReadNativeWidgetAttributes(Handler().GetContext(), *widget, attributes) && ok;
                    const SRequestedSize size = ReadRequestedSize(attributes);
                    ok = AttachNativeWidget(Handler().GetContext(), *widget, attributes,
                                            SPlacement{.size = size.m_Size,
                                                       .widthFree = size.m_WidthFree,
                                                       .heightFree = size.m_HeightFree,
                                                       .applySize = true},
                                            true) &&
                         ok;
                    return ok;
                }),
            true);
        m_Factory.AddCustomElementType(
            "PROBE",
            new CBegin(
                [this](const Containers::IConstNamedAttributes& attributes)
                {
                    BeginElement(Handler().GetContext(), attributes, false);
                    m_Probes.push_back({Handler().GetContext().GetTopCell(), Handler().GetContext().GetCurrentContext(), Handler().GetContext().GetContextDepth(),
                                        Handler().GetContext().GetTopFont(), Handler().GetContext().GetTopTextColor(),
                                        Handler().GetContext().GetTopFontEscapement()});
                    if (m_ProbeAction)
                    {
                        m_ProbeAction(attributes);
                    }
                    // What the generic end pops.
                    Handler().GetContext().PushCell(Handler().GetContext().GetTopCell());
                    const SWidgetContext context = Handler().GetContext().GetCurrentContext();
                    const SSiblingRecord sibling = Handler().GetContext().GetCurrentSlot();
                    Handler().GetContext().PushWidgetContext(context, sibling);
                    return true;
                }),
            true);
    }

    // SWATCH on the handler (the fixture's, or one a sub-skin or collection item makes): a light widget
    // over its "color" (white by default), noted under its "id".
    void RegisterSwatch(CSkinUIElementsHandler& handler)
    {
        handler.AddCustomElementType(
            "SWATCH",
            new CBegin(
                [this, &handler](const Containers::IConstNamedAttributes& attributes)
                {
                    bool ok = BeginElement(handler.GetContext(), attributes, false);
                    const Graphics::RGBColor color = Containers::GetColorAttribute(attributes, "color", {255, 255, 255});
                    auto* swatch = new CGraphicsLightWidget(new Graphics::CColorDrawer(color, true), CGraphicsLightWidget::kOwned);
                    if (const char* id = attributes.GetValue("id"))
                    {
                        m_Swatches[id] = swatch;
                    }
                    const SRequestedSize size = ReadRequestedSize(attributes);
                    ok = AddLightWidget(handler.GetContext(), std::unique_ptr<GUI::ILightWidget>(swatch), attributes,
                                        SPlacement{.size = size.m_Size,
                                                   .widthFree = size.m_WidthFree,
                                                   .heightFree = size.m_HeightFree,
                                                   .applySize = true}) &&
                         ok;
                    return ok;
                }),
            true);
    }

    // Pre-parses, marks the identifiers as referenced, then builds.
    bool Load(const std::string& skin, std::initializer_list<const char*> referenced = {})
    {
        m_Log.Clear();
        if (!m_Factory.PreParseSkinString(skin.c_str()))
        {
            return false;
        }
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinString(skin.c_str(), nullptr);
    }

    // The same from a file, whose folder the skin is loaded from.
    bool LoadFile(const std::string& path, std::initializer_list<const char*> referenced = {})
    {
        m_Log.Clear();
        if (!m_Factory.PreParseSkinFile(path.c_str()))
        {
            return false;
        }
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinFile(path.c_str(), nullptr);
    }

    void Open()
    {
        m_SkinUI.m_OpenList.SetOpen(true);
        m_SkinUI.m_OpenList.Execute();
    }

    std::uint32_t Pixel(int x, int y) { return PixelAt(m_Window, x, y); }
    // The widgets the skin built and owns, of the type, in build order.
    template <class Widget>
    Widget& Built(std::size_t index = 0)
    {
        std::vector<Widget*> found;
        for (GUI::ILightWidget* widget : m_SkinUI.m_TopLevel)
        {
            if (auto* typed = dynamic_cast<Widget*>(widget))
            {
                found.push_back(typed);
            }
        }
        EXPECT_LT(index, found.size());
        return *found.at(index);
    }
    // The point of the widget in the root view, for injected input.
    MvPlatform::NSPoint At(const GUI::ILightWidget& widget, int x, int y)
    {
        const C2DPoint origin = widget.GetAbsolutePosition();
        return MvPlatform::World::Input::At(ViewOf(*m_Adapter), origin.GetX() + x, origin.GetY() + y);
    }
    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    CSkinUIElementsHandler& Handler() { return m_Factory.GetHandler(); }
    ISkinModelExposure& Referenced() { return *m_SkinUI.m_Model.GetReferencedIds(); }
    ModelDynamicObjects::Param* Param(const char* id) { return WritableParam(m_SkinUI.m_Model, id); }
    ModelDynamicObjects::ConstParam* ConstParam(const char* id) { return ReadOnlyParam(m_SkinUI.m_Model, id); }
    std::size_t ChildCount(GUI::ILightWidget& widget)
    {
        std::size_t count = 0;
        const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(widget.CreateChildrenIterator());
        for (children->Start(); !children->IsEnd(); children->Next())
        {
            ++count;
        }
        return count;
    }

    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    // The skin model's timers, ticked by hand.
    Morvane::Tests::CManualTimerProvider m_Timers;
    CFakeSkinUI m_SkinUI{&m_Log, &m_Timers};
    CRecordingSkinWidget m_Widget{m_SkinUI};
    GUI::CResourcesManager m_SharedResources;
    GUI::CResourcesManagerProxy m_Resources{m_SharedResources};
    CSkinUIFactory m_Factory{&m_Log, &m_Parser, &m_Widget, &m_Resources};
    CGraphicsLightWidget* m_Root = nullptr;
    std::unique_ptr<GUI::CLightWidgetAdapter> m_Adapter;
    std::map<std::string, CGraphicsLightWidget*> m_Swatches;
    std::map<std::string, CNativeSwatch*> m_Natives;
    std::vector<SProbe> m_Probes;
    // Run by each PROBE where it stands, after noting it.
    std::function<void(const Containers::IConstNamedAttributes&)> m_ProbeAction;
};

} // namespace SkinLayoutTestSupport

#pragma once

#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Platform/AppKit/AppKit.h"

#include <memory>

#include <string>
#include <vector>

namespace MorvaneExt::RTASPlugin::Tests
{

// The wrapper tests' editor object: it keeps the connections the core hands it, records its open,
// close and show calls, and has a size and a window opacity that the test changes (firing the events).
// Opened in a view, it shows a light-widget adapter of its size there: an area of its colour and, at
// (10, 10), the PNG file the test names.
class CFakeEditor : public Morvane::Audio::Plugin::IPluginGUI
{
public:
    // The size-changed and opacity events, which a test may keep outside the editor to fire them
    // after the core deleted it.
    struct CEvents
    {
        Morvane::Core::CEventProvider sizeChanged;
        Morvane::Core::CEventProvider opacityChanged;
    };

    CFakeEditor() = default;
    explicit CFakeEditor(CEvents* events) : m_Events(events) {}

    bool Serialize(Morvane::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Morvane::Serialization::IReadDataStream&) override { return true; }
    void Connect(const Morvane::Audio::Plugin::IPluginGUIConnections* connections) override
    {
        m_Connections = Morvane::Audio::Plugin::CGUIConnections(connections);
        m_Connected = connections != nullptr;
    }
    bool Open(void* parentView) override
    {
        m_Calls.push_back("open");
        m_OpenedIn.push_back(parentView);
        m_Content.reset();
        if (parentView == nullptr)
        {
            return false;
        }
        // Like an editor that fits its host view, it gives the view its size first.
        static_cast<MvPlatform::NSView*>(parentView)
            ->setFrameSize(MvPlatform::NSSize{MvPlatform::CGFloat(m_Size.GetWidth()),
                                              MvPlatform::CGFloat(m_Size.GetHeight())});
        namespace LightWidgets = Morvane::GUI::LightWidgets;
        auto* area = new LightWidgets::CGraphicsLightWidget(
            new Morvane::Graphics::CColorDrawer(m_Colour, false), LightWidgets::CGraphicsLightWidget::kOwned);
        area->SetSize(m_Size);
        if (!m_ImagePath.empty())
        {
            Morvane::Graphics::CSharedBitmap image(
                Morvane::Graphics::LoadPNGFile(m_ImagePath.c_str(), nullptr));
            auto* picture = new LightWidgets::CBitmapLightWidget();
            picture->GetImageGraphics().SetImage(image, nullptr);
            picture->GetImageGraphics().FitSizeToImage();
            picture->SetPosition(Morvane::Core::C2DPoint(10, 10));
            area->AddChild(picture, true, nullptr);
        }
        m_Content = std::make_unique<Morvane::GUI::CLightWidgetAdapter>(area, true);
        return m_Content->CreatePlainView(parentView);
    }
    void Close() override
    {
        m_Calls.push_back("close");
        m_Content.reset();
    }
    bool SetZoomFactor(double) override { return false; }
    void Show(bool visible) override { m_Calls.push_back(visible ? "show" : "hide"); }
    Morvane::Core::C2DSize GetSize() const override { return m_Size; }
    Morvane::Core::IEventProvider& GetStateChangedEvent() override { return m_StateChanged; }
    void BeginStateLoad() override {}
    void EndStateLoad() override {}
    Morvane::Core::IEventProvider& GetSizeChangedEvent() override { return m_Events->sizeChanged; }
    double GetWindowOpacity() const override { return m_Opacity; }
    Morvane::Core::IEventProvider& GetWindowOpacityChangedEvent() override
    {
        return m_Events->opacityChanged;
    }

    void Resize(const Morvane::Core::C2DSize& size)
    {
        m_Size = size;
        m_Events->sizeChanged.Notify();
    }
    void ChangeOpacity(double opacity)
    {
        m_Opacity = opacity;
        m_Events->opacityChanged.Notify();
    }

    Morvane::Audio::Plugin::CGUIConnections m_Connections;
    bool m_Connected = false;
    Morvane::Core::C2DSize m_Size{0, 0};
    Morvane::Graphics::RGBColor m_Colour{0, 0, 255};
    std::string m_ImagePath;
    std::unique_ptr<Morvane::GUI::CLightWidgetAdapter> m_Content;
    double m_Opacity = 1.0;
    std::vector<std::string> m_Calls;
    std::vector<void*> m_OpenedIn;
    Morvane::Core::CEventProvider m_StateChanged;
    CEvents m_OwnEvents;
    CEvents* m_Events = &m_OwnEvents;
};

} // namespace MorvaneExt::RTASPlugin::Tests

#pragma once

#include "Morvane/Audio/Plugin/CGUIConnections.h"
#include "Morvane/Audio/Plugin/IPluginGUI.h"
#include "Support/EmptyPluginGUIExtras.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/GUI/CLightWidgetAdapter.h"
#include "Morvane/GUI/CMouseTarget.h"
#include "Morvane/GUI/CPopupMenu.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/Dialogs/CDropDownDialog.h"
#include "Morvane/GUI/Dialogs/CFileDialog.h"
#include "Morvane/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/Widgets/CTooltip.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/C2DGraphicsBase.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Platform/AppKit/AppKit.h"

#include <memory>

#include <string>
#include <utility>
#include <vector>

namespace MorvaneExt::RTASPlugin::Tests
{

// The wrapper tests' editor object: it keeps the connections the core hands it, records its open,
// close and show calls, and has a size and a window opacity that the test changes (firing the events).
// Opened in a view, it shows a light-widget adapter of its size there: an area of its colour and, at
// (10, 10), the PNG file the test names, and with m_TooltipText a tooltip over the whole area. A left
// press on the area runs the dialogs the test lists, in order, and records what each answered; every
// press is recorded with its button and the modifier keys held.
class CFakeEditor : public Morvane::Tests::CEmptyPluginGUIExtras
{
public:
    // The dialogs a press runs: an alert with the buttons "Keep" and "Discard" (recorded "alert N"
    // with the button's index), a pop-up menu of "Keep", "Save As" and "In/Out" ("menu N" with the
    // item's index, -1 for none), an open panel ("open PATH", "open" when cancelled), a save panel
    // ("save PATH", "save" when cancelled), no dialog but a resize to m_ResizeTo ("resize"), a
    // chooser titled kChooserTitle over the editor's window, as a host picks one plug-in of a shell,
    // with the items "Alpha", "Beta" and "Gamma" ("choose N" with the index taken by "Ok", "choose"
    // when cancelled), an empty modal window of that title ("window") and one without title
    // ("untitled window").
    enum class EDialog
    {
        kAlert,
        kMenu,
        kOpen,
        kSave,
        kResize,
        kChooser,
        kPlainWindow,
        kUntitledWindow
    };
    static constexpr const char* kChooserTitle = "Fake Chooser";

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
        // The tooltip follows the content's area, so it goes first.
        m_Tooltip.reset();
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
        m_View = parentView;
        auto* area = new CPressArea(new Morvane::Graphics::CColorDrawer(m_Colour, true), *this);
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
        const bool created = m_Content->CreatePlainView(parentView);
        if (created && !m_TooltipText.empty())
        {
            m_Tooltip = std::make_unique<Morvane::GUI::Widgets::CTooltip>();
            m_Tooltip->SetText(m_TooltipText.c_str());
            m_Tooltip->CreateInLightWidget(area);
        }
        // The dialogs an editor raises as it first opens (a skin that fails to load, for one).
        RunDialogs(std::exchange(m_OpenRuns, {}));
        return created;
    }
    void Close() override
    {
        m_Calls.push_back("close");
        m_Tooltip.reset();
        m_Content.reset();
        m_View = nullptr;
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
    void SetBounds(int, int, int, int) override {}
    void* GetNativeView() const override { return nullptr; }
    Morvane::Core::IEventProvider& GetOpenedEvent() override { return m_OpenedEvent; }
    Morvane::Core::CEventProvider m_OpenedEvent;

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

    // Runs the listed dialogs, as the editor does on a press.
    void RunDialogs() { RunDialogs(m_PressRuns); }
    void RunDialogs(const std::vector<EDialog>& dialogs)
    {
        namespace GUI = Morvane::GUI;
        for (EDialog dialog : dialogs)
        {
            if (dialog == EDialog::kAlert)
            {
                GUI::NativeGUIUtils::MessageBoxDescription box;
                box.messageText = "Fake Editor";
                box.informativeText = "Keep the changes?";
                box.buttons[0] = "Keep";
                box.buttons[1] = "Discard";
                box.buttonCount = 2;
                m_Answers.push_back("alert " + std::to_string(GUI::NativeGUIUtils::RunMessageBox(box)));
            }
            else if (dialog == EDialog::kMenu)
            {
                GUI::CPopupMenu menu;
                menu.AddItem("Keep", nullptr);
                menu.AddItem("Save As", nullptr);
                menu.AddItem("In/Out", nullptr);
                const int chosen = menu.PopupAtView(m_View, Morvane::Core::C2DPoint(0, 0));
                m_Answers.push_back("menu " + std::to_string(chosen));
            }
            else if (dialog == EDialog::kResize)
            {
                Resize(m_ResizeTo);
                m_Answers.push_back("resize");
            }
            else if (dialog == EDialog::kChooser)
            {
                GUI::Dialogs::CDropDownDialog chooser;
                chooser.SetTitle(kChooserTitle);
                chooser.SetLabel("Pick one:");
                for (const char* item : {"Alpha", "Beta", "Gamma"})
                {
                    chooser.AddItem(item);
                }
                int index = -1;
                const bool chosen = chooser.CreateNative(ParentWindow()) && chooser.RunModal(&index);
                m_Answers.push_back(chosen ? "choose " + std::to_string(index) : "choose");
            }
            else if (dialog == EDialog::kPlainWindow || dialog == EDialog::kUntitledWindow)
            {
                const bool titled = dialog == EDialog::kPlainWindow;
                GUI::CGenericWindow window(GUI::CWindow::kStyleTitleBar | GUI::CWindow::kStyleClosable);
                if (window.CreateNative(ParentWindow()))
                {
                    window.SetTitle(titled ? kChooserTitle : "");
                    // A size of its own, so that a script can picture it.
                    window.SetSize(Morvane::Core::C2DSize(160, 60));
                    window.RunModal(0);
                }
                m_Answers.push_back(titled ? "window" : "untitled window");
            }
            else if (dialog == EDialog::kSave)
            {
                GUI::Dialogs::CFileSaveDialog panel;
                char* path = nullptr;
                m_Answers.push_back(panel.Show(nullptr, path) ? std::string("save ") + path : "save");
                delete[] path;
            }
            else
            {
                GUI::Dialogs::CFileOpenDialog panel;
                char* path = nullptr;
                m_Answers.push_back(panel.Show(nullptr, path) ? std::string("open ") + path : "open");
                delete[] path;
            }
        }
    }

    Morvane::Audio::Plugin::CGUIConnections m_Connections;
    bool m_Connected = false;
    Morvane::Core::C2DSize m_Size{0, 0};
    Morvane::Graphics::RGBColor m_Colour{0, 0, 255};
    std::string m_ImagePath;
    std::string m_TooltipText;
    std::unique_ptr<Morvane::GUI::CLightWidgetAdapter> m_Content;
    std::unique_ptr<Morvane::GUI::Widgets::CTooltip> m_Tooltip;
    void* m_View = nullptr;
    std::vector<EDialog> m_PressRuns;
    std::vector<EDialog> m_OpenRuns;
    Morvane::Core::C2DSize m_ResizeTo{0, 0};
    std::vector<std::string> m_Answers;
    // Each press on the area: "left" or "right", then the modifiers held ("left shift option").
    std::vector<std::string> m_Presses;
    double m_Opacity = 1.0;
    std::vector<std::string> m_Calls;
    std::vector<void*> m_OpenedIn;
    Morvane::Core::CEventProvider m_StateChanged;
    CEvents m_OwnEvents;
    CEvents* m_Events = &m_OwnEvents;

private:
    // The window the editor's view lies in, over which its modal windows open.
    void* ParentWindow() const
    {
        return m_View != nullptr ? static_cast<MvPlatform::NSView*>(m_View)->window() : nullptr;
    }

    // The colour area: it takes hits everywhere and runs the editor's dialogs on a left press.
    class CPressArea : public Morvane::GUI::LightWidgets::CGraphicsLightWidget
    {
    public:
        CPressArea(Morvane::Graphics::I2DGraphics* graphic, CFakeEditor& editor)
            : CGraphicsLightWidget(graphic, kOwned), m_Target(editor)
        {
        }
        Morvane::GUI::IMouseTarget* GetMouseTarget() override { return &m_Target; }

    private:
        class CPressTarget : public Morvane::GUI::CMouseTarget
        {
        public:
            explicit CPressTarget(CFakeEditor& editor) : m_Editor(editor) {}
            void OnLeftButtonDown(Morvane::GUI::IMouseEvent& event) override
            {
                Record("left", event);
                m_Editor.RunDialogs();
            }
            void OnRightButtonDown(Morvane::GUI::IMouseEvent& event) override { Record("right", event); }

        private:
            void Record(std::string press, Morvane::GUI::IMouseEvent& event)
            {
                namespace GUI = Morvane::GUI;
                const std::pair<GUI::EModifier, const char*> modifiers[] = {{GUI::kModifierShift, " shift"},
                                                                            {GUI::kModifierOption, " option"},
                                                                            {GUI::kModifierControl, " control"},
                                                                            {GUI::kModifierCommand, " command"}};
                for (const auto& [modifier, name] : modifiers)
                {
                    press += event.IsModifierDown(modifier) ? name : "";
                }
                m_Editor.m_Presses.push_back(press);
            }

            CFakeEditor& m_Editor;
        };

        CPressTarget m_Target;
    };
};

} // namespace MorvaneExt::RTASPlugin::Tests

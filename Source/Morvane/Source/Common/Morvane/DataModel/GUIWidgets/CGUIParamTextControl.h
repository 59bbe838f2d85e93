#pragma once

// A parameter's value as text. The text control behaves like a knob over its text (a drag changes
// the value, the wheel and the keys step it, a double click opens the fine-edit dialog) and colours
// its text by its state: disabled, normal, focused, hover, pushed. The text widget only shows the
// text. Skins and the settings dialogs build them; GUI thread only.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/DataModel/GUIWidgets/CParamKnobMouseControl.h"
#include "Morvane/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Morvane/GUI/CLightWidget.h"
#include "Morvane/Graphics/CTextDrawer.h"

#include <array>

namespace Morvane::DataModel::GUIWidgets
{

// The text drawer of the text control with one text colour per pushable state. The text and the
// state are not owned and must outlive the graphic.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
    CTextControlGraphics(const Core::TIConstValue<const char*>& text, const Core::TIConstValue<PushableWidget::EStateValue>& state);
    CTextControlGraphics(const CTextControlGraphics&) = delete;
    CTextControlGraphics& operator=(const CTextControlGraphics&) = delete;
    ~CTextControlGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) const override;
    // Everywhere: the whole text area takes the gestures.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;
    // The drawer's size, then the graphic's own.
    void SetSize(const Core::C2DSize& size) override;

    // A change of the current state's colour shows at once.
    void SetStateTextColor(PushableWidget::EStateValue state, const Graphics::RGBColor& color);
    Graphics::RGBColor GetStateTextColor(PushableWidget::EStateValue state) const { return m_Colors[state]; }

    Graphics::CTextDrawer& GetDrawer() { return m_Drawer; }
    const Graphics::CTextDrawer& GetDrawer() const { return m_Drawer; }

private:
    void OnStateChanged();
    void OnDrawerResized();
    void ForwardRedraw(const Core::C2DRectangle& area) const;

    const Core::TIConstValue<PushableWidget::EStateValue>& m_State;
    Graphics::CTextDrawer m_Drawer;
    std::array<Graphics::RGBColor, PushableWidget::kStateCount> m_Colors{};
    Core::TCommand<CTextControlGraphics> m_StateCommand{this, &CTextControlGraphics::OnStateChanged};
    Core::TCommand<CTextControlGraphics> m_SizeCommand{this, &CTextControlGraphics::OnDrawerResized};
    Core::TConstArgCommand<CTextControlGraphics, const Core::C2DRectangle&> m_RedrawRelay{
        this, &CTextControlGraphics::ForwardRedraw};
};

class CGUIParamTextControl : public GUI::CLightWidget
{
public:
    // Settings dialogs draw on an opaque background, skins usually on a transparent one.
    explicit CGUIParamTextControl(Controls::IParamCapture* param = nullptr, bool transparent = true);
    CGUIParamTextControl(const CGUIParamTextControl&) = delete;
    CGUIParamTextControl& operator=(const CGUIParamTextControl&) = delete;
    ~CGUIParamTextControl() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Graphics; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }

    // The drag's and the continuous keys' range, in pixels; 60 until set.
    void SetPixelRange(int pixels);
    // Drags rightwards instead of upwards.
    void SetHorizontal(bool horizontal) { m_MouseControl.SetHorizontal(horizontal); }

    Controls::CParamControl& GetControl() { return m_Control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CTextControlGraphics& GetWidgetGraphics() { return m_Graphics; }
    CParamKnobMouseControl& GetMouseControl() { return m_MouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_TextViewer;
    CPushableWidgetState m_State;
    mutable CTextControlGraphics m_Graphics;
    CParamKnobMouseControl m_MouseControl;
    CParamKnobKeyboardControl m_KeyboardControl;
};

// Shows the text only; it takes no input.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
    explicit CGUIParamTextWidget(Controls::IConstParamCapture* param = nullptr);
    CGUIParamTextWidget(const CGUIParamTextWidget&) = delete;
    CGUIParamTextWidget& operator=(const CGUIParamTextWidget&) = delete;
    ~CGUIParamTextWidget() override;

    Graphics::I2DGraphics* GetGraphics() const override { return &m_Drawer; }

    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    Graphics::CTextDrawer& GetDrawer() { return m_Drawer; }

private:
    Controls::CParamTextViewer m_TextViewer;
    mutable Graphics::CTextDrawer m_Drawer{m_TextViewer};
};

} // namespace Morvane::DataModel::GUIWidgets

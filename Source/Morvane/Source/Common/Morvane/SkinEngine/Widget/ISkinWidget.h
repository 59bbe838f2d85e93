#pragma once

// The host of one loaded skin, as the skin UI factory and the element handlers see it: the widgets the
// skin's tree grows from, the texts and flags of the SKIN element, its background, window opacity and
// right-click action. The skin widget and the sub-skin implement it. GUI thread only.

namespace Morvane::Core
{
class IEventProvider;
}

namespace Morvane::DataModel::Objects
{
class IConstAction;
}

namespace Morvane::Graphics
{
class I2DGraphics;
}

namespace Morvane::GUI
{
class ICreatableWidget;
class ILightWidget;
} // namespace Morvane::GUI

namespace Morvane::AppEngine
{

class ISkinUI;

class ISkinWidget
{
public:
    // Either may be null: a skin grows from the native widget, the light widget or both.
    virtual GUI::ICreatableWidget* GetCreatableWidget() = 0;
    virtual GUI::ILightWidget* GetRootLightWidget() = 0;
    // Each text is copied; null stands for none.
    virtual void SetSkinAuthor(const char* text) = 0;
    virtual void SetSkinComment(const char* text) = 0;
    virtual void SetSkinName(const char* text) = 0;
    virtual void SetSkinLanguageVersion(const char* text) = 0;
    virtual void SetEngineLanguageVersion(const char* text) = 0;
    virtual void SetShowInfo(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;
    virtual const ISkinUI* GetConstSkinUI() const = 0;
    virtual ISkinUI* GetSkinUI() = 0;
    // 0 the run-loop timer, 1 a normal and 2 a high priority timer thread.
    virtual void SetRefreshPriority(unsigned priority) = 0;
    virtual bool IsOpen() const = 0;
    virtual Core::IEventProvider& GetOpenChangedEvent() = 0;
    // Takes the graphics over; null removes the background.
    virtual void SetBackgroundGraphics(Graphics::I2DGraphics* graphics) = 0;
    virtual void SetWindowOpacity(double opacity) = 0;
    virtual double GetWindowOpacity() const = 0;
    // The action a right click runs; deleted with the widget when owned.
    virtual void SetContextAction(DataModel::Objects::IConstAction* action, bool owned) = 0;
    virtual void SetContextAction(DataModel::Objects::IConstAction* action) = 0;
    // The action set, else the widget's default one; may be null.
    virtual DataModel::Objects::IConstAction* GetContextAction() const = 0;
    virtual ~ISkinWidget() = default;
};

} // namespace Morvane::AppEngine

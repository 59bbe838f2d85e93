#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CProductInfo.h"
#include "Morvane/GUI/CWidgetEventsTarget.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/SkinEngine/Widget/CGUISkinWidget.h"

namespace Morvane::AppEngine
{

// The skin-based About box: a utility panel, titled "About " and the product name, that shows the
// product's About skin at the size of the skin. The skin reads the product's texts ("SOFTWARE_NAME",
// "SOFTWARE_VERSION", "SOFTWARE_COPYRIGHT", "SOFTWARE_COMMENT") and whatever the owner sets as
// constants, and may run "CloseWindow", which closes the window once the click that ran it is handled.
// Escape closes it too. GUI thread; Run blocks until the window has closed.
class CGUISkinAboutDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
    static constexpr const char* kCloseActionId = "CloseWindow";

    CGUISkinAboutDialog(const char* skinPath, double zoom);
    CGUISkinAboutDialog(const CGUISkinAboutDialog&) = delete;
    CGUISkinAboutDialog& operator=(const CGUISkinAboutDialog&) = delete;
    ~CGUISkinAboutDialog() override;

    void SetProductInfo(const DataModel::Objects::IConstProductInfo& info);
    // A constant of the next skin load.
    void SetSkinConstant(const char* name, const char* value);
    // The modal loop, only while the native window exists: a window that was never made could not be
    // closed by the user.
    void Run();

    bool CreateNative(void* ownerWindow) override;
    GUI::IWidgetEventsTarget* GetEventsTarget() override
    {
        return static_cast<GUI::CWidgetEventsTarget*>(this);
    }
    // Loads the About skin into the window's content; false, with nothing shown, when it fails.
    bool OnCreate(GUI::IWindowCreateEvent& event) override;

    CGUISkinWidget& GetSkinWidget() { return m_SkinWidget; }

protected:
    // Closing the window runs the calls still posted to it: a close among them then does nothing.
    void OnWillClose() override { m_Closing = true; }

private:
    void OnSkinSizeChanged();
    void CloseNative();

    Core::CCharString m_SkinPath;
    double m_Zoom;
    DataModel::Objects::CProductInfo m_ProductInfo;
    Core::TCommand<CGUISkinAboutDialog> m_SizeListener;
    CGUISkinWidget m_SkinWidget;
    bool m_Closing = false;
};

} // namespace Morvane::AppEngine

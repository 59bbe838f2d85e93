/*
 * Shows a product's About skin in a modal window. The owner sets the product texts and constants,
 * creates the native window and calls Run; during creation OnCreate hands the texts and a close
 * action to the skin and loads it. A size listener, connected for the whole life of the dialog,
 * fits the window to the skin.
 */
#include "Morvane/Audio/Plugin/CGUISkinAboutDialog.h"

#include "Morvane/DataModel/CAction.h"
#include "Morvane/GUI/OSXGUIUtilsWindows.h"
#include "Morvane/System/TAsyncCommand.h"

namespace Morvane::AppEngine
{

namespace
{

// With a null product name the title is just "About " and SOFTWARE_NAME becomes an empty text.
const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

CGUISkinAboutDialog::CGUISkinAboutDialog(const char* skinPath, double zoom)
    : CWidgetEventsTarget(CWindow::GetEventsTarget()), m_SkinPath(skinPath), m_Zoom(zoom),
      m_ProductInfo("", "", "", "", ""), m_SizeListener(this, &CGUISkinAboutDialog::OnSkinSizeChanged),
      m_SkinWidget(nullptr)
{
    // Connected before a skin is loaded, so that a size set during loading is heard too.
    m_SkinWidget.GetRootLightWidget()->GetSizeChangedEvent().Connect(&m_SizeListener);
}

CGUISkinAboutDialog::~CGUISkinAboutDialog()
{
    // Closed while the skin still exists, so that the window's destruction finds what it shows.
    DestroyNative();
    m_SkinWidget.GetRootLightWidget()->GetSizeChangedEvent().DisconnectAll(&m_SizeListener);
}

void CGUISkinAboutDialog::SetProductInfo(const DataModel::Objects::IConstProductInfo& info)
{
    m_ProductInfo.CopyFrom(info);
}

void CGUISkinAboutDialog::SetSkinConstant(const char* name, const char* value)
{
    m_SkinWidget.GetModelFactory().GetConstants().SetValue(name, TextOrEmpty(value));
}

void CGUISkinAboutDialog::Run()
{
    if (IsCreated())
    {
        RunModal(0);
    }
}

bool CGUISkinAboutDialog::CreateNative(void* ownerWindow)
{
    return CreateUtilityPanel(ownerWindow);
}

bool CGUISkinAboutDialog::OnCreate(GUI::IWindowCreateEvent& event)
{
    // The previous closing left this true; without the reset, CloseWindow would do nothing in a
    // window created again.
    m_Closing = false;
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    Core::CCharString title("About ");
    title.Append(TextOrEmpty(m_ProductInfo.GetName()));
    SetTitle(title);

    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
    {
        return false;
    }
    // A window created again may still hold the skin of its last showing. The constants have to be
    // set before the load below, which is what reads them.
    m_SkinWidget.UnloadSkin();
    SetSkinConstant("SOFTWARE_NAME", m_ProductInfo.GetName());
    SetSkinConstant("SOFTWARE_VERSION", m_ProductInfo.GetVersion());
    SetSkinConstant("SOFTWARE_COPYRIGHT", m_ProductInfo.GetCopyright());
    SetSkinConstant("SOFTWARE_COMMENT", m_ProductInfo.GetComment());

    // Posted, not run: the window goes only after the click that asked for it has been handled, and
    // the modal loop then ends.
    auto close = std::make_unique<DataModel::Objects::CAction>(
        new System::TAsyncCommand<CGUISkinAboutDialog>(this, &CGUISkinAboutDialog::CloseNative,
                                                       GetThreadInvoker()),
        true);
    // Added ahead of the load, so the action is already in the model when the skin looks for it.
    m_SkinWidget.GetSkinData().GetSkinModel().AddAction(kCloseActionId, std::move(close), nullptr);

    if (!m_SkinWidget.LoadSkinIntoWidget(m_SkinPath, m_Zoom))
    {
        return false;
    }
    return m_SkinWidget.Create(content);
}

// Two quick clicks can post two closes: the first destroys the window, and the second, run during
// that closing, finds m_Closing set and returns.
void CGUISkinAboutDialog::CloseNative()
{
    if (!m_Closing)
    {
        DestroyNative();
    }
}

void CGUISkinAboutDialog::OnSkinSizeChanged()
{
    // The skin can change size while there is no window to fit, for instance before creation.
    if (GetContentWidget() != nullptr)
    {
        // The window takes the size of the skin as its content size.
        GUI::OSXGUIUtils::SetWindowContentSize(static_cast<MvPlatform::id>(GetNativeHandle()),
                                               m_SkinWidget.GetRootLightWidget()->GetSize());
    }
}

} // namespace Morvane::AppEngine

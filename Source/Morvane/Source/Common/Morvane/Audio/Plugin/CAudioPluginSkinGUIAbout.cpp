// The editor's About box: the product's About skin in a window of its own, else an information box.

#include "Morvane/Audio/Plugin/CAudioPluginSkinGUI.h"

#include "Morvane/Audio/Plugin/CGUISkinAboutDialog.h"
#include "Morvane/Audio/Plugin/IAudioPluginDataPath.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/GUI/NativeGUIUtils.h"

namespace Morvane::Audio::Plugin
{

namespace
{

// Returns one of its two arguments without copying, so the result is valid only as long as the
// text it points to.
const char* TextOr(const char* text, const char* fallback)
{
    return Core::CCharString::GetLength(text) == 0 ? fallback : text;
}

// The line break goes before the label, so the first line must already be in the text and no break
// trails the last one. A null value leaves the label alone on its line.
void AppendLine(Core::CCharString& text, const char* label, const char* value)
{
    text.Append("\n");
    text.Append(label);
    text.Append(value != nullptr ? value : "");
}

} // namespace

void CAudioPluginSkinGUI::ShowAboutBox()
{
    // As the main menu: a post that runs while the editor's view leaves its window shows nothing.
    if (m_SkinWidget.GetNativeWindow() == nullptr)
    {
        return;
    }
    const DSP::IConstFilterProductInfo* product = m_Connections.GetProductInfo();
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    // The null test comes first because the other two conditions read the path through this
    // pointer.
    if (paths != nullptr && Core::CCharString::GetLength(paths->GetAboutFilePath()) != 0 &&
        Core::CFilePath::Exists(paths->GetAboutFilePath()))
    {
        // The two zooms multiply: a skin zoom of 1.5 with a zoom factor of 2.0 opens the box at
        // 3.0.
        AppEngine::CGUISkinAboutDialog dialog(paths->GetAboutFilePath(), m_SkinZoom * m_ZoomFactor);
        dialog.Show(false);
        if (product != nullptr)
        {
            // The product and the skin constants are handed over before the window is created
            // below. Without product information the skin constants are left out too.
            dialog.SetProductInfo(*product);
            dialog.SetSkinConstant("SKIN_NAME", TextOr(m_SkinWidget.GetSkinName(), "No Name"));
            dialog.SetSkinConstant("SKIN_AUTHOR", TextOr(m_SkinWidget.GetSkinAuthor(), "Unknown"));
            dialog.SetSkinConstant("SKIN_ENGINE_VERSION", m_SkinWidget.GetEngineLanguageVersion());
        }
        const bool created = dialog.CreateForWidget(&m_SkinWidget);
        // A window that exists runs until the user closes it, even when its skin failed; one that was
        // never made could not be closed, so it is not run.
        if (dialog.IsCreated())
        {
            dialog.CenterOnScreen();
            dialog.Show(true);
            dialog.Run();
        }
        dialog.DestroyNative();
        // Only a successful creation ends here. When a window exists but creation reported
        // failure, the user closes that window first and then still gets the message box below.
        if (created)
        {
            return;
        }
    }

    Core::CCharString title("About ");
    Core::CCharString text;
    if (product != nullptr)
    {
        title.Append(product->GetName());
        text.Append(product->GetName());
        // Name "Foo", version "1.2" and maker "Bar" give "Foo (v1.2), by Bar"; without a version
        // the line is "Foo, by Bar".
        if (Core::CCharString::GetLength(product->GetVersion()) != 0)
        {
            text.Append(" (v");
            text.Append(product->GetVersion());
            text.Append(")");
        }
        if (Core::CCharString::GetLength(product->GetMaker()) != 0)
        {
            text.Append(", by ");
            text.Append(product->GetMaker());
        }
    }
    else
    {
        title.Append("This Plug-in");
        text.Append("This Plug-in");
    }
    // Skin details appear only where the configuration lets the user choose a skin. Empty ones are
    // dropped, while the engine version line is added regardless.
    if (m_Connections.GetConfiguration().skinChoiceEnabled)
    {
        if (Core::CCharString::GetLength(m_SkinWidget.GetSkinName()) != 0)
        {
            AppendLine(text, "Skin: ", m_SkinWidget.GetSkinName());
        }
        if (Core::CCharString::GetLength(m_SkinWidget.GetSkinAuthor()) != 0)
        {
            AppendLine(text, "Skin design: ", m_SkinWidget.GetSkinAuthor());
        }
        if (Core::CCharString::GetLength(m_SkinWidget.GetSkinComment()) != 0)
        {
            AppendLine(text, "Skin comment: ", m_SkinWidget.GetSkinComment());
        }
        AppendLine(text, "QSML engine version: ", m_SkinWidget.GetEngineLanguageVersion());
    }
    if (product != nullptr)
    {
        text.Append("\n");
        AppendLine(text, "Copyright ", product->GetCopyright());
    }
    text.Append("\n");
    AppendLine(text, "Powered by Quendrix Audio", "");
    AppendLine(text, "", kMakerWebAddress);
    GUI::NativeGUIUtils::ShowInformationMessage(GetNativeView(), text, title);
}

} // namespace Morvane::Audio::Plugin

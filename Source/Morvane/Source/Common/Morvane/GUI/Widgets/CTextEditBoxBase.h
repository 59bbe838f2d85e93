#pragma once

// The native single-line text field bound to a text value: it shows the value, writes what the user
// types back (at every keystroke while update while typing is on, and once more when editing ends),
// wraps each edit in one capture gesture, fires the return event when the Return key is released in
// the field, and performs Command-X, C, V and A itself while it has the focus, since the host's
// menu may not deliver them to a plug-in window. Built at 75 x 23 points with the I-beam cursor;
// the native view exists after the widget's creation, which applies the font, colours, border and
// the source's text kept until then. The source is not owned and outlives the box. GUI thread.

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/TICaptureValue.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/Graphics/RGBColor.h"

#include <memory>

namespace Morvane::Graphics
{
class IFont;
}

namespace Morvane::GUI::Widgets
{

class CTextEditBoxBase : public CWidget
{
public:
    using ITextSource = DataModel::TICaptureValue<const char*>;

    explicit CTextEditBoxBase(ITextSource& source);
    CTextEditBoxBase(const CTextEditBoxBase&) = delete;
    CTextEditBoxBase& operator=(const CTextEditBoxBase&) = delete;
    ~CTextEditBoxBase() override;

    // The name of the native class's instance variable that points back to the box.
    static const char* GetTextEditBoxMemberName();

    bool CreateNative(IWidget* parent) override;

    void SetUpdateWhileTyping(bool update) { m_UpdateWhileTyping = update; }
    bool GetUpdateWhileTyping() const { return m_UpdateWhileTyping; }
    void SetBordered(bool bordered);
    // A colour equal to the stored one sends nothing to the field.
    void SetTextColor(const Graphics::RGBColor& color);
    void SetBackgroundColor(const Graphics::RGBColor& color);
    // Stored only: the field shows its background colour while it is edited too.
    void SetEditBackgroundColor(const Graphics::RGBColor& color) { m_EditBackgroundColor = color; }
    const Graphics::RGBColor& GetTextColor() const { return m_TextColor; }
    const Graphics::RGBColor& GetBackgroundColor() const { return m_BackgroundColor; }
    const Graphics::RGBColor& GetEditBackgroundColor() const { return m_EditBackgroundColor; }
    // Keeps a clone and applies its native font.
    void SetFont(const Graphics::IFont& font);
    // The stored font; replaced first by one made from the field's native font when that differs.
    // Null before any font is known.
    Graphics::IFont* GetFont();
    // Shows the text (UTF-8) without changing the source.
    void SetText(const char* text);
    // The field's text as a new UTF-8 array the caller deletes (delete[]); null without a field.
    char* GetNativeText() const;
    void SelectAll();
    void SetEditable(bool editable);
    ITextSource& GetTextSource() const { return m_Source; }
    // Fires when the Return key is released in the field.
    Core::IEventProvider& GetReturnEvent() const { return m_ReturnEvent; }

    // The widget's redraw, then the field shows the source's text when it shows another.
    void Redraw() override { Refresh(); }
    void Refresh();

protected:
    MvPlatform::Class CreateNativeClass(MvPlatform::Class superclass, const char* name) override;
    void OnNativeMouseEvent(Private::COSXNativeNSEvent& event) override;

private:
    friend struct CTextEditBoxNative;

    void OnTextDidBeginEditing(INativeEvent& event);
    void OnTextDidChange(INativeEvent& event);
    void OnTextDidEndEditing(INativeEvent& event);
    bool OnPerformKeyEquivalent(INativeEvent& event, MvPlatform::NSEvent* keyEvent);
    // Sets the source to the field's text.
    void CommitText();

    ITextSource& m_Source;
    // Runs Refresh at every change of the source; owned by that connection.
    Core::ICommand* m_TextCommand;
    bool m_Refreshing = false;
    bool m_UpdateWhileTyping = true;
    mutable Core::CEventProvider m_ReturnEvent;
    Graphics::RGBColor m_TextColor;
    Graphics::RGBColor m_BackgroundColor;
    Graphics::RGBColor m_EditBackgroundColor;
    std::unique_ptr<Graphics::IFont> m_Font;
    bool m_Bordered = true;
    bool m_Edited = false;
};

} // namespace Morvane::GUI::Widgets

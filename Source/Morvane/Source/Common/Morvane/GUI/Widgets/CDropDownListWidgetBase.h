#pragma once

// The native drop-down list: a drawing widget over an NSPopUpButton whose items are plain titles
// addressed by index. A user's choice selects the item and then goes to the events handler that a
// subclass supplies (asked anew for each call). Built at 80 x 25 points; items can be added only
// once the native view exists, after the widget's creation. GUI thread.

#include "Morvane/Core/TArgCommand.h"
#include "Morvane/GUI/CWidget.h"
#include "Morvane/GUI/Widgets/IDropDownListEventsHandler.h"

#include <memory>

namespace Morvane::Graphics
{
class IFont;
}

namespace Morvane::GUI::Widgets
{

class CDropDownListWidgetBase : public CWidget
{
public:
    CDropDownListWidgetBase(const CDropDownListWidgetBase&) = delete;
    CDropDownListWidgetBase& operator=(const CDropDownListWidgetBase&) = delete;
    // Deletes the font and releases the item target.
    ~CDropDownListWidgetBase() override;

    bool CreateNative(IWidget* parent) override;

    // A capacity hint before a batch of AddItem calls: answers the count and changes nothing.
    int ReserveItems(int itemCount, int textLength);
    // Appends an item with the UTF-8 title and answers its index; -1 when none was added (no native
    // view).
    int AddItem(const char* title);
    // Inserts an item before the index and answers the index given.
    int InsertItem(int index, const char* title);
    void RemoveItem(int index);
    void RemoveAllItems();
    int GetItemCount() const;
    // Selects without telling the handler; an index outside the items selects none.
    void SelectItem(int index);
    // -1 when none is selected or there is no native view.
    int GetSelectedIndex() const;
    // Keeps a clone and shows it on the native list.
    void SetFont(const Graphics::IFont& font);
    // The font set, else a clone of the default font, stored from then on.
    Graphics::IFont& GetFont();

    virtual IDropDownListEventsHandler& GetEventsHandler() = 0;

protected:
    CDropDownListWidgetBase();

private:
    void OnNativeItemSelected(int index);

    Core::TArgCommand<CDropDownListWidgetBase, int> m_ItemCommand{
        this, &CDropDownListWidgetBase::OnNativeItemSelected};
    // The "CPopupMenu_CMenuItemTarget" object of the items, told the pop-up's menu at creation;
    // owned.
    MvPlatform::NSObject* m_ItemTarget;
    std::unique_ptr<Graphics::IFont> m_Font;
};

} // namespace Morvane::GUI::Widgets

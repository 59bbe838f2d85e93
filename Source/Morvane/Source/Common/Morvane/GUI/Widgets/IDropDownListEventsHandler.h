#pragma once

// What a drop-down list tells of a user's choice: the start of the selection, the chosen index and
// its end, in that order, after the list selected the item itself. Selecting an item from code tells
// nothing. GUI thread.

namespace Morvane::GUI::Widgets
{

class IDropDownListEventsHandler
{
public:
    virtual void OnSelectionStart() = 0;
    virtual void OnSelect(int index) = 0;
    virtual void OnSelectionEnd() = 0;
    virtual ~IDropDownListEventsHandler() = default;
};

} // namespace Morvane::GUI::Widgets

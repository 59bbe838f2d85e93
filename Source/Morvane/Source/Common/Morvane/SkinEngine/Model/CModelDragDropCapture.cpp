/*
 * Turns operation words into a bit mask and wraps the base drag and drop handling in capture
 * gestures. A source's gesture lasts from a BeginDrag that allows some operation to EndDrag. A
 * target opens its gesture before the base handles an enter, update or drop, and closes it after a
 * refused update, a leave or a drop. Closing follows the base call, so whatever the base does
 * there still falls inside the gesture.
 */
#include "Morvane/SkinEngine/Model/CModelDragDropCapture.h"

#include "Morvane/Core/CCharString.h"

namespace Morvane::AppEngine
{

int ReadDragOperations(const char* text)
{
    // Null reads as empty text and yields kDragOperationNone. "copy;LINK;foo" yields copy and
    // link, since words are lowered before comparing and "foo" matches nothing.
    const Core::CCharString source(text != nullptr ? text : "");
    int operations = GUI::kDragOperationNone;
    Core::CCharStringTokenizer tokens(source, ';');
    for (tokens.Start(); !tokens.IsEnd(); tokens.Next())
    {
        Core::CCharString word(tokens.GetToken());
        word.MakeLower();
        if (word == "copy")
        {
            operations |= GUI::kDragOperationCopy;
        }
        else if (word == "move")
        {
            operations |= GUI::kDragOperationMove;
        }
        else if (word == "link")
        {
            operations |= GUI::kDragOperationLink;
        }
    }
    return operations;
}

int CModelDragSourceCapture::BeginDrag(GUI::IMouseEvent& event)
{
    // The widget asks again at each move of a refused drag: opening and closing a gesture each time
    // would show the model as edited by a drag that never happens.
    if (GetAllowedOperations() == GUI::kDragOperationNone)
    {
        return CDragDropSourceBase::BeginDrag(event);
    }
    BeginCapture();
    const int allowed = CDragDropSourceBase::BeginDrag(event);
    if (allowed == GUI::kDragOperationNone)
    {
        // The base may still refuse after the gesture was opened, so it is closed here.
        EndCapture();
    }
    return allowed;
}

void CModelDragSourceCapture::EndDrag(int operation)
{
    CDragDropSourceBase::EndDrag(operation);
    EndCapture();
}

int CModelDropTargetCapture::DragEnter(System::IClipboard& clipboard, GUI::IMouseEvent& event, int allowed)
{
    BeginCapture();
    return CDragDropTargetBase::DragEnter(clipboard, event, allowed);
}

int CModelDropTargetCapture::DragUpdate(System::IClipboard& clipboard, GUI::IMouseEvent& event, int allowed)
{
    // An earlier refusal may have closed the gesture, so it is opened again before the base
    // answers.
    BeginCapture();
    const int operation = CDragDropTargetBase::DragUpdate(clipboard, event, allowed);
    if (operation == GUI::kDragOperationNone)
    {
        EndCapture();
    }
    return operation;
}

void CModelDropTargetCapture::DragLeave()
{
    CDragDropTargetBase::DragLeave();
    EndCapture();
}

int CModelDropTargetCapture::Drop(System::IClipboard& clipboard, GUI::IMouseEvent& event, int allowed)
{
    BeginCapture();
    const int operation = CDragDropTargetBase::Drop(clipboard, event, allowed);
    EndCapture();
    return operation;
}

} // namespace Morvane::AppEngine

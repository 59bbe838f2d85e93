/*
 * Keeps a drop-down list and a parameter in step in both directions. A change of the parameter's
 * position reaches Redraw, which selects the nearest entry, while a user's choice arrives at the
 * events handler, which writes that entry's position between BeginCapture and EndCapture. When the
 * list fills itself, changes of the parameter or of the text format rebuild the entries with the
 * handler switched off.
 */
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"

namespace Morvane::DataModel::GUIWidgets
{

CGUISysParamDropDownList::CGUISysParamDropDownList(Controls::IParamCapture* param, bool fillFromParam)
    : m_Control(param), m_TextViewer(param), m_RebuildCommand(this, &CGUISysParamDropDownList::RebuildItems),
      m_RedrawCommand(this, &CGUISysParamDropDownList::Redraw), m_FillFromParam(fillFromParam)
{
    m_Control.GetPositionChangedEvent().Connect(&m_RedrawCommand);
    if (m_FillFromParam)
    {
        m_Control.GetChangedEvent().Connect(&m_RebuildCommand);
        m_TextViewer.GetTextObject().GetChangedEvent().Connect(&m_RebuildCommand);
    }
}

CGUISysParamDropDownList::~CGUISysParamDropDownList()
{
    m_Control.GetPositionChangedEvent().DisconnectAll(&m_RedrawCommand);
    if (m_FillFromParam)
    {
        m_Control.GetChangedEvent().DisconnectAll(&m_RebuildCommand);
        m_TextViewer.GetTextObject().GetChangedEvent().DisconnectAll(&m_RebuildCommand);
    }
}

int CGUISysParamDropDownList::IndexOfPosition(int count, double position)
{
    // Adding 0.5 before the cast rounds to the nearest entry for positions from 0 to 1: with five
    // entries, 0.6 gives 2.9 and so entry 2, while 0.625 gives entry 3.
    return static_cast<int>((count - 1) * position + 0.5);
}

double CGUISysParamDropDownList::PositionOfIndex(int index, int count)
{
    // A single entry would divide by zero, so it stands for 0. Entry 3 of five gives 0.75, which
    // IndexOfPosition maps back to 3.
    return count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
}

void CGUISysParamDropDownList::Redraw()
{
    // The count is the list's own, so this also serves entries the owner added.
    if (const int count = GetItemCount(); count > 0)
    {
        SelectItem(IndexOfPosition(count, m_Control.GetPosition()));
    }
    CDropDownListWidgetBase::Redraw();
}

bool CGUISysParamDropDownList::CreateNative(GUI::IWidget* parent)
{
    const bool created = CDropDownListWidgetBase::CreateNative(parent);
    if (m_FillFromParam)
    {
        RebuildItems();
    }
    return created;
}

void CGUISysParamDropDownList::RebuildItems()
{
    // A change event can arrive before the native list exists; CreateNative does the first fill
    // later.
    if (!m_FillFromParam || GetNativeHandle() == nullptr)
    {
        return;
    }
    // The selections below are the list's own, never a user's choice: they must write nothing, also
    // while a gesture is running.
    const bool eventsEnabled = m_EventsHandler.AreEventsEnabled();
    m_EventsHandler.SetEventsEnabled(false);
    const int count = m_Control.GetZoomedPositionsCount();
    if (count > 0)
    {
        RemoveAllItems();
        ReserveItems(count, kReservedTextLength);
        const Objects::CParamDataToText& textObject = m_TextViewer.GetTextObject();
        for (int index = 0; index < count; ++index)
        {
            char* text = nullptr;
            // ValueToText hands over an array that this loop must free with delete[] once AddItem
            // has used it.
            textObject.ValueToText(m_Control.PositionToValue(PositionOfIndex(index, count)), text);
            AddItem(text);
            delete[] text;
        }
        SelectItem(IndexOfPosition(count, m_Control.GetPosition()));
    }
    // The earlier state comes back rather than plain true, so a handler that was already off stays
    // off.
    m_EventsHandler.SetEventsEnabled(eventsEnabled);
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionStart()
{
    if (m_EventsEnabled)
    {
        m_List.m_Control.BeginCapture();
    }
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelect(int index)
{
    if (!m_EventsEnabled)
    {
        return;
    }
    if (const int count = m_List.GetItemCount(); count > 0)
    {
        m_List.m_Control.SetPosition(PositionOfIndex(index, count));
    }
    m_List.m_Control.EndCapture();
}

void CGUISysParamDropDownList::CGUISysParamDropDownListEventsHandler::OnSelectionEnd()
{
    // Nothing is left to end after OnSelect; kept for a list that reports no index.
    if (m_EventsEnabled)
    {
        m_List.m_Control.EndCapture();
    }
}

} // namespace Morvane::DataModel::GUIWidgets

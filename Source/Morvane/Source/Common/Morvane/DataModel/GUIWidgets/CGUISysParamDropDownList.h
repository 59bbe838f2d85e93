#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/GUI/Widgets/CDropDownListWidgetBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// A native drop-down list bound to a parameter: entry k of c stands for the position k / (c - 1),
// the list selects the entry nearest the parameter's position, and choosing an entry writes its
// position in one gesture. Filled from the parameter, the entries are the texts of the parameter's
// positions, written by the text viewer's text object, and they are rebuilt whenever the positions
// or the text format change (a continuous parameter gives no entries); otherwise the owner adds the
// entries itself, once the native list exists. Skins bind the control and the text viewer by
// identifier after construction. The embedded control, text viewer and listeners live and die with
// the list; the parameter is not owned and must outlive their connections. GUI thread.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
    // The longest entry text ReserveItems is told of when the list fills itself.
    static constexpr int kReservedTextLength = 128;

    explicit CGUISysParamDropDownList(Controls::IParamCapture* param = nullptr, bool fillFromParam = true);
    ~CGUISysParamDropDownList() override;

    // Selects the entry of the parameter's position, then redraws.
    void Redraw() override;
    // Creates the native list, then fills it when it fills from the parameter.
    bool CreateNative(GUI::IWidget* parent) override;
    GUI::Widgets::IDropDownListEventsHandler& GetEventsHandler() override { return m_EventsHandler; }

    // Replaces the entries with the texts of the parameter's positions and selects the current one,
    // writing nothing; only when the list fills from the parameter and its native view exists.
    void RebuildItems();
    bool IsFilledFromParam() const { return m_FillFromParam; }

    Controls::CParamControl& GetControl() { return m_Control; }
    const Controls::CParamControl& GetControl() const { return m_Control; }
    // The read-only view of the same parameter whose text object writes the entries.
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    Objects::CParamDataToText& GetTextObject() { return m_TextViewer.GetTextObject(); }

private:
    // Turns a user's choice into one gesture on the control; ignores everything while disabled,
    // which the rebuild does around its own selection.
    class CGUISysParamDropDownListEventsHandler : public virtual GUI::Widgets::IDropDownListEventsHandler
    {
    public:
        explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& list) : m_List(list) {}

        void OnSelectionStart() override;
        void OnSelect(int index) override;
        void OnSelectionEnd() override;

        bool AreEventsEnabled() const { return m_EventsEnabled; }
        void SetEventsEnabled(bool enabled) { m_EventsEnabled = enabled; }

    private:
        CGUISysParamDropDownList& m_List;
        bool m_EventsEnabled = true;
    };

    // The entry of the position among count entries.
    static int IndexOfPosition(int count, double position);
    // The position of the entry among count entries; 0 for the only one.
    static double PositionOfIndex(int index, int count);

    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_TextViewer;
    Core::TCommand<CGUISysParamDropDownList> m_RebuildCommand;
    Core::TCommand<CGUISysParamDropDownList> m_RedrawCommand;
    CGUISysParamDropDownListEventsHandler m_EventsHandler{*this};
    bool m_FillFromParam;
};

} // namespace Morvane::DataModel::GUIWidgets

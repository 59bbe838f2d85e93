#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/GUI/IWidget.h"

// The commands a skin's open list runs when the skin opens, to create the native part of an object
// built by the skin's elements inside the parent the elements chose for it: a light widget (the view
// goes into its host), a native widget or a window. P is GUI::ILightWidget, GUI::IWidget or
// GUI::IWindow; the creation operation is the IChildCreate overload for that parent kind. Neither
// command owns anything it is given, and both must be gone before any of it.
//
// Threads: the GUI thread that opens the skin.

// Windows, tooltips and menus: creates the child in the parent and answers whether it exists now. A
// failed creation answers false, and the open list runs the command again at its next check.
template <class P>
class TOpenWindowCommand : public virtual Morvane::Core::TIReturnCommand<bool>
{
public:
    TOpenWindowCommand(Morvane::GUI::IChildCreate* child, P* parent) : m_Child(child), m_Parent(parent) {}

    bool Execute() override { return m_Child->Create(m_Parent); }

private:
    Morvane::GUI::IChildCreate* m_Child;
    P* m_Parent;
};

// Native widgets: creates the widget in the parent, then puts it just above the sibling noted when the
// command was made, or at the back of its siblings without one. The order is set at every attempt,
// also when the creation failed.
template <class P>
class TOpenWidgetCommand : public virtual Morvane::Core::TIReturnCommand<bool>
{
public:
    TOpenWidgetCommand(Morvane::GUI::ICreatableWidget* widget, P* parent, Morvane::GUI::IWidget* sibling)
        : m_Widget(widget), m_Parent(parent), m_Sibling(sibling)
    {
    }

    bool Execute() override
    {
        const bool created = m_Widget->Create(m_Parent);
        if (m_Sibling != nullptr)
        {
            m_Widget->PlaceAbove(m_Sibling);
        }
        else
        {
            m_Widget->SendToBack();
        }
        return created;
    }

private:
    Morvane::GUI::ICreatableWidget* m_Widget;
    P* m_Parent;
    Morvane::GUI::IWidget* m_Sibling;
};

#pragma once

#include "Morvane/Containers/IConstNamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ICommand.h"

// The deferred binding of a skin widget's drag source and drop target to the model objects their
// attributes name. The element's reader creates the source or target and one command; the model
// factory runs the command in its linking phase, once every object of the skin exists. The command
// creates the data providers, receivers and cleanup commands (the skin model owns them), binds them
// and hands the source or target to the widget. Runs on the thread that builds the skin.

namespace Morvane::GUI
{
class IWidgetBase;
}

namespace Morvane::AppEngine
{

class CModelDragSourceCapture;
class CModelDropTargetCapture;
class CSkinModelFactory;

// The texts of the drag source attributes, as written.
struct SDragSourceTexts
{
    Core::CCharString m_Ids;
    Core::CCharString m_ApplicativeTypes;
    Core::CCharString m_Context;

    // "drag_source_ids", "drag_applicative_types" and "drag_context"; absent ones read as empty.
    static SDragSourceTexts Read(const Containers::IConstNamedAttributes& attributes);
};

// The texts of the drop target attributes, as written.
struct SDropTargetTexts
{
    Core::CCharString m_Ids;
    Core::CCharString m_ApplicativeTypes;
    Core::CCharString m_FileTypes;
    Core::CCharString m_Context;
    Core::CCharString m_NameStringIds;
    Core::CCharString m_PathStringIds;
    Core::CCharString m_RootPaths;

    // "drop_target_ids", "drop_applicative_types", "drop_file_types", "drop_context",
    // "dropped_file_name_string_ids", "dropped_file_path_string_ids" and "dropped_file_root_paths";
    // absent ones read as empty.
    static SDropTargetTexts Read(const Containers::IConstNamedAttributes& attributes);
};

// Binds the source to the ';'-separated identifiers: each object that can be serialised gets a data
// provider with the drag context and the applicative type at the same place of its list (none when
// that list is shorter), and a cleanup command that resets it to its default after a completed move.
// The cleanup leaves alone an object that received the drop itself (an object dropped onto a widget
// that shows it), whose dropped value would be lost. Then the widget gets the source.
class CDragSourcesConnect : public Core::TIReturnCommand<bool>
{
public:
    // None of the references is owned; all must outlive the command, and the source and the widget
    // must live as long as the skin model.
    CDragSourcesConnect(CSkinModelFactory& factory, const SDragSourceTexts& texts, CModelDragSourceCapture& source,
                        GUI::IWidgetBase& widget)
        : m_Factory(factory), m_Texts(texts), m_Source(source), m_Widget(widget)
    {
    }
    // False when an identifier could not be bound (each failure is logged; the others are bound) or
    // the list is empty.
    bool Execute() override;

private:
    CSkinModelFactory& m_Factory;
    SDragSourceTexts m_Texts;
    CModelDragSourceCapture& m_Source;
    GUI::IWidgetBase& m_Widget;
};

// Binds the target to the ';'-separated identifiers: each object that can be deserialised gets an
// object receiver (copy and move) with the drop context and its applicative type, and, when its file
// types are not empty, a file receiver (copy) with the name and path strings and the root folders at
// the same place of their lists. Then the widget gets the target, also when no identifier was given.
class CDropTargetsConnect : public Core::TIReturnCommand<bool>
{
public:
    CDropTargetsConnect(CSkinModelFactory& factory, const SDropTargetTexts& texts, CModelDropTargetCapture& target,
                        GUI::IWidgetBase& widget)
        : m_Factory(factory), m_Texts(texts), m_Target(target), m_Widget(widget)
    {
    }
    // False when an object, the model's "alive" parameter or a file string could not be bound (each
    // failure is logged; everything else is bound).
    bool Execute() override;

private:
    CSkinModelFactory& m_Factory;
    SDropTargetTexts m_Texts;
    CModelDropTargetCapture& m_Target;
    GUI::IWidgetBase& m_Widget;
};

} // namespace Morvane::AppEngine

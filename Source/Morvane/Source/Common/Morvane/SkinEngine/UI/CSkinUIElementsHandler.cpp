/*
 * Turns the element table and the custom element types into commands that the skin parser runs as
 * it meets each element. The commands hold no build state of their own: they refer to a builder
 * and to the handler's one context, through which a begin, its end and the elements between them
 * share their state. Construction sets up the action factories and registers the build commands at
 * once. Custom types are only stored when added, so they reach the parser with a later call to
 * RegisterElementHandlers or RegisterPreParseHandlers.
 */
#include "Morvane/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/GUIActions/CLaunchFileDialogAction.h"
#include "Morvane/SkinEngine/GUIActions/CObjectClipboardActions.h"
#include "Morvane/SkinEngine/GUIActions/CObjectFileActions.h"
#include "Morvane/SkinEngine/GUIActions/COpenActions.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/CCustomWidgetParser.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ElementSteps.h"
#include "Morvane/SkinEngine/UI/ISkinUIElementBuilder.h"
#include "Morvane/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "Morvane/SkinEngine/UI/SkinUIElementTable.h"
#include "Morvane/SkinEngine/Widget/ISubSkin.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Morvane::AppEngine
{

namespace
{
using Attributes = Containers::IConstNamedAttributes;

// The parser's commands over a builder and the context it is handed.
class CBuilderBegin : public CSkinParser::BeginHandler
{
public:
    // Both references are kept, not copied: the builder and the handler that holds the context
    // must still exist whenever the parser runs the command. The end and pre-parse commands below
    // rest on the same rule.
    CBuilderBegin(const ISkinUIElementBuilder& builder, CSkinUIBuildContext& build)
        : m_Builder(builder), m_Build(build)
    {
    }
    bool Execute(const Attributes& attributes) override { return m_Builder.Begin(m_Build, attributes); }

private:
    const ISkinUIElementBuilder& m_Builder;
    CSkinUIBuildContext& m_Build;
};

class CBuilderEnd : public CSkinParser::EndHandler
{
public:
    CBuilderEnd(const ISkinUIElementBuilder& builder, CSkinUIBuildContext& build)
        : m_Builder(builder), m_Build(build)
    {
    }
    bool Execute() override { return m_Builder.End(m_Build); }

private:
    const ISkinUIElementBuilder& m_Builder;
    CSkinUIBuildContext& m_Build;
};

class CBuilderPreParse : public CSkinParser::BeginHandler
{
public:
    CBuilderPreParse(const ISkinUIElementBuilder& builder, CSkinUIBuildContext& build)
        : m_Builder(builder), m_Build(build)
    {
    }
    bool Execute(const Attributes& attributes) override { return m_Builder.PreParse(m_Build, attributes); }

private:
    const ISkinUIElementBuilder& m_Builder;
    CSkinUIBuildContext& m_Build;
};

// The end of a custom type's element: one of the shared ends.
class CStepEnd : public CSkinParser::EndHandler
{
public:
    // The end is a plain function that gets everything through the context, so one class serves
    // both kinds of custom type.
    CStepEnd(CSkinUIBuildContext& build, bool (*end)(CSkinUIBuildContext&)) : m_Build(build), m_End(end) {}
    bool Execute() override { return m_End(m_Build); }

private:
    CSkinUIBuildContext& m_Build;
    bool (*m_End)(CSkinUIBuildContext&);
};

// A custom type's begin handler as registered: the parser owns the command it is given, so the handler
// keeps its own parser and registers a forwarder to it.
class CForwardBegin : public CSkinParser::BeginHandler
{
public:
    explicit CForwardBegin(CSkinParser::BeginHandler* target) : m_Target(target) {}
    bool Execute(const Attributes& attributes) override { return m_Target->Execute(attributes); }

private:
    CSkinParser::BeginHandler* m_Target;
};
} // namespace

const std::vector<const char*>& CSkinUIElementsHandler::GetActionTypeNames()
{
    // The position of a name counts: the constructor pairs this list by index with its array of
    // factories. A new name needs its factory at the same place, for instance OpenUrl, the fifth
    // name, with COpenURLActionFactory, the fifth factory.
    static const std::vector<const char*> names = {"DisplayFileOpenDialog",
                                                   "DisplayFileSaveDialog",
                                                   "DisplayFolderSelectDialog",
                                                   "DisplayMessageBox",
                                                   "OpenUrl",
                                                   "OpenDirectory",
                                                   "DisplayObjectLoadDialog",
                                                   "DisplayObjectSaveDialog",
                                                   "CopyObject",
                                                   "PasteObject",
                                                   "LoadObject",
                                                   "SaveObject"};
    return names;
}

CSkinUIElementsHandler::CSkinUIElementsHandler(Core::IMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                                               GUI::IResourcesManager* resources, ISkinUI* parentSkinUI)
    : m_Context(log, parser, skinUI, resources, parentSkinUI)
{
    Reset();
    using namespace GUIActions;
    ICustomActionFactory* factories[] = {new CLaunchFileOpenDialogActionFactory(),
                                         new CLaunchFileSaveDialogActionFactory(),
                                         new CLaunchFolderSelectDialogActionFactory(),
                                         new CShowMessageBoxActionFactory(),
                                         new COpenURLActionFactory(),
                                         new COpenDirectoryActionFactory(),
                                         new CLaunchObjectLoadDialogActionFactory(),
                                         new CLaunchObjectSaveDialogActionFactory(),
                                         new CCopyObjectActionFactory(),
                                         new CPasteObjectActionFactory(),
                                         new CLoadObjectActionFactory(),
                                         new CSaveObjectActionFactory()};
    // The loop runs to the number of names, not of factories, so the array must hold at least as
    // many entries as the list.
    for (std::size_t i = 0; i < GetActionTypeNames().size(); ++i)
    {
        m_Context.GetModelFactory().RegisterBuiltInActionFactory(GetActionTypeNames()[i], factories[i], true);
    }
    RegisterElementHandlers();
}

// Deletes the begin handlers that were added as owned; the commands given to the parser only
// forward to them. The custom widget parsers go with the list, which is declared after m_Context
// and so destroyed before it, while the context they were built on still exists.
CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
    Reset();
    for (SCustomType& type : m_CustomTypes)
    {
        if (type.m_Owned)
        {
            delete type.m_Parser;
        }
    }
}

// An end command is made only when the builder says it has an end; otherwise a null goes on to the
// other overload, which skips it. New commands are made on each call because the parser owns the
// ones it is given.
void CSkinUIElementsHandler::RegisterElement(const char* name, const ISkinUIElementBuilder& builder)
{
    RegisterElement(name, new CBuilderBegin(builder, m_Context),
                    builder.HasEnd() ? new CBuilderEnd(builder, m_Context) : nullptr);
}

void CSkinUIElementsHandler::RegisterElement(const char* name, CSkinParser::BeginHandler* begin,
                                             CSkinParser::EndHandler* end)
{
    if (begin != nullptr)
    {
        m_Context.GetParser()->RegisterBeginHandler(name, begin);
    }
    if (end != nullptr)
    {
        m_Context.GetParser()->RegisterEndHandler(name, end);
    }
}

// The order settles which command stands when a name comes up twice, since a later registration
// replaces an earlier one: model elements first, then the table, then the custom types in the
// order they were added.
void CSkinUIElementsHandler::RegisterElementHandlers()
{
    m_Context.GetModelFactory().RegisterElementHandlers();
    for (const SSkinUIElementRow& row : GetSkinUIElementTable())
    {
        RegisterElement(row.m_Element, *row.m_Builder);
    }
    for (const SCustomType& type : m_CustomTypes)
    {
        if (type.m_Widgets != nullptr)
        {
            // A widget the factory does not make pushes nothing, so the end pops only what was pushed.
            RegisterElement(type.m_Name.GetString(), type.m_Widgets->NewBeginHandler(),
                            new CStepEnd(m_Context, &EndRecordedElement));
            continue;
        }
        // Here the parser gets a forwarder and not m_Parser itself, which the parser would
        // otherwise own although this handler may have to delete it. The begin handler is expected
        // to push its widget, as the end is the plain widget end and not the recorded one used
        // above.
        RegisterElement(type.m_Name.GetString(), new CForwardBegin(type.m_Parser),
                        new CStepEnd(m_Context, &EndWidgetElement));
    }
}

// Registers begin commands only. A table row without a pre-parse step is passed over, and so is a
// custom type added with a begin handler of its own, for which there is nothing to run in this
// pass.
void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    m_Context.GetModelFactory().RegisterPreParseHandlers();
    for (const SSkinUIElementRow& row : GetSkinUIElementTable())
    {
        if (row.m_Builder->HasPreParse())
        {
            m_Context.GetParser()->RegisterBeginHandler(row.m_Element,
                                                        new CBuilderPreParse(*row.m_Builder, m_Context));
        }
    }
    for (const SCustomType& type : m_CustomTypes)
    {
        if (type.m_Widgets != nullptr)
        {
            m_Context.GetParser()->RegisterBeginHandler(type.m_Name.GetString(),
                                                        type.m_Widgets->NewPreParseHandler());
        }
    }
}

// Leaves m_Widgets null, which is how the registration loops tell this kind of type from a
// factory's. With owned set, the destructor deletes the handler, so it must not be added as owned
// twice.
bool CSkinUIElementsHandler::AddCustomElementType(const char* name, CSkinParser::BeginHandler* parser,
                                                  bool owned)
{
    m_CustomTypes.push_back({Core::CCharString(name), parser, owned, nullptr});
    return true;
}

// The owned flag goes to the widget parser, which deals with the factory; the entry's own m_Owned
// stays false because it speaks of m_Parser, which is null here.
bool CSkinUIElementsHandler::AddCustomElementType(const char* name,
                                                  DataModel::GUIWidgets::ICustomWidgetFactory* factory,
                                                  bool owned)
{
    m_CustomTypes.push_back({Core::CCharString(name), nullptr, false,
                             std::make_unique<CCustomWidgetParser>(m_Context, name, factory, owned)});
    return true;
}

} // namespace Morvane::AppEngine

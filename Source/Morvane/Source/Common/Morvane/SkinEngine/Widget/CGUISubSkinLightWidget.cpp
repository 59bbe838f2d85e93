/*
 * Builds and rebuilds a skin nested in another skin, from a file path or from skin text. The
 * containing parser's state is saved at construction and put back into a fresh parser before each
 * pass, so a rebuild starts from the same paths, variables, templates and definitions as the first
 * build. Loading captures the current values, empties the widget, pre-parses to learn which outer
 * objects are needed, exposes those and only then builds. A new source either loads at once or
 * goes through the reload queue. After disconnection no load does anything.
 */
#include "Morvane/SkinEngine/Widget/CGUISubSkinLightWidget.h"

#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"
#include "Morvane/SkinEngine/Model/CSkinModelExposure.h"
#include "Morvane/SkinEngine/UI/CSkinUIFactory.h"
#include "Morvane/SkinEngine/Widget/ExposeModelObjects.h"
#include "Morvane/SkinEngine/Parser/ReportSkinLoadingMessages.h"

#include <algorithm>
#include <cstring>

namespace Morvane::AppEngine
{

namespace
{

constexpr int kAllParserState = CSkinParser::CPublicState::kPaths | CSkinParser::CPublicState::kVariables |
                                CSkinParser::CPublicState::kTemplates |
                                CSkinParser::CPublicState::kDefinitions;

// Any type other than kString counts as kFile, so the result can index the two-element source
// array whatever number the caller passes.
int SourceIndex(int type)
{
    return type == ISubSkin::kString ? ISubSkin::kString : ISubSkin::kFile;
}

Core::CCharString Normalized(const char* path)
{
    Core::CCharString normalized(path != nullptr ? path : "");
    Core::CFilePath::Normalize(normalized);
    return normalized;
}

// Files compare normalised, texts as they are.
bool SameSource(const char* a, const char* b, int type)
{
    if (type == ISubSkin::kFile)
    {
        return std::strcmp(Normalized(a).GetString(), Normalized(b).GetString()) == 0;
    }
    // Null and "" compare equal here, as they do for files, where Normalized turns null into ""
    // first.
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

// The caller owns the result. Once it is in the graphics wrapper, whoever replaces it deletes the
// object that SetGraphics hands back.
Graphics::I2DGraphics* NewEmptyGraphics()
{
    return new Graphics::C2DEmptyGraphics(true, true);
}

class CSubSkinFactory : public ISubSkinFactory
{
public:
    ISubSkin* CreateSubSkin(ISkinUI* enclosing, GUI::IResourcesManager* resources,
                            const CSkinUIBuildState& state, CSkinParser& parser, int importFlags) override
    {
        if (enclosing == nullptr)
        {
            return nullptr;
        }
        // The exported state lives only until this function returns. That is enough, because the
        // constructor serializes it into the sub-skin's own memory object and keeps no reference
        // to it.
        const std::unique_ptr<CSkinParser::CPublicState> imported(parser.CreatePublicState(importFlags));
        return new CGUISubSkinLightWidget(*enclosing, resources, state, *imported);
    }
};

} // namespace

// Timers, invoker and property value initializer come from the containing model, so the nested
// model runs on the same ones. The skin data also receives the address of m_Log, which is declared
// before it and therefore already constructed; keep that order of members.
CGUISubSkinLightWidget::CGUISubSkinLightWidget(ISkinUI& parent, GUI::IResourcesManager* resources,
                                               const CSkinUIBuildState& state,
                                               const CSkinParser::CPublicState& parserState)
    : m_Parent(parent), m_Resources(resources), m_ItemBuilder(resources), m_State(state),
      m_SkinData(parent.GetModel().GetTimerProvider(), parent.GetModel().GetThreadInvoker(), &parent,
                 parent.GetModel().GetPropertyValueInitializer(), &m_Log),
      m_ParentEnableListener(this, &CGUISubSkinLightWidget::OnParentEnableChanged)
{
    // The sub-skin changes its font records only through copies of its own.
    m_State.m_Font = m_State.m_Font.CopyFont();
    parserState.Serialize(m_ImportedState);
    parent.GetModel().GetEnableChangedEvent().Connect(&m_ParentEnableListener);
    GetGraphicsWrapper().SetGraphics(NewEmptyGraphics());
}

CGUISubSkinLightWidget::~CGUISubSkinLightWidget()
{
    // Pending reloads go first, since the queue refers to this object and a late one would load
    // into a widget being torn down. The listener is disconnected before the unload for the same
    // reason: the containing model must not call back any more.
    m_Reloads.Cancel();
    m_Parent.GetModel().GetEnableChangedEvent().DisconnectAll(&m_ParentEnableListener);
    Unload();
    SetContextAction(nullptr, false);
    delete GetGraphicsWrapper().SetGraphics(nullptr);
}

ISubSkinFactory& CGUISubSkinLightWidget::GetFactory()
{
    static CSubSkinFactory factory;
    return factory;
}

void CGUISubSkinLightWidget::SetBackgroundGraphics(Graphics::I2DGraphics* graphics)
{
    const Core::C2DSize size = GetSize();
    // The widget takes ownership of the graphics: the next replacement, an unload or the
    // destructor deletes them.
    delete GetGraphicsWrapper().SetGraphics(graphics);
    if (graphics != nullptr)
    {
        graphics->SetSize(size);
    }
    Redraw();
}

void CGUISubSkinLightWidget::SetRootPath(const char* path)
{
    m_RootPath = Normalized(path);
}

void CGUISubSkinLightWidget::InitSource(const char* source, int type)
{
    m_SourceType = SourceIndex(type);
    // Only the chosen slot is written. After a switch from file to text the old path stays
    // readable through GetSrc, while m_SourceType tells which of the two is in use.
    m_Sources[m_SourceType] = source != nullptr ? source : "";
}

const char* CGUISubSkinLightWidget::GetSource(int& type) const
{
    type = m_SourceType;
    return m_Sources[m_SourceType];
}

void CGUISubSkinLightWidget::SetSource(const char* source, int type, const CModelState* state)
{
    type = SourceIndex(type);
    // The same source of the same kind causes no rebuild and no event; at most the given state is
    // applied. Setting a path while text is in use goes on to a rebuild even if that path is
    // already stored, because the kinds differ.
    if (type == m_SourceType && SameSource(source, m_Sources[type], type))
    {
        if (state != nullptr)
        {
            ApplyModelState(*state);
        }
        return;
    }
    InitSource(source, type);
    if (!m_SkinData.IsOpen() && !m_SkinData.GetSkinModel().IsEnabled())
    {
        Load(state);
    }
    else
    {
        // One turn later, of the GUI thread while open, else of the model's invoker.
        System::IThreadInvoker* invoker = m_SkinData.IsOpen() ? m_SkinData.GetGUIThreadInvoker() : nullptr;
        if (invoker == nullptr)
        {
            invoker = m_SkinData.GetSkinModel().GetThreadInvoker();
        }
        // When the rebuild cannot be posted, it happens here at once. When it is posted, the
        // change event below is raised before the new content exists, so listeners may read the
        // new source but must not expect the new model yet.
        if (!m_Reloads.Post(invoker, state))
        {
            Load(state);
        }
    }
    (type == kFile ? m_SourceChangedEvent : m_TextChangedEvent).Notify();
}

void CGUISubSkinLightWidget::CaptureModelState(CModelState& state)
{
    m_SkinData.GetSkinModel().CaptureState(state, nullptr, false);
}

void CGUISubSkinLightWidget::ApplyModelState(const CModelState& state)
{
    m_SkinData.GetSkinModel().ApplyState(state);
}

const ISkinModelExposure& CGUISubSkinLightWidget::GetReferencedIds() const
{
    return *const_cast<CGUISkinData&>(m_SkinData).GetSkinModel().GetReferencedIds();
}

void CGUISubSkinLightWidget::RestoreParserState(CSkinParser& parser) const
{
    const std::unique_ptr<CSkinParser::CPublicState> state(parser.CreatePublicState(kAllParserState));
    // The imported state has to be restored before the root path is handled: a relative root is
    // resolved against the root path the parser holds after this step, and then replaces it.
    state->DeSerialize(m_ImportedState);
    if (m_RootPath.GetLength() > 0)
    {
        Core::CCharString root(m_RootPath);
        Core::CFilePath::MakeAbsolute(root, parser.GetRootPath());
        parser.SetRootPath(root);
    }
}

bool CGUISubSkinLightWidget::PreParse(const char* source, int type, Core::IMessageLog* log)
{
    // Pre-parsing discards whatever was built and stores the new source without raising a change
    // event. An empty source succeeds without a parser being made.
    Unload();
    InitSource(source, type);
    type = SourceIndex(type);
    if (m_Sources[type].GetLength() == 0)
    {
        return true;
    }
    Core::IMessageLog* messages = log != nullptr ? log : &m_Log;
    CSkinParser parser(messages);
    RestoreParserState(parser);
    CSkinUIFactory factory(messages, &parser, this, m_Resources);
    factory.GetHandler().SetRootState(m_State);
    factory.GetHandler().SetSubSkinFactory(&GetFactory());
    factory.GetHandler().SetItemBuilder(&m_ItemBuilder);
    return type == kFile ? factory.PreParseSkinFile(Normalized(m_Sources[kFile]))
                         : factory.PreParseSkinString(m_Sources[kString]);
}

// Runs two passes over the source with one parser and factory. The pre-parse collects the
// identifiers the skin refers to, the matching objects of the containing model are exposed, and
// the load then builds with them in place. On failure the partial result is left for the caller to
// unload.
bool CGUISubSkinLightWidget::Build(const char* source, int type, const CModelState* state, bool& found)
{
    found = true;
    CSkinParser parser(&m_Log);
    RestoreParserState(parser);
    CSkinUIFactory factory(&m_Log, &parser, this, m_Resources);
    CSkinUIElementsHandler& handler = factory.GetHandler();
    handler.SetRootState(m_State);
    // The containing skin shows the sub-skin's content.
    handler.SetShowOnBuild(false);
    handler.SetSubSkinFactory(&GetFactory());
    handler.SetItemBuilder(&m_ItemBuilder);

    // Against the root path the file is read from: the pre-parse moves it.
    Core::CCharString path(source);
    Core::CFilePath::MakeAbsolute(path, parser.GetRootPath());
    bool ok = type == kFile ? factory.PreParseSkinFile(source) : factory.PreParseSkinString(source);
    if (!ok && type == kFile)
    {
        // Only a file that fails its pre-parse can be reported as not found. Failing text, or a
        // file that fails in a later step, leaves found true, so its errors are shown.
        found = Core::CFilePath::Exists(path);
    }
    if (ok)
    {
        // The sub-skin has objects of its own under these names.
        CSkinModelExposure own;
        for (const char* id : {"window.loaded", "window.loaded.*", "alive", "alive.*"})
        {
            own.AddId(id);
        }
        CSkinModel& model = m_SkinData.GetSkinModel();
        // The identifiers in own are left out, so references to them reach the sub-skin's objects
        // and not those of the containing model.
        ok = ExposeAllModelObjects(model, m_Parent.GetModel(), model.GetReferencedIds(), &own);
    }
    if (ok)
    {
        // Each pass leaves the parser without the imported state.
        RestoreParserState(parser);
        // The load takes a state it may modify. Working on a copy keeps the caller's state intact
        // for a second build from the default source.
        CModelState copy(state != nullptr ? *state : CModelState());
        ok = type == kFile ? factory.LoadSkinFile(source, &copy) : factory.LoadSkinString(source, &copy);
    }
    if (ok)
    {
        m_SkinData.GetSkinModel().SetEnabled(m_Parent.GetModel().IsEnabled());
        m_SkinData.SetOpenFlag(true);
    }
    return ok;
}

void CGUISubSkinLightWidget::ReportAndClearLog(const char* label, bool report)
{
    if (report && m_Info.m_ReportLoadingMessages)
    {
        ReportSkinLoadingMessages(&m_Log, nullptr, m_Info.m_ShowWarnings, m_Info.m_ShowInfo, label);
    }
    // The log is emptied even when nothing is shown, so messages of one build never appear in the
    // report of the next.
    m_Log.Clear();
}

bool CGUISubSkinLightWidget::Load(const CModelState* state)
{
    if (!m_Alive)
    {
        // The containing model is going: nothing of it may be taken in again.
        return false;
    }
    // Must be filled before Unload below, which clears the model the values are read from. A state
    // passed by the caller takes precedence, and then nothing is captured.
    CModelState current(m_SkinData.GetSkinModel().GetPropertyValueInitializer());
    if (state == nullptr && m_SkinData.GetOpenFlag())
    {
        // A rebuild keeps the values shown.
        CaptureModelState(current);
    }
    // The build hides the container's content and shows it no more; it is shown as it was.
    auto* container = dynamic_cast<GUI::CLightWidgetLayoutCell*>(m_State.m_RootCell);
    const bool shown = container == nullptr || container->IsWidgetShown();
    const CModelState& applied = state != nullptr ? *state : current;

    Unload();
    bool result = true;
    const int type = m_SourceType;
    if (m_Sources[type].GetLength() == 0)
    {
        FillContainer();
        m_SkinData.SetOpenFlag(true);
    }
    else
    {
        const Core::CCharString name = type == kString ? m_Sources[kString] : Normalized(m_Sources[kFile]);
        const Core::CCharString label = type == kString ? Core::CCharString(kTextLabel) : name;
        // Unload removes this capture, so it is added again before the fallback build.
        m_Parent.AddCapture(&m_SkinData);
        bool found = true;
        result = Build(name, type, &applied, found);
        // A build that succeeds but logs errors is reported too; a missing file is not. If the
        // source is missing and the default source exists but fails, reported is false and found
        // becomes true, so the default's errors are shown. If the source itself was broken,
        // reported is true and the default's errors stay silent, which leaves one message box per
        // load.
        const bool reported = found && (!result || m_Log.GetMessagesCount(Core::IMessageLog::kError) > 0);
        ReportAndClearLog(label, reported);
        if (!result && type == kFile && m_DefaultSource.GetLength() > 0)
        {
            Unload();
            const Core::CCharString fallback = Normalized(m_DefaultSource);
            m_Parent.AddCapture(&m_SkinData);
            result = Build(fallback, kFile, &applied, found);
            ReportAndClearLog(fallback,
                              !reported && found &&
                                  (!result || m_Log.GetMessagesCount(Core::IMessageLog::kError) > 0));
        }
        if (!result)
        {
            Unload();
        }
    }
    if (container != nullptr)
    {
        container->SetWidgetShown(shown);
    }
    // After a failure this stays false, so the next EnsureLoaded tries the load again.
    m_Loaded = result;
    return result;
}

void CGUISubSkinLightWidget::FillContainer()
{
    GUI::ILightWidget* container = m_State.m_WidgetContext.m_LightParent;
    if (container == nullptr)
    {
        return;
    }
    // An existing parent is kept; only the size is then brought in line with the container.
    if (GetParent() == nullptr)
    {
        SetParent(container, false, nullptr);
    }
    SetSize(container->GetSize());
}

void CGUISubSkinLightWidget::Unload()
{
    m_Parent.RemoveCapture(&m_SkinData);
    m_SkinData.Clear();
    // A build places the sub-skin in its container again.
    if (GetParent() != nullptr)
    {
        SetParent(nullptr, false, nullptr);
    }
    // Replaces a background set by the skin with fresh empty graphics, so the next build does not
    // start with the old picture.
    delete GetGraphicsWrapper().SetGraphics(NewEmptyGraphics());
    m_Loaded = false;
}

void CGUISubSkinLightWidget::Disconnect()
{
    // Cleared first, so that a reload still waiting in the queue finds the flag down and returns
    // before touching the containing model.
    m_Alive = false;
    m_Parent.RemoveCapture(&m_SkinData);
    m_SkinData.Clear();
}

void CGUISubSkinLightWidget::OnParentEnableChanged()
{
    // Covers changes made after a build; Build copies the containing model's value itself, since
    // no event announces a value that was already set.
    m_SkinData.GetSkinModel().SetEnabled(m_Parent.GetModel().IsEnabled());
}

} // namespace Morvane::AppEngine

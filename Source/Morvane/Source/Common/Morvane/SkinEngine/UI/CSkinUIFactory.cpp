/*
 * Drives a skin load: a parse that marks referenced ids, a second parse over the same source that
 * builds, then the application of a saved state. The SKIN element brackets the build: BeginSkin
 * configures the skin widget and pushes its contexts and cells, the child elements build inside
 * them, and EndSkin pops them again. The flags m_RootContainer and m_ExtraContext carry from
 * BeginSkin to EndSkin how much was pushed beyond what the element itself recorded. m_PreParsed
 * links the two passes and is cleared by each load. The small command classes at the top connect
 * and clear the right-click action, which can only be looked up once the model's objects exist.
 */
#include "Morvane/SkinEngine/UI/CSkinUIFactory.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CAction.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/CParamValueToText.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/IWidget.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"
#include "Morvane/Graphics/ColorAttribute.h"
#include "Morvane/Graphics/ImageGraphics.h"
#include "Morvane/Graphics/TextLayout.h"
#include "Morvane/Layout/IGroupLayoutCell.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/Widget/ISkinWidget.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Morvane::AppEngine
{

namespace
{
using Attributes = Containers::IConstNamedAttributes;
using BeginCommand = Core::TArgReturnCommand<CSkinUIFactory, bool, const Attributes&>;
using EndCommand = Core::TReturnCommand<CSkinUIFactory, bool>;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

using detail::Equals;

// Clears the right-click action when the skin is unloaded.
class CClearContextAction : public Core::ICommand
{
public:
    // Keeps a reference, so the widget must still exist when the skin UI runs its disconnect
    // commands.
    explicit CClearContextAction(ISkinWidget& widget) : m_Widget(widget) {}
    void Execute() override { m_Widget.SetContextAction(nullptr); }

private:
    ISkinWidget& m_Widget;
};

// ISkinWidget's one-argument SetContextAction, as a member the connect command can take by pointer.
class CContextActionTarget
{
public:
    explicit CContextActionTarget(ISkinWidget& widget) : m_Widget(widget) {}
    void Connect(DataModel::Objects::IConstAction* action) { m_Widget.SetContextAction(action); }

private:
    ISkinWidget& m_Widget;
};

// A connect command that owns its small adapter over the skin widget.
class CContextActionCommand : public Core::TIReturnCommand<bool>
{
public:
    // The id is not looked up here. Execute does that later, when the elements of the skin have
    // had the chance to create the action.
    CContextActionCommand(IAppObjectsDictionary* objects, ISkinWidget& widget, const char* id)
        : m_Target(widget), m_Command(objects, &m_Target, &CContextActionTarget::Connect, id)
    {
    }
    bool Execute() override { return m_Command.Execute(); }

private:
    // Declared before m_Command, which is given its address: members are constructed in this order
    // and destroyed in reverse, so the target outlives the command that points to it.
    CContextActionTarget m_Target;
    TConnectCommand<CContextActionTarget, DataModel::Objects::IConstAction> m_Command;
};

using COpacityWrapper =
    DataModel::TCaptureValueWrapper<ISkinWidget, IConstParamInfo, CParamInfo, double, double>;
using CLoadedWrapper = DataModel::TConstCaptureValueWrapper<ISkinWidget, IConstParamInfo, CParamInfo, bool>;
} // namespace

// The skin widget must not be null and must already have its skin UI, because the handler is built
// from it in the initialiser list. The build handlers are registered at once, but Load registers
// them again after its pre-parse.
CSkinUIFactory::CSkinUIFactory(Core::IMessageLog* log, CSkinParser* parser, ISkinWidget* skinWidget,
                               GUI::IResourcesManager* resources)
    : m_Log(log), m_Parser(parser), m_SkinWidget(skinWidget),
      m_Handler(log, parser, skinWidget->GetSkinUI(), resources, nullptr)
{
    m_Handler.SetRootState(CSkinUIElementsHandler::CHandlerState());
    m_Handler.Reset();
    RegisterBuildHandlers();
}

CSkinUIFactory::~CSkinUIFactory()
{
    m_Handler.SetRootState(CSkinUIElementsHandler::CHandlerState());
    m_Handler.Reset();
}

// Names need not be unique: a second object under the same name is stored too, but
// FindRegisteredObject keeps returning the first. The result is true in each case, so it tells the
// caller nothing about duplicates.
bool CSkinUIFactory::RegisterObject(const char* name, Runtime::IDynamicObject* object, bool owned)
{
    auto entry = std::make_unique<CRegisteredObject>();
    entry->m_Name = name;
    entry->m_Object.Set(object, owned);
    m_RegisteredObjects.push_back(std::move(entry));
    return true;
}

Runtime::IDynamicObject* CSkinUIFactory::FindRegisteredObject(const char* name) const
{
    for (const std::unique_ptr<CRegisteredObject>& entry : m_RegisteredObjects)
    {
        // A null name is looked up as the empty string, so it finds an object registered under ""
        // and does not crash the comparison.
        if (entry->m_Name == (name != nullptr ? name : ""))
        {
            return entry->m_Object.Get();
        }
    }
    return nullptr;
}

// Sets the handlers of the build pass. PreParse puts PreParseSkin on the same root element, so
// this has to run again between the two passes; otherwise the second parse would mark ids once
// more and build nothing for the root.
void CSkinUIFactory::RegisterBuildHandlers()
{
    m_Parser->RegisterBeginHandler(CSkinUIElementsHandler::kRootElement,
                                   new BeginCommand(this, &CSkinUIFactory::BeginSkin));
    m_Parser->RegisterEndHandler(CSkinUIElementsHandler::kRootElement,
                                 new EndCommand(this, &CSkinUIFactory::EndSkin));
    m_Handler.RegisterElementHandlers();
}

void CSkinUIFactory::ResetBuildState()
{
    m_Handler.SetRootState(CSkinUIElementsHandler::CHandlerState());
    m_Handler.Reset();
    m_Handler.GetContext().SetElementScaling(1.0);
}

bool CSkinUIFactory::AddCustomElementType(const char* name, CSkinParser::BeginHandler* parser, bool owned)
{
    return m_Handler.AddCustomElementType(name, parser, owned);
}

bool CSkinUIFactory::AddCustomElementType(const char* name, DataModel::GUIWidgets::ICustomWidgetFactory* factory,
                                          bool owned)
{
    return m_Handler.AddCustomElementType(name, factory, owned);
}

// Runs the marking pass and remembers its result in m_PreParsed, which lets the next Load skip it.
// The parser is reset first and then given its root name, handlers and defines, so keep the setup
// between Reset and the parse call.
bool CSkinUIFactory::PreParse(const char* source, bool isFile, const char* message)
{
    m_Parser->Reset();
    m_Parser->SetRootElementName(CSkinUIElementsHandler::kRootElement);
    m_Log->AddMessage(Core::IMessageLog::kInformation, message, 0);
    m_Parser->RegisterBeginHandler(CSkinUIElementsHandler::kRootElement,
                                   new BeginCommand(this, &CSkinUIFactory::PreParseSkin));
    m_Handler.RegisterPreParseHandlers();
    m_Handler.GetModelFactory().ExportDefinesToParser();
    m_PreParsed = isFile ? m_Parser->ParseFile(source) : m_Parser->ParseString(source);
    return m_PreParsed;
}

bool CSkinUIFactory::PreParseSkinFile(const char* path)
{
    return PreParse(path, true, "Pre-Parsing the model...");
}

bool CSkinUIFactory::PreParseSkinString(const char* text)
{
    return PreParse(text, false, "Pre-Parsing the skin...");
}

// Runs both passes and returns true only if both succeed. A pre-parse that succeeded earlier is
// taken as it is, without comparing sources, so a caller who pre-parses separately must then load
// that same file or text. A failure in either pass ends in the one fatal error message below.
bool CSkinUIFactory::Load(const char* source, bool isFile, CModelState* state, const char* preParseMessage,
                          const char* parseMessage)
{
    // Every text widget measures its text as it is built: they all share one scratch surface.
    const Graphics::CTextMeasuringScope measuring;
    // The short circuit skips the marking pass when it was already done. If it fails here, the
    // build pass is not started.
    bool ok = m_PreParsed || PreParse(source, isFile, preParseMessage);
    if (ok)
    {
        m_Log->AddMessage(Core::IMessageLog::kInformation, parseMessage, 0);
        m_Parser->Reset();
        m_Parser->SetRootElementName(CSkinUIElementsHandler::kRootElement);
        RegisterBuildHandlers();
        m_Handler.GetModelFactory().ExportDefinesToParser();
        ok = isFile ? m_Parser->ParseFile(source) : m_Parser->ParseString(source);
        // The values kept from the skin shown before (or read from the host) replace the defaults.
        if (ok && state != nullptr)
        {
            // Comes after the parse because the state is applied to the model that the build has
            // just filled. A failed build leaves the state unapplied.
            m_Handler.GetSkinUI()->GetModel().ApplyState(*state);
        }
    }
    // Cleared on success and on failure alike, so that the marks of this source do not stand in
    // for the pre-parse of the next one.
    m_PreParsed = false;
    if (!ok)
    {
        m_Log->AddMessage(Core::IMessageLog::kError, "Fatal error: skin loading failed", 0);
    }
    return ok;
}

bool CSkinUIFactory::LoadSkinFile(const char* path, CModelState* state)
{
    return Load(path, true, state, "Pre-Parsing the model...", "Parsing the skin...");
}

bool CSkinUIFactory::LoadSkinString(const char* text, CModelState* state)
{
    return Load(text, false, state, "Pre-Parsing the skin...", "Parsing the string...");
}

bool CSkinUIFactory::PreParseSkin(const Attributes& attributes)
{
    m_Handler.GetContext().DefinePixelScaleFactor();
    if (const char* id = attributes.GetValue("id"))
    {
        m_Handler.GetModelFactory().GetTargetModel()->SetName(id);
    }
    // The model builds only the objects the skin refers to; without this mark the action that the
    // right click names would never exist, and the link would fail.
    m_Handler.GetModelFactory().AddReferencedId(attributes, "right_click_action");
    return true;
}

// Tells three cases apart. Without the attribute the widget's action is removed; with an empty
// value an action that does nothing is set; with an id a command is queued that connects the
// action at link time. BeginSkin passes the result on as the mouse sensitivity of the root widget.
bool CSkinUIFactory::SetUpRightClickAction(const Attributes& attributes)
{
    bool hasAction = m_SkinWidget->GetContextAction() != nullptr;
    const char* id = attributes.GetValue("right_click_action");
    if (id == nullptr)
    {
        // This case returns before the disconnect command is added, since no action is left to
        // clear at unload.
        m_SkinWidget->SetContextAction(nullptr, false);
        return hasAction;
    }
    if (*id != 0)
    {
        CSkinModelFactory& models = m_Handler.GetModelFactory();
        // With a parent model the id is looked up there, so the right click of an embedded skin
        // names an action of the enclosing skin. Otherwise the skin's own model is searched.
        ISkinModel* model =
            models.GetParentModel() != nullptr ? models.GetParentModel() : models.GetTargetModel();
        models.AddLinkCommand(new CContextActionCommand(model->GetAllObjects(), *m_SkinWidget, id));
        hasAction = true;
    }
    else
    {
        // An action that runs nothing, so that the right click reaches nothing else either.
        m_SkinWidget->SetContextAction(new DataModel::Objects::CAction(nullptr, false), true);
    }
    // Shared by the empty and the named case: both leave an action on the widget that must not
    // stay once the skin is gone.
    m_Handler.GetSkinUI()->AddDisconnectCommand(new CClearContextAction(*m_SkinWidget));
    return hasAction;
}

// Chooses the background in the order image, empty graphics, plain colour. The natural size is
// written only for an image that is not repeated; in the other cases it keeps the caller's value
// and the result is true.
bool CSkinUIFactory::SetUpBackground(const Attributes& attributes, Core::C2DSize& naturalSize)
{
    std::unique_ptr<Graphics::ISharedBitmap> image;
    std::unique_ptr<Graphics::ISharedBitmap> hitTestImage;
    const bool alpha = ReadImageAttribute(m_Handler.GetContext(), attributes, "background_image", image, hitTestImage);
    if (image != nullptr)
    {
        auto* graphics = new Graphics::CImageGraphics();
        if (alpha)
        {
            graphics->SetImageWithAlpha(*image, hitTestImage.get(), 255);
        }
        else
        {
            graphics->SetImage(*image, hitTestImage.get());
        }
        const bool repeat = Equals(attributes.GetValue("repeat"), "true");
        if (repeat)
        {
            graphics->SetDrawMode(Graphics::CImageGraphics::kDrawRepeat);
        }
        // Checked after "repeat", so with both set to "true" the image is drawn stretched. The
        // result still follows "repeat", and the skin then takes its size from its content.
        if (Equals(attributes.GetValue("stretch"), "true"))
        {
            graphics->SetDrawMode(Graphics::CImageGraphics::kDrawStretch);
        }
        graphics->FitSizeToImage();
        m_SkinWidget->SetBackgroundGraphics(graphics);
        if (!repeat)
        {
            // The image is loaded at the skin's scale; the natural size is in skin units.
            naturalSize = ToSkinUnits(image->GetSize(), m_Handler.GetContext().GetCurrentScale());
        }
        return repeat;
    }
    // A root cell that exists before the SKIN element is attached was supplied from outside. Such
    // a skin gets an empty background when it names no colour, while a skin without a supplied
    // cell falls through to the default black.
    if (attributes.GetValue("background_color") == nullptr && m_Handler.GetContext().GetRootState().m_RootCell != nullptr)
    {
        m_SkinWidget->SetBackgroundGraphics(new Graphics::C2DEmptyGraphics(true, false));
        return true;
    }
    const Graphics::RGBColor color =
        Containers::GetColorAttribute(attributes, "background_color", Graphics::RGBColor{0, 0, 0});
    m_SkinWidget->SetBackgroundGraphics(new Graphics::CColorDrawer(color, false));
    return true;
}

Core::C2DSize CSkinUIFactory::ReadNaturalSize(const Attributes& attributes, const Core::C2DSize& given)
{
    // The default of -1 marks a missing attribute, so 0 is a real extent and a negative one counts
    // as missing.
    const int width = GetExtentAttribute(attributes, "width", -1);
    const int height = GetExtentAttribute(attributes, "height", -1);
    Core::C2DSize size = given;
    if (width < 0 && height < 0)
    {
        return size;
    }
    // The light widget is measured first, and the native one only when there is no light widget.
    const Graphics::IConst2DSize* widget = m_SkinWidget->GetRootLightWidget();
    if (widget == nullptr)
    {
        widget = m_SkinWidget->GetCreatableWidget();
    }
    if (widget != nullptr)
    {
        // The widget's size in skin units, with the SKIN element's own scaling.
        size = ToSkinUnits(widget->GetSize(), m_Handler.GetContext().GetCurrentScale());
        if (width >= 0)
        {
            size.SetWidth(width);
        }
        if (height >= 0)
        {
            size.SetHeight(height);
        }
    }
    return size;
}

// Picks one of three attachments from the widgets the skin widget offers. A light widget is used
// whenever there is one, whatever "light_mode" says. A native widget alone gets a root container
// in light mode, or is attached directly with light_mode="false" or system_widget="true". With no
// usable widget the method returns before anything is pushed, and EndSkin then has no extra levels
// to pop.
void CSkinUIFactory::AttachRootWidget(const Attributes& attributes, bool mouseSensitive, bool autoSize,
                                     const Core::C2DSize& naturalSize)
{
    const Core::C2DSize size = ReadNaturalSize(attributes, naturalSize);
    const bool lightMode = !Equals(attributes.GetValue("light_mode"), "false");
    // An explicit extent pins that direction only: with autoSize and just width="300", the width
    // is fixed and the height follows the content.
    const bool fitWidth = autoSize && attributes.GetValue("width") == nullptr;
    const bool fitHeight = autoSize && attributes.GetValue("height") == nullptr;
    GUI::ILightWidget* light = m_SkinWidget->GetRootLightWidget();
    GUI::ICreatableWidget* native = m_SkinWidget->GetCreatableWidget();
    const bool systemWidget = Equals(attributes.GetValue("system_widget"), "true");
    // The depth before attaching, compared further down to tell whether an attachment really
    // pushed a cell.
    const std::size_t cells = m_Handler.GetContext().GetCellDepth();
    // Given to the outer native attachment in place of the skin's attributes, which are then
    // applied once, to the container inside it.
    const Containers::CNamedAttributes none;

    if (lightMode && light == nullptr && !systemWidget)
    {
        if (native == nullptr)
        {
            // Nothing to put the skin in: its elements go to windows of their own.
            return;
        }
        // A root container light widget in the native widget holds the skin's light widgets.
        m_RootContainer = true;
        m_ExtraContext = true;
        AttachNativeWidget(m_Handler.GetContext(), *native, none,
                           SPlacement{.size = Core::C2DSize(), .widthFree = true, .heightFree = true}, false);
        auto* container = new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::C2DEmptyGraphics(true, false),
                                                                   GUI::LightWidgets::CGraphicsLightWidget::kOwned);
        AddLightWidget(
            m_Handler.GetContext(), std::unique_ptr<GUI::ILightWidget>(container), attributes,
            SPlacement{.size = size, .widthFree = fitWidth, .heightFree = fitHeight, .applySize = true});
    }
    else if (light != nullptr)
    {
        if (native != nullptr)
        {
            // Only a context is pushed for the native parent, without a cell, so m_RootContainer
            // stays false and EndSkin pops one extra context and no extra cell.
            m_ExtraContext = true;
            // Copies the current slot but forgets the last siblings: they belong to the level
            // outside, and the widgets inside the native one start a new order of their own.
            SSiblingRecord sibling = m_Handler.GetContext().GetCurrentSlot();
            sibling.m_LastNative = nullptr;
            sibling.m_LastLight = nullptr;
            m_Handler.GetContext().PushWidgetContext({m_Handler.GetContext().GetCurrentContext().m_Window, native, nullptr, false}, sibling);
        }
        // The light widget stays the skin widget's.
        AddLightWidget(m_Handler.GetContext(), *light, attributes,
                       SPlacement{.mouseSensitive = mouseSensitive,
                                  .size = size,
                                  .widthFree = fitWidth,
                                  .heightFree = fitHeight,
                                  .applySize = true});
    }
    else if (native != nullptr)
    {
        ReadNativeWidgetAttributes(m_Handler.GetContext(), *native, attributes);
        ApplyMouseSensitivity(*native, attributes, mouseSensitive);
        AttachNativeWidget(
            m_Handler.GetContext(), *native, attributes,
            SPlacement{.size = size, .widthFree = fitWidth, .heightFree = fitHeight, .applySize = true},
            false);
    }
    else
    {
        return;
    }
    // The last attachment pushed a context and a cell, which the end of the element pops.
    m_Handler.GetContext().MarkPushed(true, true);

    Layout::IGroupLayoutCell* cell = m_Handler.GetContext().GetCellDepth() > cells ? m_Handler.GetContext().GetTopCell() : nullptr;
    // Read after the attachment. A root cell supplied through the root state stays the root and is
    // only hidden; the cell pushed here becomes the root only when there was none.
    Layout::IGroupLayoutCell* root = m_Handler.GetContext().GetRootState().m_RootCell;
    if (cell != nullptr && root == nullptr)
    {
        // The skin's content goes into the innermost cell; the end of the build shows it.
        HideRootCell(cell);
        m_Handler.GetContext().SetRootCell(cell, lightMode);
    }
    else if (root != nullptr)
    {
        HideRootCell(root);
    }
}

// Accepts a fraction or a percentage: "0.5" and "50%" both give 0.5, and "150%" is clamped to 1.
// Text without a readable number falls back to fully opaque. A missing or empty attribute leaves
// the widget's opacity as it is.
void CSkinUIFactory::SetUpWindowOpacity(const Attributes& attributes)
{
    const char* text = attributes.GetValue("window.opacity");
    if (text == nullptr || *text == 0)
    {
        return;
    }
    // Read at single precision, as the window takes it.
    float opacity = 1.0f;
    double number = 0.0;
    const bool percent = std::strchr(text, '%') != nullptr;
    if (percent)
    {
        // The fallback is 100 and not 1, because the next line scales it by 0.01 as well.
        opacity = Core::CCharString::ParseDouble(text, &number) > 0 ? static_cast<float>(number) : 100.0f;
        opacity *= 0.01f;
    }
    else
    {
        opacity = Core::CCharString::ParseDouble(text, &number) > 0 ? static_cast<float>(number) : 1.0f;
    }
    m_SkinWidget->SetWindowOpacity(std::clamp(static_cast<double>(opacity), 0.0, 1.0));
}

// Adds an object only when the pre-parse found a reference to its id, so a skin that names neither
// id gets no extra parameters. Each failure is kept in the result but does not stop the other
// object from being added.
bool CSkinUIFactory::PublishWindowObjects()
{
    // An item of a collection publishes nothing and counts as a success.
    if (m_Handler.GetContext().IsBuildingItem())
    {
        return true;
    }
    ISkinModel& model = *m_Handler.GetModelFactory().GetTargetModel();
    ISkinModelExposure& referenced = m_Handler.GetModelFactory().GetReferencedIds();
    bool ok = true;
    if (referenced.IsExposed(kWindowOpacityId) && model.GetAllObjects()->Find(kWindowOpacityId) == nullptr)
    {
        CParamInfo info(DataModel::Objects::Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
        info.SetName("Window Opacity");
        info.SetMin(0.0);
        info.SetMax(1.0);
        info.SetValueToText(new DataModel::Objects::CParamValueToText("%.2f", false, "{value}"), true);
        // Takes the opacity the window has now, which is why BeginSkin applies the
        // "window.opacity" attribute before it calls this method.
        info.SetDefault(m_SkinWidget->GetWindowOpacity());
        // The parameter holds no opacity of its own: it reads and writes the skin widget through
        // these two members, so the widget must outlive the model's use of it.
        auto wrapper = std::make_unique<COpacityWrapper>(m_SkinWidget, &ISkinWidget::GetWindowOpacity,
                                                         &ISkinWidget::SetWindowOpacity);
        // The description has to be copied while the wrapper is still held here; the next
        // statement moves it into the model.
        wrapper->GetInfo().CopyFrom(info);
        ok = model.AddParam(kWindowOpacityId, std::unique_ptr<SkinModelParam::Object>(std::move(wrapper)),
                            &referenced) &&
             ok;
    }
    if (referenced.IsExposed(kWindowLoadedId))
    {
        CParamInfo info(DataModel::Objects::Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
        info.SetName("Window Loaded");
        info.SetMin(0.0);
        info.SetMax(1.0);
        info.SetValueToText(new DataModel::Objects::CEnumToText("Not loaded;Loaded", 0), true);
        info.SetDefault(0.0);
        info.SetType(DataModel::Objects::Boolean);
        // A read-only parameter: it reads IsOpen and takes its change notifications from the
        // widget's open-changed event, so the skin can follow the value but not set it.
        auto wrapper = std::make_unique<CLoadedWrapper>(m_SkinWidget, &ISkinWidget::IsOpen,
                                                        &m_SkinWidget->GetOpenChangedEvent());
        wrapper->GetInfo().CopyFrom(info);
        ok = model.AddConstParam(kWindowLoadedId,
                                 std::unique_ptr<SkinModelParam::ConstObject>(std::move(wrapper)),
                                 &referenced) &&
             ok;
    }
    return ok;
}

// The order matters. The model root and the element's style come first, then the right-click
// action and the background, whose results decide mouse sensitivity and size in AttachRootWidget.
// Opacity is applied before the window objects are published. A failed step still lets the later
// ones run, and only the returned flag shows it.
bool CSkinUIFactory::BeginSkin(const Attributes& attributes)
{
    // Cleared for each skin, since a factory can load several and not each attachment sets them; a
    // flag left over would make EndSkin pop a level that was not pushed.
    m_RootContainer = false;
    m_ExtraContext = false;
    bool ok = BeginModelRoot(m_Handler.GetContext(), attributes, false);
    ok = BeginElement(m_Handler.GetContext(), attributes, false) && ok;
    // The root attachment records its own cell and context when it pushes them.
    m_Handler.GetContext().RecordPushed({.m_Style = true});

    m_SkinWidget->SetShowInfo(Equals(attributes.GetValue("show_info"), "true"));
    m_SkinWidget->SetShowWarnings(!Equals(attributes.GetValue("show_warnings"), "false"));
    m_SkinWidget->SetSkinName(attributes.GetValue("name"));
    m_SkinWidget->SetSkinAuthor(attributes.GetValue("author"));
    m_SkinWidget->SetSkinComment(attributes.GetValue("comment"));
    m_SkinWidget->SetEngineLanguageVersion(kLanguageVersion);
    m_SkinWidget->SetSkinLanguageVersion(attributes.GetValue("language_version"));
    if (const char* priority = attributes.GetValue("refresh_priority"))
    {
        // "normal" gives 1, "high" gives 2 and other text gives 0. Without the attribute the
        // widget keeps its priority.
        m_SkinWidget->SetRefreshPriority(Equals(priority, "normal") ? 1 : Equals(priority, "high") ? 2 : 0);
    }
    const bool mouseSensitive = SetUpRightClickAction(attributes);
    Core::C2DSize naturalSize;
    const bool autoSize = SetUpBackground(attributes, naturalSize);
    AttachRootWidget(attributes, mouseSensitive, autoSize, naturalSize);
    SetUpWindowOpacity(attributes);
    ok = PublishWindowObjects() && ok;
    return ok;
}

// Undoes BeginSkin's pushes before the build is finished. With a root container two contexts and
// two cells are open: one of each is popped here and the recorded pair by EndRecordedElement.
// EndBuild comes last, when the stacks are unwound, and its result is that of the element.
bool CSkinUIFactory::EndSkin()
{
    if (m_ExtraContext)
    {
        m_Handler.GetContext().PopWidgetContext();
    }
    if (m_RootContainer)
    {
        m_Handler.GetContext().PopCell();
    }
    EndRecordedElement(m_Handler.GetContext());
    return EndBuild(m_Handler.GetContext());
}

} // namespace Morvane::AppEngine

// The container elements: WIDGET, an invisible light widget that its children fill, and QSML_WIDGET,
// a WIDGET whose content is a sub-skin loaded from a file or from QSML text once the skin is built.

#include "Morvane/SkinEngine/UI/Builders/WidgetBuilders.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/CFilePath.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/CStringInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Morvane/Graphics/C2DEmptyGraphics.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/ISkinModelExposure.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/CSubSkinPersistentWrapper.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/Widget/ISkinWidget.h"
#include "Morvane/SkinEngine/Widget/ISubSkin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using Info = CElementValuePublisher::SInfo;
using CSourceWrapper =
    DataModel::TCaptureValueWrapper<ISubSkin, IConstStringInfo, CStringInfo, const char*, const char*>;
using CLoadedWrapper = DataModel::TConstCaptureValueWrapper<ISkinWidget, IConstParamInfo, CParamInfo, bool>;

using detail::Equals;

using detail::IsEmpty;

// GetValue gives null for an attribute the element does not have; mapping it to an empty string
// lets the callers below build strings without a null test of their own.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

// A published source of the sub-skin: a writable string named after its full identifier, when the
// skin refers to it. False only when the model refused it.
bool PublishSource(CSkinModelFactory& models, const Attributes& attributes, const char* name,
                   ISubSkin& subSkin, const char* (ISubSkin::*getter)() const,
                   void (ISubSkin::*setter)(const char*), Core::IEventProvider& changed)
{
    Core::CCharString fullId;
    // Wants also fills fullId, the name used for the rest of the function. A source the skin never
    // refers to is left unpublished, and that counts as success.
    if (!CElementValuePublisher(models, attributes).Wants(name, fullId))
    {
        return true;
    }
    // The wrapper gets the addresses of the live sub-skin and of its event, so reads and writes of
    // the published string go through the sub-skin's own getter and setter.
    auto wrapper = std::make_unique<CSourceWrapper>(&subSkin, getter, setter, &changed);
    wrapper->GetInfo().SetName(fullId);
    // The default is the text written in the skin, not what the getter returns at this moment.
    wrapper->GetInfo().SetDefault(OrEmpty(attributes.GetValue(name)));
    return models.GetTargetModel()->AddString(
        fullId, std::unique_ptr<SkinModelString::Object>(std::move(wrapper)), &models.GetReferencedIds());
}

// Relative paths of the sub-skin resolve against the sub-skin's root path, itself resolved against
// the folder of the skin that declares the element.
Core::CCharString Folder(const char* path, const char* base)
{
    Core::CCharString folder(OrEmpty(path));
    // An empty path stays empty instead of turning into the base folder, so an element without
    // "root_path" gives an empty folder here.
    if (folder.GetLength() == 0)
    {
        return folder;
    }
    // Separators are unified first, so that joining with the base and normalising both work on one
    // style.
    Core::CFilePath::ConvertBackslashes(folder);
    // Without a base the path is only converted and normalised; that is how the skin's own folder
    // is prepared below.
    if (base != nullptr && *base != 0)
    {
        Core::CFilePath::MakeAbsolute(folder, base);
    }
    Core::CFilePath::Normalize(folder);
    return folder;
}

} // namespace

int ReadSubSkinImportFlags(const Attributes& attributes)
{
    // Only the text "false" clears a bit; a missing or unrecognised value keeps it. With just
    // import_defines="false" the result is kPaths, kVariables and kTemplates.
    int flags = CSkinParser::CPublicState::kPaths;
    if (!Equals(attributes.GetValue("import_variables"), "false"))
    {
        flags |= CSkinParser::CPublicState::kVariables;
    }
    if (!Equals(attributes.GetValue("import_defines"), "false"))
    {
        flags |= CSkinParser::CPublicState::kDefinitions;
    }
    if (!Equals(attributes.GetValue("import_templates"), "false"))
    {
        flags |= CSkinParser::CPublicState::kTemplates;
    }
    return flags;
}

bool AddContainerWidget(CSkinUIBuildContext& build, Graphics::C2DGraphicsBase* graphics,
                        const Attributes& attributes)
{
    // The graphic belongs to the widget from here on, so callers pass a newly created one and do
    // not delete it.
    auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(
        graphics, GUI::LightWidgets::CGraphicsLightWidget::kOwned);
    // -1 marks a direction without a size, so writing "-1" in the skin is the same as leaving the
    // attribute out.
    const int width = GetExtentAttribute(attributes, "width", -1);
    const int height = GetExtentAttribute(attributes, "height", -1);
    // The placement takes unscaled sizes. With width="200" and no height, the size is 200 by 0 and
    // heightFree is true, so the 0 is only a placeholder for the layout to replace.
    const bool ok = AddLightWidget(build, std::unique_ptr<GUI::ILightWidget>(widget), attributes,
                                   SPlacement{.size = Core::C2DSize(std::max(0, width), std::max(0, height)),
                                              .widthFree = width == -1,
                                              .heightFree = height == -1,
                                              .applySize = true});
    // The graphic is sized here only when both directions are fixed. For 200 by 100 at a scale of
    // 1.5 it gets 300 by 150 pixels.
    if (width != -1 && height != -1)
    {
        const double scale = build.GetCurrentScale();
        graphics->SetSize(
            Core::C2DSize(ToPixels(width, scale), ToPixels(height, scale)));
    }
    return ok;
}

bool CWidgetBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    return AddContainerWidget(build, new Graphics::C2DEmptyGraphics(true, false), attributes);
}

bool CQSMLWidgetBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    // The sub-skin is created from the build's current state, so its container has to be open
    // first; if that fails, no sub-skin is made.
    if (!CWidgetBuilder().Begin(build, attributes))
    {
        return false;
    }
    if (build.GetSubSkinFactory() == nullptr)
    {
        build.LogError("Cannot create a sub-skin: no sub-skin factory");
        return false;
    }
    // A skin that is itself nested passes its parent on as the enclosing skin, and a skin without
    // a parent passes itself.
    ISkinUI* enclosing = build.GetParentSkinUI() != nullptr ? build.GetParentSkinUI() : build.GetSkinUI();
    // The sub-skin continues in the container the WIDGET begin just opened.
    ISubSkin* subSkin = build.GetSubSkinFactory()->CreateSubSkin(enclosing, build.GetResourcesManager(),
                                                                 build.GetCurrentState(), *build.GetParser(),
                                                                 ReadSubSkinImportFlags(attributes));
    if (subSkin == nullptr)
    {
        return false;
    }
    build.GetSkinUI()->AddTopLevelWidget(&subSkin->GetLightWidget());
    // Set before the source below, so that the root path is already in place when a relative
    // source is given.
    subSkin->SetRootPath(attributes.GetValue("root_path"));

    const char* src = attributes.GetValue("src");
    const char* inner = attributes.GetValue("innerQSML");
    // "src" wins when both sources are given: the file is initialised and "innerQSML" is not. Only
    // a file is also recorded as the default source.
    if (!IsEmpty(src))
    {
        subSkin->SetDefaultSource(src);
        subSkin->InitSource(src, ISubSkin::kFile);
    }
    else if (!IsEmpty(inner))
    {
        subSkin->InitSource(inner, ISubSkin::kString);
    }
    if (!IsEmpty(src) || !IsEmpty(inner))
    {
        // After the skin's build, so that the sub-skin finds every object of the enclosing model.
        build.AddPostOpenCommand(new Core::TReturnCommand<ISubSkin, bool>(subSkin, &ISubSkin::EnsureLoaded));
    }
    ISkinModel& model = *build.GetModelFactory().GetTargetModel();
    // Done before the check of the id, so that a sub-skin without one is registered with the model
    // as well.
    model.AddDisconnectable(*subSkin);

    const char* id = attributes.GetValue("id");
    // Every published name is built on the id, so without one there is nothing to publish, and
    // "persistent" has no effect either.
    if (IsEmpty(id))
    {
        return true;
    }
    // Each publication is attempted whatever became of the others.
    bool ok = PublishSource(build.GetModelFactory(), attributes, "src", *subSkin, &ISubSkin::GetSrc,
                            &ISubSkin::SetSrc, subSkin->GetSourceChangedEvent());
    // The call stands before "&& ok" on purpose: the other way round, a failed "src" would
    // short-circuit and skip this publication.
    ok = PublishSource(build.GetModelFactory(), attributes, "innerQSML", *subSkin, &ISubSkin::GetInnerQSML,
                       &ISubSkin::SetInnerQSML, subSkin->GetTextChangedEvent()) &&
         ok;
    ISkinWidget& skin = subSkin->GetSkinWidget();
    // Read-only for the skin: the value follows IsOpen, where 0 reads "Not loaded" and 1 "Loaded".
    ok = CElementValuePublisher(build.GetModelFactory(), attributes)
             .AddConstParam("loaded",
                            Info{"Loaded", DataModel::Objects::Boolean, 0, 1, 0, "Not loaded;Loaded"},
                            [&] {
                                return std::make_unique<CLoadedWrapper>(&skin, &ISkinWidget::IsOpen,
                                                                        &skin.GetOpenChangedEvent());
                            }) &&
         ok;
    if (Equals(attributes.GetValue("persistent"), "true"))
    {
        CSubSkinPersistentWrapper::SRestoreScope scope;
        scope.m_Id = id;
        scope.m_SkinFolder = Folder(build.GetParser()->GetRootPath(), nullptr);
        // A relative root resolves against the skin's folder: "panels" under "C:/Skins/Main"
        // becomes "C:/Skins/Main/panels".
        scope.m_RootPath = Folder(attributes.GetValue("root_path"), build.GetParser()->GetRootPath());
        // Both sources are kept as written in the skin, even when "src" won and the text was not
        // used.
        scope.m_OwnFile = OrEmpty(src);
        scope.m_OwnText = OrEmpty(inner);
        auto owned = std::make_unique<CSubSkinPersistentWrapper>(*subSkin, scope,
                                                                 model.GetAllObjects()->GetMessageLog());
        // Taken before the move below, which empties the unique_ptr; the wrapper is needed again
        // once the model has accepted it.
        CSubSkinPersistentWrapper* wrapper = owned.get();
        build.GetModelFactory().SetUpObjectMetadata(wrapper->GetWritableInfo(), attributes, nullptr);
        // With the id "mixer" the property is named "mixer.persistent_data".
        Core::CCharString fullId(id);
        fullId.Append(".persistent_data");
        // Published whether referenced or not: it is saved and restored with the model state.
        const bool added = model.AddCustomProperty(
            fullId, std::unique_ptr<SkinModelCustomProperty::Object>(std::move(owned)), nullptr);
        // The raw pointer may be registered only when the model has accepted the object, and only
        // then does the id join the persistent ones.
        if (added)
        {
            model.AddDisconnectable(*wrapper);
            build.GetModelFactory().AddPersistentId(fullId);
        }
        ok = added && ok;
    }
    return ok;
}

} // namespace Morvane::AppEngine::UIBuilders

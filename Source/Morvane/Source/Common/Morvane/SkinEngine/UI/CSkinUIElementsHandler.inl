#pragma once

// The connect-by-identifier creators and the state image reader of CSkinUIElementsHandler.

#include "Morvane/DataModel/CActionControl.h"
#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CParamTextViewer.h"
#include "Morvane/DataModel/CParamViewer.h"
#include "Morvane/DataModel/CStringControl.h"
#include "Morvane/DataModel/CStringViewer.h"
#include "Morvane/DataModel/CSurfaceViewer.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace Morvane::AppEngine
{

namespace SkinUIConnect
{
// The kind of object each control is bound to.
template <class Control>
struct TSource;
template <>
struct TSource<DataModel::Controls::CParamControl>
{
    using Type = AppObjectKinds::Param;
};
template <>
struct TSource<DataModel::Controls::CParamTextControl>
{
    using Type = AppObjectKinds::Param;
};
template <>
struct TSource<DataModel::Controls::CParamViewer>
{
    using Type = AppObjectKinds::ConstParam;
};
template <>
struct TSource<DataModel::Controls::CParamTextViewer>
{
    using Type = AppObjectKinds::ConstParam;
};
template <>
struct TSource<DataModel::Controls::CCurveViewer>
{
    using Type = AppObjectKinds::ConstCurve;
};
template <>
struct TSource<DataModel::Controls::CSurfaceViewer>
{
    using Type = AppObjectKinds::ConstSurface;
};
template <>
struct TSource<DataModel::Controls::CStringControl>
{
    using Type = AppObjectKinds::String;
};
template <>
struct TSource<DataModel::Controls::CStringViewer>
{
    using Type = AppObjectKinds::ConstString;
};
template <>
struct TSource<DataModel::Controls::CActionControl>
{
    using Type = DataModel::Objects::IConstAction;
};

// An unload command over any call.
class CCallCommand : public Core::ICommand
{
public:
    explicit CCallCommand(std::function<void()> call) : m_Call(std::move(call)) {}
    void Execute() override { m_Call(); }

private:
    std::function<void()> m_Call;
};
} // namespace SkinUIConnect

namespace SkinUIStateImages
{
// The state suffixes of an image attribute and the slots of the widget states they fill (disabled 0,
// normal 1, focused 2, hover 3, pushed 4), in reading order.
struct SSlot
{
    const char* m_Suffix;
    int m_Index;
};
inline constexpr SSlot kSlots[] = {{"", 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
// The widgets without a pushed state take the first four, the ones that are only enabled or disabled
// the first two.
inline constexpr std::span<const SSlot> kUnpushedSlots(kSlots, 4);
inline constexpr std::span<const SSlot> kEnabledSlots(kSlots, 2);
} // namespace SkinUIStateImages

template <class Target, class Slots>
void CSkinUIElementsHandler::ReadImageSlots(Target& target, const Attributes& attributes,
                                            const std::vector<const char*>& base, const Slots& slots)
{
    for (const SkinUIStateImages::SSlot& slot : slots)
    {
        std::unique_ptr<Graphics::ISharedBitmap> image;
        std::unique_ptr<Graphics::ISharedBitmap> hitTestImage;
        std::vector<const char*> parts = base;
        if (*slot.m_Suffix != 0)
        {
            parts.push_back(slot.m_Suffix);
        }
        const bool alpha = ReadImageAttribute(attributes, parts, image, hitTestImage);
        if (image == nullptr)
        {
            continue;
        }
        if (alpha)
        {
            target.SetImageWithAlpha(slot.m_Index, *image, hitTestImage.get(), std::uint8_t{255});
        }
        else
        {
            target.SetImage(slot.m_Index, *image, hitTestImage.get());
        }
    }
}

template <class Graphic>
bool CSkinUIElementsHandler::ReadStateImages(Graphic& graphic, const Attributes& attributes)
{
    ReadImageSlots(graphic, attributes, {"image"}, SkinUIStateImages::kSlots);
    graphic.FitSizeToImages();
    return true;
}

template <class Control>
void CSkinUIElementsHandler::ConnectById(const char* attribute, Control& control,
                                         const Attributes& attributes, const char* prefix)
{
    using Source = typename SkinUIConnect::TSource<Control>::Type;
    Core::CCharString name;
    const char* id = ReadIdAttribute(attributes, attribute, prefix, name);
    ISkinModel* model = m_Context.GetModelFactory().GetParentModel() != nullptr ? m_Context.GetModelFactory().GetParentModel()
                                                                   : m_Context.GetModelFactory().GetTargetModel();
    auto* command = new TConnectCommand<Control, Source>(model->GetAllObjects(), &control,
                                                         &Core::TIConnect<Source>::Connect, id);
    Control* target = &control;
    AddConnectCommand(command, new SkinUIConnect::CCallCommand([target]() { target->Disconnect(); }));
}

} // namespace Morvane::AppEngine

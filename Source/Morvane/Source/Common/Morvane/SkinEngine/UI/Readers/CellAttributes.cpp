// The cell, layout and child layout attributes every element shares, the attachment of a cell to
// its parent and the layout cells of widgets.

#include "Morvane/SkinEngine/UI/Readers/CellAttributes.h"
#include "Morvane/SkinEngine/Model/detail/ElementReading.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include "Morvane/Containers/NamedAttributeLookups.h"
#include "Morvane/Core/IDestroy.h"
#include "Morvane/DataModel/CParamInfo.h"
#include "Morvane/DataModel/TConstCaptureValueWrapper.h"
#include "Morvane/GUI/CLightWidgetLayoutCell.h"
#include "Morvane/GUI/CWidgetLayoutCell.h"
#include "Morvane/Graphics/CFontManager.h"
#include "Morvane/Layout/CGroupLayoutCell.h"
#include "Morvane/Layout/CLayoutOptions.h"
#include "Morvane/Layout/CTableLayoutCell.h"
#include "Morvane/SkinEngine/UI/CElementValuePublisher.h"
#include "Morvane/SkinEngine/UI/ElementSize.h"
#include "Morvane/SkinEngine/UI/ISkinUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace Morvane::AppEngine
{

namespace SkinUICells
{

using detail::Equals;

// "row" 0, "layer_stack" 2, anything else or nothing a column.
Layout::ELayoutType ReadLayoutType(const Containers::IConstNamedAttributes& attributes)
{
    const char* type = attributes.GetValue("layout_type");
    return Equals(type, "row")           ? Layout::kHorizontal
           : Equals(type, "layer_stack") ? Layout::kStack
                                         : Layout::kVertical;
}

SMargins ReadMargins(const Containers::IConstNamedAttributes& attributes)
{
    // "margin" is the default for both directions and "h_margin" or "v_margin" overrides its own:
    // margin 8 with h_margin 2 gives 2 and 8. "spacing" does not follow "margin" and is 0 when
    // absent.
    const int margin = GetExtentAttribute(attributes, "margin", 0);
    return {GetExtentAttribute(attributes, "h_margin", margin),
            GetExtentAttribute(attributes, "v_margin", margin), GetExtentAttribute(attributes, "spacing", 0)};
}

// A number that ends in "%", as a fraction; false for a text that is empty, has no "%" at its end or
// does not begin with a finite number. A huge one is held at the layout's range, where the layout
// limits the size it gives anyway, so that it converts to single precision.
bool ReadPercentage(const char* text, double& fraction)
{
    // A null text gets length 0, which ends the test below before text[length - 1] would read
    // ahead of the string. On failure the fraction keeps its old value, so callers use it only
    // after a true answer.
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    double number = 0.0;
    if (length == 0 || text[length - 1] != '%' || Core::CCharString::ParseDouble(text, &number) == 0 ||
        !std::isfinite(number))
    {
        return false;
    }
    // The result is not held within 0..1: "50%" gives 0.5 and "150%" gives 1.5.
    const double limit = Layout::kMaxLayoutExtent;
    fraction = std::clamp(number * 0.01, -limit, limit);
    return true;
}

} // namespace SkinUICells

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using Containers::GetIntAttribute;
using Core::Align::EHAlign;
using Core::Align::EVAlign;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Info = CElementValuePublisher::SInfo;
namespace ParamTypes = DataModel::Objects;

using detail::TWrapper;
// Publishes one int of a struct that its owner gets and sets as a whole, such as the width inside
// a C2DSize. It takes the owner's pair of accessors and the struct's pair.
template <class Owner, class Struct>
using TMemberWrapper =
    DataModel::TCaptureValueSubStructWrapper<Owner, IConstParamInfo, CParamInfo, Struct, int, int>;
// The read-only form, which takes no setters; the arranged position uses it.
template <class Owner, class Struct>
using TConstMemberWrapper =
    DataModel::TConstCaptureValueSubStructWrapper<Owner, IConstParamInfo, CParamInfo, Struct, int>;

constexpr const char* kWhole = CElementValuePublisher::kWholeNumberFormat;
// A double holds INT_MAX exactly, so this upper bound is precisely the largest int.
constexpr double kLargest = INT_MAX;

using detail::Equals;
using SkinUICells::ReadLayoutType;
using SkinUICells::ReadMargins;
using SkinUICells::ReadPercentage;
using SkinUICells::SMargins;

// A cell at the top of the skin, kept by the skin UI: it leaves the group it was added to (a cell of
// the enclosing skin) when the skin lets go of its layout or goes, and goes with the skin.
class CRootCellHolder : public ISkinLayoutHolder
{
public:
    // Takes over the cell, which must not be null: the destructor and LeaveLayout use it without a
    // test, and AttachCell makes a holder only for a cell that exists.
    explicit CRootCellHolder(Layout::ILayoutCell* cell) : m_Cell(cell) {}
    // A copy would delete the same cell a second time.
    CRootCellHolder(const CRootCellHolder&) = delete;
    CRootCellHolder& operator=(const CRootCellHolder&) = delete;
    // The cell leaves its group before it is deleted, so that the group keeps no pointer to it.
    // LeaveLayout may have run already and a layout root was added to no group, so
    // DetachFromParent is also called on cells without a parent.
    ~CRootCellHolder() override
    {
        m_Cell->DetachFromParent();
        delete m_Cell;
    }
    void LeaveLayout() override { m_Cell->DetachFromParent(); }

private:
    Layout::ILayoutCell* m_Cell;
};

// The cell's size as the published width or height sees it: reading takes the whole size, writing
// fixes only the one direction, so the other keeps following the content.
class CFixedDimension
{
public:
    CFixedDimension(Layout::ILayoutCell& cell, bool width) : m_Cell(cell), m_Width(width) {}
    Core::C2DSize GetSize() const { return m_Cell.GetSize(); }
    // Receives a whole size but uses one side of it: for the published width, 300 by 40 fixes the
    // width at 300 and ignores the 40.
    void FixSize(const Core::C2DSize& size)
    {
        if (m_Width)
        {
            m_Cell.SetFixedWidth(size.GetWidth());
        }
        else
        {
            m_Cell.SetFixedHeight(size.GetHeight());
        }
    }

private:
    // Not owned: the cell has to outlive the published value that reads and writes through this
    // reference.
    Layout::ILayoutCell& m_Cell;
    // True for the published width, false for the height.
    bool m_Width;
};

// Built before the wrapper base, so the adapter exists when the wrapper takes its address.
struct CFixedDimensionHolder
{
    CFixedDimensionHolder(Layout::ILayoutCell& cell, bool width) : m_Dimension(cell, width) {}
    CFixedDimension m_Dimension;
};

// Bases are built in the order of this list, whatever the order of the initializers, and destroyed
// in reverse. With the wrapper listed first, it would be given the address of an adapter that does
// not exist yet.
class CFixedDimensionWrapper : private CFixedDimensionHolder,
                               public TMemberWrapper<CFixedDimension, Core::C2DSize>
{
public:
    // The one flag picks both the direction the adapter fixes and the member the wrapper changes.
    // The two must agree, or a new width would be put into the size and then ignored by FixSize.
    // The cell's size event is passed on so that the value can follow the layout.
    CFixedDimensionWrapper(Layout::ILayoutCell& cell, bool width)
        : CFixedDimensionHolder(cell, width),
          TMemberWrapper<CFixedDimension, Core::C2DSize>(
              &m_Dimension, &CFixedDimension::GetSize, &CFixedDimension::FixSize,
              width ? &Core::C2DSize::GetWidth : &Core::C2DSize::GetHeight,
              width ? &Core::C2DSize::SetWidth : &Core::C2DSize::SetHeight, &cell.GetSizeChangedEvent())
    {
    }
};

// The published size, limits, position and offset of any cell, in the order they are published.
void PublishCellGeometry(CElementValuePublisher& publisher, Layout::ILayoutCell& cell)
{
    using Core::C2DPoint;
    using Core::C2DSize;
    using Core::C2DVector;
    // These numbers only describe the value at the moment of publishing; later reads go through
    // the wrappers. The lambdas here and below capture locals by reference, some of them loop
    // variables, so they are valid only during the AddParam call they are passed to.
    const C2DSize size = cell.GetSize();
    publisher.AddParam(
        "width", Info{"Width", ParamTypes::Integer, 0, kLargest, double(size.GetWidth()), nullptr, kWhole},
        [&] { return std::make_unique<CFixedDimensionWrapper>(cell, true); });
    publisher.AddParam(
        "height", Info{"Height", ParamTypes::Integer, 0, kLargest, double(size.GetHeight()), nullptr, kWhole},
        [&] { return std::make_unique<CFixedDimensionWrapper>(cell, false); });

    // One row for each published limit. The two flags choose the accessors: "max_height" goes
    // through GetMaxSize and SetMaxSize, then through GetHeight and SetHeight.
    struct SLimit
    {
        const char* m_Id;
        const char* m_Name;
        bool m_Minimum;
        bool m_Width;
    };
    for (const SLimit& limit :
         {SLimit{"min_width", "Min Width", true, true}, SLimit{"min_height", "Min Height", true, false},
          SLimit{"max_width", "Max Width", false, true}, SLimit{"max_height", "Max Height", false, false}})
    {
        const C2DSize current = limit.m_Minimum ? cell.GetMinSize() : cell.GetMaxSize();
        // The range begins at -1 because that is what ReadCellAttributes sets for a limit the
        // element does not give.
        const Info info{limit.m_Name,
                        ParamTypes::Integer,
                        -1,
                        kLargest,
                        double(limit.m_Width ? current.GetWidth() : current.GetHeight()),
                        nullptr,
                        kWhole};
        publisher.AddParam(
            limit.m_Id, info,
            [&]
            {
                return std::make_unique<TMemberWrapper<Layout::ILayoutCell, C2DSize>>(
                    &cell,
                    limit.m_Minimum ? &Layout::ILayoutCell::GetMinSize : &Layout::ILayoutCell::GetMaxSize,
                    limit.m_Minimum ? &Layout::ILayoutCell::SetMinSize : &Layout::ILayoutCell::SetMaxSize,
                    limit.m_Width ? &C2DSize::GetWidth : &C2DSize::GetHeight,
                    limit.m_Width ? &C2DSize::SetWidth : &C2DSize::SetHeight);
            });
    }

    // The arranged position can only be read: the layout decides it.
    const C2DPoint position = cell.GetPosition();
    for (const bool horizontal : {true, false})
    {
        // For a widget's cell this runs before AttachCell, so the value given here is that of a
        // cell not yet in its parent. The position event passed to the wrapper announces the later
        // ones.
        const Info info{horizontal ? "H Position" : "V Position",
                        ParamTypes::Integer,
                        0,
                        kLargest,
                        double(horizontal ? position.GetX() : position.GetY()),
                        nullptr,
                        kWhole};
        publisher.AddConstParam(
            horizontal ? "h_position" : "v_position", info,
            [&]
            {
                return std::make_unique<TConstMemberWrapper<Layout::ILayoutCell, C2DPoint>>(
                    &cell, &Layout::ILayoutCell::GetPosition, horizontal ? &C2DPoint::GetX : &C2DPoint::GetY,
                    &cell.GetPositionChangedEvent());
            });
    }
    for (const bool horizontal : {true, false})
    {
        const Info info{horizontal ? "Horizontal Offset" : "Vertical Offset",
                        ParamTypes::Integer,
                        0,
                        kLargest,
                        0,
                        nullptr,
                        kWhole};
        publisher.AddParam(horizontal ? "h_offset" : "v_offset", info,
                           [&]
                           {
                               return std::make_unique<TMemberWrapper<Layout::ILayoutCell, C2DVector>>(
                                   &cell, &Layout::ILayoutCell::GetOffset, &Layout::ILayoutCell::SetOffset,
                                   horizontal ? &C2DVector::GetDx : &C2DVector::GetDy,
                                   horizontal ? &C2DVector::SetDx : &C2DVector::SetDy);
                           });
    }
}

} // namespace

// Cell, layout and child layout attributes.

bool ReadCellAttributes(CSkinUIBuildContext& build, Layout::IGroupLayoutCell& cell,
                        const Attributes& attributes)
{
    // Anything but the two outer names, a missing attribute included, centers the content.
    // "h_align" and "v_align" are separate attributes: ReadChildLayoutOptions reads them for the
    // cell's place in its parent.
    const char* vAlign = attributes.GetValue("internal_v_align");
    const char* hAlign = attributes.GetValue("internal_h_align");
    cell.SetInternalAlignment(Equals(hAlign, "left")    ? Core::Align::kLeft
                              : Equals(hAlign, "right") ? Core::Align::kRight
                                                        : Core::Align::kHCenter,
                              Equals(vAlign, "top")      ? Core::Align::kTop
                              : Equals(vAlign, "bottom") ? Core::Align::kBottom
                                                         : Core::Align::kVCenter);
    // Only the exact text "false" hides the cell; without the attribute, or with any other text,
    // it is displayed.
    cell.SetDisplay(!Equals(attributes.GetValue("display"), "false"));
    cell.SetOffset(Core::C2DVector(GetExtentAttribute(attributes, "h_offset", 0),
                                   GetExtentAttribute(attributes, "v_offset", 0)));
    double scaling = 1.0;
    // An invalid formula is logged by the parser and leaves 1.0.
    const bool scalingOk = build.GetParser()->ReadDoubleAttribute(attributes, "scaling", scaling);
    // This replaces whatever scaling the cell had, so it has to come before AttachCell multiplies
    // in the skin's zoom.
    cell.SetScaling(scaling);
    // Limits are compared with the size the cell computes as they are, never scaled.
    cell.SetMinSize(Core::C2DSize(GetExtentAttribute(attributes, "min_width", -1),
                                  GetExtentAttribute(attributes, "min_height", -1)));
    cell.SetMaxSize(Core::C2DSize(GetExtentAttribute(attributes, "max_width", -1),
                                  GetExtentAttribute(attributes, "max_height", -1)));

    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    // An invalid scaling formula does not end the method. The cell still gets its remaining
    // settings; the publisher is stopped and the final answer is false.
    if (!scalingOk)
    {
        publisher.Stop();
    }
    using Group = Layout::IGroupLayoutCell;
    for (const bool horizontal : {true, false})
    {
        // The bounds are read only for an element that can publish at all.
        const char* minName = horizontal ? "min_h_margin" : "min_v_margin";
        const char* maxName = horizontal ? "max_h_margin" : "max_v_margin";
        const double min = publisher.HasId() ? GetIntAttribute(attributes, minName, -100) : -100;
        const double max = publisher.HasId() ? GetIntAttribute(attributes, maxName, 100) : 100;
        // The margins are not read here: the cell got them from ReadMargins through its
        // constructor, and the getters already return them.
        const Info info{horizontal ? "H Margin" : "V Margin",
                        ParamTypes::Integer,
                        min,
                        max,
                        double(horizontal ? cell.GetHMargin() : cell.GetVMargin()),
                        nullptr,
                        kWhole};
        publisher.AddParam(horizontal ? "h_margin" : "v_margin", info,
                           [&]
                           {
                               return std::make_unique<TWrapper<Group, int>>(
                                   &cell, horizontal ? &Group::GetHMargin : &Group::GetVMargin,
                                   horizontal ? &Group::SetHMargin : &Group::SetVMargin);
                           });
    }
    // The enumerator's number is what gets published, so the names must stay in the numeric order
    // of EHAlign. The same holds for EVAlign below.
    publisher.AddParam("internal_h_align",
                       Info{"Internal H-Align", ParamTypes::Integer, 0, 2, double(cell.GetInternalHAlign()),
                            "left;center;right"},
                       [&]
                       {
                           return std::make_unique<TWrapper<Group, EHAlign, int>>(
                               &cell, &Group::GetInternalHAlign, &Group::SetInternalHAlign);
                       });
    publisher.AddParam("internal_v_align",
                       Info{"Internal V-Align", ParamTypes::Integer, 0, 2, double(cell.GetInternalVAlign()),
                            "top;center;bottom"},
                       [&]
                       {
                           return std::make_unique<TWrapper<Group, EVAlign, int>>(
                               &cell, &Group::GetInternalVAlign, &Group::SetInternalVAlign);
                       });
    // The wrappers for the display state, scaling and geometry are written for ILayoutCell, so
    // they take the cell through that base.
    Layout::ILayoutCell& any = cell;
    publisher.AddParam(
        "display", Info{"Display", ParamTypes::Boolean, 0, 1, cell.GetDisplay() ? 1.0 : 0.0, "false;true"},
        [&]
        {
            return std::make_unique<TWrapper<Layout::ILayoutCell, bool>>(
                &any, &Layout::ILayoutCell::GetDisplay, &Layout::ILayoutCell::SetDisplay);
        });
    // The upper bound grows with the value, so that the initial scaling is never outside its
    // range: 1.5 gives 0..100, while 250 gives 0..250.
    publisher.AddParam(
        "scaling",
        Info{"Scaling", ParamTypes::Real, 0, std::max(cell.GetScaling(), 100.0), cell.GetScaling()},
        [&]
        {
            return std::make_unique<TWrapper<Layout::ILayoutCell, double>>(
                &any, &Layout::ILayoutCell::GetScaling, &Layout::ILayoutCell::SetScaling);
        });
    PublishCellGeometry(publisher, any);
    return scalingOk && publisher.IsOk();
}

bool ReadGroupCellAttributes(CSkinUIBuildContext& build, Layout::CGroupLayoutCell& cell,
                             const Attributes& attributes)
{
    const bool ok = ReadCellAttributes(build, cell, attributes);
    // These three are set before the result is tested, so a cell whose base attributes failed
    // still has its full layout behavior. Only the publishing below is skipped.
    cell.SetReflow(Equals(attributes.GetValue("reflow"), "true"));
    cell.SetFlip(Equals(attributes.GetValue("flip"), "true"));
    cell.SetSpacingFlex(Containers::GetDoubleAttribute(attributes, "spacing_flex", 0.0));
    if (!ok)
    {
        return false;
    }
    using Group = Layout::CGroupLayoutCell;
    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    // The type itself came in through the cell's constructor. The published names differ from the
    // attribute's: a "row" element shows as "horizontal" with the value 0, and a "layer_stack" one
    // as "stack" with the value 2.
    publisher.AddParam(
        "layout_type",
        Info{"Layout", ParamTypes::Integer, 0, 2, double(cell.GetLayoutType()), "horizontal;vertical;stack"},
        [&]
        {
            return std::make_unique<TWrapper<Group, Layout::ELayoutType, int>>(&cell, &Group::GetLayoutType,
                                                                               &Group::SetLayoutType);
        });
    // Each bound has its own default: "min_spacing" of -20 without "max_spacing" gives the range
    // -20..100. Without an id the attributes are not looked up.
    const double min = publisher.HasId() ? GetExtentAttribute(attributes, "min_spacing", -100) : -100;
    const double max = publisher.HasId() ? GetExtentAttribute(attributes, "max_spacing", 100) : 100;
    publisher.AddParam(
        "spacing", Info{"Spacing", ParamTypes::Integer, min, max, double(cell.GetSpacing()), nullptr, kWhole},
        [&]
        { return std::make_unique<TWrapper<Group, int>>(&cell, &Group::GetSpacing, &Group::SetSpacing); });
    publisher.AddParam(
        "reflow", Info{"Reflow", ParamTypes::Boolean, 0, 1, cell.IsReflow() ? 1.0 : 0.0, "Off;On"},
        [&] { return std::make_unique<TWrapper<Group, bool>>(&cell, &Group::IsReflow, &Group::SetReflow); });
    return publisher.IsOk();
}

// Settles who owns the cell and makes it the top one for the element's children. A cell that a
// parent other than the root cell accepts belongs to that parent; otherwise the skin UI keeps it
// through a CRootCellHolder. This holds for a false answer too, which only reports the options, so
// the caller must not delete the cell.
bool AttachCell(CSkinUIBuildContext& build, Layout::IGroupLayoutCell* cell, const Attributes& attributes)
{
    Layout::IGroupLayoutCell* parent = build.GetTopCell();
    // The null test keeps a missing parent from matching a root cell that is null as well.
    const bool inRootCell = parent != nullptr && parent == build.GetRootState().m_RootCell;
    bool ok = true;
    bool taken = false;
    if (parent != nullptr)
    {
        // A cell of the enclosing skin's cell belongs to this skin, which takes it out again at unload.
        Layout::ILayoutOptions* options =
            parent->AddCell(cell, Layout::CLayoutOptions(), inRootCell ? Layout::kBorrowed : Layout::kOwned);
        // A parent that refuses the cell is no error: ReadChildLayoutOptions answers true for null
        // options, and the skin takes the cell below.
        taken = options != nullptr;
        ok = ReadChildLayoutOptions(build, options, attributes);
    }
    // A table without a row takes no cell; the skin keeps such a cell so that it is not lost.
    if (cell != nullptr && (parent == nullptr || inRootCell || !taken))
    {
        // Only a cell its parent does not own gets here: one without a parent, one borrowed by the
        // root cell or one refused. A holder for an owned cell would delete it a second time.
        build.GetSkinUI()->AddDetachable(new CRootCellHolder(cell));
    }
    // The zoom multiplies the element's own scaling: 1.5 in a skin at zoom 2 gives 3. A cell
    // inside the enclosing skin's cell has a parent, so this skin's zoom is not applied to it
    // here.
    if (cell != nullptr && parent == nullptr)
    {
        // A layout root: the skin's zoom applies from here down, and the end of the build shows it.
        cell->SetScaling(cell->GetScaling() * build.GetSkinUI()->GetZoom());
        build.AddWindowToShow(cell);
    }
    // Reached on every path, for a null cell and after a failure too, so each call adds exactly
    // one level.
    build.PushCell(cell);
    return ok;
}

bool ReadChildLayoutOptions(CSkinUIBuildContext& build, Layout::ILayoutOptions* options,
                            const Attributes& attributes)
{
    // Either there was no cell to add or the parent took none, so there is nothing to set or
    // publish.
    if (options == nullptr)
    {
        return true;
    }
    // Only the outer positions are written. For "center", an unknown text or no attribute, the
    // options keep the alignment they came with, unlike the internal alignment, which falls back
    // to the center.
    const char* hAlign = attributes.GetValue("h_align");
    if (Equals(hAlign, "left") || Equals(hAlign, "right"))
    {
        options->SetHAlign(Equals(hAlign, "left") ? Core::Align::kLeft : Core::Align::kRight);
    }
    const char* vAlign = attributes.GetValue("v_align");
    if (Equals(vAlign, "top") || Equals(vAlign, "bottom"))
    {
        options->SetVAlign(Equals(vAlign, "top") ? Core::Align::kTop : Core::Align::kBottom);
    }
    // Tested for presence because 0 is a position like any other: a default of 0 would place a
    // cell that asked for no position.
    if (attributes.GetValue("h_position") != nullptr)
    {
        options->SetHPosition(GetExtentAttribute(attributes, "h_position", 0));
    }
    if (attributes.GetValue("v_position") != nullptr)
    {
        options->SetVPosition(GetExtentAttribute(attributes, "v_position", 0));
    }
    // Without "%" a width or height is the cell's own size, not an option.
    double fraction = 0.0;
    // A width of "50%" sets 0.5 here, while "200" is no percentage and leaves the option alone.
    // The height reuses the same variable, which is safe to read only after a true answer.
    if (ReadPercentage(attributes.GetValue("width"), fraction))
    {
        options->SetWidth(static_cast<float>(fraction));
    }
    if (ReadPercentage(attributes.GetValue("height"), fraction))
    {
        options->SetHeight(static_cast<float>(fraction));
    }
    // Set in every case, so a cell without the attribute gets a flex of 0.
    options->SetFlex(Containers::GetFloatAttribute(attributes, "flex", 0.0F));

    using Options = Layout::ILayoutOptions;
    // The values below are bound to the options the parent returned, not to the cell, so those
    // options have to last as long as the published values.
    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    publisher.AddParam(
        "h_align",
        Info{"H Align", ParamTypes::Integer, 0, 2, double(options->GetHAlign()), "left;center;right"},
        [&]
        {
            return std::make_unique<TWrapper<Options, EHAlign, int>>(options, &Options::GetHAlign,
                                                                     &Options::SetHAlign);
        });
    publisher.AddParam(
        "v_align",
        Info{"V Align", ParamTypes::Integer, 0, 2, double(options->GetVAlign()), "top;center;bottom"},
        [&]
        {
            return std::make_unique<TWrapper<Options, EVAlign, int>>(options, &Options::GetVAlign,
                                                                     &Options::SetVAlign);
        });
    publisher.AddParam("flex", Info{"Flex", ParamTypes::Real, 0, 100, options->GetFlex(), nullptr, kWhole},
                       [&] {
                           return std::make_unique<TWrapper<Options, float>>(options, &Options::GetFlex,
                                                                             &Options::SetFlex);
                       });
    return publisher.IsOk();
}

// Widget cells.

template <class Cell>
Cell* FinishWidgetCell(CSkinUIBuildContext& build, Cell* cell, const Attributes& attributes,
                       const Core::C2DSize& naturalSize, bool fitWidth, bool fitHeight, bool useNaturalSize)
{
    cell->SetAutoSize(fitWidth, fitHeight);
    // With both directions fitting the content there is no size to impose. With one free, the size
    // still goes in whole: width 200 and no height passes 200 by 0, and the automatic height set
    // above covers the 0.
    if (useNaturalSize && !(fitWidth && fitHeight))
    {
        cell->SetExplicitSize(naturalSize);
    }
    // Attributes come before the attachment: AttachCell multiplies the scaling read here by the
    // zoom, and in the opposite order this call would overwrite the product.
    bool ok = ReadGroupCellAttributes(build, *cell, attributes);
    // The call stands left of the && so that it runs even after a failure; otherwise the cell
    // would have no owner and no level would be pushed for it.
    ok = AttachCell(build, cell, attributes) && ok;
    // Null reports a failure, not a missing cell: the cell stays with its parent or the skin and
    // remains on the stack.
    if (!ok)
    {
        return nullptr;
    }
    CElementValuePublisher publisher(build.GetModelFactory(), attributes);
    // Published last and only for widget cells: the accessors belong to the concrete cell class,
    // which is why this function is a template over it.
    publisher.AddParam(
        "visible", Info{nullptr, ParamTypes::Boolean, 0, 1, cell->IsWidgetShown() ? 1.0 : 0.0, "Hide;Show"},
        [&] {
            return std::make_unique<TWrapper<Cell, bool>>(cell, &Cell::IsWidgetShown, &Cell::SetWidgetShown);
        });
    return publisher.IsOk() ? cell : nullptr;
}

GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(CSkinUIBuildContext& build, GUI::ILightWidget& widget,
                                                   const Attributes& attributes, const SPlacement& placement)
{
    // Margins, spacing and layout type have to be read now, because the cell takes them in its
    // constructor and the attribute readers that follow only publish them.
    const SMargins margins = ReadMargins(attributes);
    return FinishWidgetCell(build,
                            new GUI::CLightWidgetLayoutCell(&widget, margins.m_H, margins.m_V,
                                                            margins.m_Spacing, ReadLayoutType(attributes)),
                            attributes, placement.size, placement.widthFree, placement.heightFree,
                            placement.applySize);
}

// Differs from the light form only in the class of cell. PlaceInAdapter and AttachNativeWidget set
// the light parent on the result, so they test it for null first.
GUI::CWidgetLayoutCell* CreateWidgetCell(CSkinUIBuildContext& build, GUI::IWidget& widget,
                                         const Attributes& attributes, const SPlacement& placement)
{
    const SMargins margins = ReadMargins(attributes);
    return FinishWidgetCell(build,
                            new GUI::CWidgetLayoutCell(&widget, margins.m_H, margins.m_V, margins.m_Spacing,
                                                       ReadLayoutType(attributes)),
                            attributes, placement.size, placement.widthFree, placement.heightFree,
                            placement.applySize);
}

} // namespace Morvane::AppEngine

// The layout elements: COLUMN, ROW, CELL, LAYER_STACK, TABLE, TABLE_ROW and LOAD_FONT.

#include "Morvane/SkinEngine/UI/Builders/LayoutBuilders.h"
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

namespace Morvane::AppEngine::UIBuilders
{

namespace
{

using Attributes = Containers::IConstNamedAttributes;
using SkinUICells::ReadLayoutType;
using SkinUICells::ReadMargins;
using SkinUICells::ReadPercentage;
using SkinUICells::SMargins;

// "width" and "height" of a group or a table: a given one is the cell's size in that direction, a
// missing one (or -1) lets the direction fit the content.
void ReadRequestedSize(Layout::CBaseGroupLayoutCell& cell, const Attributes& attributes)
{
    const int width = GetExtentAttribute(attributes, "width", -1);
    const int height = GetExtentAttribute(attributes, "height", -1);
    cell.SetAutoSize(width < 0, height < 0);
    cell.SetExplicitSize(Core::C2DSize(width, height));
}

// A row added to a table of the enclosing skin, taken out of it again when this skin is unloaded.
class CTableRowHolder : public Core::IDestroy
{
public:
    explicit CTableRowHolder(Layout::ITableLayoutRow* row) : m_Row(row) {}
    CTableRowHolder(const CTableRowHolder&) = delete;
    CTableRowHolder& operator=(const CTableRowHolder&) = delete;
    ~CTableRowHolder() override { m_Row->Remove(); }

private:
    Layout::ITableLayoutRow* m_Row;
};

} // namespace

// Layout elements.

bool CColumnBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return BeginGroupCell(build, attributes, Layout::kVertical);
}

bool CRowBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return BeginGroupCell(build, attributes, Layout::kHorizontal);
}

bool CCellBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return BeginGroupCell(build, attributes, ReadLayoutType(attributes));
}

bool CLayerStackBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    return BeginGroupCell(build, attributes, Layout::kStack);
}

bool BeginGroupCell(CSkinUIBuildContext& build, const Attributes& attributes, Layout::ELayoutType type)
{
    BeginElement(build, attributes, false);
    const SMargins margins = ReadMargins(attributes);
    auto* cell = new Layout::CGroupLayoutCell(Core::C2DSize(-1, -1), margins.m_H, margins.m_V,
                                              margins.m_Spacing, type);
    bool ok = ReadGroupCellAttributes(build, *cell, attributes);
    ReadRequestedSize(*cell, attributes);
    ok = AttachCell(build, cell, attributes) && ok;
    return ok;
}

bool CTableBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    const SMargins margins = ReadMargins(attributes);
    // -1 means: the common spacing.
    const int hSpacing = GetExtentAttribute(attributes, "h_spacing", -1);
    const int vSpacing = GetExtentAttribute(attributes, "v_spacing", -1);
    auto* table = new Layout::CTableLayoutCell(-1, -1, margins.m_H, margins.m_V,
                                               hSpacing != -1 ? hSpacing : margins.m_Spacing,
                                               vSpacing != -1 ? vSpacing : margins.m_Spacing);
    build.Tables().push_back(table);
    // A table's cell attributes do not decide its result: only its attachment does.
    ReadCellAttributes(build, *table, attributes);
    ReadRequestedSize(*table, attributes);
    return AttachCell(build, table, attributes);
}

bool EndTable(CSkinUIBuildContext& build)
{
    if (!build.Tables().empty())
    {
        build.Tables().pop_back();
    }
    return EndElement(build);
}

bool CTableRowBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    BeginElement(build, attributes, false);
    const bool rootTable = build.Tables().empty();
    Layout::CTableLayoutCell* table = rootTable ? build.GetRootState().m_RootTable : build.Tables().back();
    if (table == nullptr)
    {
        build.LogError("Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    double relativeHeight = -1.0;
    std::int32_t pixelHeight = -1;
    if (const char* height = attributes.GetValue("height"))
    {
        double fraction = 0.0;
        const std::size_t length = std::strlen(height);
        if (length > 0 && height[length - 1] == '%')
        {
            // Kept at single precision, as the row keeps it.
            if (ReadPercentage(height, fraction))
            {
                relativeHeight = static_cast<float>(fraction);
            }
        }
        else
        {
            pixelHeight = GetExtentAttribute(attributes, "height", pixelHeight);
        }
    }
    const Layout::CTableLayoutCell::CRowOptions options(
        relativeHeight, pixelHeight, Containers::GetDoubleAttribute(attributes, "flex", 0.0));
    Layout::ITableLayoutRow* row = table->AddRow(&options);
    if (rootTable)
    {
        // A row added from a sub-skin or a collection item to the enclosing skin's table leaves with
        // this skin.
        build.GetSkinUI()->AddOwnedObject(new CTableRowHolder(row));
    }
    return true;
}

bool EndTableRow(CSkinUIBuildContext& build)
{
    // A row pushes no cell.
    build.Style().Pop();
    return true;
}

bool CLoadFontBuilder::Begin(CSkinUIBuildContext& build, const Attributes& attributes) const
{
    const std::unique_ptr<char[]> path(
        build.GetParser()->GetFileAttribute(attributes, "file", nullptr, nullptr));
    if (path == nullptr)
    {
        build.LogError("Cannot load font. \"file\" attribute missing.");
        return false;
    }
    // Registrations are counted per file, so the font is not taken from another skin that uses it;
    // the skin unregisters it once when it is unloaded.
    const bool registered = Graphics::RegisterFontFile(path.get());
    build.GetSkinUI()->AddFontFile(path.get());
    if (!registered)
    {
        Core::CCharString text("Could not load font ");
        text.Append(path.get());
        build.LogError(text);
        return false;
    }
    return true;
}

} // namespace Morvane::AppEngine::UIBuilders

#pragma once

#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/IActionInfo.h"
#include "Morvane/Graphics/Drawable/I2DGraphics.h"

namespace Morvane::DataModel::Objects
{

// The information of an action: name, comment, metadata and an optional picture, held with an owned
// flag. Actions build it empty and receive their name later through IObjectInfo. Not thread-safe.
class CActionInfo : public CObjectInfo, public virtual IActionInfo
{
public:
    explicit CActionInfo(const char* name = nullptr, const char* comment = nullptr,
                         const Graphics::I2DGraphics* graphics = nullptr, bool owned = true);
    CActionInfo(const CActionInfo&) = delete;
    CActionInfo& operator=(const CActionInfo&) = delete;
    ~CActionInfo() override = default;

    using CObjectInfo::CopyFrom;
    using CObjectInfo::operator=;

    const Graphics::I2DGraphics* GetGraphics() const override { return m_Graphics.Get(); }
    // Deletes an owned predecessor unless it is the picture being set; fires nothing.
    void SetGraphics(const Graphics::I2DGraphics* graphics, bool owned) override;

private:
    Core::TOwnership<const Graphics::I2DGraphics> m_Graphics;
};

} // namespace Morvane::DataModel::Objects

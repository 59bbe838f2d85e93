#pragma once

#include "Morvane/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Morvane/DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "Morvane/Graphics/Bitmap.h"

#include <cstdint>

// What the image readers of the element handler fill: graphics whose image setters are not named as
// an image catalog names them, seen through the catalog's SetImage and SetImageWithAlpha.

namespace Morvane::AppEngine::SkinUIImageSlots
{

// The state strips of the film-strip graphic of knobs and buttons.
class CStripSlots
{
public:
    explicit CStripSlots(DataModel::GUIWidgets::CParamKnobGraphics& graphics) : m_Graphics(graphics) {}

    void SetImage(int slot, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* hitTestImage)
    {
        m_Graphics.SetStateImage(slot, image, hitTestImage);
    }
    void SetImageWithAlpha(int slot, const Graphics::ISharedBitmap& image,
                           const Graphics::ISharedBitmap* hitTestImage, std::uint8_t alpha)
    {
        m_Graphics.SetStateImageWithAlpha(slot, image, hitTestImage, alpha);
    }
    // One frame of the largest strip.
    void FitSizeToImages() { m_Graphics.UpdateSize(); }

private:
    DataModel::GUIWidgets::CParamKnobGraphics& m_Graphics;
};

// The nine parts of a group box.
class CGroupBoxParts
{
public:
    explicit CGroupBoxParts(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics) : m_Graphics(graphics) {}

    void SetImage(int part, const Graphics::ISharedBitmap& image, const Graphics::ISharedBitmap* hitTestImage)
    {
        m_Graphics.SetPartImage(part, image, hitTestImage);
    }
    void SetImageWithAlpha(int part, const Graphics::ISharedBitmap& image,
                           const Graphics::ISharedBitmap* hitTestImage, std::uint8_t alpha)
    {
        m_Graphics.SetPartImageWithAlpha(part, image, hitTestImage, alpha);
    }

private:
    DataModel::GUIWidgets::CImageGroupBoxGraphics& m_Graphics;
};

} // namespace Morvane::AppEngine::SkinUIImageSlots

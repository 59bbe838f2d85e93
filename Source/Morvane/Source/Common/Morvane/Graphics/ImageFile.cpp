#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/SVGImage.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

namespace Morvane::Graphics
{

NativeContext LoadImageFile(const char* path, bool* hasTransparency)
{
    // The choice of loaders reports the SVG image's transparency itself.
    static constexpr detail::ImageFileLoaders kLoaders{
        &LoadPNGFile, [](const char* svgPath, double scale) { return LoadSVGFile(svgPath, scale, nullptr); },
        &LoadNativeBitmapFromFile};
    return detail::LoadImageFile(path, hasTransparency, kLoaders);
}

} // namespace Morvane::Graphics

#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/SVGImage.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

namespace Morvane::Graphics
{
namespace
{
// The choice of loaders reports the SVG image's transparency itself.
constexpr detail::ImageFileLoaders kLoaders{
    &LoadPNGFile, [](const char* svgPath, double scale) { return LoadSVGFile(svgPath, scale, nullptr); },
    &LoadNativeBitmapFromFile};
} // namespace

NativeContext LoadImageFile(const char* path, bool* hasTransparency)
{
    return detail::LoadImageFile(path, hasTransparency, kLoaders);
}

NativeContext LoadSVGImageFile(const char* path, double scale)
{
    if (path == nullptr || *path == '\0')
    {
        return nullptr;
    }
    return kLoaders.svg(path, scale);
}

} // namespace Morvane::Graphics

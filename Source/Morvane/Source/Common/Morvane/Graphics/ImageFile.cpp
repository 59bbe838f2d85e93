#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/SVGImage.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

namespace Morvane::Graphics
{

NativeContext LoadImageFile(const char* path, bool* hasTransparency)
{
    // The native image-file loader joins this table once it is built in; until then its files load
    // as nothing. The choice of loaders reports the SVG image's transparency itself.
    static constexpr detail::ImageFileLoaders kLoaders{
        &LoadPNGFile, [](const char* svgPath, double scale) { return LoadSVGFile(svgPath, scale, nullptr); }, nullptr};
    return detail::LoadImageFile(path, hasTransparency, kLoaders);
}

} // namespace Morvane::Graphics

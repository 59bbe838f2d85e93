#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

namespace Morvane::Graphics
{
namespace
{
// The SVG reader joins this table once it is built in; until then ".svg" files load as nothing.
constexpr detail::ImageFileLoaders kLoaders{&LoadPNGFile, nullptr, &LoadNativeBitmapFromFile};
} // namespace

NativeContext LoadImageFile(const char* path, bool* hasTransparency)
{
    return detail::LoadImageFile(path, hasTransparency, kLoaders);
}

NativeContext LoadSVGImageFile(const char* path, double scale)
{
    if (kLoaders.svg == nullptr || path == nullptr || *path == '\0')
    {
        return nullptr;
    }
    return kLoaders.svg(path, scale);
}

} // namespace Morvane::Graphics

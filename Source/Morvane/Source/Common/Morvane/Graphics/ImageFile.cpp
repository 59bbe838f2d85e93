#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/NativeBitmapFile.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

namespace Morvane::Graphics
{

NativeContext LoadImageFile(const char* path, bool* hasTransparency)
{
    // The SVG reader joins this table once it is built in; until then ".svg" files load as nothing.
    static constexpr detail::ImageFileLoaders kLoaders{&LoadPNGFile, nullptr, &LoadNativeBitmapFromFile};
    return detail::LoadImageFile(path, hasTransparency, kLoaders);
}

} // namespace Morvane::Graphics

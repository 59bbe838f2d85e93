#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Graphics/detail/ImageFileLoaders.h"

namespace Morvane::Graphics
{

NativeContext LoadImageFile(const char* path, bool* hasTransparency)
{
    // The SVG reader and the native image-file loader join this table once they are built in; until
    // then their files load as nothing.
    static constexpr detail::ImageFileLoaders kLoaders{&LoadPNGFile, nullptr, nullptr};
    return detail::LoadImageFile(path, hasTransparency, kLoaders);
}

} // namespace Morvane::Graphics

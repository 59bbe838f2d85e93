#include "Morvane/Graphics/ConvertedText.h"

#include "Morvane/GUI/OSXUtils/OSXGUIUtilsText.h"

namespace Morvane::Graphics
{

void InitConvertedText(char*& buffer)
{
    buffer = nullptr;
}

const char* ConvertTextToPrecomposedUTF8(char*& buffer, const char* text)
{
    FreeConvertedText(buffer);
    // On failure the out text is null: nothing is drawn.
    GUI::OSXGUIUtils::NormalizeUTF8(text, &buffer);
    return buffer;
}

void FreeConvertedText(char*& buffer)
{
    delete[] buffer;
    buffer = nullptr;
}

} // namespace Morvane::Graphics

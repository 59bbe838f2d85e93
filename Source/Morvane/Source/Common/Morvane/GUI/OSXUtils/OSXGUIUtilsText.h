#pragma once

// Text helpers of the native GUI layer for the layers that draw text: the canonical composition that
// makes "e" followed by a combining accent draw and measure as the single precomposed character. Any
// thread.

namespace Morvane::GUI::OSXGUIUtils
{

// Sets *normalized to null first. A null text answers true and leaves it null. Otherwise stores the
// text's canonical composition (normalisation form C) as UTF-8 in a new[] array that the caller
// delete[]s, and answers true; a text that is not valid UTF-8 (or a null out pointer) answers false
// with no array made.
bool NormalizeUTF8(const char* text, char** normalized);

} // namespace Morvane::GUI::OSXGUIUtils

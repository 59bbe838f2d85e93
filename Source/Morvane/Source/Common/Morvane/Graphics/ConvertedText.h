#pragma once

// The converted-text buffer of an object that hands texts to the drawing library: one owned array,
// replaced by each conversion, so that a redraw converts without leaving anything behind. Each owner
// (a surface, a path) has its own buffer. Thread of the owner.

namespace Morvane::Graphics
{

// Null at start.
void InitConvertedText(char*& buffer);

// Frees the previous array and stores the canonical composition of the text. Answers the converted
// text, or null for a null text or one that is not valid UTF-8; the raw text is never handed back,
// since an invalid text would put the drawing library into its error state for the rest of the frame.
const char* ConvertTextToPrecomposedUTF8(char*& buffer, const char* text);

// Frees the array and nulls the pointer; owners call it on destruction.
void FreeConvertedText(char*& buffer);

} // namespace Morvane::Graphics

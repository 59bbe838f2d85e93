#pragma once

// For tests: the bitmap behind a script's "Bitmap" object (the address a "Bitmap@" handle holds).

namespace Morvane::Graphics
{
class IBitmap;
}

namespace Morvane::AngelScriptEngine::detail
{

const Graphics::IBitmap* GetBitmapOfScriptObject(const void* bitmapObject);

} // namespace Morvane::AngelScriptEngine::detail

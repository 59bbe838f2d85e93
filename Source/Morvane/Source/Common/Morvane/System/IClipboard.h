#pragma once

#include "Morvane/Containers/IIterator.h"
#include "Morvane/Core/IConstBuffer.h"

#include <cstdint>

namespace Morvane::System
{

// A clipboard holding byte blocks under format names of the framework's own; the object clipboard,
// the editor's preset copy and paste and drag and drop go through it. Used from the thread that runs
// the editor.
class IClipboard
{
public:
    // Empties the clipboard.
    virtual bool Clear() = 0;
    // Puts size bytes under the format, next to the formats already held.
    virtual bool SetData(const void* data, std::int32_t size, const char* format) = 0;
    virtual bool HasFormat(const char* format) const = 0;
    // Grows with every change of the clipboard's owner; -1 when there is no clipboard.
    virtual std::int32_t GetChangeCount() const = 0;
    // The bytes of the format, deleted by the caller; null when the format holds none.
    virtual Core::IConstBuffer* GetData(const char* format) const = 0;
    // The held formats in the clipboard's order, deleted by the caller; null when there is no
    // clipboard.
    virtual Containers::IConstValueIterator<const char*>* NewFormatsIterator() const = 0;
    virtual ~IClipboard() = default;
};

} // namespace Morvane::System

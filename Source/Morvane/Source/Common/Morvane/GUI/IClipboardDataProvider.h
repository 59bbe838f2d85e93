#pragma once

// Things that write data into, and read data from, a clipboard in named formats: drag sources offer
// model objects through providers, drop targets read them through receivers. Main thread.

#include "Morvane/Containers/IIterator.h"

namespace Morvane::System
{
class IClipboard;
}

namespace Morvane::GUI
{

class IClipboardDataProvider
{
public:
    // The format names it can write; the caller deletes the iterator.
    virtual Containers::IConstValueIterator<const char*>* NewFormatsIterator() const = 0;
    // Writes the data for the format into the clipboard.
    virtual bool SaveDataForType(System::IClipboard& clipboard, const char* format) const = 0;
    virtual ~IClipboardDataProvider() = default;
};

class IClipboardDataReceiver
{
public:
    // The format names it can read; the caller deletes the iterator.
    virtual Containers::IConstValueIterator<const char*>* NewFormatsIterator() const = 0;
    virtual bool CanReceiveData(System::IClipboard& clipboard) = 0;
    // Reads the data and applies it.
    virtual bool LoadData(System::IClipboard& clipboard) = 0;
    virtual ~IClipboardDataReceiver() = default;
};

} // namespace Morvane::GUI

#pragma once

// The clipboard over a Cocoa pasteboard, the general pasteboard unless another is given. Format names
// are turned into pasteboard types: a name of the type-identifier shape is used as it is, any other
// name becomes a dynamic type identifier. The pasteboard lists, after such a type, the plain name it
// was made from, so the formats iterator meets the framework's own names. Used from the thread that
// runs the editor; GetSystemClipboard may be called first from any thread.

#include "Morvane/System/IClipboard.h"

namespace MvPlatform
{
class NSObject;
class NSString;
} // namespace MvPlatform

namespace Morvane::System
{

class CClipboard : public virtual IClipboard
{
public:
    // The pasteboard is a Cocoa object (an id) or null for the general pasteboard; it is retained
    // for the clipboard's lifetime. Over an object that is not a pasteboard every operation fails.
    explicit CClipboard(void* pasteboard = nullptr);
    CClipboard(const CClipboard&) = delete;
    CClipboard& operator=(const CClipboard&) = delete;
    ~CClipboard() override;

    bool Clear() override;
    // False for a null format, a negative size or a null block of a positive size.
    bool SetData(const void* data, std::int32_t size, const char* format) override;
    bool HasFormat(const char* format) const override;
    std::int32_t GetChangeCount() const override;
    Core::IConstBuffer* GetData(const char* format) const override;
    // The pasteboard's type texts as it lists them, unconverted.
    Containers::IConstValueIterator<const char*>* NewFormatsIterator() const override;

private:
    void* m_Pasteboard;
};

// The process's clipboard over the general pasteboard, made on the first call.
IClipboard& GetSystemClipboard();

// The pasteboard type of a format name, with one reference for the caller; null for a null name.
MvPlatform::NSString* PasteboardTypeFromName(const char* name);
// The format name a dynamic type identifier was made from, as a new array freed by the caller; null
// for any other type, a type that is not a string, or null.
char* FormatNameFromPasteboardType(MvPlatform::NSObject* type);

} // namespace Morvane::System

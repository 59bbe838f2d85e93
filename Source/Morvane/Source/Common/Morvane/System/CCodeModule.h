#pragma once

// The loaded code image that holds an address: its base address and its file path. The plug-in
// finds its own bundle and the host application through it, and names its run-time classes after
// its own image's base address.

namespace Morvane::System
{

class CCodeModule
{
public:
    // The image that holds the address (dladdr). When it cannot be found the base stays the given
    // address and the path is the process's executable, that is the host application.
    explicit CCodeModule(const void* address);
    CCodeModule(const CCodeModule& other);
    CCodeModule& operator=(const CCodeModule& other);
    ~CCodeModule();

    // The image holding the address; null stands for the image of this code.
    static CCodeModule OfAddress(const void* address);
    // The process's executable.
    static CCodeModule OfHost();

    // The empty text when there is no path.
    const char* GetPath() const;
    const void* GetBaseAddress() const { return m_BaseAddress; }
    // The text after the last "/" of the path.
    const char* GetFileName() const;

private:
    const void* m_BaseAddress = nullptr;
    char* m_Path = nullptr;
};

} // namespace Morvane::System

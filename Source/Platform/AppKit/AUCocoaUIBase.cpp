#include "Platform/AppKit/AUCocoaUIBase.h"

namespace MvPlatform
{
namespace
{
// Registered when the library loads, as the platform's protocols exist once the framework is loaded.
Protocol* const registered = AUCocoaUIBaseProtocol();
} // namespace

Protocol* AUCocoaUIBaseProtocol()
{
    static Protocol* const protocol = [] {
        Protocol* found = objc_getProtocol(kAUCocoaUIBaseProtocolName);
        if (found != nullptr)
        {
            return found;
        }
        Protocol* made = objc_allocateProtocol(kAUCocoaUIBaseProtocolName);
        objc_registerProtocol(made);
        return made;
    }();
    return protocol;
}

} // namespace MvPlatform

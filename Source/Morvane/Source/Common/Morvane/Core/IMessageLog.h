#pragma once

namespace Morvane::Core
{

// Collects the errors, warnings and information of a long operation (a skin load, a model build)
// so that the caller decides afterwards what to do and shows everything at once. Producers that
// receive no log skip reporting. A log is filled and read by the thread that runs the operation.
class IMessageLog
{
public:
    enum EMessageType
    {
        kError = 0,
        kWarning = 1,
        kInformation = 2
    };

    virtual void AddMessage(int type, const char* text, unsigned level) = 0;
    virtual ~IMessageLog() = default;
    virtual void Clear() = 0;
    virtual void RemoveMessages(int type) = 0;
    virtual int GetMessagesCount() const = 0;
    virtual int GetMessagesCount(int type) const = 0;
};

} // namespace Morvane::Core

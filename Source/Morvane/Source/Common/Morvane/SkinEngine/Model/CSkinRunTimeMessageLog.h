#pragma once

#include "Morvane/Core/IMessageLog.h"

namespace Morvane::AppEngine
{

class IConstAppObjectsDictionary;

// The log that a skin model's running objects keep for the life of the model: a custom action tells
// its refusals long after the build that connected it, when the build's own log is gone. Every message
// goes to the log the model's objects report to at that moment (the skin's, when its owner gives it
// one) and to the process's standard error, where the host's console shows it. Counts, clearing and
// removals are those of the current log. Used on the thread that owns the model.
class CSkinRunTimeMessageLog final : public Core::IMessageLog
{
public:
    // The message's kind before its text on standard error.
    static constexpr const char* kErrorPrefix = "error: ";
    static constexpr const char* kWarningPrefix = "warning: ";
    static constexpr const char* kInformationPrefix = "info: ";

    // The dictionary is not owned; it outlives the log.
    explicit CSkinRunTimeMessageLog(const IConstAppObjectsDictionary& objects) : m_Objects(objects) {}

    void AddMessage(int type, const char* text, unsigned level) override;
    void Clear() override;
    void RemoveMessages(int type) override;
    int GetMessagesCount() const override;
    int GetMessagesCount(int type) const override;

private:
    const IConstAppObjectsDictionary& m_Objects;
};

} // namespace Morvane::AppEngine

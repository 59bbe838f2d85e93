#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/Core/TDynamicVector.h"

namespace Morvane::CoreUtilities
{

// The message log that keeps its messages in memory, in the order they were added. Messages above
// the level threshold are dropped when added and, when the threshold is lowered later, no longer
// counted nor printed. Single-thread, as every log.
class CMemMessageLog : public Core::IMessageLog
{
public:
    struct CMessage
    {
        int m_Type = 0;
        Core::CCharString m_Text;
        unsigned m_Level = 0;
    };
    // Grows geometrically: a skin with many warnings appends them in linear time.
    using Messages = Core::TDynamicVector<CMessage, Core::CGeometricGrowthStrategy>;

    CMemMessageLog() = default;

    void AddMessage(int type, const char* text, unsigned level) override;
    void Clear() override;
    void RemoveMessages(int type) override;
    int GetMessagesCount() const override;
    int GetMessagesCount(int type) const override;

    // The highest level accepted and counted.
    void SetLevel(unsigned level) { m_Level = level; }
    unsigned GetLevel() const { return m_Level; }

    // Every kept message, in the order added, whatever its level.
    const Messages& GetMessages() const { return m_Messages; }

    // "Error", "Warning", "Info", or "Message" for any other type.
    static const char* GetTypeName(int type);

    // Diagnostics on standard output, one "<type name>: <text>" line per message within the level.
    void PrintMessages() const;
    void PrintLastMessage() const;
    void PrintLastMessage(int type) const;
    void PrintMessage(const CMessage& message) const;

private:
    bool IsCounted(const CMessage& message) const { return message.m_Level <= m_Level; }

    // All bits set: every message is accepted.
    unsigned m_Level = ~0u;
    Messages m_Messages;
};

} // namespace Morvane::CoreUtilities

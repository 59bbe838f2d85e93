#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{
class IConstStringInfo;
}

namespace Morvane::AppEngine
{

// The command of an "OpenUrl" action: opens the text of a model string (a URL or a path) with the
// system's default program. The string belongs to the model and is not owned; the model disconnects the
// command before the string goes.
class COpenUrlFunctionWrapperCommand
    : public Core::ICommand,
      public Core::IDisconnect,
      public Core::TIConnect<
          DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>>
{
public:
    using Source = DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo>;

    COpenUrlFunctionWrapperCommand() = default;
    COpenUrlFunctionWrapperCommand(const COpenUrlFunctionWrapperCommand&) = delete;
    COpenUrlFunctionWrapperCommand& operator=(const COpenUrlFunctionWrapperCommand&) = delete;
    ~COpenUrlFunctionWrapperCommand() override = default;

    // Without a source nothing happens; the launcher's answer is not reported.
    void Execute() override;
    // Replaces any earlier source without telling it; null forgets it.
    void Connect(Source* source) override;
    void Disconnect() override { m_Source = nullptr; }

private:
    const Core::TIConstValue<const char*>* m_Source = nullptr;
};

} // namespace Morvane::AppEngine

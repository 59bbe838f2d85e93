#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/CBaseStringViewer.h"

namespace Morvane::DataModel::Controls
{

// The read-only mirror of a string that string viewers and string tooltips hold, connected by
// identifier after construction. Disconnecting leaves it showing no string. The string is not owned
// and must outlive the connection. Not thread-safe: it lives on the GUI thread.
class CStringViewer : public CBaseStringViewer,
                      public virtual Core::TIConnect<CBaseStringViewer::String>,
                      public virtual Core::IDisconnect
{
public:
    explicit CStringViewer(String* string = nullptr) : CBaseStringViewer(string) {}
    ~CStringViewer() override = default;

    void Connect(String* string) override { CBaseStringViewer::Connect(string); }
    void Disconnect() override { CBaseStringViewer::Connect(nullptr); }
};

} // namespace Morvane::DataModel::Controls

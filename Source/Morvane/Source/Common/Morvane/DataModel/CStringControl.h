#pragma once

#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/CBaseStringViewer.h"

namespace Morvane::DataModel::Controls
{

// The writable mirror of a string capture object that editable text widgets hold: new texts and edit
// gestures go to the connected string. Without a string, SetValue does nothing, while the control's own
// capture state still toggles. The string is not owned and must outlive the connection.
class CStringControl
    : public CBaseStringViewer,
      public virtual TICaptureObject<const char*, Objects::IConstStringInfo>,
      public virtual Core::TIConnect<TICaptureObject<const char*, Objects::IConstStringInfo>>,
      public virtual Core::IDisconnect
{
public:
    using WritableString = TICaptureObject<const char*, Objects::IConstStringInfo>;

    explicit CStringControl(WritableString* string = nullptr);
    ~CStringControl() override = default;

    // The viewer fires value-changed only when the string reports the change.
    void SetValue(const char* text) override;
    // Opens the control's gesture and the string's; nothing when already open.
    void BeginCapture() override;
    // Closes the control's gesture and the string's; nothing when none is open.
    void EndCapture() override;
    // Null is the same as Disconnect.
    void Connect(WritableString* string) override;
    void Disconnect() override;

private:
    WritableString* m_WritableString = nullptr;
};

} // namespace Morvane::DataModel::Controls

#pragma once

#include "Morvane/Core/CEnable.h"
#include "Morvane/DataModel/CParamViewer.h"

namespace Morvane::DataModel::Controls
{

// The editable parameter viewer that knobs, sliders, buttons, menus, pads, text controls and native
// widgets own: it writes clamped positions as values through its configuration, wraps each edit in one
// gesture on the parameter, resets to the default, can be disabled (which stops writes, not gestures),
// and has a fine mode that multiplies the positions count while a modifier is held. The parameter is
// not owned and must outlive the connection. Not thread-safe: it lives on the GUI thread.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<IParamCapture>
{
public:
    static constexpr double kPageStep = 5.0;
    static constexpr int kDefaultFineRatio = 10;

    explicit CParamControl(IParamCapture* param = nullptr);
    ~CParamControl() override;

    // Fires the enable-changed event when the flag changes.
    void SetEnabled(bool enabled) override { m_Enable.SetEnabled(enabled); }
    bool IsEnabled() const override { return m_Enable.IsEnabled(); }
    Core::IEventProvider& GetEnableChangedEvent() const override { return m_Enable.GetEnableChangedEvent(); }

    void Connect(IParamCapture* param) override;
    void Disconnect() override;

    // Fires the control's own begin-capture event, then opens the parameter's gesture; nothing when the
    // control's gesture is already open. Not gated by the enabled flag.
    void BeginCapture() override;
    // The value follows through the parameter's value-changed event, not directly.
    void SetPosition(double position) override;
    void ResetToDefault() override;
    // Fires the control's own end-capture event, then closes the parameter's gesture.
    void EndCapture() override;
    IParamCapture* GetWritableParam() const override { return m_WritableParam; }
    double GetPageStep() const override { return kPageStep; }
    void SetFineMode(bool fineMode) override;
    bool IsFineMode() const override { return m_FineMode; }
    void SetFineRatio(int ratio) override;
    int GetFineRatio() const override { return m_FineRatio; }
    Core::ICapture& GetParamCapture() override { return GetCaptureMirror(); }

private:
    Core::CEnable m_Enable;
    IParamCapture* m_WritableParam = nullptr;
    int m_FineRatio = kDefaultFineRatio;
    bool m_FineMode = false;
};

} // namespace Morvane::DataModel::Controls

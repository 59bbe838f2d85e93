#pragma once

#include "Morvane/Core/CCapture.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IUpdate.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/CParamViewerConfig.h"
#include "Morvane/DataModel/IParamViewer.h"

namespace Morvane::DataModel::Controls
{

// A parameter viewer configuration that follows one parameter: it keeps the parameter's value as a
// clamped position, fires position-changed only when that position moves (a value change, any change
// of the configuration or of the parameter's range), and mirrors the parameter's capture state. The
// base of every parameter widget's model side. The parameter is not owned and must outlive the
// connection; the skin disconnects it at unload. Not thread-safe: it lives on the GUI thread, and
// parameters of other threads reach it through timer proxies.
class CBaseParamViewer : public virtual IParamViewer, public virtual Core::IUpdate, public CParamViewerConfig
{
public:
    explicit CBaseParamViewer(IConstParamCapture* param = nullptr);
    ~CBaseParamViewer() override;

    Core::IEventProvider& GetPositionChangedEvent() const override { return m_PositionChangedEvent; }
    IConstParamCapture* GetParam() const override { return m_Param; }
    double GetPosition() const override { return m_Position; }
    const Core::IConstCapture& GetParamCaptureState() const override { return m_CaptureMirror; }
    // The parameter's value changed.
    void Update() override { UpdatePosition(); }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    // The viewer's own gesture, which only a control opens.
    bool IsCaptured() const override { return m_Captured; }
    // Re-reads the value; fires position-changed when the clamped position differs.
    virtual void UpdatePosition();
    void Disconnect() override { Connect(nullptr); }

    // Leaves the previous parameter completely. Connecting a parameter fires the configuration's
    // changed and parameter-information-changed events, and position-changed when the position moved;
    // null forgets the parameter and its information and keeps the position and the mirror as they are,
    // firing nothing.
    void Connect(IConstParamCapture* param);

protected:
    // Sets the own capture flag and fires its begin or end event; false when it did not change.
    bool SetCaptured(bool captured);
    Core::CCapture& GetCaptureMirror() { return m_CaptureMirror; }

private:
    double m_Position = 0.0;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    bool m_Captured = false;
    Core::CCapture m_CaptureMirror;
    IConstParamCapture* m_Param = nullptr;
    mutable Core::CEventProvider m_PositionChangedEvent;
    Core::TCommand<CBaseParamViewer> m_UpdateCommand;
    Core::TCommand<Core::CCapture> m_MirrorBeginCommand;
    Core::TCommand<Core::CCapture> m_MirrorEndCommand;
    Core::TCommand<CBaseParamViewer> m_ConfigCommand;
};

// The read-only viewer of meters and other display-only widgets, connected by identifier.
class CParamViewer : public CBaseParamViewer, public virtual Core::TIConnect<IConstParamCapture>
{
public:
    explicit CParamViewer(IConstParamCapture* param = nullptr) : CBaseParamViewer(param) {}
    ~CParamViewer() override = default;

    void Connect(IConstParamCapture* param) override { CBaseParamViewer::Connect(param); }
};

} // namespace Morvane::DataModel::Controls

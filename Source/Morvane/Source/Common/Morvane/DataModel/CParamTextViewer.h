#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IUpdate.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TIConnect.h"
#include "Morvane/DataModel/CParamDataToText.h"
#include "Morvane/DataModel/IParamTextViewer.h"

namespace Morvane::DataModel::Controls
{

// Keeps the text of a parameter's value, built by its text object from a template ("{text_value}
// {unit}" at first; element handlers change the format, template and suffix later, which re-formats at
// once), fires text-changed only when the text differs, and relays the parameter's capture events. The
// parameter is not owned and must outlive the connection. Not thread-safe: it lives on the GUI thread.
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate
{
public:
    static constexpr const char* kRealNumberFormat = "%.1f";
    static constexpr const char* kWholeNumberFormat = "%.0f";
    static constexpr const char* kDefaultTemplate = "{text_value} {unit}";

    // The number format is chosen here, once, from the type of the parameter given: whole numbers for
    // the boolean, integer and two-state types; a later Connect keeps it.
    explicit CBaseParamTextViewer(IConstParamCapture* param = nullptr);
    CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
    CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;
    ~CBaseParamTextViewer() override;

    Core::IEventProvider& GetTextChangedEvent() const override { return m_TextChangedEvent; }
    const char* GetText() const override { return m_Text.GetString(); }
    IConstParamCapture* GetParam() const override { return m_Param; }
    Core::IEventProvider& GetValueChangedEvent() const override { return m_TextChangedEvent; }
    const char* GetValue() const override { return GetText(); }
    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }
    // The parameter's flag; false without a parameter.
    bool IsCaptured() const override;

    // Formats the parameter's value; fires text-changed when the text differs. Nothing without a
    // parameter.
    void UpdateText();
    void Update() override { UpdateText(); }
    void Disconnect() override { Connect(nullptr); }
    // Null keeps the last text.
    void Connect(IConstParamCapture* param);

    Objects::CParamDataToText& GetTextObject() { return m_TextObject; }
    const Objects::CParamDataToText& GetTextObject() const { return m_TextObject; }

protected:
    // Stores a text without any event; the caller announces it.
    void StoreText(const char* text) { m_Text.Assign(text); }
    void NotifyTextChanged() { m_TextChangedEvent.Notify(); }

private:
    void OnBeginCapture() { m_BeginCaptureEvent.Notify(); }
    void OnEndCapture() { m_EndCaptureEvent.Notify(); }
    void OnInfoChanged();

    Objects::CParamDataToText m_TextObject;
    Core::CCharString m_Text;
    IConstParamCapture* m_Param = nullptr;
    mutable Core::CEventProvider m_TextChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    Core::TCommand<CBaseParamTextViewer> m_UpdateCommand;
    Core::TCommand<CBaseParamTextViewer> m_BeginRelay;
    Core::TCommand<CBaseParamTextViewer> m_EndRelay;
    Core::TCommand<CBaseParamTextViewer> m_InfoCommand;
};

// The read-only parameter text of labels and tooltips, connected by identifier.
class CParamTextViewer : public CBaseParamTextViewer, public virtual Core::TIConnect<IConstParamCapture>
{
public:
    explicit CParamTextViewer(IConstParamCapture* param = nullptr) : CBaseParamTextViewer(param) {}
    ~CParamTextViewer() override = default;

    void Connect(IConstParamCapture* param) override { CBaseParamTextViewer::Connect(param); }
};

// The parameter text of edit boxes and fine-edit dialogs: a typed text is parsed, clamped to the range
// and written, then the text returns to the parameter's formatted value. A text that does not parse
// (a NaN included) writes nothing.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<IParamCapture>
{
public:
    explicit CParamTextControl(IParamCapture* param = nullptr);
    ~CParamTextControl() override = default;

    void Connect(IParamCapture* param) override;
    void Disconnect() override;
    // Forwarded to the parameter; the control keeps no gesture state of its own.
    void BeginCapture() override;
    void EndCapture() override;
    // Announces the typed text (also without a parameter), then the formatted value when it differs.
    void SetText(const char* text) override;
    void SetValue(const char* text) override { SetText(text); }
    IParamCapture* GetWritableParam() const override { return m_WritableParam; }

private:
    IParamCapture* m_WritableParam = nullptr;
};

} // namespace Morvane::DataModel::Controls

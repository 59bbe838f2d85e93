#pragma once

#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IDisconnect.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/IParamViewerConfig.h"

namespace Morvane::DataModel::Controls
{

// The display configuration of one parameter axis: maps values of a parameter information to
// normalised positions and back (zoom, discrete positions, response curve, reverse, then linear,
// logarithmic or the parameter's own mapper). It knows the parameter only through its information,
// which it does not own and follows through its changed event; the settings stay when the
// information changes. Every parameter widget and each axis of a curve or surface viewer is one. Not
// thread-safe: it lives on the GUI thread.
class CParamViewerConfig : public virtual IParamViewerConfig, public virtual Core::IDisconnect
{
public:
    explicit CParamViewerConfig(const Objects::IConstParamInfo* info = nullptr);
    CParamViewerConfig(const CParamViewerConfig&) = delete;
    CParamViewerConfig& operator=(const CParamViewerConfig&) = delete;
    ~CParamViewerConfig() override;

    void SetReverse(bool reverse) override;
    bool IsReverse() const override { return m_Reversed; }
    Core::IEventProvider& GetReverseChangedEvent() const override { return m_ReverseChangedEvent; }

    const Objects::IConstParamInfo* GetParamInfo() const override { return m_ParamInfo; }
    void SetResponseCurve(int code) override;
    void SetResponseFunctions(const Math::IFunction* positionToValue,
                              const Math::IFunction* valueToPosition) override;
    void SetLogScale(bool logScale) override;
    void SetUseParamCurve(bool useParamCurve) override;
    void SetZoom(double zoom) override;
    double GetZoom() const override { return m_Zoom; }
    void SetOffset(double offset) override;
    double GetOffset() const override { return m_Offset; }
    void EnablePositionsZoom(bool enabled) override;
    bool IsPositionsZoomEnabled() const override { return m_PositionsZoomEnabled; }
    void SetPositionsZoomBaseFactor(int factor) override;
    void SetMaxPositionsZoom(int maximum) override;
    void SetPositionsCount(int count) override;
    int GetPositionsCount() const override { return m_PositionsCount; }
    int GetZoomedPositionsCount() const override;
    double GetVisiblePositionsCount() const override;
    void UpdatePositionsCount() override;
    double GetDefaultPosition(bool clamp) const override;
    double GetRangeStartPosition(bool clamp) const override;
    double GetRangeEndPosition(bool clamp) const override;
    double ValueToPosition(double value, bool clamp) const override;
    double PositionToValue(double position) const override;
    Core::IEventProvider& GetChangedEvent() const override { return m_ChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() const override { return m_ZoomChangedEvent; }
    Core::IEventProvider& GetOffsetChangedEvent() const override { return m_OffsetChangedEvent; }
    Core::IEventProvider& GetParamInfoChangedEvent() const override { return m_ParamInfoChangedEvent; }

    // Forgets the information (no recompute, no event); the cached range and the settings stay.
    void Disconnect() override;
    // Clamps and stores the count without any event.
    virtual void ApplyPositionsCount(int count);

    // Follows the new information: recomputes, fires changed, then parameter-information-changed.
    // Null is the same as Disconnect.
    void SetParamInfo(const Objects::IConstParamInfo* info);

private:
    // -1 (continuous) for a real or unknown type and without information.
    int GetNaturalPositionsCount() const;
    double GetPositionsZoomFactor() const;
    void Recompute();

    int m_PositionsCount = -1;
    bool m_Reversed = false;
    bool m_LogScale = false;
    const Objects::IConstParamInfo* m_ParamInfo = nullptr;
    mutable Core::CEventProvider m_ReverseChangedEvent;
    mutable Core::CEventProvider m_ZoomChangedEvent;
    mutable Core::CEventProvider m_OffsetChangedEvent;
    mutable Core::CEventProvider m_ChangedEvent;
    mutable Core::CEventProvider m_ParamInfoChangedEvent;
    const Math::IFunction* m_PositionToValue = nullptr;
    const Math::IFunction* m_ValueToPosition = nullptr;
    double m_Zoom = 1.0;
    double m_Offset = 0.0;
    double m_PositionsZoomBaseFactor = 1.0;
    double m_MaxPositionsZoom = -1.0;
    double m_Min = 0.0;
    double m_Max = 0.0;
    double m_InverseRange = 0.0;
    double m_InverseLogRatio = 0.0;
    double m_LogRatio = 1.0;
    double m_ZoomOffsetTerm = 0.0;
    double m_InverseZoom = 1.0;
    Core::TCommand<CParamViewerConfig> m_InfoListener;
    bool m_PositionsZoomEnabled = false;
    bool m_UseParamCurve = true;
};

} // namespace Morvane::DataModel::Controls

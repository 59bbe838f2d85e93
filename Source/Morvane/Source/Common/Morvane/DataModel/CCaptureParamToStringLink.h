#pragma once

#include "Morvane/DataModel/CParamDataToText.h"
#include "Morvane/DataModel/IStringInfo.h"
#include "Morvane/DataModel/TBaseCaptureObjectLink.h"
#include "Morvane/DataModel/TICaptureObject.h"

namespace Morvane::DataModel::Objects
{

// Writes a parameter's value as text into a string value, so that a text field can follow a knob with
// the value and its unit. The text comes from m_Formatter, bound to the source parameter's information
// (name, unit, range and its own value-to-text object). A change of the formatter or of the source's
// information rewrites the text directly, whatever the enabled and paused flags (unless m_ModifyOnly);
// value changes of the source write only while the link is enabled and running.
class CCaptureParamToStringLink
    : public TBaseCaptureObjectLink<TIConstCaptureObject<double, IConstParamInfo>,
                                    TICaptureObject<const char*, IConstStringInfo>>
{
public:
    using ISource = TIConstCaptureObject<double, IConstParamInfo>;
    using ITarget = TICaptureObject<const char*, IConstStringInfo>;

    static constexpr const char* kDefaultNumberFormat = "%.1f";
    static constexpr const char* kDefaultTemplate = "{text_value} {unit}";

    // A source given here is bound to the formatter and watched, as one given later through SetSource.
    explicit CCaptureParamToStringLink(ISource* source = nullptr, ITarget* target = nullptr);
    ~CCaptureParamToStringLink() override;

    // Configured like any value-to-text object; every change rewrites the target.
    CParamDataToText m_Formatter;

protected:
    void UpdateTarget() override;
    void OnSourceChanging() override;
    void OnSourceChanged() override;

private:
    void OnSourceInfoChanged();
    void OnFormatChanged();
    // The source's information, or the unbound default when there is no source.
    void BindSourceInfo();

    Core::TCommand<CCaptureParamToStringLink> m_FormatListener;
    Core::TCommand<CCaptureParamToStringLink> m_SourceInfoListener;
};

} // namespace Morvane::DataModel::Objects

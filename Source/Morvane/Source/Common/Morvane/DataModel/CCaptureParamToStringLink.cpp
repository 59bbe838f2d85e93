/*
 * Keeps the formatter bound to the source's information and writes the formatted value to the
 * target. A change of that information goes through BindSourceInfo into the formatter, whose
 * changed event calls OnFormatChanged and from there UpdateTarget. The source's information
 * listener therefore never writes the target itself.
 */
#include "Morvane/DataModel/CCaptureParamToStringLink.h"

namespace Morvane::DataModel::Objects
{

namespace
{

const IConstParamInfo& GetUnboundInfo()
{
    // One instance, built on first use, serves all links without a source. Being static, it stays
    // valid after the function returns its reference.
    static const CParamInfo info(Real, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr);
    return info;
}

} // namespace

CCaptureParamToStringLink::CCaptureParamToStringLink(ISource* source, ITarget* target)
    : TBaseCaptureObjectLink<ISource, ITarget>(source, target),
      m_Formatter(kDefaultNumberFormat, false, kDefaultTemplate),
      m_FormatListener(this, &CCaptureParamToStringLink::OnFormatChanged),
      m_SourceInfoListener(this, &CCaptureParamToStringLink::OnSourceInfoChanged)
{
    // The template attached the source before this part existed. Binding before the format listener is
    // connected keeps a new link from writing its target.
    OnSourceChanged();
    m_Formatter.GetChangedEvent().Connect(&m_FormatListener);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
    // m_Formatter is declared before the listeners and so is destroyed after them; its event must
    // let go of m_FormatListener first. The source's event needs the same, as the source can
    // outlive the link.
    m_Formatter.GetChangedEvent().DisconnectAll(&m_FormatListener);
    if (ISource* source = GetSource())
    {
        source->GetInfo().GetChangedEvent().DisconnectAll(&m_SourceInfoListener);
    }
}

void CCaptureParamToStringLink::UpdateTarget()
{
    ISource* source = GetSource();
    ITarget* target = GetTarget();
    if (source == nullptr || target == nullptr)
    {
        return;
    }
    // ValueToText hands its text back through this pointer, and the method owns that buffer. It is
    // freed only after the target has been given the text; delete[] on null does nothing.
    char* text = nullptr;
    m_Formatter.ValueToText(source->GetValue(), text);
    target->SetValue(text);
    delete[] text;
}

void CCaptureParamToStringLink::OnSourceChanging()
{
    if (ISource* source = GetSource())
    {
        source->GetInfo().GetChangedEvent().DisconnectAll(&m_SourceInfoListener);
    }
    BindSourceInfo();
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    if (ISource* source = GetSource())
    {
        source->GetInfo().GetChangedEvent().Connect(&m_SourceInfoListener);
    }
    BindSourceInfo();
}

void CCaptureParamToStringLink::OnSourceInfoChanged()
{
    BindSourceInfo();
}

void CCaptureParamToStringLink::OnFormatChanged()
{
    if (!m_ModifyOnly)
    {
        UpdateTarget();
    }
}

void CCaptureParamToStringLink::BindSourceInfo()
{
    ISource* source = GetSource();
    m_Formatter.SetParamInfo(source != nullptr ? source->GetInfo() : GetUnboundInfo());
}

} // namespace Morvane::DataModel::Objects

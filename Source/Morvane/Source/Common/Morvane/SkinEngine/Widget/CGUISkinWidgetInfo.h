#pragma once

#include "Morvane/SkinEngine/Widget/ISkinWidget.h"
#include "Morvane/SkinEngine/Widget/SkinInfoRecord.h"

namespace Morvane::AppEngine
{

// The part of the skin widget that keeps what the loaded skin tells about itself and how its loading
// is reported; the widget reads the reporting choices when it loads.
class CGUISkinWidgetInfo : public virtual ISkinWidget
{
public:
    void SetSkinAuthor(const char* text) override { m_Info.m_Author = text; }
    void SetSkinComment(const char* text) override { m_Info.m_Comment = text; }
    void SetSkinName(const char* text) override { m_Info.m_Name = text; }
    void SetSkinLanguageVersion(const char* text) override { m_Info.m_SkinLanguageVersion = text; }
    void SetEngineLanguageVersion(const char* text) override { m_Info.m_EngineLanguageVersion = text; }
    virtual const char* GetSkinAuthor() const { return m_Info.m_Author; }
    virtual const char* GetSkinComment() const { return m_Info.m_Comment; }
    virtual const char* GetSkinName() const { return m_Info.m_Name; }
    virtual const char* GetSkinLanguageVersion() const { return m_Info.m_SkinLanguageVersion; }
    virtual const char* GetEngineLanguageVersion() const { return m_Info.m_EngineLanguageVersion; }
    void SetShowInfo(bool show) override { m_Info.m_ShowInfo = show; }
    void SetShowWarnings(bool show) override { m_Info.m_ShowWarnings = show; }
    virtual void SetReportLoadingMessages(bool report) { m_Info.m_ReportLoadingMessages = report; }

protected:
    CGUISkinWidgetInfo() = default;
    ~CGUISkinWidgetInfo() override = default;

    SSkinInfoRecord m_Info;
};

} // namespace Morvane::AppEngine

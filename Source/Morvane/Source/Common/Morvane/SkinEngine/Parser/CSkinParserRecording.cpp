// The recording of an element's raw content for the handler that asks for it.

#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <memory>

namespace Morvane::AppEngine
{

void CSkinParser::BeginContentRecording(std::unique_ptr<Containers::CNamedAttributes> data)
{
    // A second begin changes nothing; its attributes go at once.
    if (m_Recorder != nullptr)
    {
        return;
    }
    m_Recorder = std::make_unique<CTemplateParser>("", "", nullptr);
    m_Recorder->CreateTemplate(kRecordedContentId, Containers::CNamedAttributes());
    m_RecorderData = std::move(data);
    m_RecorderDepth = 0;
}

IParsedTemplate* CSkinParser::EndContentRecording(std::unique_ptr<Containers::CNamedAttributes>* data)
{
    if (m_Recorder == nullptr)
    {
        if (data != nullptr)
        {
            data->reset();
        }
        return nullptr;
    }
    m_Recorder->End();
    IParsedTemplate* recorded = m_Recorder->GetTemplates().Detach(kRecordedContentId);
    m_Recorder.reset();
    if (data != nullptr)
    {
        *data = std::move(m_RecorderData);
    }
    m_RecorderData.reset();
    m_RecorderDepth = 0;
    return recorded;
}

} // namespace Morvane::AppEngine

#include "Morvane/SkinEngine/Model/COpenUrlFunctionWrapperCommand.h"

#include "Morvane/GUI/OSXUtils/OSXGUIUtilsFileSystem.h"

namespace Morvane::AppEngine
{

void COpenUrlFunctionWrapperCommand::Execute()
{
    if (m_Source == nullptr)
    {
        return;
    }
    // The launcher refuses a null text and one that would read as an option.
    GUI::OSXGUIUtils::OpenWithApplication(m_Source->GetValue(), nullptr);
}

void COpenUrlFunctionWrapperCommand::Connect(Source* source)
{
    m_Source = source;
}

} // namespace Morvane::AppEngine

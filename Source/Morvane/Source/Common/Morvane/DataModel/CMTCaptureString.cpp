#include "Morvane/DataModel/CMTCaptureString.h"

namespace Morvane::DataModel::Objects
{

CMTCaptureString::CMTCaptureString(Core::ILock* lock) : Base(lock) {}

CMTCaptureString::CMTCaptureString(const CMTCaptureString& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other)
{
}

void CMTCaptureString::WriteValue(const char* text)
{
    if (!StringEquals::IsEqual(GetHolder().GetValue(), text))
    {
        ChangeValue(text);
    }
}

void CMTCaptureString::ChangeValue(const char* text)
{
    GetHolder().SetValue(text);
}

} // namespace Morvane::DataModel::Objects

/*
 * Drops repeated texts in WriteValue and leaves storing to the virtual ChangeValue, which does not
 * compare.
 */
#include "Morvane/DataModel/CCaptureString.h"

namespace Morvane::DataModel::Objects
{

CCaptureString::CCaptureString(const char* text) : Base()
{
    GetHolder().SetValue(text != nullptr ? text : "");
}

// The virtual bases are named because the most derived class initialises them; left out, they
// would be default-constructed instead of copied.
CCaptureString::CCaptureString(const CCaptureString& other)
    : Core::IValueChangedEventProvider(other), Core::IConstCapture(other), Core::ICapture(other), Base(other)
{
}

void CCaptureString::WriteValue(const char* text)
{
    if (!StringEquals::IsEqual(GetHolder().GetValue(), text))
    {
        ChangeValue(text);
    }
}

void CCaptureString::ChangeValue(const char* text)
{
    GetHolder().SetValue(text);
}

} // namespace Morvane::DataModel::Objects

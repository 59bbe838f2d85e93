#pragma once

#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TOwnership.h"
#include "Morvane/DataModel/CCaptureString.h"
#include "Morvane/DataModel/CEnumToText.h"
#include "Morvane/DataModel/IParamInfo.h"
#include "Morvane/DataModel/TICaptureObjectWrapper.h"

#include <memory>

namespace Morvane::DataModel::Objects
{

// A string model object whose text is a ";" list of item names and which turns a parameter into an
// enumeration of them: item i names the value m + i, m being the parameter's minimum rounded half away
// from zero. The skin model factory makes one for every parameter that declares "enum_values". An empty
// text installs the fallback value-to-text object, when there is one. The parameter information is not
// owned; it gets the builder's objects without ownership, and gets back the object it had before when
// the builder disconnects or goes, so that it never converts through freed memory. Not thread-safe: it
// lives on the GUI thread with its model.
class CParamTextEnumValueBuilderString : public CCaptureString,
                                         public virtual TICaptureObjectWrapper<const char*, IConstStringInfo>
{
public:
    // The fallback, when given, is owned and installed at once.
    CParamTextEnumValueBuilderString(IParamInfo* info, IParamValueToText* fallback);
    CParamTextEnumValueBuilderString(const CParamTextEnumValueBuilderString&) = delete;
    CParamTextEnumValueBuilderString& operator=(const CParamTextEnumValueBuilderString&) = delete;
    ~CParamTextEnumValueBuilderString() override;

    // A new text rebuilds the items and installs them.
    void ChangeValue(const char* text) override;
    // Item names match typed text with regard to case only when set.
    void SetCaseSensitive(bool caseSensitive) { m_Enum.SetCaseSensitive(caseSensitive); }
    // Rebuilds from the current text and installs the enumeration, or the fallback for an empty text.
    void Update();
    // Stops following the information; the information gets its previous value-to-text object back when
    // it still holds one of the builder's.
    void Disconnect() override;

private:
    void OnInfoChanged();
    // Installs an object of the builder, first keeping a copy of what the information held before.
    void Install(IParamValueToText* valueToText);
    bool IsInstalled() const;

    CEnumToText m_Enum;
    Core::TOwnership<IParamValueToText> m_Fallback;
    IParamInfo* m_Info;
    Core::TCommand<CParamTextEnumValueBuilderString> m_InfoListener;
    // The information's own object from before the first install, handed back on Disconnect.
    std::unique_ptr<IParamValueToText> m_Previous;
};

} // namespace Morvane::DataModel::Objects

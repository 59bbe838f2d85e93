#pragma once

#include "Morvane/Containers/INamedAttributes.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/SkinEngine/Model/DerivedParams.h"

#include <memory>

// Publishes the values one skin element derives from its objects (a cell's width, a widget's focus)
// into the skin model, each under the element's "id", "." and the value's name. A value is published
// only when the element has a non-empty "id", when the pre-parse pass found the full identifier
// referenced in the skin, and while every earlier publication of the same publisher succeeded: the
// first refusal (an identifier that exists already) makes the result false and skips the rest. The
// wrapper of a value is made only when the value is published. Element readers make one publisher per
// reader over the element's attributes.
//
// Threads: the thread that builds the skin.

namespace Morvane::AppEngine
{

class CSkinModelFactory;

class CElementValuePublisher
{
public:
    // How the published parameter describes itself. Without a name the parameter is named after its
    // full identifier. Items are the texts of the values from 0 ("Hide;Show"); a number format is
    // shown with the template "{value}"; with neither the parameter has its type's own texts.
    struct SInfo
    {
        const char* m_Name;
        DataModel::Objects::ParamType m_Type;
        double m_Min;
        double m_Max;
        double m_Default;
        const char* m_Items = nullptr;
        const char* m_NumberFormat = nullptr;
        // The value of the first item, for values that do not start at 0.
        int m_FirstItemValue = 0;
    };

    static constexpr const char* kWholeNumberFormat = "%.0f";

    CElementValuePublisher(CSkinModelFactory& models, const Containers::IConstNamedAttributes& attributes);

    // The element has an "id" that is present and not empty.
    bool HasId() const { return m_Id.GetLength() > 0; }
    // True while every publication so far succeeded.
    bool IsOk() const { return m_Ok; }
    // Skips every later publication, without failing.
    void Stop() { m_Stopped = true; }
    // Whether the value would be published now, with its full identifier.
    bool Wants(const char* name, Core::CCharString& fullId) const;

    // Make is called only for a value that is published and returns a std::unique_ptr to a writable
    // (AddParam) or read-only (AddConstParam) parameter capture; the model owns it afterwards. Both
    // answer IsOk afterwards.
    template <class Make>
    bool AddParam(const char* name, const SInfo& info, Make make)
    {
        Core::CCharString fullId;
        if (Wants(name, fullId))
        {
            m_Ok = AddDerivedParam(GetModel(), &GetFilter(), fullId, make(), MakeInfo(info, fullId));
        }
        return m_Ok;
    }
    template <class Make>
    bool AddConstParam(const char* name, const SInfo& info, Make make)
    {
        Core::CCharString fullId;
        if (Wants(name, fullId))
        {
            m_Ok = AddDerivedConstParam(GetModel(), &GetFilter(), fullId, make(), MakeInfo(info, fullId));
        }
        return m_Ok;
    }

private:
    static DataModel::Objects::CParamInfo MakeInfo(const SInfo& info, const char* fullId);
    ISkinModel& GetModel() const;
    ISkinModelExposure& GetFilter() const;

    CSkinModelFactory& m_Models;
    Core::CCharString m_Id;
    bool m_Ok = true;
    bool m_Stopped = false;
};

} // namespace Morvane::AppEngine

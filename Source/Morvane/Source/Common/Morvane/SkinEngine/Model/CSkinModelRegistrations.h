#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelRegistrations.h"

namespace Morvane::AppEngine
{

class CSkinModel;

namespace SkinModelRegistration
{
struct Registrar;
} // namespace SkinModelRegistration

// The registrations of CSkinModel, over the dictionaries and lists of the model it is a base of. Only
// CSkinModel can derive from it, so that the model it works on is always the object itself.
class CSkinModelRegistrations : public virtual ISkinModelRegistrations
{
public:
    bool AddParam(const char* id, DataModel::Objects::CCaptureParam* object, Exposure* filter,
                  int owned) override;
    bool AddParam(const char* id, SkinModelParam::Object* object, Exposure* filter, int owned) override;
    bool AddParam(const char* id, SkinModelParam::Wrapper* object, Exposure* filter, int owned) override;
    bool AddParam(const char* id, SkinModelParam::Proxy* object, Exposure* filter, int owned) override;
    bool AddParam(const char* id, SkinModelParam::TimerProxy* object, Exposure* filter, int owned) override;
    bool AddConstParam(const char* id, SkinModelParam::ConstObject* object, Exposure* filter,
                       int owned) override;
    bool AddConstParam(const char* id, SkinModelParam::ConstWrapper* object, Exposure* filter,
                       int owned) override;
    bool AddConstParam(const char* id, SkinModelParam::ConstProxy* object, Exposure* filter,
                       int owned) override;
    bool AddConstParam(const char* id, SkinModelParam::ConstTimerProxy* object, Exposure* filter,
                       int owned) override;

    bool AddCurve(const char* id, SkinModelCurve::Object* object, Exposure* filter, int owned) override;
    bool AddCurve(const char* id, SkinModelCurve::Proxy* object, Exposure* filter, int owned) override;
    bool AddCurve(const char* id, SkinModelCurve::TimerProxy* object, Exposure* filter, int owned) override;
    bool AddConstCurve(const char* id, SkinModelCurve::ConstObject* object, Exposure* filter,
                       int owned) override;
    bool AddConstCurve(const char* id, SkinModelCurve::ConstWrapper* object, Exposure* filter,
                       int owned) override;
    bool AddConstCurve(const char* id, SkinModelCurve::ConstProxy* object, Exposure* filter,
                       int owned) override;
    bool AddConstCurve(const char* id, SkinModelCurve::ConstTimerProxy* object, Exposure* filter,
                       int owned) override;

    bool AddString(const char* id, SkinModelString::Object* object, Exposure* filter, int owned) override;
    bool AddString(const char* id, SkinModelString::Wrapper* object, Exposure* filter, int owned) override;
    bool AddString(const char* id, SkinModelString::Proxy* object, Exposure* filter, int owned) override;
    bool AddString(const char* id, SkinModelString::TimerProxy* object, Exposure* filter, int owned) override;
    bool AddConstString(const char* id, SkinModelString::ConstObject* object, Exposure* filter,
                        int owned) override;
    bool AddConstString(const char* id, SkinModelString::ConstWrapper* object, Exposure* filter,
                        int owned) override;
    bool AddConstString(const char* id, SkinModelString::ConstProxy* object, Exposure* filter,
                        int owned) override;
    bool AddConstString(const char* id, SkinModelString::ConstTimerProxy* object, Exposure* filter,
                        int owned) override;

    bool AddSurface(const char* id, SkinModelSurface::Object* object, Exposure* filter, int owned) override;
    bool AddSurface(const char* id, SkinModelSurface::Proxy* object, Exposure* filter, int owned) override;
    bool AddSurface(const char* id, SkinModelSurface::TimerProxy* object, Exposure* filter,
                    int owned) override;
    bool AddConstSurface(const char* id, SkinModelSurface::ConstObject* object, Exposure* filter,
                         int owned) override;
    bool AddConstSurface(const char* id, SkinModelSurface::ConstWrapper* object, Exposure* filter,
                         int owned) override;
    bool AddConstSurface(const char* id, SkinModelSurface::ConstProxy* object, Exposure* filter,
                         int owned) override;
    bool AddConstSurface(const char* id, SkinModelSurface::ConstTimerProxy* object, Exposure* filter,
                         int owned) override;

    bool AddCustomProperty(const char* id, SkinModelCustomProperty::Object* object, Exposure* filter,
                           int owned) override;
    bool AddCustomProperty(const char* id, SkinModelCustomProperty::Proxy* object, Exposure* filter,
                           int owned) override;
    bool AddCustomProperty(const char* id, SkinModelCustomProperty::TimerProxy* object, Exposure* filter,
                           int owned) override;
    bool AddConstCustomProperty(const char* id, SkinModelCustomProperty::ConstObject* object,
                                Exposure* filter, int owned) override;
    bool AddConstCustomProperty(const char* id, SkinModelCustomProperty::ConstProxy* object, Exposure* filter,
                                int owned) override;
    bool AddConstCustomProperty(const char* id, SkinModelCustomProperty::ConstTimerProxy* object,
                                Exposure* filter, int owned) override;

    bool AddAction(const char* id, DataModel::Objects::IConstAction* object, Exposure* filter,
                   int owned) override;
    bool AddAction(const char* id, DataModel::Objects::IConstActionWrapper* object, Exposure* filter,
                   int owned) override;

    bool AddConstCollection(const char* id, DataModel::IConstCollection* object, Exposure* filter,
                            int owned) override;
    bool AddCollection(const char* id, DataModel::ICollection* object, Exposure* filter, int owned) override;
    bool AddEventProvider(const char* id, Core::IEventProvider* object, Exposure* filter, int owned) override;
    bool AddObjectsGroup(const char* id, DataModel::IObjectsGroup* object, Exposure* filter,
                         int owned) override;
    bool AddConstObjectsGroup(const char* id, DataModel::IConstObjectsGroup* object, Exposure* filter,
                              int owned) override;

protected:
    ~CSkinModelRegistrations() override = default;

private:
    // Only CSkinModel can make one, which is what lets Model() cast down to it.
    friend class CSkinModel;
    CSkinModelRegistrations() = default;

    using Registrar = SkinModelRegistration::Registrar;

    CSkinModel& Model();
};

} // namespace Morvane::AppEngine

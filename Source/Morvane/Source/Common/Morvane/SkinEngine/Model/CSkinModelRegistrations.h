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
protected:
    bool RegisterParam(const char* id, DataModel::Objects::CCaptureParam* object, Exposure* filter,
                       Ownership ownership) override;
    bool RegisterParam(const char* id, SkinModelParam::Object* object, Exposure* filter,
                       Ownership ownership) override;
    bool RegisterParam(const char* id, SkinModelParam::Wrapper* object, Exposure* filter,
                       Ownership ownership) override;
    bool RegisterParam(const char* id, SkinModelParam::Proxy* object, Exposure* filter,
                       Ownership ownership) override;
    bool RegisterParam(const char* id, SkinModelParam::TimerProxy* object, Exposure* filter,
                       Ownership ownership) override;
    bool RegisterConstParam(const char* id, SkinModelParam::ConstObject* object, Exposure* filter,
                            Ownership ownership) override;
    bool RegisterConstParam(const char* id, SkinModelParam::ConstWrapper* object, Exposure* filter,
                            Ownership ownership) override;
    bool RegisterConstParam(const char* id, SkinModelParam::ConstProxy* object, Exposure* filter,
                            Ownership ownership) override;
    bool RegisterConstParam(const char* id, SkinModelParam::ConstTimerProxy* object, Exposure* filter,
                            Ownership ownership) override;

    bool RegisterCurve(const char* id, SkinModelCurve::Object* object, Exposure* filter,
                       Ownership ownership) override;
    bool RegisterCurve(const char* id, SkinModelCurve::Proxy* object, Exposure* filter,
                       Ownership ownership) override;
    bool RegisterCurve(const char* id, SkinModelCurve::TimerProxy* object, Exposure* filter,
                       Ownership ownership) override;
    bool RegisterConstCurve(const char* id, SkinModelCurve::ConstObject* object, Exposure* filter,
                            Ownership ownership) override;
    bool RegisterConstCurve(const char* id, SkinModelCurve::ConstWrapper* object, Exposure* filter,
                            Ownership ownership) override;
    bool RegisterConstCurve(const char* id, SkinModelCurve::ConstProxy* object, Exposure* filter,
                            Ownership ownership) override;
    bool RegisterConstCurve(const char* id, SkinModelCurve::ConstTimerProxy* object, Exposure* filter,
                            Ownership ownership) override;

    bool RegisterString(const char* id, SkinModelString::Object* object, Exposure* filter,
                        Ownership ownership) override;
    bool RegisterString(const char* id, SkinModelString::Wrapper* object, Exposure* filter,
                        Ownership ownership) override;
    bool RegisterString(const char* id, SkinModelString::Proxy* object, Exposure* filter,
                        Ownership ownership) override;
    bool RegisterString(const char* id, SkinModelString::TimerProxy* object, Exposure* filter,
                        Ownership ownership) override;
    bool RegisterConstString(const char* id, SkinModelString::ConstObject* object, Exposure* filter,
                             Ownership ownership) override;
    bool RegisterConstString(const char* id, SkinModelString::ConstWrapper* object, Exposure* filter,
                             Ownership ownership) override;
    bool RegisterConstString(const char* id, SkinModelString::ConstProxy* object, Exposure* filter,
                             Ownership ownership) override;
    bool RegisterConstString(const char* id, SkinModelString::ConstTimerProxy* object, Exposure* filter,
                             Ownership ownership) override;

    bool RegisterSurface(const char* id, SkinModelSurface::Object* object, Exposure* filter,
                         Ownership ownership) override;
    bool RegisterSurface(const char* id, SkinModelSurface::Proxy* object, Exposure* filter,
                         Ownership ownership) override;
    bool RegisterSurface(const char* id, SkinModelSurface::TimerProxy* object, Exposure* filter,
                         Ownership ownership) override;
    bool RegisterConstSurface(const char* id, SkinModelSurface::ConstObject* object, Exposure* filter,
                              Ownership ownership) override;
    bool RegisterConstSurface(const char* id, SkinModelSurface::ConstWrapper* object, Exposure* filter,
                              Ownership ownership) override;
    bool RegisterConstSurface(const char* id, SkinModelSurface::ConstProxy* object, Exposure* filter,
                              Ownership ownership) override;
    bool RegisterConstSurface(const char* id, SkinModelSurface::ConstTimerProxy* object, Exposure* filter,
                              Ownership ownership) override;

    bool RegisterCustomProperty(const char* id, SkinModelCustomProperty::Object* object, Exposure* filter,
                                Ownership ownership) override;
    bool RegisterCustomProperty(const char* id, SkinModelCustomProperty::Proxy* object, Exposure* filter,
                                Ownership ownership) override;
    bool RegisterCustomProperty(const char* id, SkinModelCustomProperty::TimerProxy* object, Exposure* filter,
                                Ownership ownership) override;
    bool RegisterConstCustomProperty(const char* id, SkinModelCustomProperty::ConstObject* object,
                                     Exposure* filter, Ownership ownership) override;
    bool RegisterConstCustomProperty(const char* id, SkinModelCustomProperty::ConstProxy* object,
                                     Exposure* filter, Ownership ownership) override;
    bool RegisterConstCustomProperty(const char* id, SkinModelCustomProperty::ConstTimerProxy* object,
                                     Exposure* filter, Ownership ownership) override;

    bool RegisterAction(const char* id, DataModel::Objects::IConstAction* object, Exposure* filter,
                        Ownership ownership) override;
    bool RegisterAction(const char* id, DataModel::Objects::IConstActionWrapper* object, Exposure* filter,
                        Ownership ownership) override;

    bool RegisterConstCollection(const char* id, DataModel::IConstCollection* object, Exposure* filter,
                                 Ownership ownership) override;
    bool RegisterCollection(const char* id, DataModel::ICollection* object, Exposure* filter,
                            Ownership ownership) override;
    bool RegisterEventProvider(const char* id, Core::IEventProvider* object, Exposure* filter,
                               Ownership ownership) override;
    bool RegisterObjectsGroup(const char* id, DataModel::IObjectsGroup* object, Exposure* filter,
                              Ownership ownership) override;
    bool RegisterConstObjectsGroup(const char* id, DataModel::IConstObjectsGroup* object, Exposure* filter,
                                   Ownership ownership) override;

    ~CSkinModelRegistrations() override = default;

private:
    // Only CSkinModel can make one, which is what lets Model() cast down to it.
    friend class CSkinModel;
    CSkinModelRegistrations() = default;

    using Registrar = SkinModelRegistration::Registrar;

    CSkinModel& Model();
};

} // namespace Morvane::AppEngine

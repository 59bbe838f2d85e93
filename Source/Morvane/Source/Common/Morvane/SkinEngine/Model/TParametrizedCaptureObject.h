#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/IEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/CoreUtilities/CCharStringHash.h"
#include "Morvane/DataModel/CCaptureCurve.h"
#include "Morvane/DataModel/CCaptureSurface.h"
#include "Morvane/DataModel/TICaptureObjectWrapper.h"
#include "Morvane/Math/TIParametrizedFunction.h"
#include "Morvane/SkinEngine/Model/ICustomActionModelFactory.h"
#include "Morvane/SkinEngine/Model/TConnectCommand.h"

#include <memory>
#include <unordered_map>

// A curve, surface or parameter defined by a formula whose names stand for other model objects (a
// FORMULA_CURVE y = x * gain, with gain a parameter of the skin). To its readers it is a capture object
// like any other, showing the formula's expression; on its other side each name is bound to a model
// object whose value is pushed into the expression, again at each change of that object, followed by
// one value-changed event of this object. The capture gestures of the bound objects are passed on as
// this object's begin-capture and end-capture events.
//
// There is no cache: the pushes write into the expression the base shows, and the event tells readers
// to read again. Threads: the object and its bindings run on the thread of the model; a bound object's
// events call in on the thread that fires them, and nothing locks.

namespace Morvane::AppEngine
{

template <class TFormula, class TBase, class TWrapper>
class TParametrizedCaptureObject : public TBase, public virtual TWrapper
{
public:
    using Function = Math::TIParametrizedFunction<TFormula>;
    using ParamSource = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
    using CurveSource =
        DataModel::TIConstCaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>;
    using SurfaceSource =
        DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>;

    // One bound name: listens to the source's capture gestures and value changes for the owner.
    template <class TSource>
    class THandler
    {
    public:
        // Connects begin, end and value listeners in that order, counts a capture already running, then
        // pushes the current value.
        THandler(TParametrizedCaptureObject* owner, const char* name, const TSource* source)
            : m_Owner(owner), m_Name(name), m_Source(source),
              m_BeginListener(this, &THandler::OnBeginCapture), m_EndListener(this, &THandler::OnEndCapture),
              m_ValueListener(this, &THandler::OnValueChanged)
        {
            m_Source->GetBeginCaptureEvent().Connect(&m_BeginListener);
            m_Source->GetEndCaptureEvent().Connect(&m_EndListener);
            m_Source->GetValueChangedEvent().Connect(&m_ValueListener);
            if (m_Source->IsCaptured())
            {
                m_Owner->CountBeginCapture();
            }
            Push();
        }
        THandler(const THandler&) = delete;
        THandler& operator=(const THandler&) = delete;

        // Leaves the owner's capture count as it is.
        ~THandler()
        {
            m_Source->GetBeginCaptureEvent().DisconnectAll(&m_BeginListener);
            m_Source->GetEndCaptureEvent().DisconnectAll(&m_EndListener);
            m_Source->GetValueChangedEvent().DisconnectAll(&m_ValueListener);
        }

        const TSource* GetSource() const { return m_Source; }

    private:
        void OnBeginCapture() { m_Owner->CountBeginCapture(); }
        void OnEndCapture() { m_Owner->CountEndCapture(); }
        void OnValueChanged() { Push(); }

        void Push()
        {
            if (TParametrizedCaptureObject::Push(*m_Owner->m_Function, m_Name.GetString(), *m_Source))
            {
                m_Owner->m_ValueChangedNotify->Notify();
            }
        }

        TParametrizedCaptureObject* m_Owner;
        Core::CCharString m_Name;
        const TSource* m_Source;
        Core::TCommand<THandler> m_BeginListener;
        Core::TCommand<THandler> m_EndListener;
        Core::TCommand<THandler> m_ValueListener;
    };

    // Takes the function over and shows its expression, which stays the function's.
    explicit TParametrizedCaptureObject(Function* function)
        : TBase(function->GetFunction(), false), m_Function(function),
          m_ValueChangedNotify(NotifierOf(this->GetValueChangedEvent())),
          m_BeginCaptureNotify(NotifierOf(this->GetBeginCaptureEvent())),
          m_EndCaptureNotify(NotifierOf(this->GetEndCaptureEvent()))
    {
    }
    TParametrizedCaptureObject(const TParametrizedCaptureObject&) = delete;
    TParametrizedCaptureObject& operator=(const TParametrizedCaptureObject&) = delete;

    // The bindings go first: the function, and with it the expression, goes next.
    ~TParametrizedCaptureObject() override { TParametrizedCaptureObject::Disconnect(); }

    // Binds the name to the source, replacing an earlier binding of the same name and kind. A name that
    // the formula does not use in that kind binds too, but its pushes change nothing.
    void ConnectParam(const char* name, const ParamSource& source) { Bind(m_Params, name, source); }
    void ConnectCurve(const char* name, const CurveSource& source) { Bind(m_Curves, name, source); }
    void ConnectSurface(const char* name, const SurfaceSource& source) { Bind(m_Surfaces, name, source); }

    // Drops every binding; a capture in progress is forgotten without an end-capture event.
    void Disconnect() override
    {
        m_CaptureCount = 0;
        m_Params.clear();
        m_Curves.clear();
        m_Surfaces.clear();
    }

    Function& GetParametrizedFunction() const { return *m_Function; }
    int GetCaptureCount() const { return m_CaptureCount; }

private:
    template <class TSource>
    using Bindings = std::unordered_map<Core::CCharString, std::unique_ptr<THandler<TSource>>,
                                        CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>;

    // The events of the capture bases are notifying providers; the owner fires its own through them.
    static const Core::INotify* NotifierOf(const Core::IEventProvider& provider)
    {
        return dynamic_cast<const Core::INotify*>(&provider);
    }

    static bool Push(Function& function, const char* name, const ParamSource& source)
    {
        return function.SetConstantParameter(name, source.GetValue());
    }
    static bool Push(Function& function, const char* name, const CurveSource& source)
    {
        return function.SetFunctionParameter(name, source.GetValue());
    }
    static bool Push(Function& function, const char* name, const SurfaceSource& source)
    {
        return function.SetBinaryFunctionParameter(name, source.GetValue());
    }

    template <class TSource>
    void Bind(Bindings<TSource>& bindings, const char* name, const TSource& source)
    {
        const Core::CCharString key(name != nullptr ? name : "");
        // The first binding stops listening before the new one pushes.
        bindings.erase(key);
        auto handler = std::make_unique<THandler<TSource>>(this, key.GetString(), &source);
        bindings.emplace(key, std::move(handler));
    }

    void CountBeginCapture()
    {
        if (++m_CaptureCount == 1)
        {
            m_BeginCaptureNotify->Notify();
        }
    }

    void CountEndCapture()
    {
        if (--m_CaptureCount == 0)
        {
            m_EndCaptureNotify->Notify();
        }
    }

    std::unique_ptr<Function> m_Function;
    Bindings<ParamSource> m_Params;
    Bindings<CurveSource> m_Curves;
    Bindings<SurfaceSource> m_Surfaces;
    int m_CaptureCount = 0;
    const Core::INotify* m_ValueChangedNotify;
    const Core::INotify* m_BeginCaptureNotify;
    const Core::INotify* m_EndCaptureNotify;
};

// Queues on the factory's link queue one connect command per name of the formula: every parameter name,
// then every curve name, then every surface name, each found in the dictionary when the queue runs.
template <class Owner>
void AddFormulaConnectCommands(ICustomActionModelFactory& factory, IAppObjectsDictionary* objects,
                               Owner& owner)
{
    auto queue = [&](Containers::IConstValueIterator<const char*>* names, auto method, auto* kind)
    {
        using Source = std::remove_pointer_t<decltype(kind)>;
        const std::unique_ptr<Containers::IConstValueIterator<const char*>> iterator(names);
        if (iterator == nullptr)
        {
            return;
        }
        for (iterator->Start(); !iterator->IsEnd(); iterator->Next())
        {
            factory.AddLinkCommand(new TConnectByRefWithIdCommand<Owner, Source>(objects, &owner, method,
                                                                                 iterator->GetCurrent()));
        }
    };
    const auto& function = owner.GetParametrizedFunction();
    queue(function.NewConstantParametersIterator(), &Owner::ConnectParam,
          static_cast<typename Owner::ParamSource*>(nullptr));
    queue(function.NewFunctionParametersIterator(), &Owner::ConnectCurve,
          static_cast<typename Owner::CurveSource*>(nullptr));
    queue(function.NewBinaryFunctionParametersIterator(), &Owner::ConnectSurface,
          static_cast<typename Owner::SurfaceSource*>(nullptr));
}

// The curve of a FORMULA_CURVE and the surface of a FORMULA_SURFACE.
using CFormulaCurve = TParametrizedCaptureObject<
    Math::IFunction, DataModel::Objects::CCaptureCurve,
    DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>>;
using CFormulaSurface =
    TParametrizedCaptureObject<Math::IBinaryFunction, DataModel::Objects::CCaptureSurface,
                               DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&,
                                                                      DataModel::Objects::IConstSurfaceInfo>>;

} // namespace Morvane::AppEngine

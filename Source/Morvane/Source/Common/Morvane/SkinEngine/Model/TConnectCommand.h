#pragma once

#include "Morvane/Core/CCharString.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Core/IMessageLog.h"
#include "Morvane/DataModel/TICaptureObject.h"
#include "Morvane/Runtime/IDynamicObject.h"
#include "Morvane/Runtime/TypeIdentifiers.h"
#include "Morvane/SkinEngine/Model/CAppObjectsDictionary.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

// The typed lookup of a model object by identifier, and the deferred connections built on it. A model
// builder that meets a reference to an object that may be declared further down queues a connect
// command (target object, member, identifier); the factory runs the whole queue once in its linking
// phase. The skin's widget builders use the same commands for their controls. Everything runs on the
// thread that builds the model; nothing locks.

namespace Morvane::Core
{
class IEventProvider;
}

namespace Morvane::DataModel
{
class IConstCollection;
class ICollection;
} // namespace Morvane::DataModel

namespace Morvane::DataModel::Objects
{
class IConstParamInfo;
class IConstStringInfo;
class IConstCurveInfo;
class IConstSurfaceInfo;
class IConstCustomPropertyInfo;
class IDynamicPropertyValue;
class IConstAction;
} // namespace Morvane::DataModel::Objects

namespace Morvane::Math
{
class IFunction;
class IBinaryFunction;
} // namespace Morvane::Math

namespace Morvane::AppEngine
{

// The word that names a kind of object in the wrong-type message, and the interface identifier the
// object is asked for. Only the kinds below can be looked up by type; IDynamicObject is looked up
// without a type check.
template <class I>
struct TAppObjectKind;

#define MV_APP_OBJECT_KIND(Type, Word, Identity)                                                             \
    template <>                                                                                              \
    struct TAppObjectKind<Type>                                                                              \
    {                                                                                                        \
        static constexpr const char* kWord = Word;                                                           \
        static constexpr const char* kInterfaceId = Runtime::TypeIds::Identity::GUID;                        \
    }

namespace AppObjectKinds
{
namespace Objects = Morvane::DataModel::Objects;
using Param = DataModel::TICaptureObject<double, Objects::IConstParamInfo>;
using ConstParam = DataModel::TIConstCaptureObject<double, Objects::IConstParamInfo>;
using String = DataModel::TICaptureObject<const char*, Objects::IConstStringInfo>;
using ConstString = DataModel::TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using Curve = DataModel::TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using ConstCurve = DataModel::TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using Surface = DataModel::TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using ConstSurface =
    DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using CustomProperty =
    DataModel::TICaptureObject<const Objects::IDynamicPropertyValue&, Objects::IConstCustomPropertyInfo>;
using ConstCustomProperty =
    DataModel::TIConstCaptureObject<const Objects::IDynamicPropertyValue&, Objects::IConstCustomPropertyInfo>;
} // namespace AppObjectKinds

MV_APP_OBJECT_KIND(AppObjectKinds::Param, "parameter", DataModel::ICaptureParam);
MV_APP_OBJECT_KIND(AppObjectKinds::ConstParam, "read only parameter", DataModel::IConstCaptureParam);
MV_APP_OBJECT_KIND(AppObjectKinds::String, "string", DataModel::ICaptureString);
MV_APP_OBJECT_KIND(AppObjectKinds::ConstString, "read only string", DataModel::IConstCaptureString);
MV_APP_OBJECT_KIND(AppObjectKinds::Curve, "curve", DataModel::ICaptureCurve);
MV_APP_OBJECT_KIND(AppObjectKinds::ConstCurve, "read only curve", DataModel::IConstCaptureCurve);
MV_APP_OBJECT_KIND(AppObjectKinds::Surface, "surface", DataModel::ICaptureSurface);
MV_APP_OBJECT_KIND(AppObjectKinds::ConstSurface, "read only surface", DataModel::IConstCaptureSurface);
MV_APP_OBJECT_KIND(AppObjectKinds::CustomProperty, "custom property", DataModel::ICaptureCustomProperty);
MV_APP_OBJECT_KIND(AppObjectKinds::ConstCustomProperty, "read only custom property",
                   DataModel::IConstCaptureCustomProperty);
MV_APP_OBJECT_KIND(DataModel::Objects::IConstAction, "action", DataModel::Objects::IConstAction);
MV_APP_OBJECT_KIND(Core::IEventProvider, "event", Core::IEventProvider);
MV_APP_OBJECT_KIND(DataModel::IConstCollection, "read only collection", DataModel::IConstCollection);
MV_APP_OBJECT_KIND(DataModel::ICollection, "collection", DataModel::ICollection);
MV_APP_OBJECT_KIND(DataModel::Objects::IConstParamInfo, "parameter info",
                   DataModel::Objects::IConstParamInfo);

#undef MV_APP_OBJECT_KIND

namespace ConnectCommandDetail
{
// Writes one error under the identifier, when the dictionary has a log at this moment.
inline void Report(const IConstAppObjectsDictionary& objects, const char* id, const char* what)
{
    Core::IMessageLog* log = objects.GetMessageLog();
    if (log == nullptr)
    {
        return;
    }
    Core::CCharString text(id);
    text.Append(what);
    log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
}

// Null stays null: an absent identifier attribute names no object, not the object registered as "".
inline char* CopyName(const char* text)
{
    return text != nullptr ? strdup(text) : nullptr;
}
} // namespace ConnectCommandDetail

// The object registered under id, seen as I; null when there is none or it does not offer I. With report
// set, each failure writes exactly one error to the dictionary's log (asked for at the failure, so that a
// log set later hears about it); a success writes nothing. A null identifier finds nothing and is
// reported as the empty one. Looked up as IDynamicObject, any object will do.
template <class I>
I* FindAppObject(const IConstAppObjectsDictionary* objects, const char* id, bool report)
{
    if (objects == nullptr)
    {
        return nullptr;
    }
    const char* name = id != nullptr ? id : "";
    Runtime::IDynamicObject* object = id != nullptr ? objects->Find(id) : nullptr;
    if (object == nullptr)
    {
        if (report)
        {
            ConnectCommandDetail::Report(*objects, name, ": Unknown identifier (object does not exist).");
        }
        return nullptr;
    }
    if constexpr (std::is_same_v<std::remove_const_t<I>, Runtime::IDynamicObject>)
    {
        return object;
    }
    else
    {
        using Kind = TAppObjectKind<std::remove_const_t<I>>;
        if (void* found = object->GetInterface(Kind::kInterfaceId))
        {
            return static_cast<I*>(found);
        }
        if (report)
        {
            Core::CCharString what(": Unknown ");
            what.Append(Kind::kWord);
            what.Append(" identifier (wrong object type).");
            ConnectCommandDetail::Report(*objects, name, what.GetString());
        }
        return nullptr;
    }
}

// The shared part of the three commands: the dictionary, the target, the member (kept as a call that
// dispatches virtually, whatever the member returns) and an owned copy of the identifier. A command that
// knows how its target lets go of the object can be kept, after it ran, as a binding of the dictionary
// (Watch): the dictionary then undoes the connection before the object leaves it and makes it again
// when an object of that identifier comes, as collection items do.
template <class Target, class Source, class Call>
class TConnectCommandBase : public Core::TIReturnCommand<bool>, public IAppObjectBinding
{
public:
    // How the target lets go of the object it was handed; empty when it cannot.
    using Release = std::function<void(Target&, Source&)>;

    TConnectCommandBase(const TConnectCommandBase&) = delete;
    TConnectCommandBase& operator=(const TConnectCommandBase&) = delete;
    ~TConnectCommandBase() override
    {
        if (m_Watched != nullptr)
        {
            m_Watched->RemoveBinding(m_Id, this);
        }
        std::free(m_Id);
    }

    const char* GetId() const { return m_Id; }

    bool Execute() override
    {
        Source* source = Find(true);
        if (source == nullptr)
        {
            return false;
        }
        Hand(*source);
        return true;
    }

    // A command that watches must be deleted before its target goes.
    bool Watch() override
    {
        if (m_Watched != nullptr)
        {
            return true;
        }
        auto* dictionary = dynamic_cast<CAppObjectsDictionary*>(m_Objects);
        if (!m_Release || m_Target == nullptr || m_Id == nullptr || dictionary == nullptr)
        {
            return false;
        }
        m_Watched = dictionary;
        m_Watched->AddBinding(m_Id, this);
        return true;
    }

    bool IsBound(const char*) const override { return m_Bound != nullptr; }
    void Unbind() override
    {
        Source* bound = std::exchange(m_Bound, nullptr);
        if (bound != nullptr && m_Release && m_Target != nullptr)
        {
            m_Release(*m_Target, *bound);
        }
    }
    void Rebind() override
    {
        if (Source* source = Find(false))
        {
            Hand(*source);
        }
    }
    void ForgetDictionary() override
    {
        m_Watched = nullptr;
        m_Objects = nullptr;
    }

protected:
    TConnectCommandBase(IAppObjectsDictionary* objects, Target* target, Call call, const char* id,
                        Release release)
        : m_Objects(objects), m_Target(target), m_Call(std::move(call)),
          m_Id(ConnectCommandDetail::CopyName(id)), m_Release(std::move(release))
    {
    }

    // The object is looked up afresh at every run and never kept, but for its release.
    Source* Find(bool report) const { return FindAppObject<Source>(m_Objects, m_Id, report); }

    // Hands the object to the target's member.
    virtual void Connect(Source& source) = 0;

    IAppObjectsDictionary* m_Objects;
    Target* m_Target;
    Call m_Call;
    char* m_Id;

private:
    void Hand(Source& source)
    {
        if (m_Target != nullptr)
        {
            // What the target held before lets go first, as the member replaces it.
            Unbind();
            Connect(source);
            m_Bound = &source;
        }
    }

    Release m_Release;
    Source* m_Bound = nullptr;
    CAppObjectsDictionary* m_Watched = nullptr;
};

// Hands the found object to the member as a pointer. Unless told otherwise, the target lets go of it
// when the member is called with null, as setters and Connect operations do.
template <class Target, class Source>
class TConnectCommand : public TConnectCommandBase<Target, Source, std::function<void(Target&, Source*)>>
{
    using Base = TConnectCommandBase<Target, Source, std::function<void(Target&, Source*)>>;

public:
    // The member may belong to a base of the target, take a base of the source and return anything.
    template <class Result, class Owner, class Argument>
    TConnectCommand(IAppObjectsDictionary* objects, Target* target, Result (Owner::*method)(Argument),
                    const char* id)
        : Base(
              objects, target, [method](Target& object, Source* source) { (object.*method)(source); }, id,
              [method](Target& object, Source&) { (object.*method)(nullptr); })
    {
    }

    // For a member that adds rather than replaces: release takes the object out again; empty when the
    // target cannot.
    template <class Result, class Owner, class Argument>
    TConnectCommand(IAppObjectsDictionary* objects, Target* target, Result (Owner::*method)(Argument),
                    const char* id, typename Base::Release release)
        : Base(
              objects, target, [method](Target& object, Source* source) { (object.*method)(source); }, id,
              std::move(release))
    {
    }

protected:
    void Connect(Source& source) override { this->m_Call(*this->m_Target, &source); }
};

// Hands the found object to the member as a reference.
template <class Target, class Source>
class TConnectByRefCommand : public TConnectCommandBase<Target, Source, std::function<void(Target&, Source&)>>
{
    using Base = TConnectCommandBase<Target, Source, std::function<void(Target&, Source&)>>;

public:
    template <class Result, class Owner, class Argument>
    TConnectByRefCommand(IAppObjectsDictionary* objects, Target* target, Result (Owner::*method)(Argument),
                         const char* id, typename Base::Release release = {})
        : Base(
              objects, target, [method](Target& object, Source& source) { (object.*method)(source); }, id,
              std::move(release))
    {
    }

protected:
    void Connect(Source& source) override { this->m_Call(*this->m_Target, source); }
};

// Hands the member a name together with the found object: the given name, or the identifier when the
// name is null (an alias list shorter than the identifier list).
template <class Target, class Source>
class TConnectByRefWithIdCommand
    : public TConnectCommandBase<Target, Source, std::function<void(Target&, const char*, Source&)>>
{
    using Base = TConnectCommandBase<Target, Source, std::function<void(Target&, const char*, Source&)>>;

public:
    template <class Result, class Owner, class NameArgument, class Argument>
    TConnectByRefWithIdCommand(IAppObjectsDictionary* objects, Target* target,
                               Result (Owner::*method)(NameArgument, Argument), const char* id,
                               const char* name = nullptr, typename Base::Release release = {})
        : Base(
              objects, target,
              [method](Target& object, const char* text, Source& source) { (object.*method)(text, source); },
              id, std::move(release)),
          m_Name(ConnectCommandDetail::CopyName(name))
    {
    }
    ~TConnectByRefWithIdCommand() override { std::free(m_Name); }

    const char* GetName() const { return m_Name; }

protected:
    void Connect(Source& source) override
    {
        this->m_Call(*this->m_Target, m_Name != nullptr ? m_Name : this->m_Id, source);
    }

private:
    char* m_Name;
};

} // namespace Morvane::AppEngine

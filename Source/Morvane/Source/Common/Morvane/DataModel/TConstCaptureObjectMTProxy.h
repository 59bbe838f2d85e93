#pragma once

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/TCommand.h"
#include "Morvane/Core/TValue.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/CPostedCommandGuard.h"
#include "Morvane/DataModel/TCaptureKind.h"
#include "Morvane/DataModel/TICaptureObjectProxy.h"
#include "Morvane/System/CCriticalSection.h"
#include "Morvane/System/IThreadInvoker.h"

#include <atomic>
#include <type_traits>

namespace Morvane::DataModel
{

// The value type and the information interface of a capture-object interface.
template <class IConstCaptureObject>
struct TCaptureInterfaceKind;

template <class T, class IConstInfo>
struct TCaptureInterfaceKind<TIConstCaptureObject<T, IConstInfo>>
{
    using Value = T;
    using ConstInfo = IConstInfo;
};

// A capture object owned by another thread, seen as a read-only capture object on a client thread: the
// scripted models and the shared metadata offer their values to the editor through these. Reads come
// from a cache of the value and of the information, refreshed from the owner thread when the source
// has changed; the source's events are caught on the owner side and fired again, as the proxy's own,
// on the client thread.
//
// Threads: the owner invoker runs every command that touches the source (connection, fetches, writes,
// gestures, disconnection) and the proxy waits for it; construction and destruction wait too. The
// owner-side listeners take no lock: they set flags and post the update or capture-sync command to the
// client invoker (each through a guard, so posts still queued when the proxy goes do nothing). Without
// a client invoker, reads fire the pending events on the reading thread. The recursive lock serialises
// fetches, the update switch and Update, whose listeners run with it held; the owner thread must never
// wait for the client thread while a proxy call may be pending, and EnableUpdate must not be called on
// the owner thread. One client thread per proxy. The source must outlive the proxy.
template <class IConstCaptureObject, class Info>
class TConstCaptureObjectMTProxy : public virtual TIConstCaptureObjectProxy<IConstCaptureObject>
{
public:
    using Value = typename TCaptureInterfaceKind<IConstCaptureObject>::Value;
    using IConstInfo = typename TCaptureInterfaceKind<IConstCaptureObject>::ConstInfo;
    using Kind = TCaptureKind<IConstInfo>;
    // Numbers change in the cache by the NaN-aware test; every other kind keeps its own policy.
    using CacheEquality =
        std::conditional_t<std::is_same_v<typename Kind::Equality, Objects::ParamFloatEquals>,
                           Objects::ParamFloatCacheEquals, typename Kind::Equality>;
    using Cache = Core::TValue<Value, Core::CEventProvider, CacheEquality>;

    // Connects to the source and fetches its value, information and capture state on the owner thread;
    // fires begin-capture when the source is captured. The client invoker may be null.
    TConstCaptureObjectMTProxy(IConstCaptureObject* source, System::IThreadInvoker* clientInvoker,
                               System::IThreadInvoker* ownerInvoker)
        : m_ClientInvoker(clientInvoker), m_OwnerInvoker(ownerInvoker),
          m_Info(Kind::template CreateInfo<Info>()), m_Source(source),
          m_UpdateCommand(static_cast<IProxyValueUpdate*>(this), &IProxyValueUpdate::Update),
          m_SyncCapturedCommand(this, &TConstCaptureObjectMTProxy::SyncCaptured),
          m_FetchValueCommand(this, &TConstCaptureObjectMTProxy::FetchValue),
          m_FetchInfoCommand(this, &TConstCaptureObjectMTProxy::FetchInfo)
    {
        m_OwnerInvoker->Invoke(
            new Core::TCommand<TConstCaptureObjectMTProxy>(this, &TConstCaptureObjectMTProxy::Synchronize),
            true);
        if (m_ClientCaptured)
        {
            m_BeginCaptureEvent.Notify();
        }
    }

    TConstCaptureObjectMTProxy(const TConstCaptureObjectMTProxy&) = delete;
    TConstCaptureObjectMTProxy& operator=(const TConstCaptureObjectMTProxy&) = delete;

    ~TConstCaptureObjectMTProxy() override
    {
        m_OwnerInvoker->Invoke(new Core::TCommand<TConstCaptureObjectMTProxy>(
                                   this, &TConstCaptureObjectMTProxy::DisconnectFromSource),
                               true);
        // No listener can post any more; posts already queued are turned into no-ops.
        m_PostGuard.Revoke();
    }

    Core::IEventProvider& GetValueChangedEvent() const override { return m_ValueChangedEvent; }

    Value GetValue() const override
    {
        auto& self = const_cast<TConstCaptureObjectMTProxy&>(*this);
        if (m_ClientInvoker == nullptr)
        {
            self.Update();
        }
        self.RefreshValue();
        if constexpr (std::is_reference_v<Value>)
        {
            // Only when the owner thread never ran the first fetch.
            if (!m_Cache.IsHeld())
            {
                return Kind::GetDefault(m_Info);
            }
        }
        return m_Cache.GetValue();
    }

    const IConstInfo& GetInfo() const override
    {
        const_cast<TConstCaptureObjectMTProxy&>(*this).RefreshInfo();
        return m_Info;
    }

    const IConstInfo& GetInfo() override
    {
        RefreshInfo();
        return m_Info;
    }

    Core::IEventProvider& GetBeginCaptureEvent() const override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() const override { return m_EndCaptureEvent; }

    bool IsCaptured() const override
    {
        if (m_ClientInvoker == nullptr)
        {
            const_cast<TConstCaptureObjectMTProxy&>(*this).SyncCaptured();
        }
        return m_ClientCaptured;
    }

    // Fires value-changed when the source changed (the value itself is fetched by the next read), then
    // fetches a changed information and fires its changed event.
    void Update() override
    {
        Core::CAutoLock lock(m_Lock);
        if (!m_UpdateEnabled)
        {
            return;
        }
        if (m_ValueDirty)
        {
            m_ValueChangedEvent.Notify();
        }
        if (m_InfoDirty)
        {
            if (m_UpdateEnabled)
            {
                m_OwnerInvoker->Invoke(&m_FetchInfoCommand, false);
            }
            InfoChangedEvent().Notify();
        }
    }

    void EnableUpdate(bool enable) override
    {
        Core::CAutoLock lock(m_Lock);
        m_UpdateEnabled = enable;
    }

protected:
    // Client side: fetches a changed value when updating is on.
    void RefreshValue()
    {
        if (m_ValueDirty)
        {
            Core::CAutoLock lock(m_Lock);
            if (m_UpdateEnabled)
            {
                m_OwnerInvoker->Invoke(&m_FetchValueCommand, false);
            }
        }
    }

    // Owner side, after the proxy's own write: takes over what the source made of the written value, so
    // that a source that adjusts values (a parameter clamps into its range) is reported as it is. True
    // when the cache changed. Curves and surfaces compare by identity and the source keeps a clone of
    // its own, so their cache keeps the written clone.
    bool FetchWrittenValue()
    {
        using Equality = typename Kind::Equality;
        bool changed = false;
        if constexpr (!std::is_same_v<Equality, Objects::MathFunctionEquals> &&
                      !std::is_same_v<Equality, Objects::MathBinaryFunctionEquals>)
        {
            Value value = m_Source->GetValue();
            if (!m_Cache.IsEqual(value))
            {
                m_Cache.SetValue(value);
                changed = true;
            }
        }
        m_ValueDirty = false;
        return changed;
    }

private:
    void Synchronize()
    {
        m_BeginCaptureListener = new Core::TCommand<TConstCaptureObjectMTProxy>(
            this, &TConstCaptureObjectMTProxy::OnSourceBeginCapture);
        m_Source->GetBeginCaptureEvent().Connect(m_BeginCaptureListener);
        m_EndCaptureListener = new Core::TCommand<TConstCaptureObjectMTProxy>(
            this, &TConstCaptureObjectMTProxy::OnSourceEndCapture);
        m_Source->GetEndCaptureEvent().Connect(m_EndCaptureListener);
        m_ValueChangedListener = new Core::TCommand<TConstCaptureObjectMTProxy>(
            this, &TConstCaptureObjectMTProxy::OnSourceValueChanged);
        m_Source->GetValueChangedEvent().Connect(m_ValueChangedListener);
        m_InfoChangedListener = new Core::TCommand<TConstCaptureObjectMTProxy>(
            this, &TConstCaptureObjectMTProxy::OnSourceInfoChanged);
        SourceInfo().GetChangedEvent().Connect(m_InfoChangedListener);
        FetchValue();
        FetchInfo();
        const bool captured = m_Source->IsCaptured();
        m_OwnerCaptured = captured;
        m_ClientCaptured = captured;
    }

    void DisconnectFromSource()
    {
        m_Source->GetBeginCaptureEvent().Disconnect(m_BeginCaptureListener, true);
        m_Source->GetEndCaptureEvent().Disconnect(m_EndCaptureListener, true);
        m_Source->GetValueChangedEvent().Disconnect(m_ValueChangedListener, true);
        SourceInfo().GetChangedEvent().Disconnect(m_InfoChangedListener, true);
    }

    void FetchValue()
    {
        m_Cache.SetValue(m_Source->GetValue());
        m_ValueDirty = false;
    }

    // Copies the information silently; the source's metadata is shared, never owned or cloned for
    // keeps. The suppressed notifications are not replayed.
    void FetchInfo()
    {
        Core::CEventProvider& event = InfoChangedEvent();
        event.SetEnabled(false);
        const IConstInfo& source = SourceInfo();
        m_Info.CopyFrom(source);
        static_cast<CObjectInfo&>(m_Info).SetMetadata(source.GetMetadata(), false);
        event.SetEnabled(true);
        m_InfoDirty = false;
    }

    void RefreshInfo()
    {
        if (m_ClientInvoker == nullptr && m_InfoDirty)
        {
            Core::CAutoLock lock(m_Lock);
            if (m_UpdateEnabled)
            {
                m_OwnerInvoker->Invoke(&m_FetchInfoCommand, false);
            }
        }
    }

    void SyncCaptured()
    {
        const bool captured = m_OwnerCaptured;
        if (captured == m_ClientCaptured)
        {
            return;
        }
        m_ClientCaptured = captured;
        if (captured)
        {
            m_BeginCaptureEvent.Notify();
        }
        else
        {
            m_EndCaptureEvent.Notify();
        }
    }

    void OnSourceValueChanged()
    {
        m_ValueDirty = true;
        if (!m_Writing)
        {
            PostToClient(m_UpdateCommand);
        }
    }

    void OnSourceInfoChanged()
    {
        m_InfoDirty = true;
        PostToClient(m_UpdateCommand);
    }

    void OnSourceBeginCapture()
    {
        m_OwnerCaptured = true;
        if (!m_ClientCaptured)
        {
            PostToClient(m_SyncCapturedCommand);
        }
    }

    void OnSourceEndCapture()
    {
        m_OwnerCaptured = false;
        if (m_ClientCaptured)
        {
            PostToClient(m_SyncCapturedCommand);
        }
    }

    void PostToClient(Core::ICommand& command)
    {
        if (m_ClientInvoker != nullptr)
        {
            m_PostGuard.Post(*m_ClientInvoker, command);
        }
    }

    const IConstInfo& SourceInfo() const
    {
        return static_cast<const IConstCaptureObject&>(*m_Source).GetInfo();
    }
    Core::CEventProvider& InfoChangedEvent() const
    {
        return dynamic_cast<Core::CEventProvider&>(m_Info.GetChangedEvent());
    }

protected:
    mutable Core::CEventProvider m_ValueChangedEvent;
    mutable Core::CEventProvider m_BeginCaptureEvent;
    mutable Core::CEventProvider m_EndCaptureEvent;
    System::IThreadInvoker* m_ClientInvoker;
    System::IThreadInvoker* m_OwnerInvoker;
    Cache m_Cache;
    Info m_Info;
    std::atomic<bool> m_ValueDirty{true};
    std::atomic<bool> m_InfoDirty{true};
    std::atomic<bool> m_ClientCaptured{false};
    std::atomic<bool> m_OwnerCaptured{false};
    IConstCaptureObject* m_Source;
    // Heap commands connected to the source, deleted when disconnected on the owner thread.
    Core::ICommand* m_ValueChangedListener = nullptr;
    Core::ICommand* m_BeginCaptureListener = nullptr;
    Core::ICommand* m_EndCaptureListener = nullptr;
    Core::ICommand* m_InfoChangedListener = nullptr;
    Core::TCommand<IProxyValueUpdate> m_UpdateCommand;
    Core::TCommand<TConstCaptureObjectMTProxy> m_SyncCapturedCommand;
    Core::TCommand<TConstCaptureObjectMTProxy> m_FetchValueCommand;
    Core::TCommand<TConstCaptureObjectMTProxy> m_FetchInfoCommand;
    bool m_UpdateEnabled = true;
    System::CCriticalSection m_Lock;
    // Owner side: set while the proxy's own write runs, so that the source's echo is not posted.
    bool m_Writing = false;
    CPostedCommandGuard m_PostGuard;
};

// The writable proxy: writes and gestures are carried out on the owner thread while the client waits.
// A write fires value-changed once, on the calling thread, when it changed the value or when the
// source kept another value than the one written; the source's echo of the proxy's own write and
// gesture is not fired again.
template <class ICaptureObject, class IConstCaptureObject, class Info>
class TCaptureObjectMTProxy : public virtual TICaptureObjectProxy<IConstCaptureObject, ICaptureObject>,
                              public TConstCaptureObjectMTProxy<IConstCaptureObject, Info>
{
public:
    using Base = TConstCaptureObjectMTProxy<IConstCaptureObject, Info>;
    using typename Base::Value;

    TCaptureObjectMTProxy(ICaptureObject* source, System::IThreadInvoker* clientInvoker,
                          System::IThreadInvoker* ownerInvoker)
        : Base(source, clientInvoker, ownerInvoker),
          m_WriteCommand(this, &TCaptureObjectMTProxy::WriteToSource), m_WritableSource(source)
    {
    }

    ~TCaptureObjectMTProxy() override = default;

    void BeginCapture() override
    {
        const bool wasCaptured = this->m_ClientCaptured.exchange(true);
        this->m_OwnerInvoker->Invoke(
            new Core::TCommand<Core::ICapture>(m_WritableSource, &Core::ICapture::BeginCapture), true);
        if (!wasCaptured)
        {
            this->m_BeginCaptureEvent.Notify();
        }
    }

    void EndCapture() override
    {
        const bool wasCaptured = this->m_ClientCaptured.exchange(false);
        this->m_OwnerInvoker->Invoke(
            new Core::TCommand<Core::ICapture>(m_WritableSource, &Core::ICapture::EndCapture), true);
        if (wasCaptured)
        {
            this->m_EndCaptureEvent.Notify();
        }
    }

    void SetValue(Value value) override
    {
        Core::CAutoLock lock(this->m_Lock);
        this->RefreshValue();
        const bool changed = !this->m_Cache.IsEqual(value);
        if (changed)
        {
            this->m_Cache.SetValue(value);
        }
        m_SourceAdjusted = false;
        // Sent even when nothing changed, and whatever the update switch says.
        this->m_OwnerInvoker->Invoke(&m_WriteCommand, false);
        if (changed || m_SourceAdjusted)
        {
            this->m_ValueChangedEvent.Notify();
        }
    }

private:
    void WriteToSource()
    {
        this->m_Writing = true;
        m_WritableSource->SetValue(this->m_Cache.GetValue());
        this->m_Writing = false;
        m_SourceAdjusted = this->FetchWrittenValue();
    }

    Core::TCommand<TCaptureObjectMTProxy> m_WriteCommand;
    ICaptureObject* m_WritableSource;
    // Set on the owner side when the source kept another value than the one written.
    bool m_SourceAdjusted = false;
};

// The proxies of the five value kinds.
template <class T, class IConstInfo, class Info>
using TConstCaptureMTProxyOf = TConstCaptureObjectMTProxy<TIConstCaptureObject<T, IConstInfo>, Info>;
template <class T, class IConstInfo, class Info>
using TCaptureMTProxyOf =
    TCaptureObjectMTProxy<TICaptureObject<T, IConstInfo>, TIConstCaptureObject<T, IConstInfo>, Info>;

} // namespace Morvane::DataModel

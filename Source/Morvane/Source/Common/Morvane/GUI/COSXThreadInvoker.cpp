#include "Morvane/GUI/COSXThreadInvoker.h"

#include "Morvane/Core/CAutoLock.h"
#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Morvane/GUI/OSXUtils/OSXGUIUtils.h"
#include "Platform/Foundation/Foundation.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{

constexpr char kCallbackBaseName[] = "COSXThreadInvoker_ObjCCallback";
constexpr char kCallbackIvar[] = "ObjCCallbackClass_callbackData";
constexpr char kCallbackIvarType[] =
    "^{CallbackStruct={TOwnership<Morvane::Core::ICommand>=^^?^{ICommand}i}@^{COSXThreadInvoker}}";

// Fetched once, when the image loads.
const SEL onCallbackSelector = sel_registerName("OnCallback");

COSXThreadInvoker::CallbackStruct* RecordOf(id callbackObject)
{
    void* record = nullptr;
    object_getInstanceVariable(callbackObject, kCallbackIvar, &record);
    return static_cast<COSXThreadInvoker::CallbackStruct*>(record);
}

void ClearRecord(void* callbackObject)
{
    object_setInstanceVariable(static_cast<id>(callbackObject), kCallbackIvar, nullptr);
}

} // namespace

struct COSXThreadInvokerCallback
{
    static void OnCallback(id self, SEL) { COSXThreadInvoker::OnCallback(self); }

    static Class Build()
    {
        return OSXGUIUtils::FindOrBuildObjCClass(
            OSXGUIUtils::ImageObjCClassName(kCallbackBaseName).c_str(), nullptr,
            [](Class made)
            {
                class_addMethod(made, onCallbackSelector, &OnCallback, "v@:");
                OSXGUIUtils::AddObjCPointerIvar(made, kCallbackIvar, kCallbackIvarType);
            });
    }
};

COSXThreadInvoker::COSXThreadInvoker(void* thread) : m_Thread(thread) {}

COSXThreadInvoker::~COSXThreadInvoker()
{
    DropPending();
}

void COSXThreadInvoker::DropPending()
{
    Core::CAutoLock run(m_RunLock);
    Core::CAutoLock pending(m_PendingLock);
    for (CallbackStruct* record : m_Pending)
    {
        // The callback object finds nothing when the run loop performs it, and only releases itself.
        ClearRecord(record->m_CallbackObject);
        delete record;
    }
    m_Pending.clear();
}

bool COSXThreadInvoker::Invoke(Core::ICommand* command, bool owned)
{
    return Queue(command, owned, true);
}

bool COSXThreadInvoker::Post(Core::ICommand* command, bool owned)
{
    return Queue(command, owned, false);
}

bool COSXThreadInvoker::IsCurrentThread() const
{
    return static_cast<void*>(NSThread::currentThread()) == m_Thread.load();
}

void COSXThreadInvoker::SetThread(void* thread)
{
    m_Thread = thread;
}

void* COSXThreadInvoker::GetThread() const
{
    return m_Thread;
}

void COSXThreadInvoker::Detach()
{
    m_Thread = nullptr;
    std::set<CallbackStruct*> pending;
    {
        Core::CAutoLock run(m_RunLock);
        Core::CAutoLock pendingLock(m_PendingLock);
        pending.swap(m_Pending);
        for (CallbackStruct* record : pending)
        {
            ClearRecord(record->m_CallbackObject);
        }
    }
    for (CallbackStruct* record : pending)
    {
        if (record->m_Command.Get() != nullptr)
        {
            record->m_Command->Execute();
        }
    }
    for (CallbackStruct* record : pending)
    {
        delete record;
    }
}

bool COSXThreadInvoker::Queue(Core::ICommand* command, bool owned, bool wait)
{
    auto* thread = static_cast<NSThread*>(
        OSXGUIUtils::CastObjCObject(static_cast<id>(m_Thread.load()), NSThread::class_()));
    if (thread != nil)
    {
        id callbackObject = class_createInstance(COSXThreadInvokerCallback::Build(), 0);
        auto* record =
            new CallbackStruct{Core::TOwnership<Core::ICommand>(command, owned), callbackObject, this};
        if (callbackObject == nil)
        {
            delete record;
            return false;
        }
        object_setInstanceVariable(callbackObject, kCallbackIvar, record);
        {
            Core::CAutoLock pending(m_PendingLock);
            m_Pending.insert(record);
        }
        thread = static_cast<NSThread*>(
            OSXGUIUtils::CastObjCObject(static_cast<id>(m_Thread.load()), NSThread::class_()));
        if (thread != nil)
        {
            if (!wait && IsCurrentThread() && NSThread::isMainThread_())
            {
                const id modes[] = {NSDefaultRunLoopMode, NSModalPanelRunLoopMode};
                NSArray* modeList = NSArray::alloc()->initWithObjects_count(modes, 2);
                callbackObject->performSelector_onThread_withObject_waitUntilDone_modes(
                    onCallbackSelector, thread, nil, NO, modeList);
                modeList->release();
            }
            else
            {
                callbackObject->performSelector_onThread_withObject_waitUntilDone(onCallbackSelector, thread,
                                                                                  nil, wait ? YES : NO);
            }
            return true;
        }
        // The thread went meanwhile (Detach): the call is taken back. A Detach that ran in between
        // took the record out and runs and deletes it.
        bool taken = false;
        {
            Core::CAutoLock pending(m_PendingLock);
            taken = m_Pending.erase(record) != 0;
            if (taken)
            {
                ClearRecord(callbackObject);
                delete record;
            }
        }
        callbackObject->release();
        return false;
    }
    if (owned)
    {
        delete command;
    }
    return false;
}

void COSXThreadInvoker::OnCallback(void* callbackObject)
{
    auto* self = static_cast<id>(callbackObject);
    if (CallbackStruct* record = RecordOf(self))
    {
        COSXThreadInvoker* invoker = record->m_Invoker;
        bool found = false;
        {
            Core::CAutoLock run(invoker->m_RunLock);
            Core::CAutoLock pending(invoker->m_PendingLock);
            found = invoker->m_Pending.erase(record) != 0;
        }
        if (found)
        {
            if (record->m_Command.Get() != nullptr)
            {
                record->m_Command->Execute();
            }
            ClearRecord(self);
            delete record;
        }
    }
    // Balances the creation, whether the call ran or was dropped.
    self->release();
}

} // namespace Morvane::GUI

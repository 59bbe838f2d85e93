#include "Morvane/GUI/CShowHideNotifier.h"

#include "Morvane/Core/CCharString.h"
#include "Morvane/GUI/NativeGUIUtils.h"
#include "Morvane/GUI/OSXGUIUtilsObjCClasses.h"
#include "Platform/AppKit/AppKit.h"

using namespace MvPlatform;

namespace Morvane::GUI
{

namespace
{

const SEL onUpdateSelector = sel_registerName("CShowHideNotifier_OnUpdateNotification:");
const SEL onWillCloseSelector = sel_registerName("CShowHideNotifier_OnWindowWillClose:");

CShowHideNotifier* NotifierOf(id tracker)
{
    void* notifier = nullptr;
    object_getInstanceVariable(tracker, CShowHideNotifier::kNotifierIvar, &notifier);
    return static_cast<CShowHideNotifier*>(notifier);
}

} // namespace

struct CShowHideTracker
{
    static void OnUpdate(id self, SEL, id)
    {
        if (CShowHideNotifier* notifier = NotifierOf(self))
        {
            notifier->Update();
        }
    }

    static void OnWillClose(id self, SEL, id)
    {
        if (CShowHideNotifier* notifier = NotifierOf(self))
        {
            notifier->OnWindowWillClose();
        }
    }

    static Class Build()
    {
        return OSXGUIUtils::FindOrBuildObjCClass(
            OSXGUIUtils::ImageObjCClassName(CShowHideNotifier::kTrackerClassBaseName).c_str(), nullptr,
            [](Class made)
            {
                class_addMethod(made, onUpdateSelector, &OnUpdate, "v@:@");
                class_addMethod(made, onWillCloseSelector, &OnWillClose, "v@:@");
                OSXGUIUtils::AddObjCPointerIvar(made, CShowHideNotifier::kNotifierIvar, "^v");
            });
    }
};

CShowHideNotifier::CShowHideNotifier() : m_VisibilityChanged(std::make_unique<Core::CEventProvider>()) {}

CShowHideNotifier::~CShowHideNotifier()
{
    StopWatching();
}

void CShowHideNotifier::SetWindow(void* window)
{
    StopWatching();
    m_Window = window;
    m_Visible = false;
    if (window == nullptr)
    {
        return;
    }
    m_Visible = NativeGUIUtils::IsWindowVisible(window);
    Class trackerClass = CShowHideTracker::Build();
    id tracker = trackerClass != nil ? class_createInstance(trackerClass, 0)->init() : nil;
    if (tracker == nil)
    {
        return;
    }
    object_setInstanceVariable(tracker, kNotifierIvar, this);
    m_Tracker = tracker;
    NSNotificationCenter* center = NSNotificationCenter::defaultCenter();
    center->addObserver_selector_name_object(tracker, onUpdateSelector, NSWindowDidUpdateNotification,
                                             static_cast<id>(window));
    center->addObserver_selector_name_object(tracker, onWillCloseSelector, NSWindowWillCloseNotification,
                                             static_cast<id>(window));
}

void CShowHideNotifier::Update()
{
    if (m_Window == nullptr)
    {
        return;
    }
    const bool visible = NativeGUIUtils::IsWindowVisible(m_Window);
    if (visible != m_Visible)
    {
        m_Visible = visible;
        m_VisibilityChanged->Notify();
    }
}

void CShowHideNotifier::StopWatching()
{
    if (m_Tracker == nullptr)
    {
        return;
    }
    id tracker = static_cast<id>(m_Tracker);
    m_Tracker = nullptr;
    NSNotificationCenter* center = NSNotificationCenter::defaultCenter();
    center->removeObserver_name_object(tracker, NSWindowDidUpdateNotification, static_cast<id>(m_Window));
    center->removeObserver_name_object(tracker, NSWindowWillCloseNotification, static_cast<id>(m_Window));
    // A tracker that a notification still holds finds no notifier when it runs.
    object_setInstanceVariable(tracker, kNotifierIvar, nullptr);
    tracker->release();
}

void CShowHideNotifier::OnWindowWillClose()
{
    StopWatching();
    m_Window = nullptr;
    m_Visible = false;
}

} // namespace Morvane::GUI

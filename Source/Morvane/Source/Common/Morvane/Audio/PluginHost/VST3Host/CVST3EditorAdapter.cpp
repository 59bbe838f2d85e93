/*
 * Carries a plug-in view through attaching, resizing and removal, and reports its size to the
 * framework. Sizes from the view's own getSize and from the plug-in's resizeView calls meet in
 * SetSize, which drops repeats. Open and Close may alternate while the view is held; Detach gives
 * it up, after which Open fails and resizeView refuses every call.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3EditorAdapter.h"

namespace Morvane::Audio::VST3Host
{

using namespace MvPlatform;

CVST3EditorAdapter::CVST3EditorAdapter(IPlugView* view) : m_View(view)
{
    if (m_View != nullptr)
    {
        m_View->addRef();
        m_View->setFrame(this);
    }
}

CVST3EditorAdapter::~CVST3EditorAdapter()
{
    Detach();
}

tresult CVST3EditorAdapter::queryInterface(const TUID iid, void** object)
{
    if (object == nullptr)
    {
        return kInvalidArgument;
    }
    if (IidEqual(iid, IPlugFrame::iid))
    {
        addRef();
        *object = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    if (IidEqual(iid, FUnknown::iid))
    {
        addRef();
        *object = static_cast<VST3FUnknown*>(this);
        return kResultOk;
    }
    *object = nullptr;
    return kNoInterface;
}

tresult CVST3EditorAdapter::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (newSize == nullptr || view == nullptr || view != m_View)
    {
        return kInvalidArgument;
    }
    // The rectangle's origin is dropped: left 10, top 20, right 410, bottom 320 gives 400 × 300.
    SetSize(Core::C2DSize(newSize->right - newSize->left, newSize->bottom - newSize->top));
    return kResultOk;
}

bool CVST3EditorAdapter::Open(void* parentView)
{
    if (m_View == nullptr || m_View->isPlatformTypeSupported(kPlatformTypeNSView) != kResultOk)
    {
        return false;
    }
    // The same view attached twice would show twice.
    if (m_AttachedParent != nullptr)
    {
        Close();
    }
    m_AttachedParent = parentView;
    // Size listeners hear the view's size before it is attached; the second read below catches a
    // view that changes its size while attaching, and fires nothing if it did not.
    ReadSize();
    const bool attached = m_View->attached(parentView, kPlatformTypeNSView) == kResultOk;
    ReadSize();
    return attached;
}

void CVST3EditorAdapter::Close()
{
    if (m_AttachedParent != nullptr && m_View != nullptr)
    {
        m_View->removed();
        m_AttachedParent = nullptr;
    }
    SetSize(Core::C2DSize(0, 0));
}

void CVST3EditorAdapter::Detach()
{
    // Must precede clearing m_View, which Close needs in order to call removed. A second Detach,
    // such as the destructor's, finds no view and does nothing more.
    Close();
    if (m_View != nullptr)
    {
        // The view may outlive this frame in the plug-in's hands: it must not keep a pointer to it.
        // Forgotten before the release, which may end the view.
        IPlugView* view = m_View;
        m_View = nullptr;
        view->setFrame(nullptr);
        view->release();
    }
}

void CVST3EditorAdapter::SetSize(const Core::C2DSize& size)
{
    if (size != m_Size)
    {
        // Stored before the event, so a listener that calls GetSize gets the new size.
        m_Size = size;
        m_SizeChangedEvent.Notify();
    }
}

void CVST3EditorAdapter::ReadSize()
{
    ViewRect rect{};
    if (m_View->getSize(&rect) == kResultOk)
    {
        SetSize(Core::C2DSize(rect.right - rect.left, rect.bottom - rect.top));
    }
}

} // namespace Morvane::Audio::VST3Host

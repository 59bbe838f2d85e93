/*
 * Builds an alert from a real panel and real buttons and runs it through NSApplication::RunModal.
 * The result comes by one of two paths: a choice in World's answer, mapped to 1000 plus the
 * button's index, or a button press inside the loop, which ends the panel's session through
 * endSheet:returnCode:. init has to run before buttons are added or the alert runs, as it makes
 * the array, the panel and the empty texts that those steps rely on.
 */
#include "Platform/AppKit/NSAlert.h"

#include <algorithm>
#include <string>

namespace MvPlatform
{
namespace
{
const Class registered = NSAlert::class_();

constexpr CGFloat kButtonWidth = 80;
constexpr CGFloat kButtonHeight = 24;
constexpr CGFloat kButtonMargin = 20;
constexpr CGFloat kButtonGap = 12;

void Replace(NSString*& field, NSString* text)
{
    // The copy is taken before the old string is released, so passing the field's own string back
    // in works. nil is stored as an empty string, which lets runModal call UTF8String on a real
    // object.
    NSString* kept =
        text != nil ? static_cast<NSString*>(text->copy()) : NSString::alloc()->initWithUTF8String("");
    if (field != nil)
    {
        field->release();
    }
    field = kept;
}
} // namespace

MV_DEFINE_BUILTIN_CLASS(NSAlert, "NSAlert", NSObject::class_())

void NSAlert::AddMethods(Class cls)
{
    AddBuiltinMethod<&NSAlert::Imp_init>(cls, "init");
    AddBuiltinMethod<&NSAlert::Imp_setMessageText>(cls, "setMessageText:");
    AddBuiltinMethod<&NSAlert::Imp_setInformativeText>(cls, "setInformativeText:");
    AddBuiltinMethod<&NSAlert::Imp_messageText>(cls, "messageText");
    AddBuiltinMethod<&NSAlert::Imp_informativeText>(cls, "informativeText");
    AddBuiltinMethod<&NSAlert::Imp_setAlertStyle>(cls, "setAlertStyle:");
    AddBuiltinMethod<&NSAlert::Imp_alertStyle>(cls, "alertStyle");
    AddBuiltinMethod<&NSAlert::Imp_addButtonWithTitle>(cls, "addButtonWithTitle:");
    AddBuiltinMethod<&NSAlert::Imp_buttons>(cls, "buttons");
    AddBuiltinMethod<&NSAlert::Imp_window>(cls, "window");
    AddBuiltinMethod<&NSAlert::Imp_runModal>(cls, "runModal");
    AddBuiltinMethod<&NSAlert::Imp_buttonPressed>(cls, "buttonPressed:");
}

NSAlert::~NSAlert()
{
    // The fields are still nil when init never ran.
    for (NSObject* object : {static_cast<NSObject*>(m_Message), static_cast<NSObject*>(m_Informative),
                             static_cast<NSObject*>(m_Buttons), static_cast<NSObject*>(m_Window)})
    {
        if (object != nil)
        {
            object->release();
        }
    }
}

NSAlert* NSAlert::Imp_init()
{
    Replace(m_Message, nil);
    Replace(m_Informative, nil);
    m_Buttons = NSMutableArray::alloc()->init();
    m_Window = static_cast<NSPanel*>(NSPanel::alloc()->initWithContentRect_styleMask_backing_defer(
        NSMakeRect(0, 0, 420, 150), NSTitledWindowMask, NSBackingStoreBuffered, NO));
    return this;
}

void NSAlert::Imp_setMessageText(NSString* text)
{
    Replace(m_Message, text);
}

void NSAlert::Imp_setInformativeText(NSString* text)
{
    Replace(m_Informative, text);
}

NSButton* NSAlert::Imp_addButtonWithTitle(NSString* title)
{
    // Real buttons of the alert's panel, laid out from the right as the platform does.
    const NSUInteger index = m_Buttons->count();
    const CGFloat width = m_Window->contentView()->frame().size.width;
    // The index counts from the right edge. In a content view 420 wide, button 0 starts at 420 -
    // 20 - 80 = 320 and button 1 at 420 - 20 - 160 - 12 = 228.
    NSButton* button = NSButton::alloc()->initWithFrame(
        NSMakeRect(width - kButtonMargin - (index + 1) * kButtonWidth - index * kButtonGap, kButtonMargin,
                   kButtonWidth, kButtonHeight));
    button->setTitle(title);
    button->setTarget(this);
    button->setAction(MV_SEL("buttonPressed:"));
    const char* text = button->title()->UTF8String();
    // The first button takes Return whatever its title, so a first button named "Cancel" gets no
    // Escape. The title is compared exactly, case included.
    if (index == 0)
    {
        button->setKeyEquivalent(MV_NSSTR("\r"));
        m_Window->setDefaultButtonCell(button->cell());
    }
    else if (text != nullptr && std::string(text) == "Cancel")
    {
        button->setKeyEquivalent(MV_NSSTR("\x1b"));
    }
    m_Window->contentView()->addSubview(button);
    m_Buttons->addObject(button);
    // The view tree and m_Buttons hold the button from here on, so the reference from alloc is
    // given up and the caller gets a borrowed pointer.
    button->release();
    return button;
}

void NSAlert::Imp_buttonPressed(id sender)
{
    for (NSUInteger index = 0; index < m_Buttons->count(); ++index)
    {
        // Buttons are matched by identity, in the order they were added: the second one ends the
        // loop with 1001. A sender that is not in the list leaves the loop running.
        if (m_Buttons->objectAtIndex(index) == sender)
        {
            NSApplication::sharedApplication()->endSheet_returnCode(m_Window, NSAlertFirstButtonReturn +
                                                                                  NSModalResponse(index));
            return;
        }
    }
}

NSModalResponse NSAlert::Imp_runModal()
{
    World::LoopInfo loop{
        "alert", m_Message->UTF8String(), m_Informative->UTF8String(), static_cast<int>(m_Style), {}};
    for (NSUInteger index = 0; index < m_Buttons->count(); ++index)
    {
        loop.items.emplace_back(
            static_cast<NSButton*>(m_Buttons->objectAtIndex(index))->title()->UTF8String());
    }
    m_Window->center();
    // RunModal does not show the window itself, so the panel has to be in front and key before the
    // loop starts.
    m_Window->makeKeyAndOrderFront(nil);
    const NSUInteger count = m_Buttons->count();
    NSApplication* application = NSApplication::sharedApplication();
    // A press of a button that the alert lacks, or no answer, ends it as a cancel would; an alert
    // without buttons shows one.
    const NSModalResponse result = application->RunModal(
        m_Window, loop,
        [count](int choice)
        {
            // With two buttons, choices 0 and 1 give 1000 and 1001, and 2 gives -1. Without
            // buttons, choice 0 still gives 1000. The count was captured before the loop, so a
            // button added inside it does not widen the range.
            return choice >= 0 && static_cast<NSUInteger>(choice) < std::max<NSUInteger>(count, 1)
                       ? NSAlertFirstButtonReturn + choice
                       : NSModalResponse{-1};
        },
        -1);
    m_Window->orderOut(nil);
    return result;
}

namespace World::Expect
{
Answer& Alert()
{
    // The kind has to equal the one that runModal puts into its LoopInfo.
    return Loop("alert");
}
} // namespace World::Expect

} // namespace MvPlatform

#pragma once

// The tooltip the skin elements attach to a widget or a light widget: it owns its text and shows it
// through its native part. The text starts empty; SetText changes what the system is given at its
// next request. Destruction takes the native part down first, then the text. GUI thread.

#include "Morvane/Core/THolder.h"
#include "Morvane/DataModel/CCaptureText.h"
#include "Morvane/GUI/Widgets/CTooltipBase.h"

namespace Morvane::GUI::Widgets
{

class CTooltip : public Core::THolder<DataModel::CCaptureText>, public CTooltipBase
{
public:
    CTooltip() : CTooltipBase(GetHeldObject()) {}

    // Null gives the empty text.
    void SetText(const char* text) { GetHeldObject().SetValue(text); }
    const char* GetText() const { return GetHeldObject().GetValue(); }
};

} // namespace Morvane::GUI::Widgets

#pragma once

#include "Morvane/Core/ICommand.h"
#include "Morvane/DataModel/GUIWidgets/ICustomWidget.h"
#include "Morvane/SkinEngine/Model/CCustomActionFramework.h"

// How the custom widgets of a skin reach its model: the connections a custom widget gets while it
// connects (during the pre-parse pass, which only marks the identifiers it asks for, and in the
// linking phase, which finds them), and the deferred command that connects one custom widget. Used on
// the thread that builds the skin.

namespace Morvane::DataModel::GUIWidgets
{
class CCustomWidgetWrapper;
}

namespace Morvane::AppEngine
{

class CSkinModelFactory;

// A connection of the model base (CLinkAppModel or CPreProAppModel) with the wrapper's notifier.
template <class Model>
class TGuiConnect : public Model, public virtual DataModel::GUIWidgets::IAppGuiConnect
{
public:
    TGuiConnect(ICustomActionModelFactory& factory, DataModel::GUIWidgets::IAppGuiNotifier& notifier)
        : Model(factory), m_Notifier(notifier)
    {
    }
    DataModel::GUIWidgets::IAppGuiNotifier* GetGuiNotifier() override { return &m_Notifier; }

private:
    DataModel::GUIWidgets::IAppGuiNotifier& m_Notifier;
};

// The live connection: the model's objects, invoker and timer provider.
using CLinkGuiConnect = TGuiConnect<CLinkAppModel>;
// The pre-parse connection: every identifier asked for becomes referenced, and no object is found.
using CPreProGuiConnect = TGuiConnect<CPreProAppModel>;

// The link command of one custom widget element: connects the wrapper's custom widget with the model
// factory's log in place. While it connects, a wrapper hosted in a native widget publishes that widget
// under kCurrentWidgetId, so that the custom widget can reach its native host. Once it ran it can stay
// as a binding of the dictionary the widget's objects come from (Watch, under every identifier the
// widget asked for): when one of them leaves, the widget disconnects and connects again to what is
// left, without log; when one comes, the same.
class CCustomWidgetConnect : public Core::TIReturnCommand<bool>, public CAskedObjectsBinding
{
public:
    static constexpr const char* kCurrentWidgetId = "morvaneUI.current_widget";

    // Neither is owned; both must outlive the command.
    CCustomWidgetConnect(CSkinModelFactory& factory, DataModel::GUIWidgets::CCustomWidgetWrapper& wrapper);
    CCustomWidgetConnect(const CCustomWidgetConnect&) = delete;
    CCustomWidgetConnect& operator=(const CCustomWidgetConnect&) = delete;
    ~CCustomWidgetConnect() override;

    // False without a custom widget, else the result of its Connect.
    bool Execute() override;

    void Unbind() override;
    void Rebind() override;
    // The wrapper must be deleted after the command.
    bool Watch() override;
    void ForgetDictionary() override;

private:
    class CRecordingConnect;

    bool Connect(Core::IMessageLog* log);

    CSkinModelFactory& m_Factory;
    DataModel::GUIWidgets::CCustomWidgetWrapper& m_Wrapper;
    // Kept from the factory, which goes after the build; the model holds the widget's objects.
    IAppObjectsDictionary* m_Objects;
    ISkinModel& m_Model;
};

} // namespace Morvane::AppEngine

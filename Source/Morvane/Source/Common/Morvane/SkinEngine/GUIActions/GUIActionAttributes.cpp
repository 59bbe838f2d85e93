/*
 * Looks up the model objects that action attributes name, and works out a save dialog's default
 * extension from its file types.
 */
#include "Morvane/SkinEngine/GUIActions/GUIActionAttributes.h"

#include <string>

namespace Morvane::AppEngine::GUIActions
{

Runtime::IDynamicObject* FindCustomActionObject(IAppModelConnect& model, const char* id,
                                                Core::IMessageLog* log)
{
    // An attribute left out or empty ends here, before the model is asked.
    if (id == nullptr || id[0] == 0)
    {
        return nullptr;
    }
    Runtime::IDynamicObject* object = model.GetObject(id);
    if (object == nullptr && log != nullptr)
    {
        Core::CCharString text;
        text.Format("%s: Unknown identifier (object does not exist).", id);
        log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
    }
    return object;
}

Core::CCharString DeriveDefaultExtension(const char* fileTypes)
{
    std::string first(fileTypes != nullptr ? fileTypes : "");
    first = first.substr(0, first.find(';'));
    // Each search restarts at the front: "*.wav;*.aif", cut to "*.wav", gives "wav", while "*.*"
    // shrinks to "*", which the test below turns into an empty result.
    for (std::size_t found = first.find("*."); found != std::string::npos; found = first.find("*."))
    {
        first.erase(found, 2);
    }
    if (first.find('*') != std::string::npos)
    {
        return Core::CCharString();
    }
    return Core::CCharString(first.c_str());
}

} // namespace Morvane::AppEngine::GUIActions

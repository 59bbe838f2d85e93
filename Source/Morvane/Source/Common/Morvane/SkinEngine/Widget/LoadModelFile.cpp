#include "Morvane/SkinEngine/Widget/LoadModelFile.h"

#include "Morvane/Core/IMessageLog.h"
#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

namespace Morvane::AppEngine
{

bool LoadModelFile(const char* path, ISkinModel& model, Core::IMessageLog& log, ModelFactoryHook hook)
{
    return RunModelFileLoad(model, log,
                            [&](CSkinModelFactory& factory)
                            {
                                if (hook != nullptr)
                                {
                                    hook(&factory, path);
                                }
                                // Pre-parses first, as no pre-parse ran yet: the filter keeps what the
                                // file refers to.
                                return factory.ParseModelFile(path, true);
                            });
}

bool RunModelFileLoad(ISkinModel& model, Core::IMessageLog& log,
                      const std::function<bool(CSkinModelFactory& factory)>& steps)
{
    // The plug-in's models load on the process-wide message-loop thread, where nothing would catch an
    // exception: the host process would end.
    try
    {
        CSkinParser parser(&log);
        // Declared after the parser, so that it goes first: it holds its handlers on the parser.
        CSkinModelFactory factory(&log, &parser, &model, nullptr);
        return steps(factory);
    }
    catch (...)
    {
    }
    try
    {
        log.AddMessage(Core::IMessageLog::kError, "Fatal error: model parsing failed", 0);
    }
    catch (...)
    {
        // A log that cannot take the message (out of memory) still leaves the answer.
    }
    return false;
}

} // namespace Morvane::AppEngine

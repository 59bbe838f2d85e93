#pragma once

// A skin model that lives on a real message-loop thread, built with that loop's timer serializer and
// invoker, as the plug-in's scripted models live on the process-wide one; and the path of a model
// file fixture of the test binary.

#include "DataModel/MTProxyTestSupport.h"
#include "Morvane/SkinEngine/Model/CSkinModel.h"
#include "Support/TestPaths.h"

#include <functional>
#include <memory>
#include <string>

namespace SkinModelFactoryTest
{

inline std::string FixturePath(const char* name)
{
    return std::string(MV_TEST_FIXTURES_DIR) + "/" + name;
}

// Made, emptied and destroyed on the loop thread; Run executes there while the caller waits.
class CThreadModel
{
public:
    explicit CThreadModel(Morvane::Core::IMessageLog* log)
    {
        Run(
            [this, log]
            {
                m_Model = std::make_unique<Morvane::AppEngine::CSkinModel>(
                    &m_Owner.GetLoop().GetTimerSerializer(), &m_Owner.GetLoop(), nullptr, log);
            });
    }
    CThreadModel(const CThreadModel&) = delete;
    CThreadModel& operator=(const CThreadModel&) = delete;
    ~CThreadModel()
    {
        Run([this] { m_Model.reset(); });
    }

    void Run(std::function<void()> function) { m_Owner.Run(std::move(function)); }
    Morvane::AppEngine::CSkinModel& Model() { return *m_Model; }
    Morvane::System::IThreadInvoker& Invoker() { return m_Owner.GetLoop(); }

private:
    MTProxyTest::CTimedOwner m_Owner;
    std::unique_ptr<Morvane::AppEngine::CSkinModel> m_Model;
};

} // namespace SkinModelFactoryTest

#pragma once

// Test doubles for skin models: capture objects that count their deletions, pausables and proxies
// that log their calls, a script engine and its factory, and a metadata whose number items are shared
// by all its clones, each with a change event, and serializable or not.

#include "ModelStateTestDoubles.h"

#include "Morvane/AppEngineAngelScript/IAppScriptEngineFactory.h"
#include "Morvane/Core/CEventProvider.h"
#include "Morvane/Core/IValueChangedEventProvider.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CObjectInfo.h"
#include "Morvane/DataModel/IDisconnectAndPause.h"
#include "Morvane/SkinEngine/Model/ISkinModel.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SkinModelTest
{
using namespace Morvane;

// A shared record of calls, in order, and of deletions.
struct CCallLog
{
    std::vector<std::string> m_Calls;
    int m_Deleted = 0;
};

// Any capture object (or group, action, collection) that counts its deletions in a log.
template <class Base>
class TCounted : public Base
{
public:
    template <class... Arguments>
    explicit TCounted(CCallLog& log, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), m_Log(log)
    {
    }
    ~TCounted() override { ++m_Log.m_Deleted; }

private:
    CCallLog& m_Log;
};

// A link-like object that the model pauses and disconnects.
class CLoggingPausable : public DataModel::IDisconnectAndPause
{
public:
    CLoggingPausable(CCallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    ~CLoggingPausable() override { ++m_Log.m_Deleted; }
    void Pause(bool paused) override { m_Log.m_Calls.push_back(m_Name + (paused ? " pause" : " resume")); }
    void Disconnect() override { m_Log.m_Calls.push_back(m_Name + " disconnect"); }

private:
    CCallLog& m_Log;
    std::string m_Name;
};

// A writable parameter that is also a proxy (or, with timer, a timer proxy) and logs the proxy calls.
class CLoggingParamProxy : public DataModel::Objects::CCaptureParam,
                           public virtual Morvane::AppEngine::SkinModelParam::TimerProxy
{
public:
    CLoggingParamProxy(CCallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    ~CLoggingParamProxy() override { ++m_Log.m_Deleted; }
    void Update() override { m_Log.m_Calls.push_back(m_Name + " update"); }
    void EnableUpdate(bool enable) override
    {
        m_Log.m_Calls.push_back(m_Name + (enable ? " updating on" : " updating off"));
    }
    void SetRefreshTime(int milliseconds) override { m_RefreshTime = milliseconds; }
    int GetRefreshTime() const override { return m_RefreshTime; }

    int m_RefreshTime = 50;

private:
    CCallLog& m_Log;
    std::string m_Name;
};

// A parameter that is also an IDisconnect, as links are.
class CLoggingParamWrapper : public DataModel::Objects::CCaptureParam,
                             public virtual Morvane::AppEngine::SkinModelParam::Wrapper
{
public:
    CLoggingParamWrapper(CCallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void Disconnect() override { m_Log.m_Calls.push_back(m_Name + " disconnect"); }

private:
    CCallLog& m_Log;
    std::string m_Name;
};

class CFakeScriptEngine : public AppEngine::IAppScriptEngine
{
public:
    explicit CFakeScriptEngine(CCallLog& log) : m_Log(log) {}
    ~CFakeScriptEngine() override { ++m_Log.m_Deleted; }
    void Disconnect() override { m_Log.m_Calls.push_back("engine disconnect"); }
    bool SetObjectClass(const char*, const char*) override { return true; }
    bool DeclareModelClasses(const Runtime::IConstDynamicObjectsDictionary&, Core::IMessageLog*) override
    {
        return true;
    }
    bool BindVariables(const Runtime::IConstDynamicObjectsDictionary&) override { return true; }
    void SetRunTimeMessageLog(Core::IMessageLog*) override {}
    bool AddScriptFile(const char*, Core::IMessageLog*) override { return true; }
    bool AddScriptSection(const char*, const char*, Core::IMessageLog*, int) override { return true; }
    bool RegisterGraphicsAPI(const char*) override { return true; }
    void SetFileFolders(const std::string&, const std::vector<std::string>&) override {}
    Core::ICommand* CreateCommand(const char*, const char* thisId, const char*, int) override
    {
        m_Log.m_Calls.push_back(std::string("command for ") + thisId);
        return nullptr;
    }
    bool BuildScripts(Core::IMessageLog*) override { return true; }

private:
    CCallLog& m_Log;
};

// Makes engines while m_Makes is true, and counts the requests.
class CFakeScriptEngineFactory : public AppEngine::IAppScriptEngineFactory
{
public:
    explicit CFakeScriptEngineFactory(CCallLog& log) : m_Log(log) {}
    AppEngine::IAppScriptEngine* Create() override
    {
        ++m_Requests;
        return m_Makes ? new CFakeScriptEngine(m_Log) : nullptr;
    }

    bool m_Makes = true;
    int m_Requests = 0;

private:
    CCallLog& m_Log;
};

// Metadata of number items, each a writable parameter with a change event; a serializable item is
// part of the saved state (as the lock state is), another is not. An item may carry metadata of its
// own, which its information (IConstObjectInfo) hands out. Clones share the items, so a test changes an
// item through the metadata it made. Every object handed out is counted until handed back or deleted.
class CTrackedMetadata : public Runtime::IClonableNamedObjectsFactory
{
public:
    struct CItem
    {
        double m_Value = 0;
        bool m_Serializable = true;
        Core::CEventProvider m_Changed;
        // The item's own metadata; without it the item has no information.
        std::unique_ptr<CTrackedMetadata> m_Metadata;
    };
    struct CItems
    {
        std::map<std::string, std::unique_ptr<CItem>> m_Items;
        std::vector<Core::CCharString> m_Names;
        int m_Alive = 0;
    };

    CTrackedMetadata() : m_Items(std::make_shared<CItems>()) {}

    void Add(const char* name, bool serializable)
    {
        auto item = std::make_unique<CItem>();
        item->m_Serializable = serializable;
        m_Items->m_Items[name] = std::move(item);
        m_Items->m_Names.emplace_back(name);
    }
    // Gives the item a clone of the metadata, which shares the given one's items.
    void Nest(const char* name, const CTrackedMetadata& metadata)
    {
        m_Items->m_Items.at(name)->m_Metadata = std::make_unique<CTrackedMetadata>(metadata);
    }
    void Change(const char* name)
    {
        CItem& item = *m_Items->m_Items.at(name);
        item.m_Value += 1;
        item.m_Changed.Notify();
    }
    int Alive() const { return m_Items->m_Alive; }

    void* Create(const char* name, const char* interfaceId, System::IThreadInvoker* = nullptr) const override
    {
        namespace Ids = Runtime::TypeIds;
        const auto found = name != nullptr ? m_Items->m_Items.find(name) : m_Items->m_Items.end();
        if (found == m_Items->m_Items.end() || interfaceId == nullptr)
        {
            return nullptr;
        }
        CItem& item = *found->second;
        if (std::strcmp(interfaceId, Ids::DataModel::ICaptureParam::GUID) == 0)
        {
            return static_cast<ModelStateTest::CTestItemsMetadata::Param*>(
                new CCountedItem(*m_Items, item, name));
        }
        if (std::strcmp(interfaceId, Ids::Serialization::IValueSerializable::GUID) == 0 &&
            item.m_Serializable)
        {
            ++m_Items->m_Alive;
            return static_cast<Serialization::IValueSerializable*>(new ModelStateTest::CItemValue());
        }
        if (std::strcmp(interfaceId, Ids::Core::IValueChangedEventProvider::GUID) == 0)
        {
            return static_cast<Core::IValueChangedEventProvider*>(new CItemEvent(*m_Items, item));
        }
        if (std::strcmp(interfaceId, Ids::DataModel::IConstObjectInfo::GUID) == 0 &&
            item.m_Metadata != nullptr)
        {
            return static_cast<DataModel::IConstObjectInfo*>(new CItemInfo(*m_Items, item, name));
        }
        return nullptr;
    }

    bool Destroy(void* object, const char* interfaceId) const override
    {
        namespace Ids = Runtime::TypeIds;
        if (std::strcmp(interfaceId, Ids::Serialization::IValueSerializable::GUID) == 0)
        {
            --m_Items->m_Alive;
            delete static_cast<Serialization::IValueSerializable*>(object);
            return true;
        }
        if (std::strcmp(interfaceId, Ids::Core::IValueChangedEventProvider::GUID) == 0)
        {
            delete static_cast<Core::IValueChangedEventProvider*>(object);
            return true;
        }
        if (std::strcmp(interfaceId, Ids::DataModel::ICaptureParam::GUID) == 0)
        {
            delete static_cast<ModelStateTest::CTestItemsMetadata::Param*>(object);
            return true;
        }
        if (std::strcmp(interfaceId, Ids::DataModel::IConstObjectInfo::GUID) == 0)
        {
            delete static_cast<DataModel::IConstObjectInfo*>(object);
            return true;
        }
        return false;
    }

    Containers::IConstValueIterator<const char*>* CreateNamesIterator() const override
    {
        return new Containers::TStdConstValueIterator<const char*, std::vector<Core::CCharString>>(
            m_Items->m_Names);
    }
    IClonableNamedObjectsFactory* Clone() const override { return new CTrackedMetadata(*this); }

private:
    class CCountedItem : public ModelStateTest::CItemParam
    {
    public:
        CCountedItem(CItems& items, CItem& item, const char* name)
            : ModelStateTest::CItemParam(item.m_Value, name), m_Items(items)
        {
            ++m_Items.m_Alive;
        }
        ~CCountedItem() override { --m_Items.m_Alive; }

    private:
        CItems& m_Items;
    };

    class CItemEvent : public Core::IValueChangedEventProvider
    {
    public:
        CItemEvent(CItems& items, CItem& item) : m_Items(items), m_Item(item) { ++m_Items.m_Alive; }
        ~CItemEvent() override { --m_Items.m_Alive; }
        Core::IEventProvider& GetValueChangedEvent() const override { return m_Item.m_Changed; }

    private:
        CItems& m_Items;
        CItem& m_Item;
    };

    class CItemInfo : public DataModel::CObjectInfo
    {
    public:
        CItemInfo(CItems& items, CItem& item, const char* name)
            : DataModel::CObjectInfo(name), m_Items(items), m_Item(item)
        {
            ++m_Items.m_Alive;
        }
        ~CItemInfo() override { --m_Items.m_Alive; }
        const Metadata* GetMetadata() const override { return m_Item.m_Metadata.get(); }

    private:
        CItems& m_Items;
        CItem& m_Item;
    };

    std::shared_ptr<CItems> m_Items;
};

} // namespace SkinModelTest

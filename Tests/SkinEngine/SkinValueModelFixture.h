#pragma once

// A skin model for the value and declaration elements' tests: a hand-driven timer and a
// property-value initializer, its parser, log and factory, and a fixture holding one.

#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"

#include "SkinEngine/ModelStateTestDoubles.h"
#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace SkinModelFactoryTest
{

// A skin model with a hand-driven timer and a property-value initializer, its parser, log and factory.
struct CValueModel
{
    CValueModel() { m_Factory = std::make_unique<CSkinModelFactory>(&m_Log, &m_Parser, &m_Model, nullptr); }

    // Parses the elements inside a MODEL element, with the pre-parse unless told otherwise.
    bool Parse(const std::string& elements, bool preParse = true)
    {
        const std::string text = "<MODEL>" + elements + "</MODEL>";
        return m_Factory->ParseModelString(text.c_str(), preParse);
    }

    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    Runtime::IDynamicObject* Find(const char* id) { return m_Model.GetAllObjects()->Find(id); }
    bool IsPersistent(const char* id) { return m_Model.GetConstPersistentObjects()->Find(id) != nullptr; }
    bool IsExposed(const char* id) { return m_Model.GetConstExposedObjects()->Find(id) != nullptr; }

    template <class I>
    I* Get(const char* id, const char* interfaceId)
    {
        return Interface<I>(m_Model, id, interfaceId);
    }
    ModelDynamicObjects::String* String(const char* id)
    {
        return Get<ModelDynamicObjects::String>(id, Ids::DataModel::ICaptureString::GUID);
    }
    ModelDynamicObjects::ConstCurve* Curve(const char* id)
    {
        return Get<ModelDynamicObjects::ConstCurve>(id, Ids::DataModel::IConstCaptureCurve::GUID);
    }
    ModelDynamicObjects::ConstSurface* Surface(const char* id)
    {
        return Get<ModelDynamicObjects::ConstSurface>(id, Ids::DataModel::IConstCaptureSurface::GUID);
    }
    ModelDynamicObjects::ConstCustomProperty* ConstProperty(const char* id)
    {
        return Get<ModelDynamicObjects::ConstCustomProperty>(
            id, Ids::DataModel::IConstCaptureCustomProperty::GUID);
    }
    ModelDynamicObjects::CustomProperty* Property(const char* id)
    {
        return Get<ModelDynamicObjects::CustomProperty>(id, Ids::DataModel::ICaptureCustomProperty::GUID);
    }

    Tests::CManualTimerProvider m_Timers;
    ModelStateTest::CTestInitFactory m_Initializer;
    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CSkinModel m_Model{&m_Timers, nullptr, &m_Initializer, &m_Log};
    std::unique_ptr<CSkinModelFactory> m_Factory;
};

class CSkinModelValueElementsTest : public ::testing::Test
{
protected:
    CValueModel m_Skin;
};

} // namespace SkinModelFactoryTest

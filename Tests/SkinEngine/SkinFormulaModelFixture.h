#pragma once

// A skin model for the formula, curve, surface and animator elements' tests: a hand-driven timer, its
// parser, log and factory, and a fixture holding one.

#include "Morvane/SkinEngine/Model/CSkinModelFactory.h"

#include "SkinEngine/SkinModelFactoryFixture.h"
#include "Support/ManualTimerProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace SkinModelFactoryTest
{

// A skin model with a hand-driven timer, its parser, log and factory.
struct CFormulaModel
{
    CFormulaModel() { m_Factory = std::make_unique<CSkinModelFactory>(&m_Log, &m_Parser, &m_Model, nullptr); }

    bool Parse(const std::string& elements, bool preParse = true)
    {
        const std::string text = "<MODEL>" + elements + "</MODEL>";
        return m_Factory->ParseModelString(text.c_str(), preParse);
    }

    Strings Errors() const { return Texts(m_Log, Core::IMessageLog::kError); }
    Runtime::IDynamicObject* Find(const char* id) { return m_Model.GetAllObjects()->Find(id); }
    ModelDynamicObjects::ConstCurve* Curve(const char* id)
    {
        return Interface<ModelDynamicObjects::ConstCurve>(m_Model, id,
                                                          Ids::DataModel::IConstCaptureCurve::GUID);
    }
    ModelDynamicObjects::ConstSurface* Surface(const char* id)
    {
        return Interface<ModelDynamicObjects::ConstSurface>(m_Model, id,
                                                            Ids::DataModel::IConstCaptureSurface::GUID);
    }

    Tests::CManualTimerProvider m_Timers;
    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CSkinModel m_Model{&m_Timers, nullptr, nullptr, &m_Log};
    std::unique_ptr<CSkinModelFactory> m_Factory;
};

class CSkinModelFormulaElementsTest : public ::testing::Test
{
protected:
    CFormulaModel m_Skin;
};

} // namespace SkinModelFactoryTest

#pragma once

// The image and button elements of skins, tested through small skins and images the tests write into
// a folder of their own: a model of three parameters and an action, the built widgets found by type,
// and clicks and pixels at points of a widget.

#include "SkinEngine/SkinLayoutFixture.h"

#include "DataModel/GUIWidgets/ModelWidgetTestSupport.h"
#include "Morvane/DataModel/CAction.h"
#include "Platform/AppKit/AppKit.h"

#include "Support/FunctionCommand.h"
#include "Support/ImageFileWriters.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace SkinLayoutTestSupport
{

namespace WidgetElementsInput = MvPlatform::World::Input;
// A real parameter from 0 to 1, an integer one with three positions and a real one from -10 to 10.
inline constexpr const char* kElementsModel = "<MODEL><PARAM id='real' min='0' max='1'/>"
                               "<PARAM id='three' type='integer' min='0' max='2'/>"
                               "<PARAM id='wide' min='-10' max='10'/></MODEL>";

class SkinWidgetElementsTest : public SkinLayoutTest
{
protected:
    void TearDown() override
    {
        Unload();
        SkinLayoutTest::TearDown();
    }

    // A strip for every state slot, "<name><suffix>.png", each frame filled with StripColor(slot, frame);
    // for a person, white dots along the top left count the frames (one for frame 0).
    void WriteStrips(const std::string& name, int frames, const C2DSize& frame, bool vertical = true,
                     bool dots = false)
    {
        static const char* const suffixes[] = {"_disabled", "", "_focus", "_hover", "_pushed"};
        for (int slot = 0; slot < 5; ++slot)
        {
            const int width = vertical ? frame.GetWidth() : frame.GetWidth() * frames;
            const int height = vertical ? frame.GetHeight() * frames : frame.GetHeight();
            std::vector<std::uint8_t> samples;
            for (int y = 0; y < height; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    const int index = vertical ? y / frame.GetHeight() : x / frame.GetWidth();
                    const int inX = x % frame.GetWidth();
                    const int inY = y % frame.GetHeight();
                    const bool dot =
                        dots && inY >= 3 && inY < 6 && inX >= 3 && inX % 6 < 3 && inX < 3 + 6 * (index + 1);
                    const std::uint32_t word = dot ? 0xFFFFFFFFu : Morvane::Tests::StripColor(slot, index);
                    samples.insert(samples.end(), {std::uint8_t(word >> 16), std::uint8_t(word >> 8),
                                                   std::uint8_t(word), std::uint8_t(255)});
                }
            }
            Morvane::Tests::WriteRGBAPNG(m_Folder / (name + suffixes[slot] + ".png"), width, height, samples);
        }
    }

    // "<name>.png" of one colour (0xAARRGGBB), straight alpha.
    void WriteSolid(const std::string& name, const C2DSize& size, std::uint32_t color)
    {
        std::vector<std::uint8_t> samples;
        for (int pixel = 0; pixel < size.GetWidth() * size.GetHeight(); ++pixel)
        {
            samples.insert(samples.end(), {std::uint8_t(color >> 16), std::uint8_t(color >> 8),
                                           std::uint8_t(color), std::uint8_t(color >> 24)});
        }
        Morvane::Tests::WriteRGBAPNG(m_Folder / (name + ".png"), size.GetWidth(), size.GetHeight(), samples);
    }

    // The skin around the model (m_Model), written into the folder so that its files resolve; the
    // model's parameters (m_ModelIds) and the given identifiers are referenced.
    bool LoadWithModel(const std::string& body, std::initializer_list<const char*> referenced = {})
    {
        const std::string path =
            m_Folder.WriteFile("skin.xml", std::string("<SKIN>") + m_Model + body + "</SKIN>");
        m_Log.Clear();
        // An action of the test's, which the skin binds as "go"; clearing the model disconnects it from
        // its command.
        if (m_SkinUI.m_Model.GetAllObjects()->Find("go") == nullptr)
        {
            m_Action.SetCommand(&m_Command, false);
            if (!m_SkinUI.m_Model.AddAction(
                    "go", static_cast<DataModel::Objects::IConstActionWrapper&>(m_Action), nullptr))
            {
                return false;
            }
        }
        if (!m_Factory.PreParseSkinFile(path.c_str()))
        {
            return false;
        }
        for (const char* id : m_ModelIds)
        {
            Referenced().AddId(id);
        }
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinFile(path.c_str(), nullptr);
    }

    std::uint32_t PixelOf(const GUI::ILightWidget& widget, int x, int y)
    {
        MvPlatform::World::Display();
        const C2DPoint origin = widget.GetAbsolutePosition();
        return Pixel(origin.GetX() + x, origin.GetY() + y);
    }
    // A click of its own, not a second one of a double click.
    void Click(const GUI::ILightWidget& widget, int x = 5, int y = 5, int button = WidgetElementsInput::Left)
    {
        MvPlatform::World::Advance(1000);
        WidgetElementsInput::Click(At(widget, x, y), button);
    }
    double Value(const char* id) { return Param(id)->GetValue(); }

    Morvane::Tests::TemporaryFolder m_Folder;
    std::string m_Model = kElementsModel;
    std::vector<const char*> m_ModelIds = {"real", "three", "wide", "go"};
    int m_Runs = 0;
    Morvane::Tests::CFunctionCommand m_Command{[this] { ++m_Runs; }};
    DataModel::Objects::CAction m_Action{&m_Command, false};
};

} // namespace SkinLayoutTestSupport

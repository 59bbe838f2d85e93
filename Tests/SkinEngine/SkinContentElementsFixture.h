#pragma once

// A layout fixture for the content elements' tests: the model the skins bind to, a string's observer
// and the loading, drawing and input helpers.

#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"
#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/CoreUtilities/TDestroyAdapter.h"
#include "Morvane/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysActionButton.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Morvane/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Morvane/GUI/CDefaultButtonManager.h"
#include "Morvane/GUI/CWindow.h"
#include "Morvane/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Morvane/GUI/LightWidgets/CTextLightWidget.h"
#include "Morvane/GUI/Widgets/CTooltipBase.h"
#include "Morvane/Graphics/SVGGraphics.h"
#include "Platform/AppKit/AppKit.h"

#include "Support/FunctionCommand.h"
#include "Support/ImageFileWriters.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace SkinContentElementsTestSupport
{
using namespace SkinLayoutTestSupport;
using namespace DataModel::GUIWidgets;
using GUI::LightWidgets::CBitmapLightWidget;
using GUI::LightWidgets::CTextLightWidget;
namespace Input = MvPlatform::World::Input;
using Titles = std::vector<std::string>;

constexpr const char* kContentModel =
    "<MODEL><PARAM id='freq' min='20' max='1000' default='100' unit='Hz'/>"
    "<PARAM id='steps' type='integer' min='0' max='4' unit='st'/><PARAM id='flag' type='boolean'/>"
    "<STRING id='name' default='Hello'/><ACTION id='run' type='OpenUrl' url='https://example.org/'/>"
    "<ACTION id='off' type='Script' script='freq = 500;' requires='freq' enabled='false'/></MODEL>";

// Notes each value of a string.
class CStringObserver : public Core::ICommand
{
public:
    explicit CStringObserver(ModelDynamicObjects::String& string) : m_String(string)
    {
        m_String.GetValueChangedEvent().Connect(this);
    }
    ~CStringObserver() override { m_String.GetValueChangedEvent().DisconnectAll(this); }
    void Execute() override { m_Values.emplace_back(m_String.GetValue()); }

    ModelDynamicObjects::String& m_String;
    std::vector<std::string> m_Values;
};

class SkinContentElementsTest : public SkinLayoutTest
{
protected:
    // Loads the elements after the model, every model object referenced, from a file in the test's
    // folder so that images resolve against it.
    bool LoadWithModel(const std::string& elements, std::initializer_list<const char*> referenced = {})
    {
        const std::string skin = std::string("<SKIN>") + kContentModel + elements + "</SKIN>";
        const std::string path = m_Folder.WriteFile("skin.xml", skin);
        m_Log.Clear();
        if (!m_Factory.PreParseSkinFile(path.c_str()))
        {
            return false;
        }
        for (const char* id : {"freq", "steps", "flag", "name", "run", "off"})
        {
            Referenced().AddId(id);
        }
        for (const char* id : referenced)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinFile(path.c_str(), nullptr);
    }

    // The light widgets of the skin's root, in order.
    std::vector<GUI::ILightWidget*> Children()
    {
        std::vector<GUI::ILightWidget*> children;
        const std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> it(
            m_Root->CreateChildrenIterator());
        for (it->Start(); !it->IsEnd(); it->Next())
        {
            children.push_back(&it->GetCurrent());
        }
        return children;
    }
    template <class T>
    T* Child(std::size_t index = 0)
    {
        const std::vector<GUI::ILightWidget*> children = Children();
        return index < children.size() ? dynamic_cast<T*>(children[index]) : nullptr;
    }
    // The native widgets the skin took, of the type, in order.
    template <class T>
    std::vector<T*> Natives()
    {
        std::vector<T*> found;
        for (GUI::IWidget* widget : m_SkinUI.m_SystemWidgets)
        {
            if (auto* typed = dynamic_cast<T*>(widget))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    template <class T>
    std::vector<T*> Owned()
    {
        std::vector<T*> found;
        for (Core::IDestroy* object : m_SkinUI.m_Owned)
        {
            if (auto* adapter =
                    dynamic_cast<CoreUtilities::TDestroyAdapter<GUI::Widgets::CTooltipBase>*>(object))
            {
                if (auto* typed = dynamic_cast<T*>(adapter->Get()))
                {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }
    bool HasCapture(const void* capture) const
    {
        for (Core::IConstCapture* each : m_SkinUI.m_Captures)
        {
            if (static_cast<const void*>(each) == capture)
            {
                return true;
            }
        }
        return false;
    }
    ModelDynamicObjects::String* String(const char* id)
    {
        return Interface<ModelDynamicObjects::String>(m_SkinUI.m_Model, id,
                                                      Ids::DataModel::ICaptureString::GUID);
    }
    static MvPlatform::NSView* ViewOf(GUI::IWidget& widget)
    {
        return static_cast<MvPlatform::NSView*>(widget.GetNativeHandle());
    }
    // Rests the pointer on the point of the view; the tooltip shows after the rest.
    static std::string TooltipAfterRest(MvPlatform::NSView* view, double x, double y)
    {
        Input::MouseMove(MvPlatform::NSPoint{1, 1});
        Input::MouseMove(Input::At(view, x, y));
        MvPlatform::World::Advance(1000);
        const auto shown = MvPlatform::World::CurrentTooltip();
        return shown ? shown->text : "<none>";
    }
    void WritePNG(const std::string& name, int width, int height, const std::vector<uint8_t>& rgba)
    {
        Morvane::Tests::WriteRGBAPNG(m_Folder / name, width, height,
                                     Morvane::Tests::TwoBands(width, height, 4, rgba, rgba));
    }
    // Whether some pixel of the area differs from the background grey.
    bool DrawsIn(int x, int y, int width, int height)
    {
        for (int row = y; row < y + height; ++row)
        {
            for (int column = x; column < x + width; ++column)
            {
                if (Pixel(column, row) != kGrey)
                {
                    return true;
                }
            }
        }
        return false;
    }

    Morvane::Tests::TemporaryFolder m_Folder;
};

} // namespace SkinContentElementsTestSupport

/*
 * Lists the audio classes of a placed test module, turns each into a value factory, and checks the
 * three routes to a slot value: factory, loader and objects factory. The iterator is driven in the
 * order Start, IsEnd and Next, Finish, and clones of its current factory are used after that walk.
 * The loader skips the list and makes one value, which it also reports to a command when given
 * one. Refused and missing modules go down the same routes and must end in an empty list or a null
 * value.
 */
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginIterator.h"

#include "Audio/PluginHost/VST3Host/VST3SlotFixture.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyLoader.h"
#include "Morvane/Audio/PluginHost/VST3Host/CVST3PluginPropertyValueFactory.h"
#include "Morvane/Core/ICommand.h"
#include "Morvane/Runtime/CObjectsFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Tests
{
namespace
{

using Audio::PluginHost::IAudioPluginPropertyValue;
using Audio::PluginHost::IAudioPluginPropertyValueFactory;
using Audio::VST3Host::CVST3PluginIterator;
using Audio::VST3Host::CVST3PluginPropertyLoader;
using DataModel::Objects::IDynamicPropertyValue;
using DataModel::Objects::IDynamicPropertyValueLoader;

// The interface is looked up by the class's own GUID, so a non-null answer shows that the value is
// a VST3 one, and the static cast relies on that pairing of id and type. The reference stays valid
// only as long as the value passed in.
const CVST3PluginPropertyValue& AsVST3(const IDynamicPropertyValue& value)
{
    const auto* own = static_cast<const CVST3PluginPropertyValue*>(
        value.GetInterface(Runtime::TypeIds::Audio::VST3Host::CVST3PluginPropertyValue::GUID));
    EXPECT_NE(own, nullptr);
    return *own;
}

using CVST3PluginIteratorTest = VST3SlotTest;

TEST_F(CVST3PluginIteratorTest, ModuleClassesBecomeFactoriesThatCreateLoadedValues)
{
    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    CVST3PluginIterator classes(module.c_str());
    EXPECT_TRUE(classes.IsEnd()) << "nothing before the start";
    std::vector<std::string> names;
    std::vector<std::unique_ptr<IAudioPluginPropertyValueFactory>> kept;
    for (classes.Start(); !classes.IsEnd(); classes.Next())
    {
        names.emplace_back(classes.GetCurrent().GetName());
        // GetCurrent gives a reference into the walk, so a clone owned by this vector is what
        // survives Next and Finish.
        kept.emplace_back(classes.GetCurrent().Clone());
    }
    classes.Finish();
    EXPECT_EQ(names, (std::vector<std::string>{"Test Delay", "Test Gain"})) << "the audio classes only";

    // Listed in the order in which the module reports its classes, so index i pairs a class id
    // with names[i] and kept[i].
    const char* expected[] = {kDelayClassText, kGainClassText};
    for (size_t i = 0; i < kept.size(); ++i)
    {
        EXPECT_EQ(std::string(kept[i]->GetName()), names[i]);
        std::unique_ptr<IAudioPluginPropertyValue> value(kept[i]->CreateValue());
        ASSERT_NE(value, nullptr) << names[i];
        EXPECT_NE(value->GetPluginItem(), nullptr);
        EXPECT_EQ(HexOf(AsVST3(*value).GetPluginClassId()), expected[i]);
        EXPECT_STREQ(value->GetPluginName(), names[i].c_str());
    }

    // A refused module lists nothing, and its factory of a known class creates nothing.
    const std::string text = FolderRoot() + "/Plug-Ins/Text.vst3";
    std::filesystem::create_directories(text + "/Contents/x86_64-linux");
    // The file lies where the module's executable is expected, so the refusal comes from its
    // content and not from a missing file.
    std::ofstream(text + "/Contents/x86_64-linux/Text.so") << "text\n";
    CVST3PluginIterator refused(text.c_str());
    EXPECT_TRUE(refused.Start().IsEnd());
    // Built by hand, because the refused module's iterator offers no factory to clone. The name
    // and class id are good ones, which leaves the module as the reason for the null value.
    Audio::VST3Host::CVST3PluginPropertyValueFactory factory("Test Delay", text.c_str(),
                                                             MvTestVST3::kDelayClassId);
    EXPECT_EQ(factory.CreateValue(), nullptr);
}

TEST_F(CVST3PluginIteratorTest, LoaderMakesAValueOfTheModulesFirstAudioClass)
{
    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    CVST3PluginPropertyLoader loader;
    CRecordingLoadCommand command;
    std::unique_ptr<IDynamicPropertyValue> value(loader.Load(module.c_str(), &command));
    ASSERT_NE(value, nullptr);
    // The command sees the very pointer that Load returns. It only records it, and the unique_ptr
    // here stays the owner.
    EXPECT_EQ(command.m_Values, std::vector<IDynamicPropertyValue*>{value.get()});
    const CVST3PluginPropertyValue& loaded = AsVST3(*value);
    EXPECT_EQ(HexOf(loaded.GetPluginClassId()), kDelayClassText);
    EXPECT_EQ(std::string(loaded.GetPath().GetString()), module);
    ASSERT_NE(loaded.GetPluginItem(), nullptr);
    EXPECT_EQ(loaded.GetPluginItem()->GetRefCount(), 1) << "the temporary value let go of its reference";

    std::unique_ptr<IDynamicPropertyValue> withoutCommand(loader.Load(module.c_str(), nullptr));
    EXPECT_NE(withoutCommand, nullptr);

    // A fresh recorder, so that an empty list shows the failed load reported nothing.
    CRecordingLoadCommand unused;
    EXPECT_EQ(loader.Load((FolderRoot() + "/Plug-Ins/Missing.vst3").c_str(), &unused), nullptr);
    EXPECT_TRUE(unused.m_Values.empty());
}

TEST_F(CVST3PluginIteratorTest, ObjectsFactoryCreatesTheValueForBothFacesAndTheLoader)
{
    const char* valueClass = Runtime::TypeIds::Audio::VST3Host::CVST3PluginPropertyValue::GUID;
    const char* loaderClass = Runtime::TypeIds::Audio::VST3Host::CVST3PluginPropertyLoader::GUID;
    EXPECT_STREQ(valueClass, "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}");
    EXPECT_STREQ(loaderClass, "{5B0B1FE2-600B-465C-8475-406D0F298701}");
    EXPECT_STREQ(Runtime::TTypeInfo<CVST3PluginPropertyValue>::GetInstance().GetName(),
                 "CVST3PluginPropertyValue");
    EXPECT_STREQ(Runtime::TTypeInfo<CVST3PluginPropertyLoader>::GetInstance().GetName(),
                 "CVST3PluginPropertyLoader");

    // CreateObject returns an untyped pointer to the interface whose id is passed, so the type in
    // the cast and the id must be changed together. The second value below is asked for through
    // the other interface.
    std::unique_ptr<IDynamicPropertyValue> dynamic(static_cast<IDynamicPropertyValue*>(
        Runtime::CreateObject(valueClass, "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}")));
    ASSERT_NE(dynamic, nullptr);
    EXPECT_STREQ(dynamic->GetClassId(), valueClass);
    EXPECT_EQ(AsVST3(*dynamic).GetPluginItem(), nullptr);

    std::unique_ptr<IAudioPluginPropertyValue> slot(static_cast<IAudioPluginPropertyValue*>(
        Runtime::CreateObject(valueClass, "{1CB9A905-C305-400d-8779-1D74B17255AB}")));
    ASSERT_NE(slot, nullptr);
    EXPECT_STREQ(slot->GetPluginName(), "");

    std::unique_ptr<IDynamicPropertyValueLoader> loader(static_cast<IDynamicPropertyValueLoader*>(
        Runtime::CreateObject(loaderClass, "{B65A11D7-5588-436B-9418-4E0C965068B1}")));
    ASSERT_NE(loader, nullptr);
    const std::string module = PlaceModule("Plug-Ins/MvTestVST3.vst3");
    std::unique_ptr<IDynamicPropertyValue> loaded(loader->Load(module.c_str(), nullptr));
    EXPECT_NE(loaded, nullptr);

    // The same id succeeded above with the value class, so the null comes from the loader class
    // not offering that interface.
    EXPECT_EQ(Runtime::CreateObject(loaderClass, "{1CB9A905-C305-400d-8779-1D74B17255AB}"), nullptr)
        << "the loader answers for its one interface";
}

} // namespace
} // namespace Morvane::Tests

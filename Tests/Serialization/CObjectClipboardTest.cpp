/*
 * Checks that objects travel over the clipboard as small XML documents, each stored under a format
 * name built from a category and a type name. Copying serializes the object first and then adds
 * one format; pasting looks for a format that matches the requested type and category and reads
 * its document into an existing object. Typed copies also record the class in the document, which
 * lets a receiver create an object from an interface id and fill it in a second step. The fixture
 * pairs a clipboard with the object under test, and its helpers look at the raw formats and bytes
 * behind that object's back.
 */
#include "Morvane/Serialization/CObjectClipboard.h"

#include "Morvane/Containers/CNamedAttributes.h"
#include "Morvane/System/CClipboard.h"
#include "ShapeTestTypes.h"
#include "Support/TestDataStreams.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::Serialization;
using Morvane::Tests::CFunctionSerializer;
using SerializationTest::CCircle;
using SerializationTest::CUnknown;
using SerializationTest::IShape;
using SerializationTest::LambdaDeSerialize;

namespace
{
const char* const kShapeInterface = Morvane::Runtime::TypeIds::SerializationTest::IShape::GUID;

std::string FormatName(const char* typeName, const char* category)
{
    Morvane::Core::CCharString name;
    MakeObjectClipboardFormatName(typeName, category, name);
    return name.GetString();
}

class CObjectClipboardTest : public ::testing::Test
{
protected:
    // Clearing at both ends gives every test an empty start, even where the contents outlive this
    // clipboard object.
    CObjectClipboardTest() { clipboard.Clear(); }
    ~CObjectClipboardTest() override { clipboard.Clear(); }

    std::string Data(const std::string& format) const
    {
        std::unique_ptr<Morvane::Core::IConstBuffer> data(clipboard.GetData(format.c_str()));
        // Building the string from the buffer's size keeps zero bytes visible to the tests, and
        // "<null>" tells a missing format from an empty block.
        return data != nullptr ? std::string(static_cast<const char*>(data->GetData()), data->GetSize())
                               : "<null>";
    }

    std::vector<std::string> ObjectFormats() const
    {
        std::vector<std::string> formats;
        std::unique_ptr<Morvane::Containers::IConstValueIterator<const char*>> it(
            clipboard.NewFormatsIterator());
        for (it->Start(); !it->IsEnd(); it->Next())
        {
            // Formats that do not begin with the first five characters of the prefix are left out,
            // so the tests compare object formats only.
            if (std::strncmp(it->GetCurrent(), CObjectClipboard::kFormatPrefix, 5) == 0)
            {
                formats.push_back(it->GetCurrent());
            }
        }
        return formats;
    }

    static CCircle Circle(double size)
    {
        CCircle circle;
        circle.m_Size = size;
        return circle;
    }

    // Members are built in order of declaration and destroyed in reverse, so the clipboard has to
    // stand before the object that keeps its address.
    Morvane::System::CClipboard clipboard;
    CObjectClipboard objects{&clipboard};
};
} // namespace

TEST(ObjectClipboardFormatTest, NamesAreMadeOfCategoryAndTypeName)
{
    EXPECT_EQ(FormatName("T", "C"), "_QuendrixAudio_-[C]-T");
    // A null type name or category counts as empty text; the brackets and the dash stay, so the
    // parts can still be told apart.
    EXPECT_EQ(FormatName(nullptr, "Preset_X_"), "_QuendrixAudio_-[Preset_X_]-");
    EXPECT_EQ(FormatName(nullptr, nullptr), "_QuendrixAudio_-[]-");
}

TEST_F(CObjectClipboardTest, CopyPutsOneDocumentWithAZeroByte)
{
    ASSERT_TRUE(objects.Copy(Circle(2.5), nullptr, "Preset_X_"));
    ASSERT_EQ(ObjectFormats(), std::vector<std::string>{"_QuendrixAudio_-[Preset_X_]-"});
    const std::string data = Data("_QuendrixAudio_-[Preset_X_]-");
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.back(), '\0');
    // strlen stops at the first zero byte, so a length one below the size proves that the last
    // byte is the only zero.
    EXPECT_EQ(std::strlen(data.c_str()) + 1, data.size()) << "one zero byte, at the end";

    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(data.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = document.RootElement();
    EXPECT_STREQ(root->Name(), "ClipboardData");
    // An untyped copy carries no DataType, so the document does not tell which class wrote it.
    EXPECT_EQ(root->Attribute("DataType"), nullptr);
    ASSERT_NE(root->FirstChildElement("Data"), nullptr);
    EXPECT_NE(root->FirstChildElement("Data")->Attribute("size"), nullptr);
    EXPECT_EQ(data.find('\n'), std::string::npos) << "compact text";

    EXPECT_TRUE(objects.CanPaste(nullptr, "Preset_X_"));
    EXPECT_FALSE(objects.CanPaste(nullptr, "Preset_Y_"));
    // A null category matches any category, just as a null type name matches any type.
    EXPECT_TRUE(objects.CanPaste(nullptr, nullptr));
    CCircle pasted;
    ASSERT_TRUE(objects.Paste(pasted, nullptr, "Preset_X_"));
    EXPECT_EQ(pasted.m_Size, 2.5);
}

TEST_F(CObjectClipboardTest, AFailedWriteLeavesTheClipboardAlone)
{
    // The serializer fails before anything reaches the clipboard, so no half-written format
    // appears.
    const CFunctionSerializer failing([](IWriteDataStream&) { return false; });
    EXPECT_FALSE(objects.Copy(failing, "T", "C"));
    EXPECT_TRUE(ObjectFormats().empty());
}

TEST_F(CObjectClipboardTest, CopiesAddToWhatTheClipboardHolds)
{
    ASSERT_TRUE(objects.Copy(Circle(1), "A", "C"));
    ASSERT_TRUE(objects.Copy(Circle(2), "B", "C"));
    EXPECT_EQ(ObjectFormats(), (std::vector<std::string>{"_QuendrixAudio_-[C]-A", "_QuendrixAudio_-[C]-B"}));
    CCircle pasted;
    ASSERT_TRUE(objects.Paste(pasted, "B", "C"));
    EXPECT_EQ(pasted.m_Size, 2);
    // Type name and category must both match: "B" exists, but only in category "C".
    EXPECT_FALSE(objects.Paste(pasted, "B", "D"));
}

TEST_F(CObjectClipboardTest, TypedCopiesAreFoundThroughTheObjectsFactory)
{
    ASSERT_TRUE(objects.CopyTyped(Circle(4), nullptr, "C"));
    // Without a type name the format is named after the object's own class id, and the same id
    // goes into DataType.
    const std::string format = FormatName(SerializationTest::kCircleId, "C");
    ASSERT_EQ(ObjectFormats(), std::vector<std::string>{format});
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(Data(format).c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_STREQ(document.RootElement()->Attribute("DataType"), SerializationTest::kCircleId);

    // The format carries the circle's id, yet a request for the shape interface finds it too;
    // ISerialize does not match.
    EXPECT_TRUE(objects.CanPaste(kShapeInterface, "C"));
    EXPECT_TRUE(objects.CanPaste(SerializationTest::kCircleId, "C"));
    EXPECT_FALSE(objects.CanPaste(Morvane::Runtime::TypeIds::Serialization::ISerialize::GUID, "C"));
    EXPECT_TRUE(objects.CanPasteAs(kShapeInterface, "C"));
    EXPECT_FALSE(objects.CanPasteAs(kShapeInterface, "D"));
    // Creating an object needs a concrete interface to ask for, so null is no wildcard here,
    // unlike in CanPaste.
    EXPECT_FALSE(objects.CanPasteAs(nullptr, "C"));

    // The caller owns the created object, so it goes straight into a unique_ptr.
    std::unique_ptr<IShape> created(static_cast<IShape*>(objects.CreatePastedObject(kShapeInterface, "C")));
    ASSERT_NE(created, nullptr);
    auto* circle = dynamic_cast<CCircle*>(created.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->m_Reads, 0) << "the created object is not filled";
    ASSERT_TRUE(objects.Paste(*circle, kShapeInterface, "C"));
    EXPECT_EQ(circle->m_Size, 4);
}

TEST_F(CObjectClipboardTest, FormatsNamedAfterTheInterfaceAreDecidedByTheirDataType)
{
    struct Case
    {
        const char* what;
        std::function<bool(CObjectClipboard&)> copy;
        bool canPasteAs;
        bool created;
    };
    // All three formats bear the interface's name, so the name alone decides nothing: the DataType
    // must be present and name a class that a factory can create.
    const std::vector<Case> cases = {
        {"a registered class",
         [](CObjectClipboard& o) { return o.CopyTyped(Circle(3), kShapeInterface, "C"); }, true, true},
        {"a class no factory knows",
         [](CObjectClipboard& o) { return o.CopyTyped(CUnknown(), kShapeInterface, "C"); }, false, false},
        {"no data type", [](CObjectClipboard& o) { return o.Copy(Circle(3), kShapeInterface, "C"); }, false,
         false},
    };
    for (const Case& c : cases)
    {
        // Without this the format of the previous case would still be there and could answer for
        // the current one.
        clipboard.Clear();
        ASSERT_TRUE(c.copy(objects)) << c.what;
        EXPECT_EQ(objects.CanPasteAs(kShapeInterface, "C"), c.canPasteAs) << c.what;
        std::unique_ptr<IShape> created(
            static_cast<IShape*>(objects.CreatePastedObject(kShapeInterface, "C")));
        EXPECT_EQ(created != nullptr, c.created) << c.what;
    }
}

TEST_F(CObjectClipboardTest, OnlyTheFirstMatchingFormatIsTried)
{
    const std::string broken = FormatName("A", "C");
    // The size 15 is the 14 characters plus the terminating zero; the text is an unfinished tag
    // and cannot be parsed.
    ASSERT_TRUE(clipboard.SetData("<ClipboardData", 15, broken.c_str()));
    ASSERT_TRUE(objects.Copy(Circle(5), "B", "C"));
    CCircle pasted;
    // The null type name matches both formats, and the broken one comes first. Its failure ends
    // the paste without a read, although "B" behind it is readable, as the last check shows.
    EXPECT_FALSE(objects.Paste(pasted, nullptr, "C"));
    EXPECT_EQ(pasted.m_Reads, 0);
    EXPECT_TRUE(objects.Paste(pasted, "B", "C"));
}

TEST_F(CObjectClipboardTest, DataWithoutAZeroByteIsReadToItsEnd)
{
    const std::string text = "<ClipboardData><Data size=\"6.5\"/></ClipboardData>";
    const std::string format = FormatName(nullptr, "C");
    // The size leaves out the terminating zero, so the reader has to rely on the buffer's size to
    // find the end.
    ASSERT_TRUE(clipboard.SetData(text.data(), static_cast<std::int32_t>(text.size()), format.c_str()));
    CCircle pasted;
    ASSERT_TRUE(objects.Paste(pasted, nullptr, "C"));
    EXPECT_EQ(pasted.m_Size, 6.5);
}

TEST_F(CObjectClipboardTest, TheCategoryEndsAtTheFirstMarker)
{
    // The format ends in "[a]-b]-T". Reading it back cuts at the first "]-", which gives category
    // "a" and type name "b]-T", so the pair used for the copy no longer matches.
    ASSERT_TRUE(objects.Copy(Circle(1), "T", "a]-b"));
    EXPECT_FALSE(objects.CanPaste("T", "a]-b"));
    EXPECT_TRUE(objects.CanPaste("b]-T", "a"));
}

TEST_F(CObjectClipboardTest, WritersAndReadersSeeTheCallersAttributes)
{
    Morvane::Containers::CNamedAttributes attributes;
    attributes.SetValue("ApplicativeContext", "Copy");
    objects.SetNamedAttributes(&attributes);
    const Morvane::Containers::IConstNamedAttributes* written = nullptr;
    const Morvane::Containers::IConstNamedAttributes* read = nullptr;
    ASSERT_TRUE(objects.Copy(CFunctionSerializer(
                                 [&](IWriteDataStream& s)
                                 {
                                     written = s.GetNamedAttributes();
                                     return true;
                                 }),
                             nullptr, "C"));
    LambdaDeSerialize reader(
        [&](const IReadDataStream& s)
        {
            read = s.GetNamedAttributes();
            return true;
        });
    ASSERT_TRUE(objects.Paste(reader, nullptr, "C"));
    // The addresses are compared, not the contents: both streams pass on the caller's own table.
    EXPECT_EQ(written, &attributes);
    EXPECT_EQ(read, &attributes);
}

TEST(CObjectClipboardWithoutClipboardTest, EveryOperationFails)
{
    // With no clipboard behind it, each call has to report failure through its result instead of
    // using the null pointer.
    CObjectClipboard objects(nullptr);
    CCircle circle;
    EXPECT_FALSE(objects.Clear());
    EXPECT_FALSE(objects.Copy(circle, nullptr, "C"));
    EXPECT_FALSE(objects.CanPaste(nullptr, nullptr));
    EXPECT_FALSE(objects.CanPasteAs(kShapeInterface, nullptr));
    EXPECT_FALSE(objects.Paste(circle, nullptr, nullptr));
    EXPECT_EQ(objects.CreatePastedObject(kShapeInterface, nullptr), nullptr);
}

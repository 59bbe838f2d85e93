// The attributes of the elements that show or edit a parameter: display configurations, controls and
// viewers bound to parameters of the skin's model, their published values, the axes of curve and
// surface viewers, parameter information by identifier, and the deferred creation of tooltips and
// menus.

#include "SkinEngine/SkinLayoutFixture.h"

#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/CCurveViewer.h"
#include "Morvane/DataModel/CLogPositionMapper.h"
#include "Morvane/DataModel/CParamControl.h"
#include "Morvane/DataModel/CParamViewer.h"
#include "Morvane/DataModel/CSurfaceViewer.h"
#include "Morvane/SkinEngine/Model/SkinModelKeywords.h"
#include "Morvane/SkinEngine/UI/SkinUIBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace SkinLayoutTestSupport;
using DataModel::Controls::CParamControl;
using DataModel::Controls::CParamViewer;
using DataModel::Controls::CParamViewerConfig;

// A real parameter from 0 to 10, an integer one from 0 to 3 and a boolean one, for the controls to bind.
constexpr const char* kParamModel =
    "<MODEL><PARAM id='real' min='0' max='10'/><PARAM id='int' type='integer' min='0' "
    "max='3'/><PARAM id='flag' type='boolean'/></MODEL>";

// A child that notes where it was created.
class CRecordingChild : public GUI::IChildCreate
{
public:
    // The three overloads differ only in the kind of parent, so the recorded word tells which one
    // the scheduler chose.
    bool Create(GUI::ILightWidget* parent) override { return Record("light", parent); }
    bool Create(GUI::IWidget* parent) override { return Record("native", parent); }
    bool Create(GUI::IWindow* window) override { return Record("window", window); }

    // Parents are kept as bare addresses. An object may have a different address for each of its
    // interfaces, so a test must cast its expected parent to the interface of the overload before
    // comparing.
    std::vector<std::pair<std::string, const void*>> m_Created;

private:
    bool Record(const char* kind, const void* parent)
    {
        m_Created.emplace_back(kind, parent);
        return true;
    }
};

// Tests set m_ProbeAction, which runs for each PROBE of a loaded skin with that element's
// attributes. What it builds is stored in the vectors below, in document order, for the test to
// inspect after the load.
class SkinParamAttributesTest : public SkinLayoutTest
{
protected:
    void TearDown() override
    {
        // The controls are disconnected before they go.
        Unload();
        // The base's clean-up comes last, after the skin has let go of the controls held by this
        // class.
        SkinLayoutTest::TearDown();
    }

    // Each PROBE builds a control bound by its "param_id" and reads its attributes.
    void ProbesAreControls()
    {
        m_ProbeAction = [this](const Containers::IConstNamedAttributes& attributes)
        {
            // The vector owns the control through a pointer, so the reference and the skin's
            // bindings stay valid when later probes make the vector grow.
            CParamControl& control = *m_Controls.emplace_back(std::make_unique<CParamControl>());
            // The attributes are read before the connection. This order matters for
            // positions_count, which a discrete parameter replaces when it is connected.
            m_Results.push_back(ReadParamControlAttributes(Handler().GetContext(), control, attributes));
            ConnectById(Handler().GetContext(), "param_id", control, attributes);
        };
    }

    // Loads the probes with the model's parameters all referenced.
    bool LoadWithModel(const std::string& probes, std::initializer_list<const char*> referenced = {})
    {
        std::vector<const char*> ids{"real", "int", "flag"};
        ids.insert(ids.end(), referenced.begin(), referenced.end());
        // Errors printed by a failing test then belong to this load only.
        m_Log.Clear();
        const std::string skin = std::string("<SKIN>") + kParamModel + probes + "</SKIN>";
        // The skin is gone through twice. Identifiers are registered between the two passes,
        // because the load publishes only values that something refers to.
        if (!m_Factory.PreParseSkinString(skin.c_str()))
        {
            return false;
        }
        for (const char* id : ids)
        {
            Referenced().AddId(id);
        }
        return m_Factory.LoadSkinString(skin.c_str(), nullptr);
    }

    // Bound by the skin, so they outlive its unload.
    std::vector<std::unique_ptr<CParamControl>> m_Controls;
    std::vector<std::unique_ptr<CParamViewer>> m_Viewers;
    std::vector<std::unique_ptr<CParamViewerConfig>> m_Configs;
    std::vector<std::unique_ptr<CRecordingChild>> m_Children;
    // The reader's answer for each probe, kept here because the action itself returns nothing.
    std::vector<bool> m_Results;
};

// The display configuration.

TEST_F(SkinParamAttributesTest, DiscreteParametersReplaceTheCountOfPositionsAtConnection)
{
    // One skin is loaded per row, and m_Count is what the control reports once it is connected.
    struct SCase
    {
        const char* m_Attributes;
        int m_Count;
    };
    // The integer parameter from 0 to 3 has 3 - 0 + 1 = 4 positions and the boolean 2, whatever is
    // written. The continuous one keeps a written 5, while a negative count, a word or no
    // attribute gives -1.
    const SCase cases[] = {
        {"param_id='real' positions_count='5'", 5},     {"param_id='int' positions_count='5'", 4},
        {"param_id='int' positions_count='2'", 4},      {"param_id='flag' positions_count='5'", 2},
        {"param_id='real' positions_count='-1'", -1},   {"param_id='real' positions_count='-5'", -1},
        {"param_id='real' positions_count='many'", -1}, {"param_id='real'", -1},
    };
    ProbesAreControls();
    for (const SCase& row : cases)
    {
        ASSERT_TRUE(LoadWithModel(std::string("<PROBE ") + row.m_Attributes + "/>"))
            << ::testing::PrintToString(Errors());
        // A control that failed to connect would keep the count as written, so the binding is
        // checked first.
        ASSERT_NE(nullptr, m_Controls.back()->GetParam()) << row.m_Attributes;
        EXPECT_EQ(row.m_Count, m_Controls.back()->GetPositionsCount()) << row.m_Attributes;
        // Each round adds a control to the vector, and back() is the one of this round. The skin
        // goes before the next is loaded.
        Unload();
    }
    // Read before the connection: the count as written.
    CParamControl unbound;
    // With no parameter behind it there is nothing to replace the 5, which shows that the
    // replacement belongs to the connection and not to the reader.
    EXPECT_TRUE(
        ReadParamControlAttributes(Handler().GetContext(), unbound, Attributes({{"positions_count", "5"}})));
    EXPECT_EQ(5, unbound.GetPositionsCount());
}

TEST_F(SkinParamAttributesTest, FlagsAndNumbersAreReadAsWritten)
{
    // A parameter from 1 to 100 whose own curve is logarithmic.
    DataModel::Objects::CParamInfo info(DataModel::Objects::Real, 1.0, 100.0, 1.0, nullptr, nullptr, nullptr);
    info.SetPositionMapper(new DataModel::Objects::CLogPositionMapper(DataModel::Objects::Real, 1.0, 100.0),
                           true);
    struct SCase
    {
        std::vector<std::pair<const char*, const char*>> m_Attributes;
        bool m_Reverse;
        double m_Zoom;
        double m_Offset;
        bool m_PositionsZoom;
        // The value at the middle position.
        double m_Middle;
    };
    // Halfway between 1 and 100, a linear scale gives (1 + 100) / 2 = 50.5 and a logarithmic one
    // the square root of 1 * 100 = 10. The middle value thus tells which curve is in use.
    const double linear = 50.5;
    const double logarithmic = 10.0;
    // Flags are matched exactly and in lower case: "TRUE" and "True" leave a flag off, and "no"
    // does not turn off the parameter's curve. A zoom of 0.5 is raised to 1, and "3.5x" is read up
    // to its last digit as 3.5.
    const std::vector<SCase> cases = {
        {{}, false, 1.0, 0.0, false, logarithmic},
        {{{"reverse", "TRUE"}, {"use_parameter_curve", "no"}}, false, 1.0, 0.0, false, logarithmic},
        {{{"reverse", "true"}, {"use_parameter_curve", "false"}}, true, 1.0, 0.0, false, linear},
        {{{"zoom", "0.5"}, {"offset", "0.25"}, {"enable_positions_zoom", "true"}},
         false,
         1.0,
         0.25,
         true,
         logarithmic},
        {{{"zoom", "3.5x"}, {"enable_positions_zoom", "True"}}, false, 3.5, 0.0, false, logarithmic},
        // Only "log" makes the scale logarithmic, whatever the parameter's curve.
        {{{"scale", "log"}, {"use_parameter_curve", "false"}}, false, 1.0, 0.0, false, logarithmic},
        {{{"scale", "Log"}, {"use_parameter_curve", "false"}}, false, 1.0, 0.0, false, linear},
    };
    for (const SCase& row : cases)
    {
        CParamViewerConfig config(&info);
        // No row expects 2 or 0.5, so a row without these attributes shows that the reader puts
        // the defaults 1 and 0 in place and does not keep what was there.
        config.SetZoom(2.0);
        config.SetOffset(0.5);
        Containers::CNamedAttributes attributes;
        // The attributes of the row as text, so that a failure names its case.
        std::string trace;
        for (const auto& [name, value] : row.m_Attributes)
        {
            attributes.SetValue(name, value);
            trace += std::string(name) + "=" + value + " ";
        }
        EXPECT_TRUE(ReadViewerConfigAttributes(Handler().GetContext(), config, attributes));
        EXPECT_EQ(row.m_Reverse, config.IsReverse()) << trace;
        EXPECT_DOUBLE_EQ(row.m_Zoom, config.GetZoom()) << trace;
        EXPECT_DOUBLE_EQ(row.m_Offset, config.GetOffset()) << trace;
        EXPECT_EQ(row.m_PositionsZoom, config.IsPositionsZoomEnabled()) << trace;
        // A zoom of 3.5 would move the value found at position 0.5, so it is taken out before the
        // curve is checked. The offset can stay: at a zoom of 1 the row with 0.25 still gives 10.
        config.SetZoom(1.0);
        config.SetReverse(false);
        EXPECT_NEAR(row.m_Middle, config.PositionToValue(0.5), 1e-9) << trace;
    }
}

TEST_F(SkinParamAttributesTest, TheResponseCurveIsAppliedAlsoWhenAbsent)
{
    DataModel::Objects::CParamInfo info(DataModel::Objects::Real, 0.0, 1.0, 0.0, nullptr, nullptr, nullptr);
    // A configuration on each known curve, to compare with.
    for (const char* name : {"log3", "log", "exp", "square", "square_root", "exp3", "cube", ""})
    {
        // The expected curve is set by the value ReadResponseCurve returns, so this loop checks
        // that the configuration's reader agrees with that function and not the shape of each
        // curve.
        CParamViewerConfig expected(&info);
        expected.SetResponseCurve(
            ReadResponseCurve(Attributes({{"response_curve", name}}), "response_curve"));
        CParamViewerConfig config(&info);
        // A curve is in place beforehand, so a reader that left it alone would be noticed.
        config.SetResponseCurve(8);
        ASSERT_TRUE(ReadViewerConfigAttributes(Handler().GetContext(), config,
                                               Attributes({{"response_curve", name}})));
        for (double position : {0.2, 0.7})
        {
            EXPECT_DOUBLE_EQ(expected.PositionToValue(position), config.PositionToValue(position)) << name;
        }
    }
    CParamViewerConfig config(&info);
    // Without the attribute the curve goes back to the straight line: on a range of 0 to 1,
    // position 0.2 is the value 0.2.
    config.SetResponseCurve(8);
    ASSERT_TRUE(ReadViewerConfigAttributes(Handler().GetContext(), config, Attributes({})));
    EXPECT_DOUBLE_EQ(0.2, config.PositionToValue(0.2));
}

// Publications.

TEST_F(SkinParamAttributesTest, AControlPublishesWhatTheSkinRefersTo)
{
    // Two probes are bound to the same parameter. Only "k" is referred to, so "quiet" has an
    // identifier but nothing published.
    ProbesAreControls();
    ASSERT_TRUE(LoadWithModel(
        "<PROBE id='k' param_id='real' zoom='2' offset='0.25' max_zoom='4' positions_count='11' "
        "fine_ratio='4'/><PROBE id='quiet' param_id='real'/>",
        {"k.reverse", "k.positions_count", "k.zoom", "k.offset", "k.value"}))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ((std::vector<bool>{true, true}), m_Results);
    CParamControl& control = *m_Controls[0];
    EXPECT_EQ(4, control.GetFineRatio());

    ModelDynamicObjects::Param* reverse = Param("k.reverse");
    ASSERT_NE(nullptr, reverse);
    EXPECT_EQ("normal", ValueText(*reverse));
    // The orientation is published as a number with texts: 0 reads "normal" and 1 reverses the
    // control.
    reverse->SetValue(1.0);
    EXPECT_TRUE(control.IsReverse());

    ModelDynamicObjects::Param* count = Param("k.positions_count");
    ASSERT_NE(nullptr, count);
    EXPECT_EQ(DataModel::Objects::Integer, count->GetInfo().GetType());
    EXPECT_EQ(0.0, count->GetInfo().GetMin());
    EXPECT_EQ(double(INT_MAX), count->GetInfo().GetMax());
    // The attribute's 11 becomes the default of the published parameter as well as the control's
    // count.
    EXPECT_EQ(11.0, count->GetInfo().GetDefault());
    count->SetValue(6.0);
    EXPECT_EQ(6, control.GetPositionsCount());

    ModelDynamicObjects::Param* zoom = Param("k.zoom");
    ASSERT_NE(nullptr, zoom);
    // A zoom starts at 1, the whole range, and "max_zoom" sets its top. The default is the zoom
    // the element was given.
    EXPECT_EQ(1.0, zoom->GetInfo().GetMin());
    EXPECT_EQ(4.0, zoom->GetInfo().GetMax());
    EXPECT_EQ(2.0, zoom->GetInfo().GetDefault());
    // The link works both ways. Here the control changes and the published zoom follows, while the
    // other checks write to the published side.
    control.SetZoom(3.0);
    EXPECT_EQ(3.0, zoom->GetValue());

    ModelDynamicObjects::Param* offset = Param("k.offset");
    ASSERT_NE(nullptr, offset);
    EXPECT_EQ(0.0, offset->GetInfo().GetMin());
    EXPECT_EQ(1.0, offset->GetInfo().GetMax());
    EXPECT_EQ(0.25, offset->GetInfo().GetDefault());
    offset->SetValue(0.5);
    EXPECT_EQ(0.5, control.GetOffset());

    // The value drives the control's parameter, in the control's gestures.
    control.SetZoom(1.0);
    // The changes made above are taken back so that position and value are in plain proportion
    // again.
    control.SetOffset(0.0);
    control.SetReverse(false);
    // The 6 written earlier would leave the steps 0, 2, 4 and so on up to 10, and the 5 expected
    // below lies between two of them.
    control.SetPositionsCount(-1);
    ModelDynamicObjects::Param* value = Param("k.value");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(0.0, value->GetInfo().GetMin());
    EXPECT_EQ(1.0, value->GetInfo().GetMax());
    // A gesture begun on the published value must reach the control's own capture state, and end
    // there with it.
    value->BeginCapture();
    EXPECT_TRUE(control.GetParamCaptureState().IsCaptured());
    value->SetValue(0.5);
    value->EndCapture();
    EXPECT_FALSE(control.GetParamCaptureState().IsCaptured());
    // The published value is a position from 0 to 1, so 0.5 on the range from 0 to 10 is 5.
    EXPECT_DOUBLE_EQ(5.0, control.GetParam()->GetValue());
    EXPECT_DOUBLE_EQ(0.5, value->GetValue());

    // Nothing of the element no one refers to; both capture states are followed.
    EXPECT_EQ(nullptr, m_SkinUI.m_Model.GetAllObjects()->Find("quiet.zoom"));
    // Captures are followed for the quiet control too, since that does not depend on a reference.
    ASSERT_EQ(2u, m_SkinUI.m_Captures.size());
    // The comparison is one of addresses, so the cast goes to IConstCapture by way of
    // IParamViewer, the route under which the control was registered.
    EXPECT_EQ(static_cast<Core::IConstCapture*>(static_cast<DataModel::Controls::IParamViewer*>(&control)),
              m_SkinUI.m_Captures[0]);
}

// The first half binds a viewer through a skin, and the second calls the reader directly with a
// name already taken in the model.
TEST_F(SkinParamAttributesTest, AViewersValueIsReadOnlyAndARefusedPublicationFailsTheReader)
{
    m_ProbeAction = [this](const Containers::IConstNamedAttributes& attributes)
    {
        CParamViewer& viewer = *m_Viewers.emplace_back(std::make_unique<CParamViewer>());
        m_Results.push_back(ReadParamViewerAttributes(Handler().GetContext(), viewer, attributes));
        ConnectById(Handler().GetContext(), "param_id", viewer, attributes);
    };
    ASSERT_TRUE(LoadWithModel("<PROBE id='v' param_id='real'/>", {"v.value"}))
        << ::testing::PrintToString(Errors());
    // The lookup for writable parameters finds nothing, and the constant one below does. A viewer
    // shows its parameter but cannot drive it: 2.5 out of 10 is published as 0.25.
    EXPECT_EQ(nullptr, Param("v.value"));
    ModelDynamicObjects::ConstParam* value = ConstParam("v.value");
    ASSERT_NE(nullptr, value);
    ASSERT_NE(nullptr, Param("real"));
    Param("real")->SetValue(2.5);
    EXPECT_DOUBLE_EQ(0.25, value->GetValue());
    Unload();
    m_ProbeAction = nullptr;

    // A refused publication fails the reader; the later ones are still made and the settings stay.
    Referenced().AddId("w.zoom");
    Referenced().AddId("w.offset");
    // Another parameter is put under "w.zoom" first, so the reader's own publication of that name
    // is refused.
    ASSERT_TRUE(
        m_SkinUI.m_Model.AddParam("w.zoom", std::make_unique<DataModel::Objects::CCaptureParam>(), nullptr));
    CParamViewer viewer;
    // The result is false because of the zoom alone. Reading goes on after the refusal: the viewer
    // still takes the 2, and "w.offset" is published.
    EXPECT_FALSE(ReadParamViewerAttributes(Handler().GetContext(), viewer,
                                           Attributes({{"id", "w"}, {"zoom", "2"}, {"offset", "0.5"}})));
    EXPECT_EQ(2.0, viewer.GetZoom());
    ASSERT_NE(nullptr, Param("w.offset"));
    EXPECT_EQ(0.5, Param("w.offset")->GetValue());
    // The viewer is local and its offset is published in the model, so the model is emptied while
    // the viewer still exists.
    m_SkinUI.m_Model.Clear();
}

// Axes and parameter information.

TEST_F(SkinParamAttributesTest, CurveViewerAxesTakeTheirPrefixesAndTheOrientationIsPublished)
{
    DataModel::Controls::CCurveViewer viewer;
    Referenced().AddId("c.orientation");
    Referenced().AddId("c.x_zoom");
    // Each axis reads the viewer attributes under its own prefix, "x_" or "y_", and publishes them
    // under the same prefix, as in "c.x_zoom".
    EXPECT_TRUE(ReadCurveViewerAxesAttributes(
        Handler().GetContext(), viewer,
        Attributes({{"id", "c"}, {"x_zoom", "3"}, {"y_zoom", "2"}, {"orientation", "vertical"}})));
    EXPECT_EQ(3.0, viewer.GetXConfig().GetZoom());
    EXPECT_EQ(2.0, viewer.GetYConfig().GetZoom());
    EXPECT_TRUE(viewer.IsVertical());
    ModelDynamicObjects::Param* orientation = Param("c.orientation");
    ASSERT_NE(nullptr, orientation);
    EXPECT_EQ("vertical", ValueText(*orientation));
    // The published orientation stays tied to the viewer, and 0 stands for horizontal.
    orientation->SetValue(0.0);
    EXPECT_FALSE(viewer.IsVertical());
    // The top of a published zoom is 10 unless "max_zoom" says otherwise.
    ASSERT_NE(nullptr, Param("c.x_zoom"));
    EXPECT_EQ(10.0, Param("c.x_zoom")->GetInfo().GetMax());

    // "zoom" alone is no axis's, and any other orientation is horizontal.
    DataModel::Controls::CCurveViewer plain;
    // Set to vertical first, so that the false below shows the reader writing horizontal for
    // "Vertical", whose capital does not match.
    plain.SetVertical(true);
    EXPECT_TRUE(ReadCurveViewerAxesAttributes(Handler().GetContext(), plain,
                                              Attributes({{"zoom", "3"}, {"orientation", "Vertical"}})));
    EXPECT_EQ(1.0, plain.GetXConfig().GetZoom());
    EXPECT_EQ(1.0, plain.GetYConfig().GetZoom());
    EXPECT_FALSE(plain.IsVertical());

    // A prefix goes before the axes' own.
    DataModel::Controls::CCurveViewer prefixed;
    // The attribute's full name is the caller's prefix, then the axis's, then the setting: "a_" +
    // "x_" + "zoom". The unprefixed "x_zoom" of 2 is passed over.
    EXPECT_TRUE(ReadCurveViewerAxesAttributes(Handler().GetContext(), prefixed,
                                              Attributes({{"a_x_zoom", "4"}, {"x_zoom", "2"}}), "a_"));
    EXPECT_EQ(4.0, prefixed.GetXConfig().GetZoom());

    // Three different zooms would reveal swapped axes, and the bare "zoom" of 5 must reach none of
    // them.
    DataModel::Controls::CSurfaceViewer surface;
    EXPECT_TRUE(ReadSurfaceViewerAxesAttributes(
        Handler().GetContext(), surface,
        Attributes({{"x_zoom", "2"}, {"y_zoom", "3"}, {"z_zoom", "4"}, {"zoom", "5"}})));
    EXPECT_EQ(2.0, surface.GetXConfig().GetZoom());
    EXPECT_EQ(3.0, surface.GetYConfig().GetZoom());
    EXPECT_EQ(4.0, surface.GetZConfig().GetZoom());
}

TEST_F(SkinParamAttributesTest, ParameterInformationIsBoundByIdentifierAndLetGoAtUnload)
{
    m_ProbeAction = [this](const Containers::IConstNamedAttributes& attributes)
    {
        CParamViewerConfig& config = *m_Configs.emplace_back(std::make_unique<CParamViewerConfig>());
        // The prefix goes before the attribute's name, which makes it "x_param_info_id" in the
        // skin below.
        m_Results.push_back(ReadParamInfoIdAttribute(Handler().GetContext(), config, attributes, "x_"));
    };
    // The information of a parameter is published as its ".info".
    ASSERT_TRUE(LoadWithModel("<PROBE x_param_info_id='int.info'/>", {"int.info"}))
        << ::testing::PrintToString(Errors());
    EXPECT_EQ((std::vector<bool>{true}), m_Results);
    ASSERT_NE(nullptr, m_Configs[0]->GetParamInfo());
    EXPECT_EQ(3.0, m_Configs[0]->GetParamInfo()->GetMax());
    // The probe has no positions_count. The 4 comes from the information itself, an integer range
    // from 0 to 3.
    EXPECT_EQ(4, m_Configs[0]->GetPositionsCount());
    // The configuration belongs to the fixture and outlives the skin, so it must drop its pointer
    // to the information when the skin goes.
    m_SkinUI.Unload();
    EXPECT_EQ(nullptr, m_Configs[0]->GetParamInfo());
}

// Deferred creation of tooltips and menus.

TEST_F(SkinParamAttributesTest, ChildrenAreCreatedInTheCurrentLightWidgetElseNativeWidgetElseWindow)
{
    m_ProbeAction = [this](const Containers::IConstNamedAttributes&)
    {
        // Nothing is created at this point. The scheduler notes the child with the parent current
        // at this place in the skin, and the creation waits for the opening.
        ScheduleChildCreate(Handler().GetContext(),
                            *m_Children.emplace_back(std::make_unique<CRecordingChild>()));
    };
    ASSERT_TRUE(Load("<SKIN><ROW><SWATCH id='s' width='20' height='20'><PROBE/></SWATCH>"
                     "<NATIVE id='n' width='20' height='20'><PROBE/></NATIVE></ROW></SKIN>"))
        << ::testing::PrintToString(Errors());
    // The children are in document order: the first was scheduled inside the SWATCH, the second
    // inside the NATIVE.
    ASSERT_EQ(2u, m_Children.size());
    // Still empty after the load, which shows that the creation is put off until Open.
    EXPECT_TRUE(m_Children[0]->m_Created.empty());
    Open();
    using Created = std::vector<std::pair<std::string, const void*>>;
    EXPECT_EQ((Created{{"light", static_cast<GUI::ILightWidget*>(m_Swatches["s"])}}),
              m_Children[0]->m_Created);
    EXPECT_EQ((Created{{"native", static_cast<GUI::IWidget*>(m_Natives["n"])}}), m_Children[1]->m_Created);
    Unload();
    m_ProbeAction = nullptr;

    // A window alone; nothing without any parent, or in a model-only build.
    Morvane::Tests::CFakeWindow window(nullptr);
    CRecordingChild child;
    CWidgetOpenList list;
    // From here the context is set up by hand, without a skin: a list to collect what is
    // scheduled, and a widget context holding only a window.
    Handler().GetContext().PushOpenList(&list);
    Handler().GetContext().PushWidgetContext({&window, nullptr, nullptr, false}, {});
    ScheduleChildCreate(Handler().GetContext(), child);
    // The same child is scheduled again while the build is marked as model-only, which must add
    // nothing even though the window is there.
    Handler().GetModelFactory().SetUpModelRoot(Attributes({}), true);
    ScheduleChildCreate(Handler().GetContext(), child);
    // Back to a full build, so that the last call, made after the context is popped, is ignored
    // for want of a parent and for no other reason.
    Handler().GetModelFactory().SetUpModelRoot(Attributes({}), false);
    Handler().GetContext().PopWidgetContext();
    ScheduleChildCreate(Handler().GetContext(), child);
    // The list is marked open before it is executed. Of the three calls only the first may show,
    // so the record must hold exactly one entry, with the window as parent.
    list.SetOpen(true);
    list.Execute();
    EXPECT_EQ(
        (std::vector<std::pair<std::string, const void*>>{{"window", static_cast<GUI::IWindow*>(&window)}}),
        child.m_Created);
    // The list is a local of this test and must not stay with the context after it.
    Handler().GetContext().PopOpenList();
}

} // namespace

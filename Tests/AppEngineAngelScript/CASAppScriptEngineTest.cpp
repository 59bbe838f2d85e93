/*
 * Takes a skin model's dictionary through the application script engine and checks what scripts
 * then do to the model. The ids in the dictionary are declared as script classes, bound as global
 * variables, compiled together with sections and commands, and executed, after which the capture
 * parameters behind the ids show the effect. The order is declare, bind, build, execute; after a
 * Disconnect the engine needs Initialize and then the same steps again. The tests share one
 * fixture that holds dictionary, log, parameters, engine and commands, and its teardown order
 * matters because commands, engine and collection refer to one another.
 */
#include "Morvane/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Morvane/AngelScriptEngine/CASCommand.h"
#include "Morvane/AppEngineAngelScript/CASProxies.h"
#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/DataModel/CCaptureParam.h"
#include "Morvane/DataModel/ModelDynamicObjects.h"
#include "Morvane/Runtime/CDynamicObjectsDictionary.h"
#include "Morvane/SkinEngine/Model/CSkinCollection.h"

#include <angelscript.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Morvane::AppEngineAngelScript;
namespace Objects = Morvane::DataModel::Objects;

namespace Morvane::Tests
{
namespace
{

// Gives a test one live engine plus the model objects it is bound to. Parameters are found either
// through the reference AddParam returns or through their index in m_Params, which is the order of
// the AddParam calls.
class ASAppEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory returns a base pointer; the downcast is unchecked and relies on this factory
        // making a CASAppScriptEngine. The unique_ptr becomes the owner.
        m_Engine.reset(static_cast<CASAppScriptEngine*>(CASAppScriptEngineFactory().Create()));
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use
        // m_Engine without a check of their own.
        ASSERT_NE(m_Engine, nullptr);
    }

    void TearDown() override
    {
        // Commands go first, then the engine, then the collection. The collection comes last
        // because the engine's bound proxies refer to it, and its item factory may still remove
        // ids from m_Objects, which outlives this method.
        m_Commands.clear();
        m_Engine.reset();
        m_Voices.reset();
    }

    // A writable parameter published under id in the dictionary (the dictionary owns the wrapper).
    Objects::CCaptureParam& AddParam(Runtime::CDynamicObjectsDictionary& objects, const std::string& id)
    {
        // The parameter lives on the heap, so the returned reference and the address given to the
        // wrapper stay valid when the vector grows.
        auto& param = *m_Params.emplace_back(std::make_unique<Objects::CCaptureParam>());
        // The tests write values up to 300 through such parameters, so the upper bound is raised
        // well above that.
        param.GetInfo().SetMax(1000);
        objects.Add(id.c_str(), CreateParamDynamicObject(&m_Context, &param, false, 0), true);
        return param;
    }

    // Declaring comes first because binding fills the slots of the declared classes. Both calls
    // get the same dictionary here; a test that needs two different ones makes the calls itself.
    void DeclareAndBind(Runtime::CDynamicObjectsDictionary& objects)
    {
        EXPECT_TRUE(m_Engine->DeclareModelClasses(objects, &m_Log));
        EXPECT_TRUE(m_Engine->BindVariables(objects));
    }

    // Builds the section and runs "run();" through a command.
    bool BuildAndRun(const char* code)
    {
        // The command has to exist before BuildScripts, because the build is what gives a waiting
        // command its script; until then Execute does nothing.
        Core::ICommand& command = Command("run();");
        if (!m_Engine->AddScriptSection("model", code, &m_Log, 0) || !m_Engine->BuildScripts(&m_Log))
        {
            return false;
        }
        command.Execute();
        return true;
    }

    // The reference points at the heap object and not into the vector, so it survives further
    // Command calls. It dangles once m_Commands is cleared or that entry is erased.
    AngelScriptEngine::CASCommand& Command(const char* code, const char* thisId = "", int line = 0)
    {
        m_Commands.emplace_back(m_Engine->CreateCommand(code, thisId, "commands", line));
        return static_cast<AngelScriptEngine::CASCommand&>(*m_Commands.back());
    }

    // Fetched anew at every use, so that after Disconnect and Initialize a test talks to the
    // script engine now in force and not to a remembered one.
    AngelScript::asIScriptEngine* Script() { return m_Engine->GetEngine().GetScriptEngine(); }

    // Joins the log as "type|text" entries, so a message of type 1 with the text "x" reads "1|x".
    // It serves for searching and as the explanation printed by a failed check.
    std::string Messages() const
    {
        std::string text;
        const auto& messages = m_Log.GetMessages();
        for (int i = 0; i < messages.GetCount(); ++i)
        {
            text += std::to_string(messages[i].m_Type) + "|" + messages[i].m_Text.GetString() + "\n";
        }
        return text;
    }

    // The declarations of the properties of a registered type, one a line.
    std::string Properties(const char* typeDeclaration)
    {
        AngelScript::asITypeInfo* type = Script()->GetTypeInfoByDecl(typeDeclaration);
        if (type == nullptr)
        {
            return "<none>";
        }
        std::string text;
        for (AngelScript::asUINT i = 0; i < type->GetPropertyCount(); ++i)
        {
            // The second argument asks for namespaces, hence "Mv::Param@ level;" and not "Param@
            // level;" in the expected texts.
            text += std::string(type->GetPropertyDeclaration(i, true)) + ";";
        }
        return text;
    }

    // The bound dictionary and collection outlive the engine, as a skin model's do.
    Runtime::CDynamicObjectsDictionary m_Objects;
    std::unique_ptr<AppEngine::CSkinCollection> m_Voices;
    ModelDynamicObjectContext m_Context;
    CoreUtilities::CMemMessageLog m_Log;
    std::vector<std::unique_ptr<Objects::CCaptureParam>> m_Params;
    std::unique_ptr<CASAppScriptEngine> m_Engine;
    // Declared last and therefore destroyed first, the same order that TearDown follows
    // explicitly.
    std::vector<std::unique_ptr<Core::ICommand>> m_Commands;
};

// Looks up the model types right after creation, before a dictionary is declared, which shows that
// they come with the engine and not from a model. Building with no section and no command must
// succeed too.
TEST_F(ASAppEngineTest, FactoryGivesAnEngineWithTheModelTypesThatBuildsAnEmptyModule)
{
    for (const char* type : {"Mv::Object", "Mv::Event", "Mv::ConstParam", "Mv::Param", "Mv::ConstCurve",
                             "Mv::Curve", "Mv::ConstSurface", "Mv::Surface", "Mv::ConstProperty",
                             "Mv::Property", "Mv::ConstString", "Mv::String", "Mv::Action"})
    {
        EXPECT_NE(Script()->GetTypeInfoByDecl(type), nullptr) << type;
    }
    EXPECT_NE(Script()->GetGlobalFunctionByDecl("ref@ getObjectById(const string &in)"), nullptr);
    EXPECT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
}

// Publishes two parameters under the prefix "filter" and one without a prefix, so a test sees both
// a group, which becomes an object of a generated class, and a plain parameter, which becomes a
// global of type Mv::Param.
class ASWorkedExampleTest : public ASAppEngineTest
{
protected:
    void SetUp() override
    {
        ASAppEngineTest::SetUp();
        m_Cutoff = &AddParam(m_Objects, "filter.cutoff");
        m_Q = &AddParam(m_Objects, "filter.q");
        m_Gain = &AddParam(m_Objects, "gain");
        // A start value other than zero makes reads of filter.q visible: gain = filter.q + 1 must
        // give 5.
        m_Q->SetValue(4);
    }

    Objects::CCaptureParam* m_Cutoff = nullptr;
    Objects::CCaptureParam* m_Q = nullptr;
    Objects::CCaptureParam* m_Gain = nullptr;
};

TEST_F(ASWorkedExampleTest, ScriptsWriteTheModelThroughDeclaredClassesAndGlobals)
{
    EXPECT_TRUE(m_Engine->DeclareModelClasses(m_Objects, &m_Log));
    EXPECT_EQ(m_Engine->GetTotalCount(), 4);
    // Members of a group are handles, while the group itself and a lone parameter are bound as
    // globals without a handle, as the two declarations looked up below show.
    EXPECT_EQ(Properties("Mv::_ObjectClass1"), "Mv::Param@ cutoff;Mv::Param@ q;");
    EXPECT_TRUE(m_Engine->BindVariables(m_Objects));
    EXPECT_GE(Script()->GetGlobalPropertyIndexByDecl("Mv::_ObjectClass1 filter"), 0);
    EXPECT_GE(Script()->GetGlobalPropertyIndexByDecl("Mv::Param gain"), 0);
    ASSERT_TRUE(BuildAndRun("void run() { filter.cutoff = 200; gain = filter.q + 1; }")) << Messages();
    EXPECT_EQ(m_Cutoff->GetValue(), 200);
    EXPECT_EQ(m_Gain->GetValue(), 5);
}

// Looks ids up at run time from within a script, both ids that exist and four kinds that must give
// null.
TEST_F(ASWorkedExampleTest, GetObjectByIdFindsDeclaredMembersAndNothingElse)
{
    DeclareAndBind(m_Objects);
    ASSERT_TRUE(m_Engine->RegisterGraphicsAPI("Mv::Graphics"));
    // An assignment without "@" writes through the handle, so "cutoff = 300" sets the parameter
    // and does not rebind the variable. The four flags start false and are set after the writes,
    // so a script that stops early leaves them false. They cover an unknown root, an undeclared
    // member of a known group, an index on a group that is no collection, and a member of the
    // script's own int.
    ASSERT_TRUE(BuildAndRun(R"(
        int level = 7;
        bool unknown = false, unbound = false, indexed = false, primitive = false;
        void run()
        {
            Mv::Param@ cutoff = cast<Mv::Param>(getObjectById("filter.cutoff"));
            cutoff = 300;
            cast<Mv::Param>(getObjectById("gain")).opAssign(9);
            unknown = getObjectById("nothing.cutoff") is null;
            unbound = getObjectById("filter.width") is null;
            indexed = getObjectById("filter[3]") is null;
            primitive = getObjectById("level.x") is null;
        })"))
        << Messages();
    EXPECT_EQ(m_Cutoff->GetValue(), 300);
    EXPECT_EQ(m_Gain->GetValue(), 9);
    for (const char* name : {"unknown", "unbound", "indexed", "primitive"})
    {
        AngelScript::asIScriptModule* module = m_Engine->GetEngine().GetModule();
        // The lookup gives a negative number for an unknown name, so it is checked before the
        // address is taken. The address is read as bool because the script declares these
        // variables as bool.
        const int index = module->GetGlobalVarIndexByName(name);
        ASSERT_GE(index, 0) << name;
        EXPECT_TRUE(*static_cast<bool*>(module->GetAddressOfGlobalVar(index))) << name;
    }
    // No line of the script touches filter.q, so a lookup that hit the wrong member would show
    // here as a changed 4.
    EXPECT_EQ(m_Q->GetValue(), 4);
}

// Follows one command and one proxy across a Disconnect: the command loses its script, the proxy
// its object, and a fresh Initialize lets newly built scripts work on the same dictionary.
TEST_F(ASWorkedExampleTest, DisconnectDropsScriptsAndKillsProxiesUntilANewInitialisation)
{
    DeclareAndBind(m_Objects);
    AngelScriptEngine::CASCommand& set = Command("filter.cutoff = 50;");
    ASSERT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
    AngelScript::asIScriptEngine* script = Script();
    const int index = script->GetGlobalPropertyIndexByName("gain");
    void* gainProxy = nullptr;
    // The last argument receives the registered address of the global, which for this object type
    // is the proxy itself; the other outputs are not wanted and stay null.
    script->GetGlobalPropertyByIndex(index, nullptr, nullptr, nullptr, nullptr, nullptr, &gainProxy);
    auto* gain = static_cast<CASCaptureParamProxy*>(gainProxy);
    // An extra reference keeps the proxy in memory after Disconnect, so the test can go on calling
    // it. The Release at the end balances it.
    gain->AddRef();
    set.Execute();
    EXPECT_EQ(m_Cutoff->GetValue(), 50);
    m_Engine->Disconnect();
    EXPECT_FALSE(set.HasScript());
    // The parameter is moved off 50 by hand first; had the command still run, it would be back at
    // 50 afterwards.
    m_Cutoff->SetValue(1);
    set.Execute();
    EXPECT_EQ(m_Cutoff->GetValue(), 1);
    // Outside a running script a dead proxy has no context to raise an exception in, and the read
    // simply yields 0.
    EXPECT_EQ(gain->Read(), 0);

    // Read while a script of the new initialisation runs, the kept handle raises the script exception.
    static CASCaptureParamProxy* s_Kept = nullptr;
    // A static is needed since the function registered with scripts is a plain function without
    // captures, and a local struct may use static but not automatic variables of its enclosing
    // function. Assigning apart from the initialiser sets it on every run of the test.
    s_Kept = gain;
    struct SReader
    {
        static double Read() { return s_Kept->Read(); }
    };
    ASSERT_TRUE(m_Engine->Initialize());
    // Registered on the script engine that is current after Initialize and before the build,
    // because a script can call only functions the engine knows when it is compiled.
    ASSERT_GE(Script()->RegisterGlobalFunction("double readKept()", AngelScript::asFUNCTION(SReader::Read),
                                               AngelScript::asCALL_CDECL),
              0);
    // The new initialisation starts without the model's classes and globals, so both steps are
    // repeated although the dictionary has not changed.
    DeclareAndBind(m_Objects);
    ASSERT_TRUE(BuildAndRun("void run() { filter.q = 11; } void read() { readKept(); }")) << Messages();
    EXPECT_EQ(m_Q->GetValue(), 11);
    AngelScript::asIScriptFunction* read = m_Engine->GetEngine().GetModule()->GetFunctionByName("read");
    ASSERT_NE(read, nullptr);
    // The test uses its own context, because a command's Execute reports nothing back, while a
    // context keeps its state and the exception text. The text is compared before Release, as it
    // belongs to the context.
    AngelScript::asIScriptContext* context = Script()->CreateContext();
    ASSERT_GE(context->Prepare(read), 0);
    EXPECT_EQ(context->Execute(), AngelScript::asEXECUTION_EXCEPTION);
    EXPECT_STREQ(context->GetExceptionString(), "Dead object access");
    context->Release();
    gain->Release();
}

// Groups with equal members share one class: a and b both hold just level and get class 1, c has
// one member more and gets class 2. The numbers continue over a Disconnect, so the same groups
// start at 3 afterwards.
TEST_F(ASAppEngineTest, GroupsOfOneStructureShareAGeneratedClassAndNumberingGoesOn)
{
    Runtime::CDynamicObjectsDictionary& objects = m_Objects;
    AddParam(objects, "a.level");
    AddParam(objects, "b.level");
    AddParam(objects, "c.level");
    AddParam(objects, "c.default");
    EXPECT_TRUE(m_Engine->DeclareModelClasses(objects, &m_Log));
    EXPECT_EQ(Properties("Mv::_ObjectClass1"), "Mv::Param@ level;");
    // Members follow the order of their ids and not that of the AddParam calls, which put c.level
    // first. The id part "default" is a reserved word in AngelScript and appears as defaultValue.
    EXPECT_EQ(Properties("Mv::_ObjectClass2"), "Mv::Param@ defaultValue;Mv::Param@ level;");
    EXPECT_TRUE(m_Engine->BindVariables(objects));
    EXPECT_GE(Script()->GetGlobalPropertyIndexByDecl("Mv::_ObjectClass1 a"), 0);
    EXPECT_GE(Script()->GetGlobalPropertyIndexByDecl("Mv::_ObjectClass1 b"), 0);
    ASSERT_TRUE(BuildAndRun("void run() { a.level = 1; b.level = 2; c.level = 3; c.defaultValue = 4; }"))
        << Messages();
    EXPECT_EQ(m_Params[0]->GetValue(), 1);
    EXPECT_EQ(m_Params[1]->GetValue(), 2);
    EXPECT_EQ(m_Params[2]->GetValue(), 3);
    EXPECT_EQ(m_Params[3]->GetValue(), 4);

    // The command made by BuildAndRun belongs to the first initialisation and is dropped before
    // the engine starts over.
    m_Commands.clear();
    m_Engine->Disconnect();
    ASSERT_TRUE(m_Engine->Initialize());
    EXPECT_TRUE(m_Engine->DeclareModelClasses(objects, &m_Log));
    EXPECT_EQ(Properties("Mv::_ObjectClass3"), "Mv::Param@ level;");
    EXPECT_EQ(Script()->GetTypeInfoByDecl("Mv::_ObjectClass1"), nullptr);
}

// Shows what becomes of class names chosen by id: a takes its name, b asks for the same name with
// other members and falls back to a generated one, and gain, a lone parameter, gets no class at
// all.
TEST_F(ASAppEngineTest, ClassChoicesNameClassesOnceAndWarnOnAnotherStructure)
{
    Runtime::CDynamicObjectsDictionary& objects = m_Objects;
    AddParam(objects, "a.level");
    AddParam(objects, "b.level");
    AddParam(objects, "b.pan");
    AddParam(objects, "gain");
    EXPECT_TRUE(m_Engine->SetObjectClass("a", "Channel"));
    // The first choice for an id stands; a second one is refused and its name never becomes a
    // type.
    EXPECT_FALSE(m_Engine->SetObjectClass("a", "Other"));
    // Two ids may ask for one name. Whether their members agree is found out in
    // DeclareModelClasses, so this call succeeds although b also has pan.
    EXPECT_TRUE(m_Engine->SetObjectClass("b", "Channel"));
    EXPECT_TRUE(m_Engine->SetObjectClass("gain", "Knob"));
    DeclareAndBind(objects);
    EXPECT_EQ(Properties("Channel"), "Mv::Param@ level;");
    EXPECT_EQ(Script()->GetTypeInfoByDecl("Other"), nullptr);
    EXPECT_EQ(Script()->GetTypeInfoByDecl("Knob"), nullptr);
    EXPECT_GE(Script()->GetGlobalPropertyIndexByDecl("Channel a"), 0);
    // The number is 2 although b has the first generated name here, because the class chosen for a
    // used up number 1.
    EXPECT_GE(Script()->GetGlobalPropertyIndexByDecl("Mv::_ObjectClass2 b"), 0);
    EXPECT_GE(Script()->GetGlobalPropertyIndexByDecl("Mv::Param gain"), 0);
    const auto& messages = m_Log.GetMessages();
    // The mismatch costs one message and nothing more: declaring still returned true and b stays
    // usable through its own class.
    ASSERT_EQ(messages.GetCount(), 1) << Messages();
    EXPECT_EQ(messages[0].m_Type, 1);
    EXPECT_EQ(messages[0].m_Level, 0u);
    // The structure of the id being declared comes first, the one already stored under the name
    // after "vs". Members are listed without the handle sign.
    EXPECT_STREQ(messages[0].m_Text.GetString(),
                 "b is incompatible with previous definition of Channel:\n"
                 "Object{Mv::Param level;Mv::Param pan;}\nvs\nObject{Mv::Param level;}");
    ASSERT_TRUE(BuildAndRun("void run() { a.level = 1; b.pan = 2; }")) << Messages();
    EXPECT_EQ(m_Params[0]->GetValue(), 1);
    EXPECT_EQ(m_Params[2]->GetValue(), 2);
}

// Letters, digits and underscores next to the word block the replacement, while a dot, a bracket,
// a space or the end of the text lets it through. In "thisthis this" the last word alone changes.
TEST_F(ASAppEngineTest, ThisIsReplacedAsAWholeWordOnly)
{
    struct SCase
    {
        const char* m_Code;
        const char* m_Expected;
    };
    for (const SCase& c :
         {SCase{"this.max = 1", "gain.max = 1"}, SCase{"this", "gain"}, SCase{"f(this);", "f(gain);"},
          SCase{"thisx", "thisx"}, SCase{"_this", "_this"}, SCase{"this_", "this_"}, SCase{"this1", "this1"},
          SCase{"xthis", "xthis"}, SCase{"thisthis this", "thisthis gain"}})
    {
        EXPECT_EQ(CASAppScriptEngine::ReplaceThis(c.m_Code, "gain"), c.m_Expected) << c.m_Code;
    }
}

// A command is inert until a build has compiled it, and a later build works with the commands that
// exist at that time.
TEST_F(ASAppEngineTest, CommandsRunOnlyOnceBuiltAndAreCompiledOnce)
{
    Runtime::CDynamicObjectsDictionary& objects = m_Objects;
    Objects::CCaptureParam& gain = AddParam(objects, "gain");
    DeclareAndBind(objects);
    // The id given here stands in for the word this, so the code compiled is "gain += 1;".
    AngelScriptEngine::CASCommand& command = Command("this += 1;", "gain");
    ASSERT_NE(m_Commands.back(), nullptr);
    command.Execute();
    // Still 0 because the Execute above came before the build; had it run, the value would be 1.
    EXPECT_EQ(gain.GetValue(), 0);
    EXPECT_FALSE(command.HasScript());
    ASSERT_TRUE(m_Engine->AddScriptSection("model", "int built = 0;", &m_Log, 0));
    ASSERT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
    ASSERT_TRUE(command.HasScript());
    // A command deleted between two builds takes its record with it.
    m_Commands.clear();
    AngelScriptEngine::CASCommand& later = Command("gain = 20;");
    ASSERT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
    later.Execute();
    EXPECT_EQ(gain.GetValue(), 20);
    // The log stays empty over the early Execute, the deletion and both builds, so none of them is
    // reported as an error.
    EXPECT_EQ(m_Log.GetMessagesCount(), 0) << Messages();
}

// A model built twice declares and binds twice: what the first build bound stays where its compiled
// scripts reach it, names new to the second get their globals, and a name bound before keeps its class.
TEST_F(ASAppEngineTest, BindingAgainKeepsWhatIsBoundAndAddsNewNames)
{
    Runtime::CDynamicObjectsDictionary& objects = m_Objects;
    Objects::CCaptureParam& gain = AddParam(objects, "gain");
    Objects::CCaptureParam& level = AddParam(objects, "voice.level");
    DeclareAndBind(objects);
    AngelScriptEngine::CASCommand& first = Command("gain = gain + 2; voice.level = 1;");
    ASSERT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();

    Objects::CCaptureParam& mix = AddParam(objects, "mix");
    // This adds a member to a group whose class exists by now. The class keeps its one property,
    // so voice.pan is not reachable from scripts.
    AddParam(objects, "voice.pan");
    DeclareAndBind(objects);
    AngelScriptEngine::CASCommand& second = Command("mix = gain + 1;");
    EXPECT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
    // The order matters for the numbers: first raises gain from 0 to 2, then second reads it and
    // sets mix to 3. That first works at all shows that the scripts of the earlier build survived
    // the later one.
    first.Execute();
    second.Execute();
    EXPECT_EQ(gain.GetValue(), 2);
    EXPECT_EQ(level.GetValue(), 1);
    EXPECT_EQ(mix.GetValue(), 3);
    EXPECT_EQ(Properties("Mv::_ObjectClass1"), "Mv::Param@ level;");
    EXPECT_EQ(m_Log.GetMessagesCount(), 0) << Messages();
}

// Commands of collection items may outlive their engine, and an engine may outlive them: whichever goes
// first tells the other.
TEST_F(ASAppEngineTest, CommandsAndTheirEngineMayGoInEitherOrder)
{
    Command("int a = 1;");
    AngelScriptEngine::CASCommand& kept = Command("int b = 2;");
    // Destroys the first command before the build, which must then compile just the remaining one.
    m_Commands.erase(m_Commands.begin());
    ASSERT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
    EXPECT_TRUE(kept.HasScript());
    // Now the engine goes first. It takes the script from the command and clears its owner, after
    // which Execute has to return without effect.
    m_Engine.reset();
    EXPECT_FALSE(kept.HasScript());
    EXPECT_EQ(kept.GetOwner(), nullptr);
    kept.Execute();
}

TEST_F(ASAppEngineTest, CompileFailuresNameTheLineOfTheSkinFile)
{
    // The last argument is the number of lines before the section in its file. The error is on the
    // section's second line, so 9 + 2 gives the 11 expected below.
    ASSERT_TRUE(m_Engine->AddScriptSection("skin.txt", "int a = 1;\nint b = ;\n", &m_Log, 9));
    EXPECT_FALSE(m_Engine->BuildScripts(&m_Log));
    ASSERT_GT(m_Log.GetMessagesCount(), 0);
    EXPECT_NE(Messages().find("skin.txt(11:"), std::string::npos) << Messages();

    m_Log.Clear();
    m_Commands.clear();
    // Starting over drops the faulty section, so the next failure can come from the command alone.
    m_Engine->Disconnect();
    ASSERT_TRUE(m_Engine->Initialize());
    AngelScriptEngine::CASCommand& command = Command("int x = ;", "", 9);
    EXPECT_FALSE(m_Engine->BuildScripts(&m_Log));
    EXPECT_FALSE(command.HasScript());
    EXPECT_NE(Messages().find("commands(10:"), std::string::npos) << Messages();
}

TEST_F(ASAppEngineTest, CommandsRunWithoutALog)
{
    // Indexing an empty array raises a script exception. It runs before the printing command,
    // which shows that a failed command does not stop the next one.
    AngelScriptEngine::CASCommand& fails = Command("int[] a; a[3] = 1;");
    AngelScriptEngine::CASCommand& prints = Command("print(\"from a command\\n\");");
    ASSERT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
    // Cleared after the build, so that the count at the end speaks of the two executions alone.
    m_Log.Clear();
    testing::internal::CaptureStdout();
    fails.Execute();
    prints.Execute();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("from a command"), std::string::npos);
    EXPECT_EQ(m_Log.GetMessagesCount(), 0) << Messages();
}

// A child that the declaration did not see gets no slot, and a declared member without a child stays
// null: scripts get the null-handle exception instead of a pointer of another kind.
TEST_F(ASAppEngineTest, BindingPlacesChildrenByDeclaredNameOnly)
{
    Runtime::CDynamicObjectsDictionary declared;
    AddParam(declared, "group.b");
    AddParam(declared, "group.c");
    Runtime::CDynamicObjectsDictionary& bound = m_Objects;
    Objects::CCaptureParam& a = AddParam(bound, "group.a");
    Objects::CCaptureParam& c = AddParam(bound, "group.c");
    // The class of group gets the members b and c from one dictionary, then binding reads a and c
    // from another. Filling slots by position would put a into the slot of b, and the script's
    // "group.b = 1" would then change a, which is checked to stay 0.
    EXPECT_TRUE(m_Engine->DeclareModelClasses(declared, &m_Log));
    EXPECT_TRUE(m_Engine->BindVariables(bound));
    ASSERT_TRUE(m_Engine->AddScriptSection("model", R"(
        bool missing = false;
        void run() { group.c = 3; try { group.b = 1; } catch { missing = true; } })",
                                           &m_Log, 0));
    AngelScriptEngine::CASCommand& run = Command("run();");
    ASSERT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
    run.Execute();
    EXPECT_EQ(c.GetValue(), 3);
    EXPECT_EQ(a.GetValue(), 0);
    AngelScript::asIScriptModule* module = m_Engine->GetEngine().GetModule();
    EXPECT_TRUE(
        *static_cast<bool*>(module->GetAddressOfGlobalVar(module->GetGlobalVarIndexByName("missing"))));
}

// Collection items whose objects the item factory publishes in the bound dictionary.
class CVoiceItems : public AppEngine::ISkinCollectionItemFactory
{
public:
    CVoiceItems(Runtime::CDynamicObjectsDictionary& objects, std::function<void(const std::string&)> add)
        : m_Objects(objects), m_Add(std::move(add))
    {
    }
    int GetCount() const override { return m_Count; }
    // Growth is counted here and shrinking in EndResize: going from 2 to 3 adds 1 now, going from
    // 3 to 1 subtracts 2 there.
    void BeginResize(int delta) override { m_Count += delta > 0 ? delta : 0; }
    bool CreateItem(int index, const Containers::CNamedAttributes&) override
    {
        m_Add("voices[" + std::to_string(index) + "].gain");
        return true;
    }
    bool PreCompileItem(int, const Containers::CNamedAttributes&) override { return true; }
    void DestroyItem(int index) override
    {
        // Takes the id out of the dictionary, while the parameter itself stays in m_Params, so a
        // test can still read it after its item is gone.
        m_Objects.Remove(("voices[" + std::to_string(index) + "].gain").c_str());
    }
    AppEngine::ISkinCollectionItem* GetItem(int) override { return nullptr; }
    void EndResize(int delta) override { m_Count += delta < 0 ? delta : 0; }

private:
    Runtime::CDynamicObjectsDictionary& m_Objects;
    std::function<void(const std::string&)> m_Add;
    int m_Count = 0;
};

TEST_F(ASAppEngineTest, CollectionElementsFollowTheCountOfTheirCollection)
{
    Runtime::CDynamicObjectsDictionary& objects = m_Objects;
    m_Voices = std::make_unique<AppEngine::CSkinCollection>("voices");
    AppEngine::CSkinCollection& voices = *m_Voices;
    voices.SetItemFactory(new CVoiceItems(objects, [&](const std::string& id) { AddParam(objects, id); }));
    // Two items are made before declaring, because the element class is derived from ids such as
    // "voices[0].gain" in the dictionary.
    voices.SetCount(2);
    objects.Add("voices", CreateCollectionDynamicObject(&m_Context, &voices, false, 0), true);
    DeclareAndBind(objects);
    EXPECT_EQ(Properties("Mv::_ObjectClass1"), "Mv::Param@ gain;");
    // The element class is numbered before the collection class that refers to it, hence 1 and 2.
    EXPECT_NE(Script()->GetTypeInfoByDecl("Mv::_CollectionClass2"), nullptr);
    EXPECT_GE(Script()->GetGlobalPropertyIndexByDecl("Mv::_CollectionClass2 voices"), 0);
    // The handles taken in keep are used after the count has changed twice. In grown, first must
    // still be the very object voices[0] gives, so growing may not rebuild existing elements; in
    // shrunk, second refers to an element that no longer exists and must raise an exception.
    ASSERT_TRUE(m_Engine->AddScriptSection("model", R"(
        Mv::_ObjectClass1@ first;
        Mv::_ObjectClass1@ second;
        bool same = false, dead = false;
        void keep() { @first = voices[0]; @second = voices[1]; }
        void grown() { voices[2].gain = 5; first.gain = 7; same = first is voices[0]; }
        void shrunk() { try { second.gain = 1; } catch { dead = true; } })",
                                           &m_Log, 0));
    AngelScriptEngine::CASCommand& keep = Command("keep();");
    AngelScriptEngine::CASCommand& grown = Command("grown();");
    AngelScriptEngine::CASCommand& shrunk = Command("shrunk();");
    ASSERT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
    keep.Execute();
    // The engine is bound and built by now, so voices[2] has to become reachable without another
    // declare or bind.
    voices.SetCount(3);
    ASSERT_EQ(m_Params.size(), 3u);
    grown.Execute();
    EXPECT_EQ(m_Params[2]->GetValue(), 5);
    EXPECT_EQ(m_Params[0]->GetValue(), 7);
    AngelScript::asIScriptModule* module = m_Engine->GetEngine().GetModule();
    EXPECT_TRUE(*static_cast<bool*>(module->GetAddressOfGlobalVar(module->GetGlobalVarIndexByName("same"))));
    // Items 1 and 2 go and item 0 stays. The write through second is caught in the script, and
    // parameter 1 keeps its 0.
    voices.SetCount(1);
    shrunk.Execute();
    EXPECT_EQ(m_Params[1]->GetValue(), 0);
    EXPECT_TRUE(*static_cast<bool*>(module->GetAddressOfGlobalVar(module->GetGlobalVarIndexByName("dead"))));
    m_Commands.clear();
    m_Engine->Disconnect();
}

// Indices are ordered as text, so "[10]" comes before "[2]" and declares the element class alone; the
// collection's signature names that class followed by "[]".
TEST_F(ASAppEngineTest, CollectionClassTakesItsElementFromTheFirstIndexAsText)
{
    Runtime::CDynamicObjectsDictionary& objects = m_Objects;
    m_Voices = std::make_unique<AppEngine::CSkinCollection>("bank");
    // This collection has no item factory; its elements are known solely from the ids added below.
    objects.Add("bank", CreateCollectionDynamicObject(&m_Context, m_Voices.get(), false, 0), true);
    AddParam(objects, "bank[2].gain");
    AddParam(objects, "bank[10].pan");
    AddParam(objects, "solo.level");
    // The collection keeps its generated class name, yet its signature is stored under the chosen
    // one. The group solo is then compared with it, does not match, and gets a generated class as
    // well.
    EXPECT_TRUE(m_Engine->SetObjectClass("bank", "Shared"));
    EXPECT_TRUE(m_Engine->SetObjectClass("solo", "Shared"));
    EXPECT_TRUE(m_Engine->DeclareModelClasses(objects, &m_Log));
    EXPECT_EQ(Properties("Mv::_ObjectClass1"), "Mv::Param@ pan;");
    EXPECT_NE(Script()->GetTypeInfoByDecl("Mv::_CollectionClass2"), nullptr);
    EXPECT_EQ(Properties("Mv::_ObjectClass3"), "Mv::Param@ level;");
    // bank[2].gain has a structure of its own but yields no class, since the element class was
    // settled by bank[10].
    EXPECT_EQ(Script()->GetTypeInfoByDecl("Mv::_ObjectClass4"), nullptr);
    ASSERT_EQ(m_Log.GetMessagesCount(), 1) << Messages();
    EXPECT_STREQ(m_Log.GetMessages()[0].m_Text.GetString(),
                 "solo is incompatible with previous definition of Shared:\n"
                 "Object{Mv::Param level;}\nvs\nCollection{Mv::_ObjectClass1[];}");
    EXPECT_TRUE(m_Engine->BuildScripts(&m_Log)) << Messages();
}

} // namespace
} // namespace Morvane::Tests

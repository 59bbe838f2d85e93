/*
 * Turns what the parser reports into one line of text, so that a test can compare a whole parse
 * with a single string. The fixture registers function-backed handlers on its parser, and each
 * call appends to the fixture's event text. The recorder builds the same kind of text from
 * elements handed to it through the element handler interface. Both format start elements with the
 * same function, so a direct parse and a replay can be compared as strings.
 */
#pragma once

// A skin parser with a message log and handlers that write every element they receive into one
// event text ("<A color=red>", "</A>"), for the skin engine's tests.

#include "Morvane/CoreUtilities/CMemMessageLog.h"
#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Morvane::Tests
{

inline std::string DescribeStart(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(attributes.NewNamesIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> values(attributes.NewValuesIterator());
    // The two iterators move in step and the names alone decide the end, so this relies on both
    // giving the attributes in the same order and number.
    for (names->Start(), values->Start(); !names->IsEnd(); names->Next(), values->Next())
    {
        pairs.emplace_back(names->GetCurrent(), values->GetCurrent());
    }
    // Sorting by name keeps the text independent of the container's order: b=2 and a=1 on A always
    // give "<A a=1 b=2>".
    std::sort(pairs.begin(), pairs.end());
    std::string text = std::string("<") + name;
    for (const auto& [attribute, value] : pairs)
    {
        text += " " + attribute + "=" + value;
    }
    return text + ">";
}

class CBeginFunction : public AppEngine::CSkinParser::BeginHandler
{
public:
    using Function = std::function<bool(const Containers::IConstNamedAttributes&)>;
    // The optional flag is set by the destructor, so it has to outlive the handler.
    explicit CBeginFunction(Function function, bool* destroyed = nullptr)
        : m_Function(std::move(function)), m_Destroyed(destroyed)
    {
    }
    ~CBeginFunction() override
    {
        if (m_Destroyed != nullptr)
            *m_Destroyed = true;
    }
    bool Execute(const Containers::IConstNamedAttributes& attributes) override { return m_Function(attributes); }

private:
    Function m_Function;
    bool* m_Destroyed;
};

class CEndFunction : public AppEngine::CSkinParser::EndHandler
{
public:
    explicit CEndFunction(std::function<bool()> function) : m_Function(std::move(function)) {}
    bool Execute() override { return m_Function(); }

private:
    std::function<bool()> m_Function;
};

// Collects a replayed element stream as the same event text.
class CEventRecorder : public AppEngine::IParserElementHandler
{
public:
    bool StartElement(const char* name, Containers::INamedAttributes& attributes) override
    {
        m_Events += (m_Events.empty() ? "" : " ") + DescribeStart(name, attributes);
        return true;
    }
    bool EndElement(const char* name) override
    {
        // The space is unconditional because an end element follows at least its own start, so the
        // text is not empty here.
        m_Events += std::string(" </") + name + ">";
        return true;
    }
    std::string m_Events;
};

class SkinParserTest : public ::testing::Test
{
protected:
    // Every element of these names is written into the events.
    void Record(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            // The handlers run after this loop has ended, so they capture a copy of the name and
            // not the caller's pointer.
            const std::string element(name);
            m_Parser.RegisterBeginHandler(name, new CBeginFunction([this, element](const auto& attributes) {
                AddEvent(DescribeStart(element.c_str(), attributes));
                return true;
            }));
            m_Parser.RegisterEndHandler(name, new CEndFunction([this, element] {
                AddEvent("</" + element + ">");
                return true;
            }));
        }
    }
    void AddEvent(const std::string& event) { m_Events += (m_Events.empty() ? "" : " ") + event; }

    // The texts of the messages of one type, in order.
    std::vector<std::string> Messages(int type) const
    {
        std::vector<std::string> texts;
        for (int index = 0; index < m_Log.GetMessages().GetCount(); ++index)
        {
            const auto& message = m_Log.GetMessages().GetItems()[index];
            if (message.m_Type == type)
                texts.emplace_back(message.m_Text.GetString());
        }
        return texts;
    }
    std::vector<std::string> Errors() const { return Messages(Core::IMessageLog::kError); }
    std::vector<std::string> Warnings() const { return Messages(Core::IMessageLog::kWarning); }

    // The log is declared before the parser, which keeps its address: members are built in this
    // order and destroyed in reverse.
    CoreUtilities::CMemMessageLog m_Log;
    AppEngine::CSkinParser m_Parser{&m_Log};
    std::string m_Events;
};

} // namespace Morvane::Tests

// The view of a parser's state that a second parser continues with (sub-skins, collection items).

#include "Morvane/SkinEngine/Parser/CSkinParser.h"

#include "Morvane/Serialization/CNamedAttributesSerializer.h"
#include "Morvane/Serialization/IReadDataStream.h"
#include "Morvane/Serialization/IWriteDataStream.h"

namespace Morvane::AppEngine
{

// Each section is written only when its flag is set in m_Flags, so the reader must use the same
// flags. The write stands before "&& written" so that it runs even after an earlier failure; the
// result is true only if all selected fields were written.
bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = true;
    if ((m_Flags & kPaths) != 0)
    {
        written = stream.WriteString(kRootFilePathField, m_Parser.m_RootPath) && written;
        written = stream.WriteString(kCurrentFileField, m_Parser.m_CurrentFile) && written;
    }
    if ((m_Flags & kDefinitions) != 0)
    {
        written = stream.WriteObject(kDefinesField, m_Parser.m_DefineParser) && written;
    }
    if ((m_Flags & kTemplates) != 0)
    {
        written = stream.WriteObject(kTemplatesField, m_Parser.m_TemplateParser.GetTemplates()) && written;
    }
    if ((m_Flags & kVariables) != 0)
    {
        written = stream.WriteObject(kVariablesField,
                                     Serialization::CNamedAttributesSerializer(m_Parser.m_Variables)) &&
                  written;
    }
    return written;
}

bool CSkinParser::CPublicState::DeSerialize(const Serialization::IReadDataStream& stream)
{
    bool read = true;
    if ((m_Flags & kPaths) != 0)
    {
        // The paths are read one by one, and a member is replaced only when its own read succeeds.
        // A missing field leaves the parser's earlier path in place and does not stop the fields
        // after it.
        char* rootPath = nullptr;
        if (stream.ReadString(kRootFilePathField, rootPath))
        {
            m_Parser.m_RootPath.Attach(rootPath);
        }
        else
        {
            read = false;
        }
        char* currentFile = nullptr;
        if (stream.ReadString(kCurrentFileField, currentFile))
        {
            m_Parser.m_CurrentFile.Attach(currentFile);
        }
        else
        {
            read = false;
        }
    }
    if ((m_Flags & kDefinitions) != 0)
    {
        read = stream.ReadObject(kDefinesField, m_Parser.m_DefineParser) && read;
    }
    if ((m_Flags & kTemplates) != 0)
    {
        read = stream.ReadObject(kTemplatesField, m_Parser.m_TemplateParser.GetTemplates()) && read;
    }
    if ((m_Flags & kVariables) != 0)
    {
        // The variables are read into a local list first, so a failed read leaves m_Variables as
        // it was. The definitions and templates above are read straight into the parser's own
        // objects instead.
        Containers::CNamedAttributes variables;
        Serialization::CSerializableNamedAttributes serializable(variables);
        if (stream.ReadObject(kVariablesField, serializable))
        {
            m_Parser.m_Variables.Assign(variables);
        }
        else
        {
            read = false;
        }
    }
    // An incremental stream may lack fields, so a failed read still counts as success there.
    return read || stream.IsIncremental();
}

} // namespace Morvane::AppEngine

/*
 * Accepts every definition without recording it, so a lookup returns null whatever was defined,
 * undefined or cleared before.
 */
#include "Morvane/SkinEngine/CDefineParser.h"

namespace Morvane::AppEngine
{

bool CDefineParser::Define(const char*, const Containers::IConstNamedAttributes&)
{
    return true;
}

void CDefineParser::Undefine(const char*)
{
}

const CDefineParser::CDefinition* CDefineParser::Find(const char*) const
{
    return nullptr;
}

void CDefineParser::Clear()
{
}

} // namespace Morvane::AppEngine

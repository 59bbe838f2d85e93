/*
 * Ties the XML library's start and end to one static object, built on the first call and destroyed
 * with the module's other statics.
 */
#include "Morvane/SkinEngine/Parser/XMLPlatform.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Morvane::AppEngine
{

namespace
{

class CXMLPlatformLifetime
{
public:
    CXMLPlatformLifetime()
    {
        try
        {
            xercesc::XMLPlatformUtils::Initialize("en_US");
            // Reached only when Initialize did not throw; otherwise the flag stays false and the
            // destructor skips Terminate.
            m_Initialized = true;
        }
        catch (const xercesc::XMLException&)
        {
        }
    }
    ~CXMLPlatformLifetime()
    {
        if (m_Initialized)
        {
            xercesc::XMLPlatformUtils::Terminate();
        }
    }
    // A copy would call Terminate a second time for one Initialize.
    CXMLPlatformLifetime(const CXMLPlatformLifetime&) = delete;
    CXMLPlatformLifetime& operator=(const CXMLPlatformLifetime&) = delete;

private:
    bool m_Initialized = false;
};

} // namespace

void InitializeXMLPlatform()
{
    // A function-local static: two threads building their first parsers at once initialise once.
    static CXMLPlatformLifetime lifetime;
}

} // namespace Morvane::AppEngine

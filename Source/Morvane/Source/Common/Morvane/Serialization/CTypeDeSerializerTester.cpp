#include "Morvane/Serialization/CTypeDeSerializerTester.h"

#include "Morvane/Serialization/CTypeSerializer.h"
#include "Morvane/Serialization/IReadDataStream.h"

namespace Morvane::Serialization
{

bool CTypeDeSerializerTester::DeSerialize(const IReadDataStream& stream)
{
    m_IsIncremental = stream.IsIncremental();
    m_Tested = true;
    if (m_IsIncremental)
    {
        bool isNull = false;
        m_HasIsNull = stream.ReadBool(CTypeSerializer::kIsNullName, isNull);
        char* type = nullptr;
        m_HasType = stream.ReadString(CTypeSerializer::kTypeName, type);
        delete[] type;
    }
    return true;
}

} // namespace Morvane::Serialization

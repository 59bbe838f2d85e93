/*
 * Passes name and comment to the base information and keeps the picture with its owned flag in one
 * holder, filled at construction and by SetGraphics.
 */
#include "Morvane/DataModel/CActionInfo.h"

namespace Morvane::DataModel::Objects
{

CActionInfo::CActionInfo(const char* name, const char* comment, const Graphics::I2DGraphics* graphics,
                         bool owned)
    : CObjectInfo(name, comment), m_Graphics(graphics, owned)
{
}

void CActionInfo::SetGraphics(const Graphics::I2DGraphics* graphics, bool owned)
{
    m_Graphics.Set(graphics, owned);
}

} // namespace Morvane::DataModel::Objects

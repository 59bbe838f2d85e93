#pragma once

#include "Morvane/DataModel/GUIWidgets/C3DObjectBase.h"

namespace Morvane::DataModel::GUIWidgets
{

// A 3D object that only holds children: the root of a 3D view's tree. GUI thread.
class C3DCompositeObject : public C3DObjectBase
{
protected:
    void RenderContent() override {}
};

} // namespace Morvane::DataModel::GUIWidgets

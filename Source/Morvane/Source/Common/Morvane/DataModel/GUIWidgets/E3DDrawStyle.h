#pragma once

namespace Morvane::DataModel::GUIWidgets
{

// How a 3D surface draws its mesh.
enum E3DDrawStyle : int
{
    k3DDrawPoints = 0,
    k3DDrawWireframe = 1,
    k3DDrawSolid = 2
};

} // namespace Morvane::DataModel::GUIWidgets

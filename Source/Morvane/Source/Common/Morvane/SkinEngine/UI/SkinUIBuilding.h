#pragma once

// Everything a UI element builder reaches: the build context, the shared steps and readers, and the
// builders of the other families (a few elements begin as another family's element does).

#include "Morvane/SkinEngine/UI/Binding.h"
#include "Morvane/SkinEngine/UI/BuilderSupport.h"
#include "Morvane/SkinEngine/UI/ElementSteps.h"
#include "Morvane/SkinEngine/UI/Placement.h"
#include "Morvane/SkinEngine/UI/PreParse.h"
#include "Morvane/SkinEngine/UI/Readers/CellAttributes.h"
#include "Morvane/SkinEngine/UI/Readers/DragDropAttributes.h"
#include "Morvane/SkinEngine/UI/Readers/ParamAttributes.h"
#include "Morvane/SkinEngine/UI/Readers/StyleAttributes.h"

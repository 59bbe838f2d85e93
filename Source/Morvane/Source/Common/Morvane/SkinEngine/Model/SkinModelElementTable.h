#pragma once

#include "Morvane/SkinEngine/Model/ISkinModelElementBuilder.h"

#include <vector>

namespace Morvane::AppEngine
{

// The MODEL vocabulary, in registration order: every element the model factory registers with the
// parser, each with its builder. It is the one list of the vocabulary's element names.
const std::vector<SSkinModelElementRow>& GetSkinModelElementTable();
// The builder of that element; null for a name the vocabulary does not have.
const ISkinModelElementBuilder* FindSkinModelElementBuilder(const char* name);

} // namespace Morvane::AppEngine

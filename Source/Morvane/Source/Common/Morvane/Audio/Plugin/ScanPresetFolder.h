#pragma once

#include "Morvane/Audio/Plugin/CXMLPresetFile.h"
#include "Morvane/CoreUtilities/Folder.h"
#include "Morvane/Core/Array.h"
#include "Morvane/CoreUtilities/TDynamicCollection.h"

namespace Morvane::Audio::Plugin
{

class CAudioPluginInternalsBase;

// Scans a preset folder and its sub-folders into a folder tree and a list of preset files, in the
// order of the names before their last "." (byte-wise, a prefix first): the sub-folders first, each
// added to the tree even when empty, then the ".preset" files (the extension compared exactly), each
// appended to the list with the combined index firstIndex + its position in the list and named in the
// tree by that position. With bank starts, each sub-folder opens one bank and the files directly in
// the folder open one more when there is at least one. Answers the number of presets found; a folder
// that cannot be read gives none.
int ScanPresetFolder(const char* folderPath, Containers::Folder<int, int>& tree,
                     CoreUtilities::TDynamicCollection<CXMLPresetFile, IPreset>& presets,
                     CAudioPluginInternalsBase* owner, int firstIndex, Core::Array<int>* bankStarts);

} // namespace Morvane::Audio::Plugin

#pragma once

// ".vstpreset" files in a record layout of our own, read and written over any IBStream. All numbers
// are little-endian:
//
//   offset 0   magic       4 bytes, kPresetMagic
//   offset 4   version     uint32, kPresetVersion
//   offset 8   class id    16 bytes, the TUID of the plug-in class that wrote the file
//   offset 24  chunk count uint32
//   offset 28  chunks      each: id (4 bytes, kComponentChunkId or kControllerChunkId), size
//                          (uint32), then size bytes of state
//
// The component chunk comes first and is always there; the controller chunk follows when the file
// was saved with a controller. A file is refused whole, before any state is handed to the plug-in,
// when any of it is missing, past the stream's end, above the limits, of another class or of a kind
// or version this reader does not know; nothing is read past the end of the stream.

#include "Platform/VST3/VST3Interfaces.h"

namespace MvPlatform
{

class PresetFile
{
public:
    static constexpr char kPresetMagic[4] = {'M', 'v', 'P', '3'};
    static constexpr uint32 kPresetVersion = 1;
    static constexpr char kComponentChunkId[4] = {'C', 'o', 'm', 'p'};
    static constexpr char kControllerChunkId[4] = {'C', 'o', 'n', 't'};
    static constexpr int32 kHeaderSize = 28;
    static constexpr int32 kChunkHeaderSize = 8;
    // One chunk of each kind at most; a larger state is refused rather than read into memory.
    static constexpr uint32 kMaxChunkCount = 2;
    static constexpr uint32 kMaxChunkSize = uint32{256} << 20;

    // Checks the whole file, then hands the component chunk to the component (setState) and, with a
    // controller, to the controller (setComponentState), then the controller chunk to the
    // controller (setState). True when the file is sound and the component and, where one was
    // handed its chunk, the controller accepted their states.
    static bool loadPreset(IBStream* stream, const TUID classId, IComponent* component,
                           IEditController* controller = nullptr);
    // Asks the states first and writes the file only when the component's was given, so a failing
    // plug-in leaves the stream untouched; a controller whose getState fails is saved without its
    // chunk. True when the whole file was written.
    static bool savePreset(IBStream* stream, const TUID classId, IComponent* component,
                           IEditController* controller = nullptr);
};

} // namespace MvPlatform

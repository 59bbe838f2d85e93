#pragma once

// The VST 3 stand-in: the interfaces, records, result codes and module identity, and the SDK-style
// classes hosts use (event lists, parameter changes, UTF-16 conversion, the host application, memory
// and file streams, preset files), compiled into a static library that both hosts and modules link.

#include "Platform/VST3/EventList.h"
#include "Platform/VST3/HostApplication.h"
#include "Platform/VST3/ModuleIdentity.h"
#include "Platform/VST3/ParameterChanges.h"
#include "Platform/VST3/PresetFile.h"
#include "Platform/VST3/Streams.h"
#include "Platform/VST3/UTF16.h"
#include "Platform/VST3/VST3Base.h"
#include "Platform/VST3/VST3Interfaces.h"
#include "Platform/VST3/VST3Records.h"

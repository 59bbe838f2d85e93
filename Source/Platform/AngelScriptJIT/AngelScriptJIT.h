#pragma once

// The native compiler of AngelScript bytecode.

#include "Platform/AngelScriptJIT/asCJITCompiler.h"

/*
 * Turns down each function it is handed with the same result code, without looking at the function
 * or the flags.
 */
#include "Platform/AngelScriptJIT/asCJITCompiler.h"

namespace MvPlatform
{

asCJITCompiler::asCJITCompiler(unsigned flags) : m_Flags(flags) {}

asCJITCompiler::~asCJITCompiler() = default;

int asCJITCompiler::CompileFunction(AngelScript::asIScriptFunction*, AngelScript::asJITFunction* output)
{
    // A null output is accepted.
    if (output != nullptr)
    {
        *output = nullptr;
    }
    return AngelScript::asNOT_SUPPORTED;
}

void asCJITCompiler::ReleaseJITFunction(AngelScript::asJITFunction) {}

} // namespace MvPlatform

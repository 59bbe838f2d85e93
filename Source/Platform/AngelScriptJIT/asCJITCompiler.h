#pragma once

// The JIT compiler that script engines install. The native x86 code generator it stands for does not
// exist on this platform: this one declines every function, so the engine runs the bytecode in its own
// interpreter, and the JIT instructions the bytecode carries stay unused. The flags value is kept for
// callers that read it back.

#include "Platform/PlatformAPI.h"

#include <angelscript.h>

namespace MvPlatform
{

class MV_PLATFORM_API asCJITCompiler : public AngelScript::asIJITCompiler
{
public:
    explicit asCJITCompiler(unsigned flags = 0);
    ~asCJITCompiler() override;

    // Always a negative code (no native function is made), and output is set to null.
    int CompileFunction(AngelScript::asIScriptFunction* function,
                        AngelScript::asJITFunction* output) override;
    // Nothing was made, so nothing is released.
    void ReleaseJITFunction(AngelScript::asJITFunction function) override;

    unsigned GetFlags() const { return m_Flags; }

private:
    unsigned m_Flags;
};

} // namespace MvPlatform

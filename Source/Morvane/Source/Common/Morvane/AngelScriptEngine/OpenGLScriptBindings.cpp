/*
 * Exposes OpenGL constants and functions to AngelScript. Registration adds the type names first,
 * then the constants, then the functions, because the later declarations are written with the
 * earlier names. Functions from the binding table are registered directly under the native C
 * convention. The array forms go through wrappers that check the array's length before OpenGL
 * reads from a bare pointer.
 */
#include "Morvane/AngelScriptEngine/OpenGLScriptBindings.h"

#include "Morvane/AngelScriptEngine/OpenGLBindingTable.h"
#include "Platform/OpenGL/OpenGL.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <cstdint>
#include <cstring>

using namespace AngelScript;

namespace Morvane::AngelScriptEngine
{

namespace
{

// One read-only script global. The table macro builds the declaration by joining its pieces, so an
// entry (T, N, v) becomes the text "const T N" with the value v.
struct SConstant
{
    const char* declaration;
    std::uint32_t value;
};

// Scripts read the constants through their addresses, so they live here for the process.
#define MV_GL_CONSTANT_ENTRY(type, name, value) {"const " #type " " #name, std::uint32_t(value)},
const SConstant kConstants[] = {MV_GL_CONSTANTS(MV_GL_CONSTANT_ENTRY)};
#undef MV_GL_CONSTANT_ENTRY

// Maps an OpenGL type name to the script primitive of the same width, so that the declarations can
// keep their OpenGL spelling.
struct STypeAlias
{
    const char* alias;
    const char* type;
};

constexpr STypeAlias kTypeAliases[] = {
    {"GLenum", "uint"},     {"GLboolean", "uint8"}, {"GLbitfield", "uint"}, {"GLbyte", "int8"},
    {"GLshort", "int16"},   {"GLint", "int"},       {"GLsizei", "int"},     {"GLubyte", "uint8"},
    {"GLushort", "uint16"}, {"GLuint", "uint"},     {"GLfloat", "float"},   {"GLclampf", "float"},
    {"GLdouble", "double"}, {"GLclampd", "double"},
};

// How many values the array forms read for a parameter name: one for the single values, three for
// directions and colour indexes, four for colours, positions and every name not known here.
asUINT GetValueCount(GLenum name)
{
    switch (name)
    {
        case GL_SPOT_EXPONENT:
        case GL_SPOT_CUTOFF:
        case GL_CONSTANT_ATTENUATION:
        case GL_LINEAR_ATTENUATION:
        case GL_QUADRATIC_ATTENUATION:
        case GL_SHININESS:
            return 1;
        case GL_SPOT_DIRECTION:
        case GL_COLOR_INDEXES:
            return 3;
        default:
            return 4;
    }
}

// The array's first element when it holds what the parameter needs; otherwise a script exception, and
// GL is not called (it would read past the array).
const void* GetValues(const CScriptArray& values, GLenum name)
{
    // A longer array is accepted and its extra elements are ignored. With GL_SPOT_DIRECTION, two
    // elements raise the exception, while three or more pass.
    if (values.GetSize() < GetValueCount(name))
    {
        // The context is that of the script making the call. The exception takes effect once the
        // wrapper returns, so the wrapper itself must still skip the OpenGL call, which the null
        // result tells it to do.
        if (asIScriptContext* context = asGetActiveContext())
        {
            context->SetException("The array holds fewer values than the parameter needs");
        }
        return nullptr;
    }
    return values.At(0);
}

// The cast relies on the registered declaration: array<GLfloat> holds script floats, so the first
// element really is a GLfloat. The integer wrappers depend on array<GLint> in the same way.
void ScriptLightfv(GLenum light, GLenum name, const CScriptArray& values)
{
    if (const void* first = GetValues(values, name))
    {
        glLightfv(light, name, static_cast<const GLfloat*>(first));
    }
}

void ScriptLightiv(GLenum light, GLenum name, const CScriptArray& values)
{
    if (const void* first = GetValues(values, name))
    {
        glLightiv(light, name, static_cast<const GLint*>(first));
    }
}

void ScriptMaterialfv(GLenum face, GLenum name, const CScriptArray& values)
{
    if (const void* first = GetValues(values, name))
    {
        glMaterialfv(face, name, static_cast<const GLfloat*>(first));
    }
}

void ScriptMaterialiv(GLenum face, GLenum name, const CScriptArray& values)
{
    if (const void* first = GetValues(values, name))
    {
        glMaterialiv(face, name, static_cast<const GLint*>(first));
    }
}

} // namespace

// The array template type must already be registered in the engine, since the last declarations
// name it.
void RegisterOpenGLScriptBindings(asIScriptEngine* engine)
{
    // A library built for maximum portability has no native calling conventions, so the
    // asCALL_CDECL registrations below could not work there.
    if (engine == nullptr || std::strstr(asGetLibraryOptions(), "AS_MAX_PORTABILITY") != nullptr)
    {
        return;
    }
    // The aliases come first because the constants and prototypes that follow are parsed with
    // these names.
    for (const STypeAlias& alias : kTypeAliases)
    {
        engine->RegisterTypedef(alias.alias, alias.type);
    }
    for (const SConstant& constant : kConstants)
    {
        // Declared const: scripts cannot write through the address.
        engine->RegisterGlobalProperty(constant.declaration, const_cast<std::uint32_t*>(&constant.value));
    }
// The leading :: picks the global OpenGL function, not a name from the enclosing namespaces.
#define MV_GL_FUNCTION_ENTRY(name, declaration)                                                              \
    engine->RegisterGlobalFunction(declaration, asFUNCTION(::name), asCALL_CDECL);
    MV_GL_FUNCTIONS(MV_GL_FUNCTION_ENTRY)
#undef MV_GL_FUNCTION_ENTRY
    engine->RegisterGlobalFunction("void glLightfv(GLenum light, GLenum pname, const array<GLfloat>& )",
                                   asFUNCTION(ScriptLightfv), asCALL_CDECL);
    engine->RegisterGlobalFunction("void glLightiv(GLenum light, GLenum pname, const array<GLint>& )",
                                   asFUNCTION(ScriptLightiv), asCALL_CDECL);
    engine->RegisterGlobalFunction("void glMaterialfv(GLenum light, GLenum pname, const array<GLfloat>& )",
                                   asFUNCTION(ScriptMaterialfv), asCALL_CDECL);
    engine->RegisterGlobalFunction("void glMaterialiv(GLenum light, GLenum pname, const array<GLint>& )",
                                   asFUNCTION(ScriptMaterialiv), asCALL_CDECL);
}

} // namespace Morvane::AngelScriptEngine

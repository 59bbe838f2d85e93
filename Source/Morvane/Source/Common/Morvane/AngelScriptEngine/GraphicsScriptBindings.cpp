/*
 * Gives scripts the drawing API of the namespace Mv::Graphics: bitmaps, drawing Contexts, paths,
 * patterns, transforms and fonts, each call forwarded to the C++ drawing surface behind it.
 * Bitmaps, Contexts and patterns are counted wrappers on the heap, while a Context's parts (path,
 * source, font and so on) are numbers disguised as pointers. Every call on such a part goes back
 * through the table of living Contexts, so the table, the Context numbers and the draw surface
 * brackets together decide whether a call still reaches a surface or raises a script exception.
 * Image paths pass through CScriptFileAccess before a file is read or written. Registration at the
 * end depends on order, because a type must be known before a declaration names it.
 */
#include "Morvane/AngelScriptEngine/GraphicsScriptBindings.h"

#include "Morvane/AngelScriptEngine/CScriptFileAccess.h"
#include "Morvane/AngelScriptEngine/detail/GenericStringCalls.h"
#include "Morvane/AngelScriptEngine/detail/ScriptBitmap.h"

#include "Morvane/Core/TOwnership.h"
#include "Morvane/Graphics/Bitmap.h"
#include "Morvane/Graphics/BitmapUtilities.h"
#include "Morvane/Graphics/CurrentDrawSurface.h"
#include "Morvane/Graphics/IDrawSurface.h"
#include "Morvane/Graphics/PNGFile.h"
#include "Morvane/Runtime/TStaticFactory.h"

#include <angelscript.h>
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

using namespace AngelScript;

namespace Morvane::AngelScriptEngine
{

using namespace Graphics;

namespace
{

// The value factories of the basic types that scripts exchange with dynamic objects, registered once
// per process by the run-time layer's objects factory; naming them keeps them in every program that
// draws from scripts.
[[maybe_unused]] const bool kValueFactoriesRegistered = Runtime::TStaticFactory<float, float>::registered |
                                                        Runtime::TStaticFactory<double, double>::registered |
                                                        Runtime::TStaticFactory<char, char>::registered;

// Only marks the running script as failed; it does not leave the C++ function that calls it. Each
// caller therefore still returns something harmless, such as null or nothing, and the script stops
// once control is back in the library. Without a running context the call does nothing.
void RaiseDeadObjectAccess()
{
    if (asIScriptContext* context = asGetActiveContext())
    {
        context->SetException(kDeadObjectAccess);
    }
}

// --- Bitmap

class BitmapWrapper
{
public:
    // Takes ownership of bitmap, which must not be null, since the getters dereference it
    // unchecked. The count starts at 1: that first reference belongs to whoever receives the new
    // wrapper, in practice the handle returned to the script, so the functions that create one do
    // not call AddRef.
    explicit BitmapWrapper(IBitmap* bitmap) : m_Bitmap(bitmap) {}
    BitmapWrapper(const BitmapWrapper&) = delete;
    BitmapWrapper& operator=(const BitmapWrapper&) = delete;

    void AddRef() { ++m_RefCount; }
    void Release()
    {
        // The count is a plain int, so handles to one Bitmap must not be counted on two threads at
        // once.
        if (--m_RefCount == 0)
        {
            delete this;
        }
    }

    IBitmap& GetBitmap() const { return *m_Bitmap; }
    int GetWidth() const { return m_Bitmap->GetSize().GetWidth(); }
    int GetHeight() const { return m_Bitmap->GetSize().GetHeight(); }

private:
    // Private, so that the wrapper can neither sit on the stack nor be deleted directly; Release
    // is the way it ends.
    ~BitmapWrapper() { delete m_Bitmap; }

    IBitmap* m_Bitmap;
    int m_RefCount = 1;
};

// --- Context

// How long the surface under a script object lives: a surface a Context owns lives as long as that
// Context; the current surface lives while the canvas bracket that made it current is open.
struct SSurfaceLife
{
    // Zero means that no Context owns the surface, and bracket decides instead. Context numbers
    // start at 1, so zero cannot be mistaken for a real owner.
    std::uint64_t ownerContext = 0;
    std::uint64_t bracket = 0;
};

bool IsSurfaceAlive(const SSurfaceLife& life);

class DrawSurfaceWrapper;

// The Contexts alive now, by their number. Sub-objects reach their Context through this table, so one
// kept by a script after its Context went finds nothing instead of freed memory.
std::unordered_map<std::uint64_t, DrawSurfaceWrapper*>& GetContexts()
{
    // Holds plain pointers without references. Both DrawSurfaceWrapper constructors add their
    // entry and the destructor removes it, which is what keeps every entry pointing at a living
    // object. A new constructor must do the same.
    static std::unordered_map<std::uint64_t, DrawSurfaceWrapper*> contexts;
    return contexts;
}

// Counted up before use, so the first Context gets 1. Numbers are not handed back when a Context
// goes, so a stale sub-object does not reach a later Context that happens to lie at the same
// address.
std::uint64_t g_LastContextNumber = 0;

bool IsSurfaceAlive(const SSurfaceLife& life)
{
    // Example: a pattern made by owned Context 4 carries ownerContext 4 and works until entry 4
    // leaves the table. One made on the current surface carries ownerContext 0 and works until its
    // bracket closes, even if the Context object that made it was released earlier.
    if (life.ownerContext != 0)
    {
        return GetContexts().count(life.ownerContext) != 0;
    }
    return IsDrawSurfaceBracketOpen(life.bracket);
}

// Comes in two kinds, set by the constructor: one owns its surface and keeps the bitmap below it
// referenced, the other borrows the surface that is being drawn at the moment. Both are listed in
// the table of Contexts, so sub-objects are found the same way for either kind.
class DrawSurfaceWrapper
{
public:
    // An owned surface built on a bitmap, whose wrapper the Context keeps referenced (the surface draws
    // into that bitmap's pixels).
    DrawSurfaceWrapper(IDrawSurface* surface, BitmapWrapper* bitmap)
        : m_Surface(surface, true), m_Bitmap(bitmap), m_Number(++g_LastContextNumber)
    {
        // A reference of its own, given back in the destructor. A script may thus drop its Bitmap
        // handle right after BuildContext and go on drawing.
        m_Bitmap->AddRef();
        m_Life.ownerContext = m_Number;
        GetContexts().emplace(m_Number, this);
    }

    // The current surface, not owned.
    DrawSurfaceWrapper(IDrawSurface* surface, std::uint64_t bracket)
        : m_Surface(surface, false), m_Number(++g_LastContextNumber)
    {
        // ownerContext stays 0 here, which makes IsSurfaceAlive ask for the bracket. Being in the
        // table is not enough for this kind: a script can hold the Context in a global long after
        // the drawing that lent the surface has ended.
        m_Life.bracket = bracket;
        GetContexts().emplace(m_Number, this);
    }

    DrawSurfaceWrapper(const DrawSurfaceWrapper&) = delete;
    DrawSurfaceWrapper& operator=(const DrawSurfaceWrapper&) = delete;

    void AddRef() { ++m_RefCount; }
    void Release()
    {
        if (--m_RefCount == 0)
        {
            delete this;
        }
    }

    std::uint64_t GetNumber() const { return m_Number; }
    const SSurfaceLife& GetLife() const { return m_Life; }

    // The surface while it lives; otherwise null, with the script exception raised.
    IDrawSurface* GetLiveSurface() const
    {
        // An owned surface lives exactly as long as this wrapper, so its life needs no check. A
        // borrowed one must be checked on each call, before the pointer is used, because closing
        // the bracket does not clear m_Surface.
        if (m_Surface.Get() == nullptr || (!m_Surface.IsOwned() && !IsSurfaceAlive(m_Life)))
        {
            RaiseDeadObjectAccess();
            return nullptr;
        }
        return m_Surface.Get();
    }

private:
    ~DrawSurfaceWrapper()
    {
        // From here on sub-objects and patterns of this Context count as dead, before the surface
        // they refer to is taken down.
        GetContexts().erase(m_Number);
        // The surface draws into the bitmap's pixels: it goes first.
        m_Surface.Set(nullptr, true);
        // Null for a Context on the current surface, which has no bitmap to give back.
        if (m_Bitmap != nullptr)
        {
            m_Bitmap->Release();
        }
    }

    Core::TOwnership<IDrawSurface> m_Surface;
    BitmapWrapper* m_Bitmap = nullptr;
    int m_RefCount = 1;
    std::uint64_t m_Number;
    SSurfaceLife m_Life;
};

// The no-count objects a Context hands out. Scripts take no references to them, so they are not
// objects in memory at all: the pointer a script holds encodes the Context's number and the role, and
// every call looks the Context up again.
enum ESubObject : std::uintptr_t
{
    // The roles start at 1 and end at 7, the largest value three bits hold. One more role would
    // spill into the Context's number unless kSubObjectBits grows with it.
    kSettings = 1,
    kPath,
    kSource,
    kMask,
    kTransform,
    kFont,
    kPatterns
};

// Shared by the encoding in MakeSubObject and the decoding in FindContext and FindSelect, which
// must agree on it.
constexpr int kSubObjectBits = 3;

// Example: Context 5 with kPath (2) gives 5 * 8 + 2 = 42. FindContext gets 42 / 8 = 5 back, and 42
// & 7 = 2 is the role. The result must not be dereferenced, nor counted by reference.
void* MakeSubObject(const DrawSurfaceWrapper& context, ESubObject role)
{
    return reinterpret_cast<void*>(std::uintptr_t(context.GetNumber() << kSubObjectBits) | role);
}

// Gives null for a Context that has gone and raises nothing itself; the callers raise the
// exception.
DrawSurfaceWrapper* FindContext(void* subObject)
{
    const std::uint64_t number = std::uint64_t(reinterpret_cast<std::uintptr_t>(subObject)) >> kSubObjectBits;
    auto& contexts = GetContexts();
    auto found = contexts.find(number);
    return found != contexts.end() ? found->second : nullptr;
}

// Two things can have ended: the Context itself, which is seen here, or the borrowed surface below
// a Context that still exists, which GetLiveSurface sees. Either way one exception is raised and
// null returned, so callers need just a null check. The pointer is good for the current call and
// must not be stored.
IDrawSurface* FindSurface(void* subObject)
{
    DrawSurfaceWrapper* context = FindContext(subObject);
    if (context == nullptr)
    {
        RaiseDeadObjectAccess();
        return nullptr;
    }
    return context->GetLiveSurface();
}

// Source and mask share one script type, DrawPatternSelect, so the role bits tell which of the two
// a call is meant for. Scripts obtain that type from a Context with the role kSource or kMask;
// whatever is not kMask is taken as the source.
IDrawPatternSelect* FindSelect(void* subObject)
{
    IDrawSurface* surface = FindSurface(subObject);
    if (surface == nullptr)
    {
        return nullptr;
    }
    const auto role = ESubObject(reinterpret_cast<std::uintptr_t>(subObject) & ((1u << kSubObjectBits) - 1));
    return role == kMask ? &surface->GetMask() : &surface->GetSource();
}

// --- Patterns

class DrawPatternWrapper
{
public:
    // Takes ownership of pattern and copies life, so the check for a living surface works without
    // touching the Context, which may be gone by then.
    DrawPatternWrapper(IDrawPattern* pattern, const SSurfaceLife& life) : m_Pattern(pattern), m_Life(life) {}
    DrawPatternWrapper(const DrawPatternWrapper&) = delete;
    DrawPatternWrapper& operator=(const DrawPatternWrapper&) = delete;

    void AddRef() { ++m_RefCount; }
    void Release()
    {
        if (--m_RefCount == 0)
        {
            delete this;
        }
    }

    // The check comes first in this and the following methods, because the pattern acts on the
    // surface that made it. On a dead surface the call raises the exception and leaves the pattern
    // untouched.
    virtual void SelectAsSource()
    {
        if (IsAlive())
        {
            m_Pattern->SelectAsSource();
        }
    }
    virtual void SelectAsMask()
    {
        if (IsAlive())
        {
            m_Pattern->SelectAsMask();
        }
    }
    virtual void SetExtend(PatternExtend extend)
    {
        if (IsAlive())
        {
            m_Pattern->SetExtend(extend);
        }
    }
    virtual void SetFilter(PatternFilter filter)
    {
        if (IsAlive())
        {
            m_Pattern->SetFilter(filter);
        }
    }

protected:
    // Virtual because Release deletes through this base class, also when the object is a
    // GradientDrawPatternWrapper.
    virtual ~DrawPatternWrapper() { delete m_Pattern; }

    // A pattern draws on the surface that made it, so it works only while that surface lives.
    bool IsAlive() const
    {
        if (!IsSurfaceAlive(m_Life))
        {
            RaiseDeadObjectAccess();
            return false;
        }
        return true;
    }

private:
    IDrawPattern* m_Pattern;
    SSurfaceLife m_Life;
    int m_RefCount = 1;
};

class GradientDrawPatternWrapper : public DrawPatternWrapper
{
public:
    // The same object is held twice: the base class owns and deletes it, while m_Gradient borrows
    // it under its full type, which spares a cast for each colour stop. It must not be deleted
    // here as well.
    GradientDrawPatternWrapper(IGradientDrawPattern* pattern, const SSurfaceLife& life)
        : DrawPatternWrapper(pattern, life), m_Gradient(pattern)
    {
    }

    void AddColorStopRGB(double offset, double r, double g, double b)
    {
        if (IsAlive())
        {
            m_Gradient->AddColorStopRGB(offset, r, g, b);
        }
    }
    void AddColorStopRGBA(double offset, double r, double g, double b, double a)
    {
        if (IsAlive())
        {
            m_Gradient->AddColorStopRGBA(offset, r, g, b, a);
        }
    }

private:
    IGradientDrawPattern* m_Gradient;
};

// --- Global functions

BitmapWrapper* LoadImageFileScript(const std::string& filePath)
{
    // Null without an exception, as for a file that cannot be loaded; a script tells both by
    // testing the handle.
    if (filePath.empty())
    {
        return nullptr;
    }
    NativeContext context = LoadImageFile(filePath.c_str(), nullptr);
    if (context == nullptr)
    {
        return nullptr;
    }
    return new BitmapWrapper(new CBitmap(context));
}

// Expects a path that ResolveImagePath has already accepted, since it makes no check of its own.
// The file is written as PNG; no other format is chosen here from its name.
bool SaveImageFileScript(const BitmapWrapper& bitmap, const std::string& filePath)
{
    return SaveBitmapToPNGFile(bitmap.GetBitmap(), filePath.c_str());
}

// The real path of an image file that a script names, when it lies in the skin's folders; otherwise
// false, with the script exception naming the path.
bool ResolveImagePath(asIScriptGeneric* generic, const std::string& path, CScriptFileAccess::EUse use,
                      std::string& resolved)
{
    // The auxiliary pointer is the access object given at registration. The engine keeps just the
    // address, so that object must live as long as scripts can call these functions.
    const auto* access = static_cast<const CScriptFileAccess*>(generic->GetAuxiliary());
    // Relative paths start at the skin's folder, and without one they are refused. A final
    // symbolic link is followed because opening a file follows it too: the check has to judge the
    // file that will really be touched, not the link to it.
    return access->Resolve(path, access->GetSkinFolder(), CScriptFileAccess::ELastLink::kFollow, use,
                           resolved);
}

// Returns a null handle in three cases: an empty path, a refused path (with the exception already
// raised) and a file that does not load.
void LoadImageFileGeneric(asIScriptGeneric* generic)
{
    const std::string path = detail::StringArgument(generic, 0);
    std::string resolved;
    BitmapWrapper* bitmap = nullptr;
    // The empty path loads nothing, and is no refusal.
    if (!path.empty() && ResolveImagePath(generic, path, CScriptFileAccess::EUse::kLook, resolved))
    {
        // Opens resolved rather than the script's own text, so that the path opened is the one
        // that was checked, and a relative path does not depend on the host's working folder.
        bitmap = LoadImageFileScript(resolved);
    }
    // The new wrapper's first reference passes to the script with the handle.
    generic->SetReturnAddress(bitmap);
}

void SaveImageFileGeneric(asIScriptGeneric* generic)
{
    // The script declares this argument as a reference, not a handle, so it is dereferenced
    // without a null check.
    const auto& bitmap = *static_cast<const BitmapWrapper*>(generic->GetArgAddress(0));
    const std::string path = detail::StringArgument(generic, 1);
    std::string resolved;
    // kChange refuses a path that names an allowed folder itself. An empty path is therefore not
    // quietly skipped as in loading: it resolves to the skin's folder and raises the exception,
    // unless that folder lies below another allowed one. After a refusal nothing is written.
    const bool saved = ResolveImagePath(generic, path, CScriptFileAccess::EUse::kChange, resolved) &&
                       SaveImageFileScript(bitmap, resolved);
    // A script bool is returned as one byte.
    generic->SetReturnByte(saved ? 1 : 0);
}

BitmapWrapper* CreateBitmapScript(int width, int height, EPixelFormat format)
{
    // Sizes come from scripts: a non-positive extent, or more pixels than a 32-bit byte count holds,
    // gives a bitmap without pixels.
    const std::int64_t bytes = std::int64_t(width) * std::int64_t(height) * 4;
    if (width <= 0 || height <= 0 || bytes > std::int64_t(INT32_MAX))
    {
        // Both extents are cleared together, so a script that asks for -5 by 100 reads back 0 by
        // 0. It still receives a Bitmap and not null; SetBitmap later ignores such a bitmap.
        width = 0;
        height = 0;
    }
    return new BitmapWrapper(new CDIBBitmap(C2DSize(width, height), format));
}

DrawSurfaceWrapper* BuildContextScript(BitmapWrapper* bitmap)
{
    // The surface draws straight into this bitmap's pixels. The new Context takes ownership of it
    // and its own reference to the wrapper; when no surface can be made, the script gets null and
    // no exception.
    IDrawSurface* surface = bitmap->GetBitmap().CreateDrawSurface(nullptr);
    return surface != nullptr ? new DrawSurfaceWrapper(surface, bitmap) : nullptr;
}

DrawSurfaceWrapper* GetCurrentContextScript()
{
    // Null when nothing is being drawn. Surface and bracket are read together, so the Context is
    // tied to the drawing in progress. Each call makes a new Context with its own number, though
    // two of them within one bracket draw on the same surface.
    IDrawSurface* surface = GetCurrentDrawSurface();
    return surface != nullptr ? new DrawSurfaceWrapper(surface, GetCurrentDrawSurfaceBracket()) : nullptr;
}

// --- Context methods

template <ESubObject Role>
void* GetSubObject(DrawSurfaceWrapper* context)
{
    // Fails at the property access itself (ctx.path) when the surface is dead. The sub-object's
    // methods still check again, since a script may hold on to it and call it later. The null
    // returned here is not used by the script, as the exception is already raised.
    if (context->GetLiveSurface() == nullptr)
    {
        return nullptr;
    }
    return MakeSubObject(*context, Role);
}

// Serves the surface operations without arguments. Each operation gives a separate function with
// its own address, which is what the library needs for registering a plain function.
template <void (IDrawSurface::*Operation)()>
void ContextCall(DrawSurfaceWrapper* context)
{
    if (IDrawSurface* surface = context->GetLiveSurface())
    {
        (surface->*Operation)();
    }
}

void ContextPaintWithAlpha(DrawSurfaceWrapper* context, double alpha)
{
    if (IDrawSurface* surface = context->GetLiveSurface())
    {
        surface->PaintWithAlpha(alpha);
    }
}

void ContextWriteText(DrawSurfaceWrapper* context, const std::string& text)
{
    if (IDrawSurface* surface = context->GetLiveSurface())
    {
        // Passed as a C string, so a text containing a zero byte ends there.
        surface->WriteText(text.c_str());
    }
}

// --- Sub-object methods

void SettingsSetLineWidth(void* settings, double width)
{
    // The pattern of all setters below: look the surface up anew, act on it, or do nothing because
    // the lookup has raised the exception.
    if (IDrawSurface* surface = FindSurface(settings))
    {
        surface->GetSettings().SetLineWidth(width);
    }
}

void SettingsSetCompositingOperator(void* settings, CompositingOperator compositingOperator)
{
    if (IDrawSurface* surface = FindSurface(settings))
    {
        surface->GetSettings().SetCompositingOperator(compositingOperator);
    }
}

// The path belongs to the surface, so the pointer must not outlive the call it was looked up for.
IDrawPath* FindPath(void* path)
{
    IDrawSurface* surface = FindSurface(path);
    return surface != nullptr ? &surface->GetPath() : nullptr;
}

void PathMoveTo(void* path, double x, double y)
{
    if (IDrawPath* target = FindPath(path))
    {
        target->MoveTo(x, y);
    }
}

void PathLineTo(void* path, double x, double y)
{
    if (IDrawPath* target = FindPath(path))
    {
        target->LineTo(x, y);
    }
}

void PathCurveTo(void* path, double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (IDrawPath* target = FindPath(path))
    {
        target->CurveTo(x1, y1, x2, y2, x3, y3);
    }
}

void PathArc(void* path, double xc, double yc, double radius, double angle1, double angle2)
{
    if (IDrawPath* target = FindPath(path))
    {
        target->Arc(xc, yc, radius, angle1, angle2);
    }
}

void PathArcNegative(void* path, double xc, double yc, double radius, double angle1, double angle2)
{
    if (IDrawPath* target = FindPath(path))
    {
        target->ArcNegative(xc, yc, radius, angle1, angle2);
    }
}

void PathRectangle(void* path, double x, double y, double width, double height)
{
    if (IDrawPath* target = FindPath(path))
    {
        target->Rectangle(x, y, width, height);
    }
}

void PathText(void* path, const std::string& text)
{
    if (IDrawPath* target = FindPath(path))
    {
        target->Text(text.c_str());
    }
}

// The counterpart of ContextCall for path operations without arguments; the lookup goes by
// sub-object instead of by Context.
template <void (IDrawPath::*Operation)()>
void PathCall(void* path)
{
    if (IDrawPath* target = FindPath(path))
    {
        (target->*Operation)();
    }
}

IDrawTransform* FindTransform(void* transform)
{
    IDrawSurface* surface = FindSurface(transform);
    return surface != nullptr ? &surface->GetTransform() : nullptr;
}

void TransformTranslate(void* transform, double x, double y)
{
    if (IDrawTransform* target = FindTransform(transform))
    {
        target->Translate(x, y);
    }
}

void TransformScale(void* transform, double sx, double sy)
{
    if (IDrawTransform* target = FindTransform(transform))
    {
        target->Scale(sx, sy);
    }
}

void TransformRotate(void* transform, double degrees)
{
    if (IDrawTransform* target = FindTransform(transform))
    {
        target->Rotate(degrees);
    }
}

// Acts on the source or the mask, whichever sub-object the script called it on.
void SelectSetRGB(void* select, double r, double g, double b)
{
    if (IDrawPatternSelect* target = FindSelect(select))
    {
        target->SetRGB(r, g, b);
    }
}

void SelectSetRGBA(void* select, double r, double g, double b, double a)
{
    if (IDrawPatternSelect* target = FindSelect(select))
    {
        target->SetRGBA(r, g, b, a);
    }
}

void SelectSetBitmap(void* select, const BitmapWrapper& bitmap, double x, double y, PatternExtend extend,
                     PatternFilter filter)
{
    // Looked up first so that a dead Context raises its exception even when the bitmap is empty as
    // well. A bitmap without pixels alone is ignored silently, and the earlier selection stays.
    IDrawPatternSelect* target = FindSelect(select);
    const C2DSize size = bitmap.GetBitmap().GetSize();
    if (target == nullptr || bitmap.GetBitmap().GetConstPixels() == nullptr || size.GetWidth() <= 0 ||
        size.GetHeight() <= 0)
    {
        return;
    }
    // The surface keeps the selected pattern after the call, while the script may release the Bitmap
    // at once: the pattern gets a copy of the pixels that cairo owns and frees with the pattern.
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.GetWidth(), size.GetHeight());
    CCairoBitmap copyBitmap(copy);
    // Gives up the reference from the creation. The code relies on copyBitmap holding one of its
    // own, since it is still drawn into and selected below.
    cairo_surface_destroy(copy);
    // The pixels must be in the copy before it is selected. Later drawing into the script's Bitmap
    // does not show in the pattern.
    DrawBitmapInto(bitmap.GetBitmap(), copyBitmap, nullptr, C2DPoint(0, 0));
    target->SetBitmap(copyBitmap, x, y, extend, filter);
}

// The pattern factory of a live Context, and how long the patterns it makes may be used.
IDrawPatternFactory* FindPatterns(void* patterns, SSurfaceLife& life)
{
    // Does not go through FindSurface, because the Context itself is needed for the life of the
    // new pattern.
    DrawSurfaceWrapper* context = FindContext(patterns);
    if (context == nullptr)
    {
        RaiseDeadObjectAccess();
        return nullptr;
    }
    IDrawSurface* surface = context->GetLiveSurface();
    if (surface == nullptr)
    {
        return nullptr;
    }
    // Written on success only; callers use life just when a pattern was made, which implies that
    // this line ran.
    life = context->GetLife();
    return &surface->GetPatterns();
}

// Null means either a dead Context, with the exception raised, or a factory that made nothing,
// without one. On success the wrapper owns the pattern and carries the life of the surface that
// made it; the other three functions below work alike.
DrawPatternWrapper* PatternsNewRGB(void* patterns, double r, double g, double b)
{
    SSurfaceLife life;
    IDrawPatternFactory* factory = FindPatterns(patterns, life);
    IDrawPattern* pattern = factory != nullptr ? factory->NewRGB(r, g, b) : nullptr;
    return pattern != nullptr ? new DrawPatternWrapper(pattern, life) : nullptr;
}

DrawPatternWrapper* PatternsNewRGBA(void* patterns, double r, double g, double b, double a)
{
    SSurfaceLife life;
    IDrawPatternFactory* factory = FindPatterns(patterns, life);
    IDrawPattern* pattern = factory != nullptr ? factory->NewRGBA(r, g, b, a) : nullptr;
    return pattern != nullptr ? new DrawPatternWrapper(pattern, life) : nullptr;
}

// Returns the gradient type, so that the script can add colour stops before selecting it.
GradientDrawPatternWrapper* PatternsNewLinearGradient(void* patterns, double x0, double y0, double x1,
                                                      double y1)
{
    SSurfaceLife life;
    IDrawPatternFactory* factory = FindPatterns(patterns, life);
    IGradientDrawPattern* pattern = factory != nullptr ? factory->NewLinearGradient(x0, y0, x1, y1) : nullptr;
    return pattern != nullptr ? new GradientDrawPatternWrapper(pattern, life) : nullptr;
}

GradientDrawPatternWrapper* PatternsNewRadialGradient(void* patterns, double cx0, double cy0, double radius1,
                                                      double cx1, double cy1, double radius2)
{
    SSurfaceLife life;
    IDrawPatternFactory* factory = FindPatterns(patterns, life);
    // The arguments describe two circles, each as centre and radius, in the order in which the
    // factory takes them.
    IGradientDrawPattern* pattern =
        factory != nullptr ? factory->NewRadialGradient(cx0, cy0, radius1, cx1, cy1, radius2) : nullptr;
    return pattern != nullptr ? new GradientDrawPatternWrapper(pattern, life) : nullptr;
}

IDrawFont* FindFont(void* font)
{
    IDrawSurface* surface = FindSurface(font);
    return surface != nullptr ? &surface->GetFont() : nullptr;
}

void FontSelectFontFace(void* font, const std::string& family, FontSlant slant, FontWeight weight)
{
    if (IDrawFont* target = FindFont(font))
    {
        target->SelectFontFace(family.c_str(), slant, weight);
    }
}

void FontSetFontSize(void* font, double size)
{
    if (IDrawFont* target = FindFont(font))
    {
        target->SetFontSize(size);
    }
}

// --- Registration

struct SEnumValue
{
    const char* name;
    int value;
};

// The type goes first, since a value can be added only to a known enum. Both land in the engine's
// current default namespace. The numbers come from the C++ enumerators, which keeps the values a
// script passes equal to those the native functions expect.
void RegisterEnum(asIScriptEngine* engine, const char* type, std::initializer_list<SEnumValue> values)
{
    engine->RegisterEnum(type);
    for (const SEnumValue& value : values)
    {
        engine->RegisterEnumValue(type, value.name, value.value);
    }
}

// No factory is registered, so scripts cannot create these types by name and get them from
// functions and methods instead. T must be the very class whose pointers are handed to scripts,
// because the library calls its methods on that address directly.
template <class T>
void RegisterCounted(asIScriptEngine* engine, const char* type)
{
    engine->RegisterObjectType(type, 0, asOBJ_REF);
    engine->RegisterObjectBehaviour(type, asBEHAVE_ADDREF, "void f()", asMETHOD(T, AddRef), asCALL_THISCALL);
    engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASE, "void f()", asMETHOD(T, Release),
                                    asCALL_THISCALL);
}

// Registered separately for both pattern types: to the script they are unrelated, as no conversion
// between them is registered, and the C++ inheritance is invisible to it.
template <class T>
void RegisterPatternMethods(asIScriptEngine* engine, const char* type)
{
    engine->RegisterObjectMethod(type, "void SelectAsSource()", asMETHOD(T, SelectAsSource), asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "void SelectAsMask()", asMETHOD(T, SelectAsMask), asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "void SetExtend(PatternExtend ext)", asMETHOD(T, SetExtend),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod(type, "void SetFilter(PatternFilter filter)", asMETHOD(T, SetFilter),
                                 asCALL_THISCALL);
}

} // namespace

const IBitmap* detail::GetBitmapOfScriptObject(const void* bitmapObject)
{
    // bitmapObject must be the address of a script object of type Bitmap, since the cast cannot
    // check it. The result is borrowed and lasts as long as that object is referenced.
    return bitmapObject != nullptr ? &static_cast<const BitmapWrapper*>(bitmapObject)->GetBitmap() : nullptr;
}

// The get_ and set_ methods below are the properties scripts use (ctx.path, bmp.width, settings.lineWidth):
// the engine wrapper sets the library's accessor mode that takes them so without a "property" keyword.
void RegisterGraphicsScriptBindings(asIScriptEngine* engine, CScriptFileAccess& access)
{
    // A library built with AS_MAX_PORTABILITY has no native calling conventions, and most
    // registrations below use them. Nothing at all is registered then, and a script that names
    // these types does not compile.
    if (engine == nullptr || std::strstr(asGetLibraryOptions(), "AS_MAX_PORTABILITY") != nullptr)
    {
        return;
    }
    // Stays in force for every registration until it is reset at the end. Default arguments still
    // spell out the namespace, for example Mv::Graphics::k32Bits.
    engine->SetDefaultNamespace("Mv::Graphics");

    // The enums come first because the method declarations below name them, and a declaration with
    // an unknown type is rejected.
    RegisterEnum(engine, "PatternExtend",
                 {{"kExtendNone", kExtendNone},
                  {"kExtendRepeat", kExtendRepeat},
                  {"kExtendReflect", kExtendReflect},
                  {"kExtendPad", kExtendPad}});
    RegisterEnum(engine, "PatternFilter",
                 {{"kFilterFast", kFilterFast},
                  {"kFilterGood", kFilterGood},
                  {"kFilterBest", kFilterBest},
                  {"kFilterNearest", kFilterNearest},
                  {"kFilterBilinear", kFilterBilinear},
                  {"kFilterGaussian", kFilterGaussian}});
    RegisterEnum(engine, "FontSlant",
                 {{"kFontSlantNormal", kFontSlantNormal}, {"kFontSlantItalic", kFontSlantItalic}});
    RegisterEnum(engine, "FontWeight",
                 {{"kFontWeightNormal", kFontWeightNormal}, {"kFontWeightBold", kFontWeightBold}});
    RegisterEnum(engine, "EPixelFormat", {{"k8Bits", k8Bits}, {"k24Bits", k24Bits}, {"k32Bits", k32Bits}});
    RegisterEnum(engine, "CompositingOperator",
                 {{"kDrawOpOver", kDrawOpOver},
                  {"kDrawOpXor", kDrawOpXor},
                  {"kDrawOpAdd", kDrawOpAdd},
                  {"kDrawOpMultiply", kDrawOpMultiply},
                  {"kDrawOpDifference", kDrawOpDifference}});

    RegisterCounted<BitmapWrapper>(engine, "Bitmap");
    // Has no set_ counterpart, so scripts can read width and height but not assign them.
    engine->RegisterObjectMethod("Bitmap", "int get_width()const", asMETHOD(BitmapWrapper, GetWidth),
                                 asCALL_THISCALL);
    engine->RegisterObjectMethod("Bitmap", "int get_height()const", asMETHOD(BitmapWrapper, GetHeight),
                                 asCALL_THISCALL);

    // The functions that take script strings are called through the generic convention (see
    // GenericStringCalls.h): a script's local string may sit where a C++ object must not be read.
    engine->RegisterGlobalFunction("Bitmap@ LoadImageFile(const string& filePath)",
                                   asFUNCTION(LoadImageFileGeneric), asCALL_GENERIC, &access);
    engine->RegisterGlobalFunction("bool SaveImageFile(const Bitmap& bmp,const string& filePath)",
                                   asFUNCTION(SaveImageFileGeneric), asCALL_GENERIC, &access);
    engine->RegisterGlobalFunction(
        "Bitmap@  CreateBitmap(int width,int height,EPixelFormat format=Mv::Graphics::k32Bits)",
        asFUNCTION(CreateBitmapScript), asCALL_CDECL);

    // Tells the library to make no reference calls for these types. It has to be so: their
    // pointers are encoded numbers with no object and no count behind them.
    constexpr asDWORD kNoCount = asOBJ_REF | asOBJ_NOCOUNT;
    engine->RegisterObjectType("DrawSettings", 0, kNoCount);
    // Has no get_ counterpart, so a script can set the line width but not read it back.
    engine->RegisterObjectMethod("DrawSettings", "void set_lineWidth(double x)",
                                 asFUNCTION(SettingsSetLineWidth), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawSettings", "void set_compositingOperator(CompositingOperator x)",
                                 asFUNCTION(SettingsSetCompositingOperator), asCALL_CDECL_OBJFIRST);

    engine->RegisterObjectType("DrawPath", 0, kNoCount);
    engine->RegisterObjectMethod("DrawPath", "void MoveTo(double x,double y)", asFUNCTION(PathMoveTo),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPath", "void LineTo(double x,double y)", asFUNCTION(PathLineTo),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod(
        "DrawPath", "void CurveTo(double x1,double y1,double x2, double y2,double x3, double y3)",
        asFUNCTION(PathCurveTo), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPath",
                                 "void Arc(double xc,double yc,double radius, double angle1,double angle2)",
                                 asFUNCTION(PathArc), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod(
        "DrawPath", "void ArcNegative(double xc,double yc,double radius, double angle1,double angle2)",
        asFUNCTION(PathArcNegative), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPath", "void Rectangle(double x1,double y1,double w, double h)",
                                 asFUNCTION(PathRectangle), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPath", "void Text(const string&)",
                                 asFunctionPtr(detail::CallObjectFirst<PathText>), asCALL_GENERIC);
    engine->RegisterObjectMethod("DrawPath", "void NewSubPath()",
                                 asFUNCTION(PathCall<&IDrawPath::NewSubPath>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPath", "void Close()", asFUNCTION(PathCall<&IDrawPath::Close>),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPath", "void Clear()", asFUNCTION(PathCall<&IDrawPath::Clear>),
                                 asCALL_CDECL_OBJFIRST);

    engine->RegisterObjectType("DrawTransform", 0, kNoCount);
    engine->RegisterObjectMethod("DrawTransform", "void Translate(double x,double y)",
                                 asFUNCTION(TransformTranslate), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawTransform", "void Scale(double sx,double sy)",
                                 asFUNCTION(TransformScale), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawTransform", "void Rotate(double x)", asFUNCTION(TransformRotate),
                                 asCALL_CDECL_OBJFIRST);

    // Both pattern types must precede DrawPatternFactory, whose methods return them.
    RegisterCounted<DrawPatternWrapper>(engine, "DrawPattern");
    RegisterPatternMethods<DrawPatternWrapper>(engine, "DrawPattern");

    RegisterCounted<GradientDrawPatternWrapper>(engine, "GradientDrawPattern");
    RegisterPatternMethods<GradientDrawPatternWrapper>(engine, "GradientDrawPattern");
    engine->RegisterObjectMethod("GradientDrawPattern",
                                 "void AddColorStopRGB(double offset,double r,double g,double b)",
                                 asMETHOD(GradientDrawPatternWrapper, AddColorStopRGB), asCALL_THISCALL);
    engine->RegisterObjectMethod("GradientDrawPattern",
                                 "void AddColorStopRGBA(double offset,double r,double g,double b,double a)",
                                 asMETHOD(GradientDrawPatternWrapper, AddColorStopRGBA), asCALL_THISCALL);

    // Follows Bitmap and the enums, which SetBitmap names in its declaration.
    engine->RegisterObjectType("DrawPatternSelect", 0, kNoCount);
    engine->RegisterObjectMethod("DrawPatternSelect", "void SetRGB(double r,double g,double b)",
                                 asFUNCTION(SelectSetRGB), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPatternSelect", "void SetRGBA(double r,double g,double b,double a)",
                                 asFUNCTION(SelectSetRGBA), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod(
        "DrawPatternSelect",
        "void SetBitmap(const Bitmap& bmp,double x=0, double y=0,PatternExtend "
        "ext=Mv::Graphics::kExtendNone,PatternFilter filter=Mv::Graphics::kFilterBilinear)",
        asFUNCTION(SelectSetBitmap), asCALL_CDECL_OBJFIRST);

    engine->RegisterObjectType("DrawPatternFactory", 0, kNoCount);
    engine->RegisterObjectMethod("DrawPatternFactory", "DrawPattern@ NewRGB(double r,double g,double b)",
                                 asFUNCTION(PatternsNewRGB), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPatternFactory",
                                 "DrawPattern@ NewRGBA(double r,double g,double b,double a)",
                                 asFUNCTION(PatternsNewRGBA), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod(
        "DrawPatternFactory",
        "GradientDrawPattern@ NewLinearGradient(double x0,double y0,double x1,double y1)",
        asFUNCTION(PatternsNewLinearGradient), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("DrawPatternFactory",
                                 "GradientDrawPattern@ NewRadialGradient(double cx0,double cy0,double "
                                 "radius1,double cx1,double cy1,double radius2)",
                                 asFUNCTION(PatternsNewRadialGradient), asCALL_CDECL_OBJFIRST);

    engine->RegisterObjectType("DrawFont", 0, kNoCount);
    engine->RegisterObjectMethod(
        "DrawFont",
        "void SelectFontFace(const string& family, FontSlant slant=Mv::Graphics::kFontSlantNormal, "
        "FontWeight weight=Mv::Graphics::kFontWeightNormal)",
        asFunctionPtr(detail::CallObjectFirst<FontSelectFontFace>), asCALL_GENERIC);
    engine->RegisterObjectMethod("DrawFont", "void SetFontSize(double size)", asFUNCTION(FontSetFontSize),
                                 asCALL_CDECL_OBJFIRST);

    // Comes after all the sub-object types, since its getters return each of them.
    RegisterCounted<DrawSurfaceWrapper>(engine, "Context");
    // The declared reference is carried as a bare address, which the script hands back as the
    // first argument of each method. The template argument fixes the role encoded in it.
    engine->RegisterObjectMethod("Context", "DrawSettings& get_settings()",
                                 asFUNCTION(GetSubObject<kSettings>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "DrawPath& get_path()", asFUNCTION(GetSubObject<kPath>),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "DrawPatternSelect& get_source()",
                                 asFUNCTION(GetSubObject<kSource>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "DrawPatternSelect& get_mask()", asFUNCTION(GetSubObject<kMask>),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "DrawTransform& get_transform()",
                                 asFUNCTION(GetSubObject<kTransform>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "DrawFont& get_font()", asFUNCTION(GetSubObject<kFont>),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "DrawPatternFactory& get_patterns()",
                                 asFUNCTION(GetSubObject<kPatterns>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void Paint()", asFUNCTION(ContextCall<&IDrawSurface::Paint>),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void PaintWithAlpha(double alpha)",
                                 asFUNCTION(ContextPaintWithAlpha), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void PaintWithMask()",
                                 asFUNCTION(ContextCall<&IDrawSurface::PaintWithMask>),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void StrokePath()",
                                 asFUNCTION(ContextCall<&IDrawSurface::StrokePath>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void FillPath()",
                                 asFUNCTION(ContextCall<&IDrawSurface::FillPath>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void ClipWithPath()",
                                 asFUNCTION(ContextCall<&IDrawSurface::ClipWithPath>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void SaveState()",
                                 asFUNCTION(ContextCall<&IDrawSurface::SaveState>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void RestoreState()",
                                 asFUNCTION(ContextCall<&IDrawSurface::RestoreState>), asCALL_CDECL_OBJFIRST);
    engine->RegisterObjectMethod("Context", "void WriteText(const string&)",
                                 asFunctionPtr(detail::CallObjectFirst<ContextWriteText>), asCALL_GENERIC);

    // Added to Bitmap only now, because its return type Context was not yet known when Bitmap was
    // registered.
    engine->RegisterObjectMethod("Bitmap", "Context@ BuildContext()", asFUNCTION(BuildContextScript),
                                 asCALL_CDECL_OBJFIRST);
    engine->RegisterGlobalFunction("Context@ GetCurrentContext()", asFUNCTION(GetCurrentContextScript),
                                   asCALL_CDECL);

    // Back to the global namespace, so that whatever is registered on this engine next does not
    // end up in Mv::Graphics.
    engine->SetDefaultNamespace("");
}

} // namespace Morvane::AngelScriptEngine

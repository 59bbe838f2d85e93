#pragma once

// SVG images: the renderer that draws a parsed document through a draw surface, the loader that
// rasterises an SVG file into a bitmap at a scale, the image object that keeps a parsed document,
// and the converter into the skins' script drawing statements. The renderer and the converter walk
// the same shape model and compute the paints alike. Any thread that owns the surface; a document
// is read-only.

#include "Morvane/Graphics/NativeBitmapContext.h"
#include "Morvane/Graphics/SVGDocument.h"

#include <memory>
#include <string>

namespace Morvane::Graphics
{

class IDrawSurface;

class IConstSVGImage
{
public:
    // The document's size in pixels; 0 without a document.
    virtual double GetWidth() const = 0;
    virtual double GetHeight() const = 0;
    // Renders the document in its own units; nothing without a document.
    virtual void Draw(IDrawSurface& surface) const = 0;
    virtual ~IConstSVGImage() = default;
};

// Owns one parsed document (or none) for its whole life.
class CNanoSVGImage : public IConstSVGImage
{
public:
    explicit CNanoSVGImage(std::unique_ptr<SSVGDocument> document);

    double GetWidth() const override;
    double GetHeight() const override;
    void Draw(IDrawSurface& surface) const override;

    const SSVGDocument* GetDocument() const { return m_Document.get(); }

private:
    std::unique_ptr<SSVGDocument> m_Document;
};

// Draws every visible shape that has a paint, with the surface's current transform; nothing for null.
void RenderSVGImage(const SSVGDocument* document, IDrawSurface& surface);

// A new top-down 32-bit context of the document's size times the scale (each rounded half away
// from zero), or null: for a null path, a document that does not parse, a size below one pixel, and
// a size that is not finite or beyond the native bitmap limits. The flag (if given) is always set.
NativeContext LoadSVGFile(const char* path, double scale, bool* hasTransparency);

// New images owned by the caller; null for null and for documents that do not parse. The text is
// never written to.
CNanoSVGImage* CreateSVGImageFromFile(const char* path);
CNanoSVGImage* CreateSVGImageFromText(const char* text);

// The script statements that draw the file, one per line, as an array-new text the caller deletes
// with delete[]; null for a null path or a file that does not parse.
char* ConvertSVGFileToScript(const char* path);

// Appends the number as C's "%f" writes it in the classic locale, whatever the process's locale.
void AppendSVGNumber(std::string& text, double value);

} // namespace Morvane::Graphics

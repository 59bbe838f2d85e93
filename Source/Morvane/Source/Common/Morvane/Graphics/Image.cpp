/*
 * Handles share one counted data block: it starts at 1 for the handle that creates it, Share
 * builds a further handle that adds one, and a handle's destructor gives one back, so the block
 * goes with its last handle.
 */
#include "Morvane/Graphics/Image.h"

#include "Platform/CoreGraphics/CoreGraphics.h"

namespace Morvane::Graphics
{

void CImage::CSharedData::AddReference()
{
    count.fetch_add(1, std::memory_order_seq_cst);
}

void CImage::CSharedData::Release()
{
    // fetch_sub returns the count before the subtraction, so 1 means this call dropped the last
    // reference, while 2 leaves the block to one other holder.
    if (count.fetch_sub(1, std::memory_order_seq_cst) == 1)
    {
        if (ownsImage)
        {
            MvPlatform::CGImageRelease(image);
        }
        delete this;
    }
}

CImage::CImage(NativeImage image) : m_Data(new CSharedData)
{
    m_Data->image = image;
}

CImage::CImage(CSharedData* data) : m_Data(data)
{
    m_Data->AddReference();
}

CImage::~CImage()
{
    m_Data->Release();
}

NativeImage CImage::GetNativeImage()
{
    return m_Data->image;
}

NativeImage CImage::GetNativeImage() const
{
    return m_Data->image;
}

C2DSize CImage::GetSize() const
{
    return GetNativeImageSize(m_Data->image);
}

int CImage::GetBitsPerPixel() const
{
    return m_Data->image != nullptr ? int(MvPlatform::CGImageGetBitsPerPixel(m_Data->image)) : 0;
}

ISharedImage* CSharedImage::Share()
{
    return new CSharedImage(m_Data);
}

ISharedImage* CSharedImage::Share() const
{
    return new CSharedImage(m_Data);
}

int CSharedImage::GetReferenceCount() const
{
    return m_Data->count.load(std::memory_order_seq_cst);
}

} // namespace Morvane::Graphics

/*
 * Keeps painted pixels with their key in a Kept that each object owns alone: a copy starts empty,
 * and assigning from another object empties the target.
 */
#include "platform/DrawnPicture.h"

CDrawnPicture::CDrawnPicture() : m_kept(std::make_unique<Kept>()) {}

CDrawnPicture::CDrawnPicture(const CDrawnPicture&) : m_kept(std::make_unique<Kept>()) {}

CDrawnPicture& CDrawnPicture::operator=(const CDrawnPicture& other)
{
    if (this != &other)
        Clear();
    return *this;
}

// Defined here because destroying Kept needs its complete type.
CDrawnPicture::~CDrawnPicture() = default;

void CDrawnPicture::Clear()
{
    m_kept->key.clear();
    m_kept->pixels = QImage();
}

bool CDrawnPicture::IsEmpty() const { return m_kept->pixels.isNull(); }

void CDC::DrawThroughPicture(CDrawnPicture&, const CRect&, const std::string&, const std::function<void(CDC*)>& draw)
{
    draw(this);
}

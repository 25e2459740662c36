#pragma once
// A text drawn turned by an angle about the centre of its box (kind
// kTextRotated, and the text that follows a line, kTextRotatedDep). It keeps
// everything of the text object and adds the box centre, the extent of the
// turned box (for hit tests and repainting) and the angle; a positive angle
// turns the text clockwise on the screen.
#include "core/Cmplx.h"
#include "textobjects/TextObj.h"

class CTextRotated : public CTextObj {
    DECLARE_SERIAL(CTextRotated)

public:
    CTextRotated() = default;
    CTextRotated(const CTextRotated& src);
    // The text object with the three points zero and the kind kTextRotated.
    explicit CTextRotated(const CTextObj& text);
    CTextRotated& operator=(const CTextRotated& src) = delete;

    // The text object's record, then centre, extent and angle as they stand.
    void Serialize(CArchive& ar) override;
    CMyObj* Clone() const override;
    // The extent, 2 pixels larger on every side.
    CRect* GetScreenRect(CRect* out) override;
    // The centre of the shown box and the extent of the box turned about it.
    void RecalcExtent() override;
    // The hover frame around the extent, then the text turned about the
    // centre, drawn as a text object draws into its unturned box.
    void Draw(CDC* dc) override;
    // The run from half a box width left of the centre, turned.
    void WriteEps(CEps* eps) override;

    // Turns the text along the line pts[0] to pts[1] (upside down with flip
    // < 0) and centres its box half its height beside the line's midpoint:
    // along the line's left normal, or against it with side < 1.
    void AlignToLine(const Ccmplx pts[2], int side, int flip);

    Ccmplx m_centre;
    Ccmplx m_extentTopLeft;     // smallest x, largest y of the turned corners
    Ccmplx m_extentBottomRight; // largest x, smallest y
    double m_angle = 0;         // radians
};

// The kinds of texts, rotated texts and pens take their classes.
void RegisterTextClasses();

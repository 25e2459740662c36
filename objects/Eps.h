#pragma once
// The EPS writer as far as the objects need it: the shapes and texts
// sections that every object writes into and the clip group of an object
// with a clip rectangle. The export itself (origin, points, prologue,
// trailer) comes with the document.
//
// KVL_STANDIN: the EPS export (prologue, fonts, trailer, the file) replaces this partial writer.
#include "platform/CString.h"
#include "platform/Types.h"

class CEps {
public:
    CEps() = default;

    // " gsave" and a rectangle clip of the lower-left corner (x, y) and the
    // size (w, h), given in world units, to the shapes section.
    void WriteClip(const double& x, const double& y, const double& w, const double& h);
    // " grestore " to the shapes section (shapes) or the texts section.
    void EndGroup(BOOL shapes);

    CString m_shapes;
    CString m_texts;
};

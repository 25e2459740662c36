#include "objects/Eps.h"

void CEps::WriteClip(const double& x, const double& y, const double& w, const double& h)
{
    m_shapes += " gsave\n";
    m_shapes.AppendFormat("%.*f %.*f %.*f %.*f rectclip\n", 2, x, 2, y, 2, w, 2, h);
}

void CEps::EndGroup(BOOL shapes)
{
    if (shapes)
        m_shapes += " grestore \n";
    else
        m_texts += " grestore \n";
}

#include <new>

#include "core/CmplxElementary.h"
#include "platform/KeyState.h"
#include "textobjects/PenObj.h"

IMPLEMENT_SERIAL(CEnvelopePen, CPenObj, 0)

CMyObj* CEnvelopePen::Clone() const { return new (std::nothrow) CEnvelopePen(*this); }

void CEnvelopePen::MoveToPointOf(CMyObj* obj, int i)
{
    if (obj == nullptr)
        return;
    m_previousLine[0] = m_currentLine[0];
    m_previousLine[1] = m_currentLine[1];
    if (!obj->GetSide(i, m_currentLine, 0))
        return;
    Ccmplx meeting;
    const bool meets = IntersectLines(m_previousLine, m_currentLine, meeting);
    if (!IsKeyHeld(kVirtualKeyF8)) {
        EndTrace();
        MoveTo(0.5 * (m_currentLine[0] + m_currentLine[1]));
    } else if (m_trace == nullptr) {
        // The trace waits for the first real meeting point: starting it
        // anywhere else would draw a piece from a point the envelope never had.
        if (meets && StartTrace(meeting) != nullptr)
            m_skipFirst = 1;
    } else if (m_skipFirst != 0) {
        m_skipFirst = 0;
    } else if (meets) {
        AddTracePoint(meeting);
        MoveTo(meeting);
    }
    AfterMove();
}

#include "platform/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor()
{
    if (qGuiApp == nullptr)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_shown = true;
}

CWaitCursor::~CWaitCursor()
{
    if (m_shown && qGuiApp != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

bool CWaitCursor::IsShowing()
{
    if (qGuiApp == nullptr)
        return false;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

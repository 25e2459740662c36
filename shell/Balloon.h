#pragma once
// The main window's balloon: one short-lived tip window at a time, with the
// system icon of a message-box style beside its text. A new balloon takes
// the place of the one shown; a click on it or its time closes it.
#include "platform/CString.h"
#include "platform/Types.h"

class QPoint;
class QWidget;

// Shows text at the global point over owner (which may be null), with the
// icon of the style's MB_ICON bits (none for 0).
void ShowBalloon(QWidget* owner, const QPoint& globalAt, const CString& text, UINT iconStyle);
// The balloon on screen; null when none is.
QWidget* ShownBalloon();

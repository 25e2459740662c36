#pragma once
// The ten pictures of the menu dialog's tree, drawn here (16 x 16 pixels on
// a transparent ground): 0 command or separator shown, 1 hidden; 2 the
// root; 3 popup shown; 4 menu shown; 5 the buttons group; 6 popup hidden;
// 7 menu hidden; 8 the menu of a button hidden on the toolbar, hidden; 9 the
// same, shown.
#include <QPixmap>

constexpr int kMenuTreeIconCount = 10;
constexpr int kMenuTreeIconSize = 16;

QPixmap MenuTreeIcon(int index);
// The picture as a PNG data address, for the balloon that explains them.
QString MenuTreeIconDataUrl(int index);

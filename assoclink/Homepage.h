#pragma once
// The companion's homepage: a local page shipped beside the executable.
#include <QString>

class QWidget;

// <folder of the executable>/assoclink-home.html
QString HomepagePath();
// Opens the page in the user's browser; a page missing or that nothing can
// open is said in a message.
void OpenHomepage(QWidget* parent);

#pragma once
// The companion's about box: its name and version, what it does, and a link
// to its homepage.
#include <QDialog>

class AboutBox : public QDialog {
public:
    explicit AboutBox(QWidget* parent);
};

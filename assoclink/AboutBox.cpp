/*
 * Builds a fixed-size dialog with an icon, four lines of text and an OK button, all in the
 * constructor; afterwards only signals do work. Following the link calls OpenHomepage with this
 * dialog as parent, so a failure message appears over it, and OK ends the dialog through accept.
 * The widgets are children of the dialog, so Qt deletes them with it.
 */
#include "assoclink/AboutBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "assoclink/AssoclinkInfo.h"
#include "assoclink/Homepage.h"

AboutBox::AboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About ") + QString::fromLatin1(kAssoclinkTitle));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* version = new QLabel(QString::fromLatin1(kAssoclinkTitle) + u' ' + AssoclinkVersionText(), this);
    version->setObjectName(QStringLiteral("version"));
    auto* title = new QLabel(QStringLiteral("Registers an application with the Open With dialog."), this);
    auto* description = new QLabel(QStringLiteral("For Windows XP and Windows Vista systems only."), this);
    auto* link = new QLabel(QStringLiteral("<a href=\"homepage\">Homepage</a>"), this);
    link->setObjectName(QStringLiteral("homepageLink"));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The href is only a label: without setOpenExternalLinks the QLabel opens nothing itself and
    // emits linkActivated instead. The lambda ignores the link text it is given.
    connect(link, &QLabel::linkActivated, this, [this] { OpenHomepage(this); });

    // OK is both the default and the Escape button.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    for (QLabel* label : {version, title, description, link})
        texts->addWidget(label);
    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addLayout(texts, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

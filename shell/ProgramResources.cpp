/*
 * Provides the command icons, the Greek translation of Qt's own texts and the Greek locale. A
 * command is turned into a picture number, whose SVG is rendered at two sizes; where no usable
 * picture exists, letters of the menu text are drawn instead. Functions that read a resource path
 * call EnsureProgramResources first, as the lookup would otherwise find nothing.
 */
#include "shell/ProgramResources.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTranslator>

#include "shell/MenuTable.h"

// The resources live in the shell's object files inside a static library,
// where nothing else would pull them in. Q_INIT_RESOURCE names a function of
// the global namespace, so this stays outside every namespace.
static void EnsureProgramResources()
{
    static bool registered = false;
    if (!registered) {
        Q_INIT_RESOURCE(korvaline);
        registered = true;
    }
}

namespace {

constexpr int kPictureSize = 24;

QString PicturePath(int command) { return QString(":/icons/%1.svg").arg(command); }

QPixmap RenderPicture(QSvgRenderer& renderer, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content; without the fill, leftovers would show wherever the
    // picture does not paint.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

QIcon LetterIcon(const CString& text)
{
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(QColor(238, 238, 230));
    QPainter painter(&pixmap);
    painter.setPen(QColor(40, 40, 90));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    // The shortcut after the tab goes first, then the ampersands and dots: "&Open...\tCtrl+O"
    // becomes "Open" and is cut to "Ope".
    QString label = text.ToQString().section('\t', 0, 0).remove('&').remove('.').trimmed();
    label = label.left(3);
    // An outline drawn by drawRect reaches one pixel past the given width, so 23 puts the right
    // and bottom lines on the last pixels of 24.
    painter.drawRect(0, 0, kPictureSize - 1, kPictureSize - 1);
    painter.drawText(QRect(0, 0, kPictureSize, kPictureSize), Qt::AlignCenter, label);
    return QIcon(pixmap);
}

QTranslator* s_qtTranslator = nullptr;

} // namespace

bool InstallQtTranslations()
{
    if (s_qtTranslator != nullptr)
        return true;
    EnsureProgramResources();
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The pointer is kept only on success, so a failed try can be repeated. The application owns
    // the translator as its parent; a failed one is deleted at once and does not linger until
    // exit.
    if (!translator->load(":/translations/qt_el.qm") || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    s_qtTranslator = translator;
    return true;
}

bool AreQtTranslationsInstalled() { return s_qtTranslator != nullptr; }

// Affects QLocale objects made by default from then on, so it belongs before code that formats
// numbers or dates.
void UseGreekLocale() { QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece)); }

int PictureCommandOf(int command)
{
    const int popup = DropDownPopupOf(command);
    const MenuDef* group = popup != 0 ? FindMenuDef(popup) : nullptr;
    // A drop-down command borrows the picture of its first item, one level deep. With no group, an
    // empty group or a first id of 0 the command stands for itself.
    if (group == nullptr || group->items.empty() || group->items.front().id == 0)
        return command;
    return group->items.front().id;
}

bool HasCommandPicture(int command)
{
    EnsureProgramResources();
    return QFile::exists(PicturePath(PictureCommandOf(command)));
}

QIcon CommandIcon(int command, const CString& text)
{
    EnsureProgramResources();
    const QString path = PicturePath(PictureCommandOf(command));
    if (!QFile::exists(path))
        return LetterIcon(text);
    QSvgRenderer renderer(path);
    // A file that exists but cannot be parsed as SVG ends with letters too.
    if (!renderer.isValid())
        return LetterIcon(text);
    QIcon icon;
    // The screen's own size and twice it, for displays that scale.
    icon.addPixmap(RenderPicture(renderer, kPictureSize));
    icon.addPixmap(RenderPicture(renderer, 2 * kPictureSize));
    return icon;
}

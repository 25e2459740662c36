#include "platform/Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace {

QClipboard* SystemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                    : nullptr;
}

const QMimeData* Contents()
{
    QClipboard* clipboard = SystemClipboard();
    return clipboard != nullptr ? clipboard->mimeData() : nullptr;
}

void Replace(QMimeData* data)
{
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->setMimeData(data);
    else
        delete data;
}

} // namespace

std::string ClipboardMimeType(const char* name)
{
    return std::string("application/x-qt-windows-mime;value=\"") + name + "\"";
}

bool ClipboardHasFormat(const char* name)
{
    const QMimeData* data = Contents();
    return data != nullptr && data->hasFormat(QString::fromStdString(ClipboardMimeType(name)));
}

std::vector<BYTE> ClipboardGetFormat(const char* name)
{
    const QMimeData* data = Contents();
    if (data == nullptr)
        return {};
    const QByteArray bytes = data->data(QString::fromStdString(ClipboardMimeType(name)));
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

void ClipboardSetFormat(const char* name, const std::vector<BYTE>& bytes)
{
    auto* data = new QMimeData;
    data->setData(QString::fromStdString(ClipboardMimeType(name)),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    Replace(data);
}

bool ClipboardHasImage()
{
    const QMimeData* data = Contents();
    return data != nullptr && data->hasImage();
}

QImage ClipboardGetImage()
{
    const QMimeData* data = Contents();
    return data != nullptr && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
}

void ClipboardSetImage(const QImage& image)
{
    auto* data = new QMimeData;
    data->setImageData(image);
    Replace(data);
}

bool ClipboardHasText()
{
    const QMimeData* data = Contents();
    return data != nullptr && data->hasText();
}

CString ClipboardGetText()
{
    const QMimeData* data = Contents();
    return data != nullptr && data->hasText() ? CString::FromQString(data->text()) : CString();
}

void ClipboardSetText(const CString& text)
{
    auto* data = new QMimeData;
    data->setText(text.ToQString());
    Replace(data);
}

void ClipboardClear()
{
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->clear();
}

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

// The contents when they hold what has asks for; null otherwise.
const QMimeData* ContentsThatHave(bool (QMimeData::*has)() const)
{
    const QMimeData* data = Contents();
    return data != nullptr && (data->*has)() ? data : nullptr;
}

// New contents, filled by fill, in place of the old.
template <class Fill>
void ReplaceContents(Fill fill)
{
    auto* data = new QMimeData;
    fill(*data);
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
    ReplaceContents([&](QMimeData& data) {
        data.setData(QString::fromStdString(ClipboardMimeType(name)),
                     QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    });
}

bool ClipboardHasImage() { return ContentsThatHave(&QMimeData::hasImage) != nullptr; }

QImage ClipboardGetImage()
{
    const QMimeData* data = ContentsThatHave(&QMimeData::hasImage);
    return data != nullptr ? qvariant_cast<QImage>(data->imageData()) : QImage();
}

void ClipboardSetImage(const QImage& image)
{
    ReplaceContents([&](QMimeData& data) { data.setImageData(image); });
}

bool ClipboardHasText() { return ContentsThatHave(&QMimeData::hasText) != nullptr; }

CString ClipboardGetText()
{
    const QMimeData* data = ContentsThatHave(&QMimeData::hasText);
    return data != nullptr ? CString::FromQString(data->text()) : CString();
}

void ClipboardSetText(const CString& text)
{
    ReplaceContents([&](QMimeData& data) { data.setText(text.ToQString()); });
}

void ClipboardClear()
{
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->clear();
}

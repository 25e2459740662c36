/*
 * Stores text and numbers between runs through QSettings. Each call opens a QSettings of its own,
 * on the ini file if SetProfileFile has set a path and otherwise on the user's native settings, so
 * a new path counts from the next call. Changes are written out when that temporary object is
 * destroyed, at the end of the statement.
 */
#include "platform/Profile.h"

#include <QSettings>
#include <memory>

namespace {

CString& ProfileFile()
{
    static CString path;
    return path;
}

std::unique_ptr<QSettings> OpenProfile()
{
    if (!ProfileFile().IsEmpty())
        return std::make_unique<QSettings>(ProfileFile().ToQString(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Vartenor", "Korvaline");
}

// QSettings takes the slash as a group separator: section "Window" and entry "Left" give
// "Window/Left".
QString KeyOf(const CString& section, const CString& entry) { return section.ToQString() + "/" + entry.ToQString(); }

} // namespace

CString GetProfileString(const CString& section, const CString& entry, const CString& fallback)
{
    const QVariant value = OpenProfile()->value(KeyOf(section, entry));
    // Only a missing entry gives the fallback; a stored empty text is returned as it is.
    return value.isValid() ? CString::FromQString(value.toString()) : fallback;
}

void WriteProfileString(const CString& section, const CString& entry, const CString& value)
{
    OpenProfile()->setValue(KeyOf(section, entry), value.ToQString());
}

int GetProfileInt(const CString& section, const CString& entry, int fallback)
{
    bool ok = false;
    const int value = OpenProfile()->value(KeyOf(section, entry)).toInt(&ok);
    // A missing entry and a text that is not a number both give the fallback.
    return ok ? value : fallback;
}

void WriteProfileInt(const CString& section, const CString& entry, int value)
{
    OpenProfile()->setValue(KeyOf(section, entry), value);
}

void RemoveProfileEntry(const CString& section, const CString& entry) { OpenProfile()->remove(KeyOf(section, entry)); }

void SetProfileFile(const CString& path) { ProfileFile() = path; }

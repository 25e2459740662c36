/*
 * Turns plain text into parts of a desktop entry, in two layers whose order matters: ExecArgument
 * quotes one argument for the command line, then EntryValue escapes the whole value for the file.
 * EntryValue leaves control characters as they are, so a caller has to test for them with
 * HasControlCharacter.
 */
#include "assoclink/DesktopEntryText.h"

#include <QByteArray>

namespace {

bool IsReservedInExec(QChar c)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    return reserved.contains(c);
}

bool IsEscapedInQuotes(QChar c) { return c == u'"' || c == u'`' || c == u'$' || c == u'\\'; }

} // namespace

QString ExecArgument(const QString& argument, bool quote)
{
    // One reserved character puts the whole argument in quotes, so this is settled before any
    // output: a$b becomes "a\$b", while 50% stays unquoted as 50%%.
    for (QChar c : argument)
        quote = quote || IsReservedInExec(c);
    QString text;
    if (quote)
        text += u'"';
    for (QChar c : argument) {
        if (quote && IsEscapedInQuotes(c))
            text += u'\\';
        text += c;
        if (c == u'%')
            text += u'%';
    }
    if (quote)
        text += u'"';
    return text;
}

QString EntryValue(const QString& value)
{
    QString text = value;
    // Backslashes go first; otherwise the one added in \s would be doubled as well.
    text.replace(u'\\', QStringLiteral("\\\\"));
    // A reader drops the blanks after '='; a blank the value starts with stays as \s.
    if (text.startsWith(u' '))
        text.replace(0, 1, QStringLiteral("\\s"));
    return text;
}

QString EntryFileNameFor(const QString& executableName)
{
    QString name = QStringLiteral("assoclink-");
    for (const char byte : executableName.toUtf8()) {
        const unsigned char code = static_cast<unsigned char>(byte);
        // The underscore is not kept, so an encoded byte cannot be mistaken for typed text: a.b
        // gives a_2Eb, and a_2Eb gives a_5F2Eb.
        const bool kept = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                          (code >= '0' && code <= '9') || code == '-';
        if (kept)
            name += QChar(code);
        else
            name += QStringLiteral("_%1").arg(code, 2, 16, QChar(u'0')).toUpper();
    }
    return name + QStringLiteral(".desktop");
}

bool HasControlCharacter(const QString& text)
{
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

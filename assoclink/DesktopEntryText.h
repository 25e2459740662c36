#pragma once
// The pieces of a desktop entry as the freedesktop Desktop Entry rules read
// them, so that what the user typed stays literal text: never a field code,
// never a split or joined argument.
#include <QString>

// One argument of an Exec value: in double quotes when it holds a reserved
// character (or when quote is set), with '"', '`', '$' and '\' escaped
// inside the quotes, and every '%' doubled (a literal percent sign).
QString ExecArgument(const QString& argument, bool quote);
// A string value as written after '=': each backslash doubled, a leading
// blank written as \s.
QString EntryValue(const QString& value);
// "assoclink-<name>.desktop" for an executable's file name: letters, digits
// and '-' stay, every other byte of its UTF-8 form becomes '_' and two hex
// digits. Each file name gets an entry of its own, and the entry's name is a
// valid desktop file id.
QString EntryFileNameFor(const QString& executableName);
// A control character cannot be written in a desktop entry value.
bool HasControlCharacter(const QString& text);

#pragma once
// Writes one desktop entry whole or not at all: the text goes to a hidden
// temporary file in the same folder, which then takes the entry's place.
#include <QByteArray>
#include <QString>

// Creates folder when missing. 0 on success, else the system's error number;
// on failure no entry and no temporary file are left behind, and an entry
// already there is unchanged.
int WriteEntryFile(const QString& folder, const QString& fileName, const QByteArray& text);

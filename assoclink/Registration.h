#pragma once
// What a registration writes: the checks of the form's three fields and the
// desktop entry that opens files with the chosen program. Writes nothing.
#include <QByteArray>
#include <QString>

struct RegistrationInput {
    QString path;         // the executable, blanks around it ignored
    QString arguments;    // blank-separated; "%1" alone counts as none
    QString friendlyName; // empty: the executable's file name
};

enum class RegistrationRefusal {
    None,
    Quotes,            // a double quote in the path, a quote in the arguments
    PercentSigns,      // in the path: see PlanRegistration
    ControlCharacters, // in any field: a desktop entry cannot hold them
    MissingFile,       // the path names no file
    NotExecutable,     // a file the user may not run
};

struct RegistrationPlan {
    RegistrationRefusal refusal = RegistrationRefusal::None;
    QString entryFileName; // assoclink-<name>.desktop
    QByteArray entryText;  // UTF-8
};

// The checks in the order the user meets them, then the entry: Exec is the
// path (made absolute) in quotes, the arguments, then %f; Name the friendly
// name or the file name; NoDisplay, so that no menu lists it.
RegistrationPlan PlanRegistration(const RegistrationInput& input);

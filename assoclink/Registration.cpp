#include "assoclink/Registration.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "assoclink/DesktopEntryText.h"

namespace {

RegistrationPlan Refused(RegistrationRefusal refusal)
{
    RegistrationPlan plan;
    plan.refusal = refusal;
    return plan;
}

QString ExecValue(const QString& program, const QString& arguments)
{
    // The program always in quotes; each typed argument stays one argument.
    QString exec = ExecArgument(program, true);
    for (const QString& argument : arguments.split(u' ', Qt::SkipEmptyParts))
        exec += u' ' + ExecArgument(argument, false);
    exec += QStringLiteral(" %f");
    return EntryValue(exec);
}

} // namespace

RegistrationPlan PlanRegistration(const RegistrationInput& input)
{
    const QString path = input.path.trimmed();
    QString arguments = input.arguments.trimmed();
    if (arguments == QStringLiteral("%1"))
        arguments.clear();
    const QString friendlyName = input.friendlyName.trimmed();

    // Quotes cannot group words here: each blank ends an argument.
    if (path.contains(u'"') || arguments.contains(u'"') || arguments.contains(u'\''))
        return Refused(RegistrationRefusal::Quotes);
    if (HasControlCharacter(path) || HasControlCharacter(arguments) || HasControlCharacter(friendlyName))
        return Refused(RegistrationRefusal::ControlCharacters);
    // A relative path would be read against whatever folder the desktop
    // starts the program in; the file checked is the one registered.
    const QString program = QDir::current().absoluteFilePath(path);
    const QFileInfo file(program);
    if (path.isEmpty() || !file.isFile())
        return Refused(RegistrationRefusal::MissingFile);
    if (!file.isExecutable())
        return Refused(RegistrationRefusal::NotExecutable);

    const QString fileName = file.fileName();
    RegistrationPlan plan;
    plan.entryFileName = EntryFileNameFor(fileName);
    const QString name = friendlyName.isEmpty() ? fileName : friendlyName;
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "NoDisplay=true\n")
                             .arg(EntryValue(name), ExecValue(program, arguments));
    plan.entryText = text.toUtf8();
    return plan;
}

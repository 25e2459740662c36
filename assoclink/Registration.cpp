#include "assoclink/Registration.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "assoclink/DesktopEntryText.h"

namespace {

RegistrationPlan RefusedRegistration(RegistrationRefusal refusal)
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
        return RefusedRegistration(RegistrationRefusal::Quotes);
    // A relative path would be read against whatever folder the desktop
    // starts the program in; the file checked is the one registered.
    const QString program = QDir::current().absoluteFilePath(path);
    // The rules write a literal '%' of the program as "%%", but desktops that
    // look for the program before starting it look for the "%%" name and
    // never list the entry: it would say "Done!" and do nothing.
    if (program.contains(u'%'))
        return RefusedRegistration(RegistrationRefusal::PercentSigns);
    if (HasControlCharacter(program) || HasControlCharacter(arguments) || HasControlCharacter(friendlyName))
        return RefusedRegistration(RegistrationRefusal::ControlCharacters);
    const QFileInfo file(program);
    if (path.isEmpty() || !file.isFile())
        return RefusedRegistration(RegistrationRefusal::MissingFile);
    if (!file.isExecutable())
        return RefusedRegistration(RegistrationRefusal::NotExecutable);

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

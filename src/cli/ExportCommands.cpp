/*
 * Pulls file-name options out of a command's arguments and runs exportar-ical. TakeFileOption
 * scans the list and removes each occurrence of an option together with its file name. It resolves
 * the name against the folder the command was given in and checks the file with
 * ExportTarget::check before anything is listed, so callers must take file options out before they
 * parse the rest. TakeCsvOption is the --csv form of it. RunCalendarExport reads --de, --ate and
 * --numero plus one bare file name, and hands them to ExportCalendar.
 */
#include "ExportCommands.h"

#include "CliCommands.h"
#include "CliSupport.h"

#include "audit/CalendarExport.h"
#include "data/ExportTarget.h"

#include <QDir>

namespace Cli {

bool TakeFileOption(QStringList& arguments, const QString& option, QString& path, QString& error,
                    bool refuseOptionAsName)
{
    path.clear();
    // The index moves on only past arguments that don't match; a matched pair is removed in place,
    // so the argument after it slides into i and is examined next.
    for (int i = 0; i < arguments.size();) {
        if (arguments.at(i) != option) {
            ++i;
            continue;
        }
        // With refuseOptionAsName, "--pdf --csv x" counts --pdf as missing its file instead of
        // taking "--csv" as the name. An empty argument counts as missing in either case.
        const bool missing = i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()
                             || (refuseOptionAsName && arguments.at(i + 1).startsWith(QStringLiteral("--")));
        if (missing) {
            error = option + QStringLiteral(" precisa do nome do arquivo.");
            return false;
        }
        // A second occurrence is caught because path was cleared on entry and then set by the
        // first one.
        if (!path.isEmpty()) {
            error = option + QStringLiteral(" foi dado mais de uma vez.");
            return false;
        }
        path = fromStartFolder(arguments.at(i + 1));
        arguments.remove(i, 2);
    }
    // A file the export may not replace is refused before anything is listed.
    if (!path.isEmpty())
        ExportTarget::check(path);
    return true;
}

bool TakeCsvOption(QStringList& arguments, QString& path, QString& error)
{
    return TakeFileOption(arguments, QStringLiteral("--csv"), path, error, false);
}

int RunCalendarExport(const QStringList& arguments)
{
    CalendarExportInput input;
    QString file;
    QStringList rest = arguments;
    while (!rest.isEmpty()) {
        const QString option = rest.takeFirst();
        const bool takesValue = option == QStringLiteral("--de") || option == QStringLiteral("--ate")
                                || option == QStringLiteral("--numero");
        // An option that needs a value but ends the list, such as a trailing "--de", is bad usage
        // before anything is exported.
        if (takesValue && rest.isEmpty())
            return badUsage(QStringLiteral("%1 precisa de um valor.").arg(option));
        if (option == QStringLiteral("--de"))
            input.firstDay = rest.takeFirst();
        else if (option == QStringLiteral("--ate"))
            input.lastDay = rest.takeFirst();
        else if (option == QStringLiteral("--numero"))
            input.number = rest.takeFirst();
        else if (option.startsWith(QStringLiteral("--")) || !file.isEmpty())
            return badUsage(QStringLiteral("Argumento inesperado: %1").arg(option));
        else
            file = option;
    }
    if (file.isEmpty())
        return badUsage(QStringLiteral("exportar-ical precisa do arquivo: exportar-ical [--numero N] [--de D] [--ate D] ARQUIVO.ics"));
    const QString path = fromStartFolder(file);
    const int events = ExportCalendar(input, path);
    // The count is whatever ExportCalendar returns, and the path is shown with the platform's
    // separators.
    out(QStringLiteral("%1 evento(s) gravado(s) em %2").arg(events).arg(QDir::toNativeSeparators(path)));
    return Ok;
}

QString ExportUsage()
{
    return QStringLiteral(
        "     ravelha-cli [--dados PASTA] exportar-ical [--numero NUM] [--de DD/MM/AA] [--ate DD/MM/AA] ARQUIVO.ics\n"
        "       (os serviços do histórico como eventos de dia inteiro de um calendário iCalendar, de um militar\n"
        "        ou de todos; historico, quadro e verificar aceitam --csv ARQUIVO para gravar também uma planilha)\n");
}

}

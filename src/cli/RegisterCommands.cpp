/*
 * Runs three commands that maintain the registered counts: equalising the rosters as of the
 * program's today, zeroing the counts of chosen services, and printing the lowest Pt and Vm counts
 * of one service's roster. Each command checks its arguments first and returns badUsage with
 * RegisterUsage on a wrong count or a bad code, so a mistyped command changes nothing. Results go
 * to out and messages go to err. Each returns Ok on success or Refused when the operation
 * declines.
 */
#include "RegisterCommands.h"

#include "CliCommands.h"
#include "CliQuestions.h"
#include "CliSupport.h"

#include "data/Clock.h"
#include "data/Dates.h"
#include "data/UGlobal.h"
#include "maintenance/EqualiseZero.h"
#include "maintenance/LowestCounts.h"

#include <optional>

namespace Cli {

int RunEqualise(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return badUsage(QStringLiteral("Argumento inesperado: %1").arg(arguments.first()), RegisterUsage());
    // Read once, so the equalisation and the "Última equalização" line name the same day,
    // including a day set by --hoje.
    const QDate today = Clock::today();
    const EqualiseResult result = EqualiseRosters(today);
    for (const EqualisedRoster& roster : result.rosters)
        out(EqualisedLine(roster));
    // An empty notice means the equalisation went through. Otherwise the notice goes to err, the
    // date line is left out, and the command still returns Ok.
    if (result.notice.isEmpty())
        out(QStringLiteral("Última equalização: ") + Dates::show(today));
    else
        err(result.notice);
    return Ok;
}

int RunZero(const QStringList& allArguments)
{
    const QString yesFlag = QStringLiteral("--sim");
    QStringList arguments;
    bool yes = false;
    // --sim may stand anywhere and is removed before the positional count is checked, so "zerar
    // --sim 1,2" and "zerar 1,2 --sim" behave alike.
    for (const QString& argument : allArguments) {
        if (argument == yesFlag)
            yes = true;
        else
            arguments << argument;
    }
    // For example, "zerar 1,2 3" leaves two positional arguments, and "3" is reported as
    // unexpected.
    if (arguments.size() != 1)
        return badUsage(arguments.isEmpty() ? QStringLiteral("Faltam os códigos dos serviços (COD,COD,...).")
                                            : QStringLiteral("Argumento inesperado: %1").arg(arguments.at(1)), RegisterUsage());
    QList<int> codes;
    // A single invalid part rejects the whole command before anything is zeroed.
    for (const QString& part : arguments.first().split(QLatin1Char(','))) {
        const std::optional<int> code = serviceCode(part);
        if (!code)
            return badUsage(QStringLiteral("Código de serviço inválido: \"%1\" (de 1 a 30).").arg(part), RegisterUsage());
        codes << *code;
    }
    // The question, the zeroing and the printed lines all use the codes this returns, not the
    // typed list.
    const QList<int> chosen = ChosenServicesToZero(codes);
    // The counts are lost for good: --sim answers the window's question.
    if (!answeredBy(yes, yesFlag)(ZeroQuestion(chosen)))
        return Refused;
    ZeroRosters(chosen);
    for (int code : chosen)
        out(ZeroedLine(code));
    return Ok;
}

int RunLowest(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return badUsage(arguments.isEmpty() ? QStringLiteral("Falta o código do serviço.")
                                            : QStringLiteral("Argumento inesperado: %1").arg(arguments.at(1)), RegisterUsage());
    const std::optional<int> code = serviceCode(arguments.first());
    if (!code)
        return badUsage(QStringLiteral("Código de serviço inválido: \"%1\" (de 1 a 30).").arg(arguments.first()), RegisterUsage());
    // Services are loaded so that the lookup below sees the stored descriptions. An empty Descr
    // means no service is registered under that code.
    LoadServices();
    GlobalModel& g = Global();
    if (g.ServiceTable[*code].Descr.isEmpty()) {
        err(QStringLiteral("Não há serviço cadastrado com o código %1.").arg(*code));
        return Refused;
    }
    LoadSoldiers();
    g.CurrentRoster = SelectRoster(*code, QStringLiteral("Base"));
    // The selected roster is cleared before loading, so no rows from its earlier content remain
    // for LowestCounts to read.
    ClearRoster(*g.CurrentRoster);
    LoadRoster(*g.CurrentRoster, g.CurrentTableName);
    const LowestPair lowest = LowestCounts(*g.CurrentRoster, Clock::today());
    out(QStringLiteral("Pt %1").arg(lowest.pt));
    out(QStringLiteral("Vm %1").arg(lowest.vm));
    return Ok;
}

QString RegisterUsage()
{
    return QStringLiteral("     ravelha-cli [--dados PASTA] [--hoje DD/MM/AA] equalizar\n"
                          "     ravelha-cli [--dados PASTA] zerar COD,COD,... --sim\n"
                          "     ravelha-cli [--dados PASTA] [--hoje DD/MM/AA] menores COD\n");
}

}

/*
 * Runs incluir, excluir and servicos on the maintenance core; each command parses its own words
 * and reports a refused outcome through refusedWith. The questions the window would ask are
 * answered by flags: --mesmo-no-historico for inclusion, and --mesmo-escalado and --sim for
 * exclusion. When a flag is absent, its question is answered No and the flag is named on standard
 * error. Exclusion and the service list are dated by Clock::today(). After a change, incluir reads
 * the soldiers again to show the stored record, and servicos lists the soldier's services as they
 * now stand.
 */
#include "PersonnelCommands.h"

#include "CliCommands.h"
#include "CliQuestions.h"
#include "CliSupport.h"

#include "data/Clock.h"
#include "data/UGlobal.h"
#include "maintenance/IndividualInclusion.h"

namespace Cli {

namespace {

const QString KeepDespiteHistory = QStringLiteral("--mesmo-no-historico");
const QString DespiteRostered = QStringLiteral("--mesmo-escalado");
const QString Yes = QStringLiteral("--sim");


// What the window shows for a refusal: the message, and the name registered under the number.
int refusedWith(const PersonnelOutcome& outcome)
{
    // Either part may be empty, and the exit is Refused even when both are.
    if (!outcome.message.isEmpty())
        err(outcome.message);
    if (!outcome.registeredName.isEmpty())
        err(QStringLiteral("Nome cadastrado: %1").arg(outcome.registeredName));
    return Refused;
}

void printServices(const QString& num)
{
    // An empty list produces a single notice line instead of no output.
    const std::vector<SoldierInService> services = RostersOfSoldier(num);
    if (services.empty())
        out(QStringLiteral("O militar %1 não concorre a nenhum serviço.").arg(num));
    for (const SoldierInService& service : services)
        out(SoldierInServiceLine(service));
}

// The codes of "COD,COD,..." or "nenhum"; each must be a registered service. Returns the refusal.
QString parseCodes(const QString& text, QSet<int>& codes)
{
    // "nenhum" must be the whole text and leaves codes empty. "nenhum,3" is refused at its first
    // part, because "nenhum" is not a code.
    if (text == QStringLiteral("nenhum"))
        return QString();
    // The service table is loaded so that a code within range can be checked against a registered
    // description; an empty Descr means no service is registered under that code.
    LoadServices();
    for (const QString& part : text.split(QLatin1Char(','))) {
        const std::optional<int> code = serviceCode(part);
        if (!code)
            return QStringLiteral("Código de serviço inválido: \"%1\" (de 1 a 30, ou a palavra nenhum). Nada foi alterado.")
                .arg(part);
        if (Global().ServiceTable[*code].Descr.isEmpty())
            return QStringLiteral("Não há serviço cadastrado com o código %1. Nada foi alterado.").arg(*code);
        // A repeated code merges into the set, so "3,3" counts once.
        codes.insert(*code);
    }
    return QString();
}

}

int RunInclude(const QStringList& arguments)
{
    QStringList words;
    bool keep = false;
    // Flags and words may come in any order; the flag can appear before or among the words.
    for (const QString& argument : arguments) {
        if (argument == KeepDespiteHistory)
            keep = true;
        else if (argument.startsWith(QStringLiteral("--")))
            return badUsage(QStringLiteral("Argumento inesperado: %1").arg(argument));
        else
            words << argument;
    }
    if (words.isEmpty())
        return badUsage(QStringLiteral("Falta o número do militar."));
    const QString num = words.value(0);
    // value() gives empty strings for a missing rank or name, so "incluir 123" still reaches
    // IncludeSoldier, which accepts or refuses it.
    const QString rank = words.value(1);
    // Every word after the rank is part of the name: "123 Cb João da Silva" gives rank "Cb" and
    // name "João da Silva".
    const QString name = words.mid(2).join(QLatin1Char(' '));
    const PersonnelOutcome outcome = IncludeSoldier(num, rank, name, [keep](const QString& question) {
        if (keep)
            return true;
        err(question);
        err(QStringLiteral("Nada foi alterado. Para confirmar, repita o comando com %1.").arg(KeepDespiteHistory));
        return false;
    });
    if (!outcome.done)
        return refusedWith(outcome);
    LoadSoldiers();
    // The table is 1-based and ends at the first empty number. Printing the stored rank and name
    // shows what was saved, not what was typed.
    for (int i = 1; i <= Capacity::Soldiers && !Global().SoldierTable[i].Num.isEmpty(); ++i) {
        const SoldierRecord& s = Global().SoldierTable[i];
        if (s.Num == outcome.num)
            out(QStringLiteral("Incluído no Sistema: %1 %2 %3").arg(s.Num, s.PstGrd, s.Nome));
    }
    return Ok;
}

int RunExclude(const QStringList& arguments)
{
    QStringList words;
    bool yes = false;
    bool despiteRostered = false;
    for (const QString& argument : arguments) {
        if (argument == Yes)
            yes = true;
        else if (argument == DespiteRostered)
            despiteRostered = true;
        else if (argument.startsWith(QStringLiteral("--")) || !words.isEmpty())
            return badUsage(QStringLiteral("Argumento inesperado: %1").arg(argument));
        else
            words << argument;
    }
    if (words.isEmpty())
        return badUsage(QStringLiteral("Falta o número do militar."));
    // The first question function is answered by --mesmo-escalado and the second by --sim. Without
    // --sim, that confirmation is answered No and nothing changes.
    const PersonnelOutcome outcome = ExcludeSoldier(words.first(), Clock::today(), answeredBy(despiteRostered, DespiteRostered),
                                                    answeredBy(yes, Yes));
    if (!outcome.done)
        return refusedWith(outcome);
    out(QStringLiteral("Excluído do Sistema e de todas as escalas: %1").arg(outcome.num));
    return Ok;
}

int RunServices(const QStringList& arguments)
{
    // Exactly two words are expected: the soldier's number and the list of codes.
    if (arguments.size() < 2)
        return badUsage(arguments.isEmpty() ? QStringLiteral("Falta o número do militar.")
                                            : QStringLiteral("Faltam os códigos dos serviços (COD,COD,... ou nenhum)."));
    if (arguments.size() > 2)
        return badUsage(QStringLiteral("Argumento inesperado: %1").arg(arguments.at(2)));
    QSet<int> codes;
    // A bad code list is refused before SaveServicesOf is called, so nothing changes.
    if (const QString refusal = parseCodes(arguments.at(1), codes); !refusal.isEmpty()) {
        err(refusal);
        return Refused;
    }
    const PersonnelOutcome outcome = SaveServicesOf(arguments.first(), codes, Clock::today());
    if (!outcome.done)
        return refusedWith(outcome);
    // The services are listed under outcome.num, the number as the core returned it.
    printServices(outcome.num);
    return Ok;
}

QString PersonnelUsage()
{
    return QStringLiteral(
        "     ravelha-cli [--dados PASTA] incluir NUM POSTO NOME... [--mesmo-no-historico]\n"
        "         (POSTO de duas palavras entre aspas: \"3º Sgt\"; NOME: as palavras que seguem o posto,\n"
        "          unidas por um espaço)\n"
        "     ravelha-cli [--dados PASTA] [--hoje DD/MM/AA] excluir NUM --sim [--mesmo-escalado]\n"
        "     ravelha-cli [--dados PASTA] [--hoje DD/MM/AA] servicos NUM COD,COD,...|nenhum\n");
}

}

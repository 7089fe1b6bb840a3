/*
 * Implements the `equilibrio` and `auditoria` commands over CountAudit. RunBalance takes an
 * optional --pdf, then exactly one service code, builds the balance for today's date and prints a
 * header, one pipe-separated row per member, the spreads and the audit's state, writing the
 * printout only when --pdf was given. RunAudit can first start the points log where a roster has
 * no initial value, then audits every roster and prints each finding prefixed by the roster's
 * label.
 */
#include "AuditCommands.h"

#include "CliCommands.h"
#include "CliSupport.h"
#include "PdfOption.h"

#include "audit/CountAudit.h"
#include "data/Clock.h"
#include "data/Dates.h"

#ifdef RAVELHA_CLI_PRINT
#include "BalancePrintout.h"
#endif

namespace Cli {

namespace {

// An absent log value prints as "-", so every row keeps the same seven columns under the header.
QString logged(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

}

int RunBalance(const QStringList& given)
{
    QStringList arguments = given;
    QString pdf, pdfError;
    // The --pdf option is taken out first, so the count checks below see only the service code.
    if (!TakePdfOption(arguments, pdf, pdfError))
        return badUsage(pdfError);
    if (arguments.isEmpty())
        return badUsage(QStringLiteral("Falta o código do serviço."));
    if (arguments.size() > 1)
        return badUsage(QStringLiteral("Argumento inesperado: %1").arg(arguments.at(1)));
    // An invalid code is bad usage; the message gives the valid range, 1 to Capacity::Services.
    const std::optional<int> code = serviceCode(arguments.first());
    if (!code)
        return badUsage(QStringLiteral("Código de serviço inválido: %1 (de 1 a %2).")
                                .arg(arguments.first())
                                .arg(Capacity::Services));
    // The day comes from Clock, which --hoje can fix; it is both the balance's day and the day
    // shown in the header.
    const QDate today = Clock::today();
    const CountAudit::Balance balance = CountAudit::BalanceOf(*code, today);
    out(QStringLiteral("Equilíbrio da escala %1 em %2").arg(CountAudit::RosterLabel(balance.audit), Dates::show(today)));
    out(QStringLiteral("Num | Nome | Pt | Vm | Registro Pt | Registro Vm | Marca"));
    for (const CountAudit::MemberBalance& member : balance.members) {
        const QStringList marks = CountAudit::MemberMarks(member);
        out(QStringList{member.number, member.name, QString::number(member.pt), QString::number(member.vm),
                        logged(member.logPt), logged(member.logVm), marks.join(QStringLiteral(", "))}
                    .join(QStringLiteral(" | ")));
    }
    out(QStringLiteral("Diferença entre o maior e o menor (fora os afastados): Pt %1, Vm %2")
                .arg(balance.spreadPt)
                .arg(balance.spreadVm));
    // Three outcomes: no reference yet, a reference with no findings, or one line per finding.
    if (!balance.audit.hasReference)
        out(QStringLiteral("Auditoria: sem referência (o registro dos pontos ainda não tem valor inicial para esta escala)."));
    else if (balance.audit.findings.empty())
        out(QStringLiteral("Auditoria: sem divergências."));
    else
        for (const CountAudit::Finding& finding : balance.audit.findings)
            out(QStringLiteral("Divergência: ") + finding.text);
    // Without --pdf the exit is Ok even when findings were printed; only `auditoria` turns
    // findings into Refused.
    if (pdf.isEmpty())
        return Ok;
#ifdef RAVELHA_CLI_PRINT
    // The window's "Imprimir": the chart in strips, the figures and the findings.
    return WritePrintout(pdf, [&](PageDevice& page) { PrintBalance(page, balance, today); }, BalanceWindowTitle);
#else
    return WritePrintout(pdf, {}, QString());
#endif
}

int RunAudit(const QStringList& arguments)
{
    bool start = false;
    // --iniciar is accepted once; a repeat, or any other argument, is bad usage before anything is
    // read or changed.
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--iniciar") && !start)
            start = true;
        else
            return badUsage(QStringLiteral("Argumento inesperado: %1").arg(argument));
    }
    if (start) {
        // The log is started before the audit below, so rosters just started are audited with
        // their new reference.
        const QStringList started = CountAudit::StartLogWhereMissing();
        out(started.isEmpty() ? QStringLiteral("Todas as escalas já tinham valor inicial no registro dos pontos.")
                              : QStringLiteral("Registro dos pontos iniciado com os pontos de hoje: %1.")
                                        .arg(started.join(QStringLiteral(", "))));
    }
    bool divergent = false;
    for (const CountAudit::RosterAudit& audit : CountAudit::AuditAll()) {
        const QString roster = CountAudit::RosterLabel(audit);
        // A roster without a reference is reported but does not make the exit Refused; only a
        // finding does.
        if (!audit.hasReference)
            out(QStringLiteral("%1: sem referência").arg(roster));
        for (const CountAudit::Finding& finding : audit.findings) {
            out(QStringLiteral("%1: %2").arg(roster, finding.text));
            divergent = true;
        }
    }
    if (divergent)
        return Refused;
    out(QStringLiteral("Nenhuma divergência."));
    return Ok;
}

QString AuditUsage()
{
    return QStringLiteral("     ravelha-cli [--dados PASTA] [--hoje DD/MM/AA] equilibrio COD [--pdf ARQUIVO]\n"
                          "     ravelha-cli [--dados PASTA] auditoria [--iniciar]\n");
}

}

/*
 * Builds an iCalendar text from the service history and writes it to a file, with one all-day
 * event per history record that passes the period, service, kind and soldier filters.
 * BuildCalendar checks the typed days and number, loads soldiers and history into the global
 * model, and assembles the calendar through libical. ExportCalendar checks the target first, then
 * builds the text and writes it whole. Problems surface as a CoreError carrying a message for the
 * user.
 */
#include "CalendarExport.h"

#include "data/CoreError.h"
#include "data/Dates.h"
#include "data/ExportTarget.h"
#include "data/SoldierNames.h"
#include "data/UGlobal.h"

#include <QHash>

#include <libical/ical.h>

#include <memory>
#include <optional>

namespace {

// The domain part of every event UID.
const char* const Domain = "ravelha";

// Blank text means that side of the period has no bound. Text that is not a date throws, prefixed
// with the caption so the message names the field.
std::optional<QDate> dayOf(const QString& text, const QString& caption)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<QDate> day = Dates::parse(text.trimmed());
    if (!day)
        throw CoreError(QStringLiteral("%1: %2").arg(caption, Dates::invalidDateMessage(text)));
    return day;
}

// A date-only value (is_date set), so DTSTART and DTEND carry no time of day and no zone.
icaltimetype dateOf(const QDate& day)
{
    icaltimetype date = icaltime_null_date();
    date.year = day.year();
    date.month = day.month();
    date.day = day.day();
    date.is_date = 1;
    return date;
}

// Deleter for the calendar's unique_ptr. Events are added into the calendar, so freeing it when
// BuildCalendar leaves, including through a throw, releases them with it.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};

}

// For number 1234 and code 3, the UID is the day as yyyyMMdd followed by "-sv3-n1234@ravelha".
// Without a number the "-n" part is omitted, so the same day, code and number always give the same
// UID.
QString CalendarUid(const QDate& day, int code, const QString& number)
{
    QString uid = day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-sv%1").arg(code);
    if (!number.isEmpty())
        uid += QStringLiteral("-n") + number;
    return uid + QLatin1Char('@') + QLatin1String(Domain);
}

CalendarExport BuildCalendar(const CalendarExportInput& input, const QDateTime& stamp)
{
    const std::optional<QDate> from = dayOf(input.firstDay, QStringLiteral("Data Início"));
    const std::optional<QDate> to = dayOf(input.lastDay, QStringLiteral("Data Fim"));
    // The order check needs both bounds. A single bound leaves the other side open.
    if (from && to && *from > *to)
        throw CoreError(Dates::reversedPeriodMessage(*from, *to));
    const QString number = input.number.trimmed();
    // Only a single number is accepted. The trim means spaces around it are not counted.
    if (number.contains(QLatin1Char(' ')))
        throw CoreError(QStringLiteral("\"%1\" não é um número de militar: informe um só número.").arg(number));

    LoadSoldiers();
    LoadHistory();
    const GlobalModel& g = Global();
    const SoldierNames names(g.SoldierTable);

    const int inUse = HistoryInUse();
    // A number missing from the soldier table is still accepted if any history record lists it, so
    // its past services can still be exported.
    if (!number.isEmpty() && !names.find(number)) {
        bool inHistory = false;
        // History records occupy indexes 1 to HistoryInUse(), and the scan stops at the first
        // record that lists the number.
        for (int i = 1; i <= inUse && !inHistory; ++i)
            inHistory = g.HistoryCache[i].Num.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(number);
        if (!inHistory)
            throw CoreError(QStringLiteral("O número %1 não é de nenhum militar cadastrado nem consta do histórico.")
                                .arg(number));
    }

    std::unique_ptr<icalcomponent, ComponentFree> calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Ravelha//Escalas de Servico//PT"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // DTSTAMP is the given stamp in UTC, and every event shares it.
    const icaltimetype stampTime = icaltime_from_timet_with_zone(
        static_cast<time_t>(stamp.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());

    CalendarExport result;
    for (int i = 1; i <= inUse; ++i) {
        const HistoryRecord& record = g.HistoryCache[i];
        // Records with an invalid day are skipped. Both bounds of the period are inclusive.
        if (!record.Dia.isValid() || (from && record.Dia < *from) || (to && record.Dia > *to))
            continue;
        // An empty service list or an empty kind means no filter on that field. Otherwise the kind
        // must equal PtVm exactly.
        if ((!input.services.isEmpty() && !input.services.contains(record.CodSv))
            || (!input.kind.isEmpty() && record.PtVm != input.kind))
            continue;
        const QStringList numbers = record.Num.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // When a number is given, only records that list it among their space-separated numbers
        // are kept.
        if (!number.isEmpty() && !numbers.contains(number))
            continue;
        QStringList soldiers;
        for (const QString& num : numbers) {
            // A soldier not found in the table appears as his number alone.
            const QString name = names.find(num).value_or(QString());
            soldiers << (name.isEmpty() ? num : num + QStringLiteral(" - ") + name);
        }
        // A PtVm value other than "Vm" or "Pt" leaves the description without the "Dia de" line.
        const QString kind = record.PtVm == QStringLiteral("Vm")   ? QStringLiteral("escala vermelha")
                             : record.PtVm == QStringLiteral("Pt") ? QStringLiteral("escala preta")
                                                                   : QString();
        QString description = soldiers.join(QLatin1Char('\n'));
        if (!kind.isEmpty())
            description = QStringLiteral("Dia de %1 (%2)\n").arg(kind, record.PtVm) + description;

        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(CalendarUid(record.Dia, record.CodSv, number).toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stampTime));
        icalcomponent_add_property(event, icalproperty_new_dtstart(dateOf(record.Dia)));
        // DTEND is the following day, so the all-day event covers exactly the record's day.
        icalcomponent_add_property(event, icalproperty_new_dtend(dateOf(record.Dia.addDays(1))));
        icalcomponent_add_property(event, icalproperty_new_summary(record.Descr.trimmed().toUtf8().constData()));
        icalcomponent_add_property(event, icalproperty_new_description(description.toUtf8().constData()));
        // Transparent, so the event does not mark the time as busy.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
        ++result.events;
    }
    // The _r variant returns a buffer owned by the caller. It is copied into result.text and then
    // released with icalmemory_free_buffer.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    if (!text)
        throw CoreError(QStringLiteral("Não foi possível montar o calendário."));
    result.text = QByteArray(text);
    icalmemory_free_buffer(text);
    return result;
}

int ExportCalendar(const CalendarExportInput& input, const QString& path)
{
    // Refused before anything is read: a place the export may not go.
    ExportTarget::check(path);
    // A failed build throws before writeWhole, so in that case this function writes nothing. The
    // return value is the number of events in the calendar.
    const CalendarExport calendar = BuildCalendar(input);
    ExportTarget::writeWhole(path, calendar.text);
    return calendar.events;
}

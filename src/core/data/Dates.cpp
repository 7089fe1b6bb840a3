/*
 * Reads typed days (d/m/yy up to dd/mm/yyyy, with blanks around them) by hand, keeping only days
 * of 2000 to 2099. It also converts days to and from the dd/mm/yy display form and the ISO
 * yyyy-MM-dd storage form. fromStorage tries the strict storage reader first and falls back on
 * Qt's ISO reader.
 */
#include "Dates.h"

#include "CoreError.h"

namespace Dates {

namespace {

bool blank(QChar c)
{
    const char16_t u = c.unicode();
    // Space, and tab through carriage return, count as blanks.
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// Reads the digits at `at` onwards, at most `most` of them, into `value`; how many there were.
int digits(QStringView text, qsizetype& at, int most, int& value)
{
    int count = 0;
    value = 0;
    while (at < text.size() && count < most && text[at] >= u'0' && text[at] <= u'9') {
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
        ++count;
    }
    return count;
}

}

std::optional<QDate> parse(QStringView text)
{
    // Blanks, one or two digits of day, "/", one or two of month, "/", two or four of year, blanks.
    qsizetype at = 0;
    while (at < text.size() && blank(text[at]))
        ++at;
    int dayOfMonth = 0, month = 0, year = 0;
    // Each part needs at least one digit followed by a slash. A third digit of day, as in
    // 123/4/24, stays in the text and fails the slash test.
    if (digits(text, at, 2, dayOfMonth) == 0 || at >= text.size() || text[at] != u'/')
        return std::nullopt;
    ++at;
    if (digits(text, at, 2, month) == 0 || at >= text.size() || text[at] != u'/')
        return std::nullopt;
    ++at;
    // Only two or four year digits are accepted, so 1/2/202 and 1/2/20245 give no date.
    const int yearDigits = digits(text, at, 5, year);
    if (yearDigits != 2 && yearDigits != 4)
        return std::nullopt;
    while (at < text.size() && blank(text[at]))
        ++at;
    if (at != text.size())
        return std::nullopt;
    // Two-digit years are of this century: 5/3/24 becomes 5 March 2024.
    if (yearDigits == 2)
        year += 2000;
    const QDate day(year, month, dayOfMonth);
    // QDate refuses days such as 31/02/24, and writable refuses four-digit years outside 2000 to
    // 2099, such as 1/1/1999.
    if (!day.isValid() || !writable(day))
        return std::nullopt;
    return day;
}

QDate parseOrThrow(const QString& text)
{
    const std::optional<QDate> day = parse(text);
    if (!day)
        throw CoreError(invalidDateMessage(text));
    return *day;
}

bool writable(const QDate& day)
{
    return day.isValid() && day >= FirstDay && day <= LastDay;
}

QString show(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yy")) : QString();
}

QString reversedPeriodMessage(const QDate& from, const QDate& to)
{
    return QStringLiteral("A Data Início (%1) é posterior à Data Fim (%2).").arg(show(from), show(to));
}

QString invalidDateMessage(const QString& text)
{
    return text + QStringLiteral(" >>> Data inválida");
}

QString toStorage(const QDate& day)
{
    return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

QDate parseStored(QStringView text)
{
    // Only ten characters with dashes at positions 4 and 7 are read, and each part must be all
    // digits. So 2024-03-05 gives 2024, 3 and 5, while 2024-02-30 comes back null from QDate.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return QDate();
    int value[3] = {};
    const qsizetype starts[3] = {0, 5, 8};
    const qsizetype ends[3] = {4, 7, 10};
    for (int part = 0; part < 3; ++part) {
        for (qsizetype i = starts[part]; i < ends[part]; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return QDate();
            value[part] = value[part] * 10 + (text[i].unicode() - u'0');
        }
    }
    return QDate(value[0], value[1], value[2]);
}

QDate fromStorage(const QString& text)
{
    const QDate day = parseStored(text);
    // A text the strict reader refuses still gets a chance with Qt's ISO parser.
    return day.isValid() ? day : QDate::fromString(text, Qt::ISODate);
}

}

#pragma once
// exportar-ical: the history of a period as an iCalendar file.

#include <QString>
#include <QStringList>

namespace Cli {

int RunCalendarExport(const QStringList& arguments);
QString ExportUsage();

// Takes "--csv ARQUIVO" out of the arguments. Returns false (bad usage, `error` set) when the
// option has no file or is given twice; `path` is empty without the option. Throws CoreError for a
// file no export may replace (ExportTarget::check).
bool TakeCsvOption(QStringList& arguments, QString& path, QString& error);

// The same for any option followed by a file name (`option` as typed, "--pdf"); with
// `refuseOptionAsName`, a name that starts with "--" counts as a missing one.
bool TakeFileOption(QStringList& arguments, const QString& option, QString& path, QString& error,
                    bool refuseOptionAsName);

}

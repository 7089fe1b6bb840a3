#pragma once
// "--pdf ARQUIVO" of the commands that print what a window prints: the option taken out of the
// arguments, and the printout written into the file through the same printout function the window
// uses, as every export is written (never into the data folder or the copy's folder, whole or not
// at all).

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>

class PageDevice;

namespace Cli {

// Takes "--pdf ARQUIVO" out of the arguments. Returns false (bad usage, `error` set) when the option
// has no file or is given twice; `path` is empty without the option, else taken from the folder the
// command was given in. Throws CoreError for a file no export may replace, so that a refused command
// lists nothing.
bool TakePdfOption(QStringList& arguments, QString& path, QString& error);

// Writes the printout into `path`; tells where it went on standard error. Returns the exit: Ok, or
// Refused when this build of the command line does not print. Throws CoreError when the file cannot
// be written.
int WritePrintout(const QString& path, const std::function<void(PageDevice&)>& draw, const QString& title,
                  QPageLayout::Orientation orientation = QPageLayout::Portrait);

}

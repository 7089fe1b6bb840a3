/*
 * Takes --pdf out of a command's arguments and writes printouts. Drawing happens only in builds
 * with RAVELHA_CLI_PRINT, and only when the running application instance is a graphical one.
 */
#include "PdfOption.h"

#include "CliSupport.h"
#include "ExportCommands.h"

#include <QCoreApplication>
#include <QDir>

#ifdef RAVELHA_CLI_PRINT
#include "PainterPrinter.h"
#include "PdfFile.h"

#include <QGuiApplication>
#endif

namespace Cli {

bool TakePdfOption(QStringList& arguments, QString& path, QString& error)
{
    // Unlike --csv, a following word that starts with "--" is refused as the file name.
    return TakeFileOption(arguments, QStringLiteral("--pdf"), path, error, true);
}

int WritePrintout(const QString& path, const std::function<void(PageDevice&)>& draw, const QString& title,
                  QPageLayout::Orientation orientation)
{
#ifdef RAVELHA_CLI_PRINT
    // Printing needs the fonts of a graphical application, which main makes for every --pdf.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        WritePdf(path, draw, PdfPageLayout(orientation), title);
        err(QStringLiteral("Impressão gravada em %1").arg(QDir::toNativeSeparators(path)));
        return Ok;
    }
#else
    Q_UNUSED(path)
    Q_UNUSED(draw)
    Q_UNUSED(title)
    Q_UNUSED(orientation)
#endif
    err(QStringLiteral("Esta compilação de ravelha-cli não imprime."));
    return Refused;
}

}

#include "ShippedManual.h"

#include "CoreError.h"
#include "DataFiles.h"
#include "TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace ShippedManual {

QStringList EarlierDigests()
{
    // The manual of sections 001 to 025, as written into a data folder (Windows-1252, CR LF).
    return {QStringLiteral("67e94171bc2b683b7f0fd42e53a3a92b7f1dbe796ca802d3c96bb9c7a49ebf24")};
}

QStringList Update(const QString& folder, const QString& source)
{
    QStringList rewritten;
    const QStringList earlier = EarlierDigests();
    QStringList shipped;
    for (const QString& name : {DataFiles::Manual, QStringLiteral("Ini") + DataFiles::Manual}) {
        const QString path = QDir(folder).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        file.close();
        if (!earlier.contains(QString::fromLatin1(digest)))
            continue;
        try {
            if (shipped.isEmpty())
                shipped = TextFile::readLines(QDir(source).filePath(QStringLiteral("Ini") + DataFiles::Manual));
            TextFile::writeLines(path, shipped);
            rewritten << name;
        } catch (const CoreError&) {
            // A folder that takes no writes keeps the earlier manual; the start goes on.
        }
    }
    return rewritten;
}

}

/*
 * Tracks a folder under construction by a mark file inside it. create makes the folder and the
 * mark; discard removes a folder only when it is marked, and clearLeftover removes it when it is
 * marked or empty. putInPlace renames the finished folder onto its target and then drops the mark
 * unless asked to keep it.
 */
#include "BuildingFolder.h"

#include "CoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BuildingFolder {

namespace {

const QString MarkName = QStringLiteral(".Ravelha-em-construcao");

QString markOf(const QString& path)
{
    return QDir(path).filePath(MarkName);
}

bool isMarked(const QString& path)
{
    const QFileInfo mark(markOf(path));
    // A mark that is a symbolic link does not count.
    return mark.isFile() && !mark.isSymLink();
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}

void clearLeftover(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    // A symbolic link or a plain file of that name is never removed. A real folder is removed only
    // when it is marked or empty, and a removal that fails throws the same message.
    const bool ours = info.isDir() && !info.isSymLink() && (isMarked(path) || QDir(path).isEmpty());
    if (!ours || !QDir(path).removeRecursively())
        throw CoreError(QStringLiteral("A pasta \"%1\" já existe e não foi deixada pelo Ravelha; nada foi feito. "
                                       "Retire-a ou mude o seu nome e tente de novo.")
                            .arg(native(path)));
}

void create(const QString& path)
{
    QFile mark(markOf(path));
    if (!QDir().mkpath(path) || !mark.open(QIODevice::WriteOnly))
        throw CoreError(QStringLiteral("A pasta \"%1\" não pôde ser criada.").arg(native(path)));
}

void discard(const QString& path)
{
    if (isMarked(path))
        QDir(path).removeRecursively();
}

bool putInPlace(const QString& path, const QString& target, bool keepMark)
{
    // rmdir removes only an empty folder, so a target that holds anything stays where it is.
    if (QFileInfo(target).isDir())
        QDir().rmdir(target);
    if (!QDir().rename(path, target))
        return false;
    if (!keepMark)
        QFile::remove(markOf(target));
    return true;
}

}

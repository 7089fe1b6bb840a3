#pragma once
// Syncs to the disk that a writer does itself, where it knows better than the file's own writer
// when the disk must hold what was written. A file put in place by a rename (QSaveFile) has its
// bytes on the disk once it is written, but the rename itself is an entry of the folder, on the
// disk only once the folder is synced: several files renamed into one folder share that one sync,
// taken before anything that relies on them. A file written without syncs (a database built aside
// with its journal in memory) is synced once, whole, before it is put in place.

#include <QString>

namespace DiskSync {

// Whether this system syncs a file or a folder on request (POSIX); elsewhere (Windows, where NTFS
// logs its renames itself) the writers keep the syncs of their own.
bool available();

// Syncs the entries of a folder, or the bytes of a file, to the disk. False when it cannot be done
// (not available, the path cannot be opened, a file system that refuses it).
bool folder(const QString& path);
bool file(const QString& path);

}

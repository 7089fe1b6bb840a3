#pragma once
// Makes the renames done in a folder last through a power cut. A file put in place by a rename
// (QSaveFile) has its bytes on the disk once it is written, but the rename itself is an entry of
// the folder, on the disk only once the folder is synced: several files renamed into one folder
// share that one sync, taken before anything that relies on them (clearing their records).

#include <QString>

namespace FolderSync {

// Syncs the folder's entries to the disk. Where a folder cannot be synced (a file system that
// refuses it; on Windows, where NTFS logs its renames itself) there is nothing more to do, and
// false says so.
bool sync(const QString& folder);

}

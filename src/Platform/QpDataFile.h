#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Every file the application keeps in its data folder is written through here, so that no write can
// lose what was there before or reach outside the folder:
// - a write goes to a new owner-only file beside the target, every byte is written unbuffered and
//   synced to disk, and only then is the new file renamed over the target; on any failure (a full disk,
//   a file-size limit, a read-only folder) the old file stays as it was, the new one is removed and the
//   caller hears false;
// - a link, a folder or anything else that is not a plain file at the target is moved aside (to the
//   target's name with ".damaged") and a plain file is made: a write never follows a link and never
//   changes the mode of another file;
// - a write cut short by the end of the process leaves a file named after the target with ".part-"
//   and six characters; removeLeftovers() deletes them at the next start.
namespace QpDataFile {

bool write(const QString& path, const QByteArray& bytes);

// Called after each file this piece replaced, with its path: what a process ended at that moment would
// leave on disk can be read there (tests copy the folder). Empty: none.
void setWriteObserver(std::function<void(const QString& path)> observer);

// Where this piece says what it did to a file or could not do (moved aside, not written, not removed):
// the application's log, which lies in a layer above and sets itself here; while none is set, Qt's warnings.
void setReporter(std::function<void(const QString& message)> reporter);

// Removes the file at `path` (a link itself, never what it points to); true when nothing is left there.
bool remove(const QString& path);

// Whether something stands at `path` that is not a plain file (a link is never a plain file).
bool isWrongKind(const QString& path);

// Moves whatever stands at `path` to `path` + ".damaged", replacing what was moved there before, so a
// new file can be made in its place. True when nothing is left at `path`.
bool moveAside(const QString& path);
QString asidePath(const QString& path);

// Makes `dir` and every missing folder above it up to `base` (which must exist or be made), moving aside
// whatever stands in a folder's place below `base` (a file, a link). Returns `dir`.
QString ensureFolder(const QString& base, const QString& dir);

// Deletes the leftovers of interrupted writes in `folder` and its sub-folders (links are not followed):
// this piece's own, and those of the earlier writer in the settings folder `legacyFolder` (the name of a
// file stored there, the settings, the push token or a keychain item, with a dot and six letters or
// digits), whose leftovers could hold secrets. Returns how many were deleted.
int removeLeftovers(const QString& folder, const QString& legacyFolder = QString());

}  // namespace QpDataFile

#pragma once
#include <QString>

// What a disk error or another program may leave of a stored file, behind the application's back.
enum class QpFileDamage {
    None,
    CutInHalf,   // the first half of the file is left
    Emptied,     // the file is there with nothing in it
    Removed,     // the file is gone
    Garbled,     // bytes that are not the file's format
};

// Damages the file at `path`; false when it was not there to damage or could not be changed.
bool QpDamageFile(const QString& path, QpFileDamage how);

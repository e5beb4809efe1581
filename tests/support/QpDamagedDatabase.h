#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Ways a database file on a device goes bad, put in place of a database for the tests of what the
// store does with it.
namespace QpDamagedDatabase {
// "random bytes": no database at all; "truncated": the first half of a database with rows;
// "damaged pages": a database whose every page after the first is overwritten (its header and schema
// read well, its table does not); "wrong table": a database whose table Message has other columns;
// "folder": a folder (with a file in it) where the file should be.
QStringList kinds();
// Adds the column "damage" (QString) to the current _data() table, with one row per kind.
void addRows();

// Puts the damage of that kind at the path. "truncated" and "damaged pages" start from the database
// at the path (it must have the table Message) and give it more rows first, so that it spans many
// pages. Answers the bytes the file holds then; empty for "folder".
QByteArray damage(const QString& path, const QString& kind);

// The name of the file that "folder" puts into the folder.
inline constexpr char kFolderContent[] = "kept.txt";
}  // namespace QpDamagedDatabase

#pragma once

#include <QStringList>

class QByteArray;
class QString;

// What a test puts where an output file would go, and what it finds there
// once the program has run.

// Makes a named pipe at path: a name that a writer which opens it waits on
// until a reader comes, which none ever does in these tests.
bool makeNamedPipe(const QString &path);

// Whether path is a character device, as /dev/full must stay whatever a test
// wrote through a link to it.
bool isCharacterDevice(const QString &path);

// The bytes of the file at path; empty when it cannot be read.
QByteArray contentsOf(const QString &path);

// Every entry below dir, hidden ones, links and pipes included, as sorted
// paths relative to dir: a temporary file left behind shows here.
QStringList entriesBelow(const QString &dir);

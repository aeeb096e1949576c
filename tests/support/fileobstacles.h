#pragma once

class QString;

// Makes a named pipe at path: a name that a writer which opens it waits on
// until a reader comes, which none ever does in these tests.
bool makeNamedPipe(const QString &path);

// Whether path is a character device, as /dev/full must stay whatever a test
// wrote through a link to it.
bool isCharacterDevice(const QString &path);

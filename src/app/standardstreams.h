#pragma once

// Opens /dev/null on each of descriptors 0, 1 and 2 that the program was
// started without. A runner that closes them leaves their numbers free, and
// the next file opened takes one: the X server connection, say, which the
// toolkit's warnings would then corrupt, leaving the program waiting for a
// reply that never comes. Unix only; call it before anything opens a file.
void openClosedStandardStreams();

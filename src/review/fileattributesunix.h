#pragma once

#include "writeoutcomeunix.h"

#include <sys/stat.h>

struct OutputTarget;

// Giving a new file what the earlier file of its name had, so that replacing
// one by the other changes nothing but the bytes. Refused where this process
// may not give it all: the new file cannot stand in for the earlier one.

// Gives the new file open at fd the owner and group of the earlier file.
// Done before the bytes are written, so that a refusal costs nothing.
WriteOutcome copyOwner(const struct stat &earlier, int fd);

// Gives the new file open at fd the extended attributes, the access control
// list among them, and the permission bits of the earlier file at target, and
// takes from it any attribute the earlier file lacks (one that a folder's
// default list handed down, say). Done once the bytes are written, since
// writing takes a file's capabilities away.
WriteOutcome copyAttributes(const OutputTarget &target, const struct stat &earlier, int fd);

#pragma once

#include <sys/stat.h>

struct OutputTarget;

// Giving a new file what the earlier file of its name had, so that replacing
// one by the other changes nothing but the bytes.
enum class AttributeCopy {
    Copied,
    // This process may not give it all, as an ordinary user may not give a
    // file away to another user: the new file cannot stand in for the earlier
    // one.
    NotPermitted,
    Failed,
};

// Gives the new file open at fd the owner and group of the earlier file.
// Done before the bytes are written, so that a refusal costs nothing.
AttributeCopy copyOwner(const struct stat &earlier, int fd);

// Gives the new file open at fd the extended attributes, the access control
// list among them, and the permission bits of the earlier file at target, and
// takes from it any attribute the earlier file lacks (one that a folder's
// default list handed down, say). Done once the bytes are written, since
// writing takes a file's capabilities away.
AttributeCopy copyAttributes(const OutputTarget &target, const struct stat &earlier, int fd);

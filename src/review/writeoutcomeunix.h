#pragma once

#include <cerrno>

// How a step of replacing an output file went.
enum class WriteOutcome {
    Done,
    // The bytes could not be made to land whole: the earlier file stays.
    Failed,
    // The replacing route is closed here, though the file itself may be
    // writable: no new file in the folder, no rename over the name, or the new
    // file cannot take on what the earlier one was (an ordinary user may not
    // give a file away to another user, say).
    Refused,
};

// What the errno of a step that failed means: a refusal of rights, of a
// name's length or of the route itself, after which a plain write may still
// succeed; or a failure of the bytes (a full disk, a size limit, an I/O
// error), after which the earlier file must stay as it is.
inline WriteOutcome refusedOrFailed()
{
    switch (errno) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENAMETOOLONG:
    case EBUSY:
    case EXDEV:
    case ENOTSUP:
        return WriteOutcome::Refused;
    default:
        return WriteOutcome::Failed;
    }
}

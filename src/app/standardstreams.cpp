#include "standardstreams.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void openClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // A new descriptor takes the lowest free number: this one, as every
        // one below it is open by now. Without /dev/null there is nothing
        // better to do than run on as started.
        if (::open("/dev/null", O_RDWR) == -1) {
            return;
        }
    }
}

#pragma once

// The hidden leftover labels of the form name pictures the bundle does not
// carry, and Qt's style sheet engine warns each time it polishes them although
// nothing is drawn. This drops exactly those warnings; every other message
// still reaches the handler that was installed before. A second call changes
// nothing.
void silenceMissingPictureWarnings();

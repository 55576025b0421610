#pragma once

// What the desktop program settles about its own process before anything else runs.
namespace app {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so the files the game
// opens later never take those numbers: a line meant for the terminal would land in them.
void reopenClosedStandardStreams();

// A reader of the trace or the log that goes away must not end the game: writes to a closed
// pipe then fail with EPIPE, which the writers already handle, instead of raising SIGPIPE.
void ignoreBrokenPipes();

// Large blocks (a decoded image, a texture's pixels) go back to the system as soon as they are
// freed, rather than staying with the process for later blocks: a scene's images are let go
// when it ends, and the next scene's are of other sizes.
void returnLargeBlocksWhenFreed();

}  // namespace app

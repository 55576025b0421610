#pragma once

// What the desktop program settles about its own process before anything else runs.
namespace app {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so the files the game
// opens later never take those numbers: a line meant for the terminal would land in them.
void reopenClosedStandardStreams();

// A reader of the trace or the log that goes away must not end the game: writes to a closed
// pipe then fail with EPIPE, which the writers already handle, instead of raising SIGPIPE.
void ignoreBrokenPipes();

}  // namespace app

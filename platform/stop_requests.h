// What ends the program from outside it. A stop signal (SIGTERM, or SIGINT
// from Ctrl+C) is a request that the running game takes as it takes the
// window's closing; when nothing takes it within half a second (a script
// that never returns, or no game loop running), the program ends there. The
// loss of the X display ends the program at once: the display library
// would otherwise end it through exit, whose handlers would wait on the
// dead connection for ever. Either end writes one line to standard error
// and exits with code 1, without running the exit handlers.
#pragma once

// Installs the signal handlers and the display's loss handler; once, after
// the video mode is set, so the display library is loaded by then.
void WatchForStops();

// True once for each stop request; taking it spares the program the end
// that the request would otherwise bring.
bool TakeStopRequest();

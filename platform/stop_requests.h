// The stop signals: SIGTERM, or SIGINT from Ctrl+C, is a request that the
// running game takes as it takes the window's closing. When nothing takes
// it within half a second (a script that never returns, in global code,
// init or a handler), the program ends there with one line on standard
// error and exit code 1, without running the exit handlers.
#pragma once

// Installs the handlers, in place of the media library's own (which only
// queue a quit event); once, after the media library has started.
void WatchForStops();

// True once for each stop request; taking it spares the program the end
// that the request would otherwise bring.
bool TakeStopRequest();

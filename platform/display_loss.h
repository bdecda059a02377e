// The end of the program when its X display goes away (the session ends, a
// remote display drops). The display library would end the program through
// exit, whose handlers shut the video down on the dead connection and wait
// there for an answer for ever; instead the program ends at once, with one
// line on standard error and exit code 1, and never touches the display
// again.
#pragma once

// Takes over the display library's handler of a lost connection. Call it
// once the video mode is set; under a video driver other than X11 there is
// no connection to lose and it does nothing.
void EndOnDisplayLoss();

// What SDL_image trusts in a picture file, checked before it reads one.
// The library believes a file's own counts: a BMP's declared size (it
// clears the whole picture first), a PNG's chunk lengths (its read callback
// ignores a short read, so a chunk cut before the image data is parsed from
// stale bytes for ever) and an XPM's rows and colour keys (a missing row or
// an unknown key is a null pointer it follows). A file whose counts do not
// fit is refused as an unreadable one is; the formats are recognised by
// content, as the library recognises them, whatever the file's name.
#pragma once

#include <SDL/SDL.h>

namespace GraphAPI {

// Whether SDL_image may read the picture that `source` holds from where it
// stands. Anything that is not a BMP, PNG or XPM passes, for the library to
// judge; the stream is left where it was.
bool PictureLibraryMayRead(SDL_RWops* source);

}  // namespace GraphAPI

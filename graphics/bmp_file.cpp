#include "graphics/bmp_file.h"

#include "foundation/file_io.h"

namespace GraphAPI {

int SaveBmpFile(SDL_Surface* surface, const char* path) {
    if (!surface || !path || !*path) return -1;
    AtomicFileWriter out(path, "wb");
    if (!out.Open()) return -1;
    // The stream stays the writer's: it flushes, closes and renames it.
    SDL_RWops* stream = SDL_RWFromFP(out.Stream(), 0);
    if (!stream) return -1;
    const int result = SDL_SaveBMP_RW(surface, stream, 1);
    return result == 0 && out.Commit() ? 0 : -1;
}

}  // namespace GraphAPI

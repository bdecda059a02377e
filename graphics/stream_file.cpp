/*
 * Measures the stream's remaining length once, seeking to its end and back, then serves reads at
 * offsets from the starting position; destruction seeks back there.
 */
#include "graphics/stream_file.h"

#include <algorithm>

StreamFile::StreamFile(SDL_RWops* stream) : source(stream) {
    if (!source) return;
    start = SDL_RWtell(source);
    const int end = SDL_RWseek(source, 0, RW_SEEK_END);
    SDL_RWseek(source, start, RW_SEEK_SET);
    known = start >= 0 && end >= start;
    if (known) size = static_cast<uint64_t>(end - start);
}

StreamFile::~StreamFile() {
    if (known) SDL_RWseek(source, start, RW_SEEK_SET);
}

size_t StreamFile::Read(uint64_t at, void* to, size_t n) const {
    if (!known || at >= size || n == 0) return 0;
    n = static_cast<size_t>(std::min<uint64_t>(n, size - at));
    // Seeks before every read, because reads come at any offset and leave the stream moved.
    SDL_RWseek(source, start + static_cast<int>(at), RW_SEEK_SET);
    const int got = SDL_RWread(source, to, 1, static_cast<int>(n));
    return got > 0 ? static_cast<size_t>(got) : 0;
}

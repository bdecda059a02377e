// A media file seen from where an SDL stream stands: its size from there
// and reads at offsets from there, for checks made before a library reads
// the file. The stream goes back where it stood when the view goes, so the
// library finds it as it was handed over. Beside it, the two byte orders in
// which such files store their numbers.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>

class StreamFile {
public:
    explicit StreamFile(SDL_RWops* source);
    ~StreamFile();
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    // False when the stream cannot tell its position or its end.
    bool Known() const { return known; }
    uint64_t Size() const { return size; }
    // Reads up to n bytes at `at`, never past the end; the count read.
    size_t Read(uint64_t at, void* to, size_t n) const;

private:
    SDL_RWops* source;
    int start = 0;
    uint64_t size = 0;
    bool known = false;
};

// The unsigned number in the n bytes at p, lowest byte first, or highest.
inline uint32_t LittleEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}
inline uint32_t BigEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

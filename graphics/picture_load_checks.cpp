#include "graphics/picture_load_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "graphics/stream_file.h"

namespace GraphAPI {

namespace {

// The most pixels a run-length coded BMP may declare: its rows may describe
// far more pixels than it has bytes, so its size cannot be checked against
// the file's; far beyond any picture a game shows.
constexpr uint64_t kMaxCodedBmpPixels = uint64_t{1} << 26;

// Whether a BMP, whose first `got` bytes are `h`, can hold the picture its
// header declares: its rows of pixels lie within the file (or, run-length
// coded, it declares at most kMaxCodedBmpPixels). SDL_image allocates and
// clears the whole declared picture before it reads a row, so a few bytes
// declaring a huge picture would cost that much memory for nothing. A header
// too short to read passes, for the library to judge.
bool BmpFitsItsFile(const uint8_t* h, size_t got, uint64_t size) {
    if (got < 26) return true;
    const uint32_t headerSize = LittleEndian(h + 14, 4);
    int64_t w = 0, rows = 0;
    uint32_t bpp = 0, compression = 0;
    if (headerSize == 12) {  // the old OS/2 header: 16-bit sizes, never coded
        w = LittleEndian(h + 18, 2);
        rows = LittleEndian(h + 20, 2);
        bpp = LittleEndian(h + 24, 2);
    } else {
        if (got < 34) return true;
        w = static_cast<int32_t>(LittleEndian(h + 18, 4));
        rows = static_cast<int32_t>(LittleEndian(h + 22, 4));
        bpp = LittleEndian(h + 28, 2);
        compression = LittleEndian(h + 30, 4);
    }
    if (rows < 0) rows = -rows;  // top-down rows
    if (w <= 0 || rows == 0) return true;
    // Whatever the header says, a pixel takes at least a bit.
    bpp = std::max<uint32_t>(bpp, 1);
    // Run-length coded, 8 or 4 bits a pixel.
    const bool coded = compression == 1 || compression == 2;
    if (coded) return static_cast<uint64_t>(w) * static_cast<uint64_t>(rows) <= kMaxCodedBmpPixels;
    // Every row but the last is padded to 4 bytes; the last may end unpadded.
    const uint64_t rowBytes = (static_cast<uint64_t>(w) * bpp + 31) / 32 * 4;
    const uint64_t lastRow = (static_cast<uint64_t>(w) * bpp + 7) / 8;
    const uint64_t pixels = rowBytes * static_cast<uint64_t>(rows - 1) + lastRow;
    return LittleEndian(h + 10, 4) + pixels <= size;
}

// Whether every chunk of a PNG before its image data lies within the file,
// and the first image data chunk's length and type too. The decoder reads
// those chunks whole through a callback that ignores a short read; from the
// image data on, a cut ends in the decoder's own error.
bool PngChunksFitBeforeImageData(const StreamFile& file) {
    uint64_t at = 8;  // after the signature
    for (;;) {
        uint8_t head[8];
        if (file.Read(at, head, sizeof head) != sizeof head) return false;
        if (std::memcmp(head + 4, "IDAT", 4) == 0) return true;
        at += sizeof head + uint64_t{BigEndian(head, 4)} + 4;  // length and type, data, check sum
    }
}

// The XPM's text read as SDL_image reads it: a header or colour string runs
// from a quote to the next; a pixel row is a fixed number of bytes after its
// opening quote, followed by three more that it takes for the row's end.
class XpmText {
public:
    explicit XpmText(std::string t) : text(std::move(t)) {}

    bool String(std::string_view& out) {
        if (!ToQuote()) return false;
        const size_t end = text.find('"', at);
        if (end == std::string::npos) return false;
        out = std::string_view(text).substr(at, end - at);
        at = end + 1;
        return true;
    }
    bool Row(uint64_t bytes, std::string_view& out) {
        if (!ToQuote() || text.size() - at < bytes + 3) return false;
        out = std::string_view(text).substr(at, bytes);
        at += bytes + 3;
        return true;
    }

private:
    bool ToQuote() {
        at = text.find('"', at);
        if (at == std::string::npos) return false;
        ++at;
        return true;
    }

    std::string text;
    size_t at = 0;
};

// Whether an XPM holds the rows its header declares, each colour string
// holds its key and more, and (with one character a pixel and at most 256
// colours, where the library looks a key up without checking that it has a
// colour) every pixel of a row is a key of a colour string. The header is
// read with the library's own scan; one it refuses passes, for it to refuse.
bool XpmHoldsItsRows(const StreamFile& file) {
    std::string bytes(file.Size(), '\0');
    if (file.Read(0, bytes.data(), bytes.size()) != bytes.size()) return false;
    XpmText text(std::move(bytes));
    std::string_view line;
    if (!text.String(line)) return false;
    int w = 0, h = 0, colours = 0, cpp = 0;
    if (std::sscanf(std::string(line).c_str(), "%d %d %d %d", &w, &h, &colours, &cpp) != 4 || w <= 0 ||
        h <= 0 || colours <= 0 || cpp <= 0)
        return true;
    bool known[256] = {};
    for (int i = 0; i < colours; ++i) {
        if (!text.String(line) || line.size() <= static_cast<size_t>(cpp)) return false;
        known[static_cast<uint8_t>(line[0])] = true;
    }
    const bool keysUnchecked = cpp == 1 && colours <= 256;
    for (int y = 0; y < h; ++y) {
        if (!text.Row(uint64_t{static_cast<uint32_t>(w)} * static_cast<uint32_t>(cpp), line)) return false;
        if (keysUnchecked &&
            !std::all_of(line.begin(), line.end(), [&](char c) { return known[static_cast<uint8_t>(c)]; }))
            return false;
    }
    return true;
}

}  // namespace

bool PictureLibraryMayRead(SDL_RWops* source) {
    if (!source) return false;
    const StreamFile file(source);
    if (!file.Known()) return true;
    uint8_t head[34] = {};
    const size_t got = file.Read(0, head, sizeof head);
    if (got >= 2 && head[0] == 'B' && head[1] == 'M') return BmpFitsItsFile(head, got, file.Size());
    if (got >= 4 && std::memcmp(head, "\x89PNG", 4) == 0) return PngChunksFitBeforeImageData(file);
    if (got >= 9 && std::memcmp(head, "/* XPM */", 9) == 0) return XpmHoldsItsRows(file);
    return true;
}

}  // namespace GraphAPI

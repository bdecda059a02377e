#include "audio/mixer_file_checks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/stream_file.h"

namespace {

bool Is(const uint8_t* p, const char* mark) { return std::memcmp(p, mark, 4) == 0; }

// How one of the mixer's readers walks a RIFF or IFF file's chunks, each an
// 8-byte header and data of the length it gives.
struct ChunkWalk {
    bool bigEndian;
    bool padded;        // an odd length is followed by a pad byte
    bool stopsAtEmpty;  // a chunk of length 0 ends the walk (the load fails)
    bool reads8svx;     // besides AIFF; otherwise it refuses 8SVX unread
};

constexpr ChunkWalk kWaveMusic{false, false, false, false};
constexpr ChunkWalk kAiffMusic{true, false, true, false};
constexpr ChunkWalk kIffSound{true, true, true, true};

// Walks the chunks from offset 12 as `walk` says, until `wanted` marks what
// the reader looks for as found. True when every chunk up to then lies whole
// within the file, or the reader stops before it could pass the end.
template <typename Wanted>
bool ChunksFitUpTo(const StreamFile& file, const ChunkWalk& walk, Wanted wanted) {
    for (uint64_t at = 12;;) {
        uint8_t head[8];
        if (file.Read(at, head, sizeof head) != sizeof head) return false;
        const uint32_t length = walk.bigEndian ? BigEndian(head + 4, 4) : LittleEndian(head + 4, 4);
        if (length == 0 && walk.stopsAtEmpty) return true;
        at += sizeof head + length + (walk.padded ? length & 1 : 0);
        if (at > file.Size()) return false;
        if (wanted(head)) return true;
    }
}

// A RIFF WAVE file: the music reader walks to the "data" chunk.
bool WaveChunksFit(const StreamFile& file) {
    return ChunksFitUpTo(file, kWaveMusic, [](const uint8_t* head) { return Is(head, "data"); });
}

// An AIFF file (or an 8SVX one, for the reader that takes it): the reader
// walks until it has seen both the format chunk and the sound data chunk of
// its kind.
bool IffChunksFit(const StreamFile& file, const uint8_t* kind, const ChunkWalk& walk) {
    const bool aiff = Is(kind, "AIFF");
    if (!aiff && (!Is(kind, "8SVX") || !walk.reads8svx)) return true;  // the reader refuses it unread
    bool format = false, data = false;
    return ChunksFitUpTo(file, walk, [&](const uint8_t* head) {
        format = format || Is(head, aiff ? "COMM" : "VHDR");
        data = data || Is(head, aiff ? "SSND" : "BODY");
        return format && data;
    });
}

// FLAC's frame checks: a CRC-8 (polynomial 0x07) over each frame header and
// a CRC-16 (polynomial 0x8005) over each whole frame, most significant bit
// first from 0. A frame followed by its CRC-16 checks to 0.
uint8_t Crc8(const uint8_t* p, size_t n) {
    uint8_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = static_cast<uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

constexpr std::array<uint16_t, 256> kCrc16 = [] {
    std::array<uint16_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int k = 0; k < 8; ++k)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
        table[i] = crc;
    }
    return table;
}();

// The most bytes a frame header takes: sync and codes, the longest coded
// frame number, a 16-bit block size and sample rate, and its CRC-8.
constexpr size_t kMaxFrameHeader = 16;

// When a valid frame header stands at `p` (n bytes there): the most bytes
// its frame may take, twice its samples stored plainly with a bit to spare
// for a difference channel, and headers; else 0. `streamBits` stands for a
// header that takes its sample size from the stream information.
uint64_t FrameBound(const uint8_t* p, size_t n, int streamBits) {
    if (n < 6 || p[0] != 0xFF || (p[1] & 0xFE) != 0xF8) return 0;
    const int sizeCode = p[2] >> 4, rateCode = p[2] & 0x0F;
    const int channelCode = p[3] >> 4, bitsCode = (p[3] >> 1) & 0x07;
    if (sizeCode == 0 || rateCode == 15 || channelCode > 10 || bitsCode == 3 || (p[3] & 1)) return 0;
    // The frame or sample number, coded in 1 to 7 bytes as UTF-8 codes text.
    const int ones = std::countl_one(p[4]);
    if (ones == 1 || ones == 8) return 0;
    size_t at = 4 + static_cast<size_t>(std::max(ones, 1));
    if (at >= n) return 0;
    for (size_t i = 5; i < at; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    uint64_t samples = 192;
    if (sizeCode >= 2 && sizeCode <= 5) samples = 576u << (sizeCode - 2);
    if (sizeCode >= 8) samples = 256u << (sizeCode - 8);
    if (sizeCode == 6 || sizeCode == 7) {  // the size less one, in 8 or 16 bits
        const size_t bytes = static_cast<size_t>(sizeCode - 5);
        if (at + bytes > n) return 0;
        samples = (bytes == 1 ? p[at] : (p[at] << 8 | p[at + 1])) + 1u;
        at += bytes;
    }
    at += rateCode == 12 ? 1 : rateCode == 13 || rateCode == 14 ? 2 : 0;
    if (at >= n || Crc8(p, at) != p[at]) return 0;
    static constexpr int kBits[8] = {0, 8, 12, 0, 16, 20, 24, 32};
    const int bits = bitsCode == 0 ? streamBits : kBits[bitsCode];
    const uint64_t channels = channelCode < 8 ? channelCode + 1u : 2u;
    return 2 * (samples * channels * (bits + 1u) + 7) / 8 + 64;
}

// Whether the FLAC frames from `at` are whole and intact, each checking to
// 0 where the next begins or the file ends (an ID3v1 tag may follow the
// last). The mixer's music reader corrupts its own memory on a frame that
// fails its check, and a cut one is refused as a cut WAV is. Reads the
// frames once, through a window.
bool FlacFramesIntact(const StreamFile& file, uint64_t at, int streamBits) {
    std::vector<uint8_t> window(uint64_t{1} << 16);
    uint64_t windowAt = 0, windowEnd = 0;
    // The bytes at `pos`, with up to kMaxFrameHeader of them there.
    const auto bytesAt = [&](uint64_t pos, size_t& n) -> const uint8_t* {
        if (pos < windowAt || pos + kMaxFrameHeader > windowEnd) {
            windowAt = pos;
            windowEnd = pos + file.Read(pos, window.data(), window.size());
        }
        n = static_cast<size_t>(windowEnd - pos);
        return window.data() + (pos - windowAt);
    };
    const auto boundAt = [&](uint64_t pos) {
        size_t n = 0;
        const uint8_t* p = bytesAt(pos, n);
        return FrameBound(p, n, streamBits);
    };
    // The first frame: the decoder finds its sync after the metadata.
    while (at < file.Size() && boundAt(at) == 0) ++at;
    if (at >= file.Size()) return false;
    uint64_t start = at, bound = boundAt(at);
    uint16_t crc = 0;
    for (uint64_t pos = at;;) {
        if (pos > start && crc == 0) {
            size_t n = 0;
            const uint8_t* p = bytesAt(pos, n);
            if (pos == file.Size() || (file.Size() - pos == 128 && n >= 3 && std::memcmp(p, "TAG", 3) == 0))
                return true;
            if (const uint64_t next = FrameBound(p, n, streamBits)) {
                start = pos;
                bound = next;
            }
        }
        if (pos == file.Size() || pos - start > bound) return false;
        // On through the window while the check is not 0: it is 0 at the
        // frame's end (and, rarely, by chance).
        size_t n = 0;
        const uint8_t* p = bytesAt(pos, n);
        const size_t run = static_cast<size_t>(std::min<uint64_t>(n, bound + 1 - (pos - start)));
        size_t i = 0;
        do crc = static_cast<uint16_t>(crc << 8 ^ kCrc16[(crc >> 8) ^ p[i++]]);
        while (crc != 0 && i < run);
        pos += i;
    }
}

// A FLAC stream (after an ID3v2 tag, which the decoder skips) that the
// mixer can play as music: its stream information says 2 channels of
// 16 bits and a sample count other than 0 (from any other it decodes
// nothing), and its frames are intact. A stream without that block fails
// in the mixer's load as it stands.
bool FlacMusicPlayable(const StreamFile& file, const uint8_t* head, size_t got) {
    uint64_t at = 0;
    if (got >= 10 && std::memcmp(head, "ID3", 3) == 0) {
        // The tag's size: four bytes of seven bits, after its 10-byte header
        // and before a 10-byte footer when it has one.
        at = 10 + (uint64_t{head[6] & 0x7Fu} << 21 | uint64_t{head[7] & 0x7Fu} << 14 |
                   uint64_t{head[8] & 0x7Fu} << 7 | (head[9] & 0x7Fu));
        if (head[5] & 0x10) at += 10;
    }
    uint8_t flac[42];
    if (file.Read(at, flac, sizeof flac) != sizeof flac || !Is(flac, "fLaC") || (flac[4] & 0x7F) != 0)
        return true;
    const uint8_t* info = flac + 8;
    const int channels = ((info[12] >> 1) & 0x07) + 1;
    const int bits = (((info[12] & 0x01) << 4) | (info[13] >> 4)) + 1;
    const uint64_t samples = uint64_t{info[13] & 0x0Fu} << 32 | BigEndian(info + 14, 4);
    if (channels != 2 || bits != 16 || samples == 0) return false;
    // The metadata blocks, the last one marked, then the frames.
    at += 4;
    for (uint8_t block[4] = {};;) {
        if (file.Read(at, block, sizeof block) != sizeof block) return false;
        at += sizeof block + (uint32_t{block[1]} << 16 | uint32_t{block[2]} << 8 | block[3]);
        if (block[0] & 0x80) break;
    }
    return FlacFramesIntact(file, at, bits);
}

}  // namespace

bool MixerCanPlayMusic(SDL_RWops* source) {
    if (!source) return false;
    const StreamFile file(source);
    if (!file.Known()) return true;
    uint8_t head[12] = {};
    const size_t got = file.Read(0, head, sizeof head);
    if (got == sizeof head && Is(head, "RIFF") && Is(head + 8, "WAVE")) return WaveChunksFit(file);
    if (got == sizeof head && Is(head, "FORM")) return IffChunksFit(file, head + 8, kAiffMusic);
    return FlacMusicPlayable(file, head, got);
}

bool MixerCanReadSound(SDL_RWops* source) {
    if (!source) return false;
    const StreamFile file(source);
    if (!file.Known()) return true;
    uint8_t head[12] = {};
    if (file.Read(0, head, sizeof head) != sizeof head || !Is(head, "FORM")) return true;
    return IffChunksFit(file, head + 8, kIffSound);
}

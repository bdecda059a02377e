#include "audio_support.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <vector>

#include "audio/audio_state.h"

namespace audio_test {

namespace {

bool g_openedHere = false;

// Closes what EnsureAudioOpen opened, after the last test (each test's
// audio state released what it played when it went).
class AudioEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        if (!g_openedHere) return;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_openedHere = false;
    }
};

const bool g_environmentAdded = (::testing::AddGlobalTestEnvironment(new AudioEnvironment), true);

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

void PutBe(std::string& s, uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>(v >> (8 * i));
}

// FLAC's checks, most significant bit first from 0: CRC-8 (0x07) over a
// frame header, CRC-16 (0x8005) over a whole frame.
unsigned Crc(const std::string& s, size_t from, int bits, unsigned poly) {
    const unsigned top = 1u << (bits - 1), mask = (1u << bits) - 1;
    unsigned crc = 0;
    for (size_t i = from; i < s.size(); ++i) {
        crc ^= static_cast<uint8_t>(s[i]) << (bits - 8);
        for (int k = 0; k < 8; ++k) crc = (crc & top ? crc << 1 ^ poly : crc << 1) & mask;
    }
    return crc;
}

}  // namespace

bool EnsureAudioOpen() {
    if (!g_openedHere) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
        // A small buffer keeps the waits for a natural end short.
        if (!OpenAudioDevice(512)) return false;
        g_openedHere = true;
    }
    CurrentAudio().AudioOpen = 1;
    return true;
}

void WriteWav(const std::filesystem::path& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 4;
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 2);
    Put32(out, 44100);
    Put32(out, 44100 * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // A quiet square wave.
    for (int i = 0; i < frames; ++i) {
        const uint16_t s = (i / 50) % 2 ? 0x0400 : 0xFC00;
        Put16(out, s);
        Put16(out, s);
    }
}

void WriteFlac(const std::filesystem::path& path, int channels, int frames) {
    constexpr int kBlock = 4096;
    std::string f = "fLaC";
    f += '\x80';  // the last metadata block, the stream information
    PutBe(f, 34, 3);
    PutBe(f, kBlock, 2);
    PutBe(f, kBlock, 2);
    PutBe(f, 0, 6);  // frame sizes unknown
    // Rate (20 bits), channels less one (3), bits less one (5), samples (36).
    PutBe(f, uint64_t{44100} << 44 | uint64_t(channels - 1) << 41 | uint64_t{15} << 36 | uint64_t(frames), 8);
    f += std::string(16, '\0');  // no signature
    for (int start = 0, n = 0; start < frames; start += kBlock, ++n) {
        const int size = std::min(kBlock, frames - start);
        const size_t at = f.size();
        f += "\xFF\xF8\x79";                                 // the size after the number, 44.1 kHz
        f += static_cast<char>((channels - 1) << 4 | 0x08);  // independent channels of 16 bits
        f += static_cast<char>(n);                           // the frame number, below 128
        PutBe(f, uint64_t(size - 1), 2);
        f += static_cast<char>(Crc(f, at, 8, 0x07));
        for (int c = 0; c < channels; ++c) {
            f += '\x02';  // stored verbatim
            for (int i = 0; i < size; ++i) PutBe(f, (start + i) / 50 % 2 ? 0x0400 : 0xFC00, 2);
        }
        PutBe(f, Crc(f, at, 16, 0x8005), 2);
    }
    std::ofstream(path, std::ios::binary).write(f.data(), static_cast<std::streamsize>(f.size()));
}

TempDir::TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("audio_test_" + std::to_string(rd()));
    std::filesystem::create_directories(path);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void AudioTest::SetUp() { ASSERT_TRUE(EnsureAudioOpen()) << "audio did not open: " << SDL_GetError(); }

// While the test's sounds still live.
void AudioTest::TearDown() { ReleaseAudio(); }

}  // namespace audio_test

/*
 * Checks the engine's two run-length picture formats, .zel and .z16, byte by byte and through
 * round trips, then checks that the general image loader refuses files that declare more than they
 * hold. EncodeZelPicture and EncodeZ16Picture give one picture's bytes: a 41-byte header, then its
 * runs. SaveZel/SaveZ16 and SaveZelFile/SaveZ16File write files that start with a 4-byte
 * little-endian picture count. LoadZel/LoadZ16 and DecodeZel/DecodeZ16 put newly allocated Images
 * into caller slots and return how many they filled. Each test works in its own temporary
 * directory.
 */
#include "graphics/picture_files.h"

#include <sys/resource.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <vector>

#include "common/returns_within.h"
#include "foundation/file_io.h"
#include "picture_fixture.h"

using namespace GraphAPI;

namespace {

// Gives the little-endian bytes of v, lowest first; the unsigned cast gives negatives their two's
// complement bytes, so Le32(-4) is FC FF FF FF.
std::string Le32(int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

// Builds the per-picture header as the encoders write it: a zero word, the eight fields, another
// zero word and a one-byte alpha flag, 4 + 32 + 4 + 1 = 41 bytes, which is why the tests cut
// bodies with substr(41).
std::string Header(int x, int y, int w, int h, int srx, int sry, int srw, int srh, bool alpha) {
    std::string s = Le32(0);
    for (int v : {x, y, w, h, srx, sry, srw, srh}) s += Le32(v);
    s += Le32(0);
    s += static_cast<char>(alpha ? 1 : 0);
    return s;
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Owns what the readers hand out.
struct Loaded {
    // Every slot starts null, so a test can see that a reader left the slots past its count
    // untouched; the destructor frees whatever the readers put there.
    std::vector<Image*> slots;
    explicit Loaded(int room) : slots(room, nullptr) {}
    ~Loaded() {
        for (Image* image : slots) delete image;
    }
    Image** data() { return slots.data(); }
};

class PictureFilesTest : public PictureTest {
protected:
    // The directory name joins the process id and the test name, so tests and runs share no files;
    // TearDown removes it.
    void SetUp() override {
        dir = testing::TempDir() + "pictures_" + std::to_string(getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string cmd = "mkdir -p '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir + "'";
        (void)std::system(cmd.c_str());
    }
    std::string Path(const char* name) const { return dir + "/" + name; }
    static std::string Read(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path.c_str(), bytes));
        return bytes;
    }
    static void Write(const std::string& path, const std::string& bytes) {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    std::string dir;
};

TEST_F(PictureFilesTest, ZelWritesRowRunsExactly) {
    Image clear;
    Make(clear, 3, 2, {9, 9, 9, 0});
    clear.x = 5;
    clear.y = -2;
    const std::string path = Path("clear.zel");
    // With last argument 1 a new file is made, headed by count 1; the header carries position (5,
    // -2) and size, with srw and srh equal to width and height.
    SaveZel(&clear, path.c_str(), 1);
    // A transparent 3-wide row is one run: length 3, a zero byte, then four zero bytes, although
    // the pixels' colour is 9, 9, 9; each row gets its own run, so two rows give two.
    const std::string run = Bytes({3, 0, 0, 0, 0, 0});
    EXPECT_EQ(Read(path), Le32(1) + Header(5, -2, 3, 2, 0, 0, 3, 2, true) + run + run);

    Image mixed;
    Make(mixed, 3, 1, {0x11, 0x22, 0x33, 0x44});
    Set(mixed, 2, 0, {1, 2, 3, 255});
    // Two equal pixels form one run and the different third pixel another; pixel bytes are blue,
    // green, red, alpha, so (0x11, 0x22, 0x33, 0x44) is written 33 22 11 44.
    EXPECT_EQ(EncodeZelPicture(mixed), Header(0, 0, 3, 1, 0, 0, 3, 1, true) +
                                           Bytes({2, 0, 0x33, 0x22, 0x11, 0x44, 1, 0, 3, 2, 1, 0xFF}));
}

TEST_F(PictureFilesTest, Z16WritesColourThenAlphaRuns) {
    Image row;
    Make(row, 300, 1, {0xF8, 0xFC, 0xF8, 255});
    // After the header a word gives where the alpha runs start, counted from that word; colour
    // runs are a count byte plus a 16-bit colour, low byte first, and alpha runs are a count byte
    // plus alpha. The 300 pixels split as 255 + 45, and 4 + 6 colour bytes put the alpha runs at
    // 10.
    const std::string body = EncodeZ16Picture(row).substr(41);
    EXPECT_EQ(body, Le32(10) + Bytes({255, 0xFF, 0xFF, 45, 0xFF, 0xFF}) + Bytes({255, 255, 45, 255}));

    // Opaque black and transparent share colour 0 and differ in alpha.
    Image pair;
    Make(pair, 2, 1, {0, 0, 0, 255});
    Set(pair, 1, 0, {7, 7, 7, 0});
    // The transparent pixel is stored as colour 0, so both pixels form one colour run of 2 (3
    // bytes, alpha at 4 + 3 = 7), while alpha needs two runs, 255 and 0.
    EXPECT_EQ(EncodeZ16Picture(pair).substr(41), Le32(7) + Bytes({2, 0, 0}) + Bytes({1, 255, 1, 0}));

    // Colour: (R >> 3) << 11 | (G >> 2) << 5 | B >> 3, one run per row end.
    Image two;
    Make(two, 1, 2, {0x10, 0x20, 0x30, 9});
    // (0x10, 0x20, 0x30) packs to 2 << 11 | 8 << 5 | 6 = 0x1106, stored as 06 11, and the two
    // one-pixel rows are not merged.
    EXPECT_EQ(EncodeZ16Picture(two).substr(41),
              Le32(10) + Bytes({1, 0x06, 0x11, 1, 0x06, 0x11}) + Bytes({1, 9, 1, 9}));
}

TEST_F(PictureFilesTest, AppendKeepsEarlierPicturesAndCounts) {
    Image a, b, c;
    Make(a, 2, 2, {1, 2, 3, 255});
    Make(b, 1, 3, {4, 5, 6, 100});
    Make(c, 3, 1, {7, 8, 9, 0});
    const Image* both[] = {&a, &b};
    // For each format: write two pictures, append a third with last argument 0, then check that
    // the count word goes from 2 to 3, the earlier bytes stay and the new picture is appended
    // exactly as its encoder gives it.
    for (const char* name : {"bank.zel", "bank.z16"}) {
        const std::string path = Path(name);
        const bool zel = std::string(name).ends_with("zel");
        if (zel)
            SaveZelFile(both, path.c_str(), 2);
        else
            SaveZ16File(both, path.c_str(), 2);
        const std::string before = Read(path);
        EXPECT_EQ(before.substr(0, 4), Le32(2));
        EXPECT_EQ(CountPictures(path.c_str()), 2);
        if (zel)
            SaveZel(&c, path.c_str(), 0);
        else
            SaveZ16(&c, path.c_str(), 0);
        const std::string after = Read(path);
        EXPECT_EQ(after.substr(0, 4), Le32(3));
        EXPECT_EQ(after.substr(4, before.size() - 4), before.substr(4));
        EXPECT_EQ(after.substr(before.size()), zel ? EncodeZelPicture(c) : EncodeZ16Picture(c));
        EXPECT_EQ(CountPictures(path.c_str()), 3);
    }
    // Appending to a file that is not there writes nothing.
    testing::internal::CaptureStdout();
    // Appending to a missing file, saving a null picture and saving one with no surface leave no
    // .zel file with pictures; the last two print a message.
    SaveZel(&a, Path("missing.zel").c_str(), 0);
    SaveZel(nullptr, Path("x.zel").c_str(), 1);
    Image empty;
    SaveZ16(&empty, Path("x.z16").c_str(), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\nSaveZel brak img"), std::string::npos);
    EXPECT_NE(out.find("\nSaveZ16 brak img->img"), std::string::npos);
    EXPECT_EQ(CountPictures(Path("missing.zel").c_str()), 0);
    EXPECT_EQ(CountPictures(Path("x.zel").c_str()), 0);
}

TEST_F(PictureFilesTest, RoundTripsRestorePositionAndPixels) {
    Image a, b;
    Make(a, 5, 4, {0, 0, 0, 0});
    // The fixed seed gives the same mix of transparent and random pixels on every run, and alpha
    // is 1..255, so set pixels are never transparent.
    std::mt19937 rng(7);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            if (rng() % 3)
                Set(a, x, y, {int(rng() % 256), int(rng() % 256), int(rng() % 256), int(rng() % 255) + 1});
    a.x = 12;
    a.y = 34;
    // srw is set to 99 to show the readers do not keep it: it comes back as the width, 5.
    a.srw = 99;
    Make(b, 2, 1, {200, 100, 50, 255}, false);
    const Image* both[] = {&a, &b};
    SaveZelFile(both, Path("r.zel").c_str(), 2);
    SaveZ16File(both, Path("r.z16").c_str(), 2);

    Loaded zel(2), z16(2);
    ASSERT_EQ(LoadZel(zel.data(), Path("r.zel").c_str(), 2), 2);
    ASSERT_EQ(LoadZ16(z16.data(), Path("r.z16").c_str(), 2), 2);
    // Both readers give FIRST images on 32-bit surfaces with alpha in the top byte, and they
    // restore the position.
    for (Image* loaded : {zel.slots[0], z16.slots[0]}) {
        EXPECT_EQ(loaded->imgtype, FIRST);
        EXPECT_EQ(loaded->x, 12);
        EXPECT_EQ(loaded->y, 34);
        EXPECT_EQ(loaded->srw, 5);
        EXPECT_EQ(loaded->surface->format->BitsPerPixel, 32);
        EXPECT_EQ(loaded->surface->format->Amask, 0xFF000000u);
    }
    // Zel keeps pixels exactly; z16 keeps the top 5, 6 and 5 bits of red, green and blue, and any
    // transparent pixel comes back all zero.
    EXPECT_EQ(Pixels(*zel.slots[0]), Pixels(a));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const Px want = Get(a, x, y);
            const Px got = Get(*z16.slots[0], x, y);
            if (want.a == 0) {
                EXPECT_EQ(got, (Px{0, 0, 0, 0}));
            } else {
                EXPECT_EQ(got, (Px{want.r & 0xF8, want.g & 0xFC, want.b & 0xF8, want.a}));
            }
        }
    EXPECT_EQ(HasAlpha(zel.slots[1]), 0u);
    EXPECT_EQ(Get(*zel.slots[1], 1, 0), (Px{200, 100, 50, 255}));
    // A picture made without alpha stays so in zel; in z16 its blue 50 reads back as 50 & 0xF8 =
    // 48.
    EXPECT_EQ(Get(*z16.slots[1], 0, 0), (Px{200, 100, 48, 255}));

    // Less room than pictures: only the room is filled.
    Loaded one(1);
    // With room for one the reader stops at one, and a missing file and an empty file both give 0.
    EXPECT_EQ(LoadZel(one.data(), Path("r.zel").c_str(), 1), 1);
    EXPECT_EQ(LoadZel(one.data(), Path("missing.zel").c_str(), 1), 0);
    Write(Path("empty.zel"), "");
    EXPECT_EQ(LoadZel(one.data(), Path("empty.zel").c_str(), 1), 0);
}

// Pictures 0 wide or 0 high are written in both formats and read back.
TEST_F(PictureFilesTest, EmptyPicturesRoundTrip) {
    Image thin, flat;
    Make(thin, 0, 4);
    Make(flat, 3, 0);
    const Image* both[] = {&thin, &flat};
    SaveZelFile(both, Path("e.zel").c_str(), 2);
    SaveZ16File(both, Path("e.z16").c_str(), 2);
    // A 0-wide picture has no runs, so its alpha offset word is 4, pointing just past itself.
    EXPECT_EQ(EncodeZ16Picture(thin).substr(41), Le32(4));
    Loaded zel(2), z16(2);
    ASSERT_EQ(LoadZel(zel.data(), Path("e.zel").c_str(), 2), 2);
    ASSERT_EQ(LoadZ16(z16.data(), Path("e.z16").c_str(), 2), 2);
    for (const Loaded* loaded : {&zel, &z16}) {
        EXPECT_EQ(loaded->slots[0]->w, 0);
        EXPECT_EQ(loaded->slots[0]->h, 4);
        EXPECT_EQ(loaded->slots[1]->w, 3);
        EXPECT_EQ(loaded->slots[1]->h, 0);
    }
}

TEST_F(PictureFilesTest, ShownPartIsWrittenAndOutsideIsTransparent) {
    Image sheet;
    Make(sheet, 4, 1, {1, 1, 1, 255});
    Set(sheet, 2, 0, {2, 2, 2, 255});
    Set(sheet, 3, 0, {3, 3, 3, 255});
    // piece shows source columns 2 to 4 of a 4-wide surface; column 4 does not exist, so it is
    // written as a transparent zero pixel after the one-pixel runs for colours 2 and 3.
    Image piece(sheet);
    piece.srx = 2;
    piece.w = 3;  // one column beyond the surface
    const std::string body = EncodeZelPicture(piece).substr(41);
    EXPECT_EQ(body, Bytes({1, 0, 2, 2, 2, 0xFF, 1, 0, 3, 3, 3, 0xFF, 1, 0, 0, 0, 0, 0}));
}

TEST_F(PictureFilesTest, BadFilesStopCleanly) {
    Image a, b;
    Make(a, 7, 5, {10, 20, 30, 128});
    Set(a, 3, 2, {1, 2, 3, 0});
    Make(b, 3, 3, {90, 80, 70, 255});
    const std::string zel = Le32(2) + EncodeZelPicture(a) + EncodeZelPicture(b);
    const std::string z16 = Le32(2) + EncodeZ16Picture(a) + EncodeZ16Picture(b);
    for (const std::string* file : {&zel, &z16}) {
        // The same checks run for both formats, with the decoder picked by which string is being
        // read.
        auto decode = file == &zel ? DecodeZel : DecodeZ16;
        const auto* data = reinterpret_cast<const uint8_t*>(file->data());
        // Every truncation reads the whole pictures before the cut.
        for (size_t n = 0; n < file->size(); ++n) {
            std::vector<uint8_t> cut(data, data + n);
            Loaded out(3);
            const int got = decode(cut.data(), cut.size(), out.data(), 3);
            EXPECT_LE(got, 1) << n;
            EXPECT_EQ(out.slots[2], nullptr);
        }
        Loaded whole(3);
        EXPECT_EQ(decode(data, file->size(), whole.data(), 3), 2);
        EXPECT_EQ(whole.slots[2], nullptr);

        // Corrupted bytes anywhere: never a crash or a write past the room.
        std::mt19937 rng(99);
        // In each of 300 seeded rounds three random bytes are changed, and the decoder must still
        // return no more than its room of 2.
        for (int round = 0; round < 300; ++round) {
            std::string bad = *file;
            for (int k = 0; k < 3; ++k) bad[rng() % bad.size()] = static_cast<char>(rng());
            Loaded out(2);
            const int got = decode(reinterpret_cast<const uint8_t*>(bad.data()), bad.size(), out.data(), 2);
            EXPECT_LE(got, 2);
        }
    }

    // Sizes and counts that the file cannot hold.
    const std::string huge =
        Le32(1) + Header(0, 0, 100000, 100000, 0, 0, 0, 0, true) + Bytes({1, 0, 0, 0, 0, 0});
    // huge declares 100000 x 100000 with one run, negative a width of -1, offsetOut an alpha
    // offset of 1000 in a one-pixel file, and manyCount a count of 2^30 with one empty picture;
    // none may yield more than one picture.
    const std::string negative = Le32(1) + Header(0, 0, -1, 5, 0, 0, 0, 0, true);
    const std::string offsetOut =
        Le32(1) + Header(0, 0, 1, 1, 0, 0, 0, 0, true) + Le32(1000) + Bytes({1, 0, 0, 1, 255});
    const std::string manyCount = Le32(1 << 30) + Header(0, 0, 0, 0, 0, 0, 0, 0, true);
    for (const std::string* file : {&huge, &negative, &offsetOut, &manyCount}) {
        Loaded out(2);
        const auto* data = reinterpret_cast<const uint8_t*>(file->data());
        EXPECT_LE(DecodeZel(data, file->size(), out.data(), 2), 1);
        EXPECT_LE(DecodeZ16(data, file->size(), out.data(), 2), 1);
    }
    Loaded out(1);
    // In z16 the out-of-range alpha offset refuses the picture outright.
    EXPECT_EQ(DecodeZ16(reinterpret_cast<const uint8_t*>(offsetOut.data()), offsetOut.size(), out.data(), 1),
              0);
    Write(Path("many.zel"), manyCount);
    // CountPictures gives the pictures actually present, 1, not the declared 2^30, and a negative
    // count gives 0.
    EXPECT_EQ(CountPictures(Path("many.zel").c_str()), 1);
    Write(Path("neg.zel"), Le32(-4));
    EXPECT_EQ(CountPictures(Path("neg.zel").c_str()), 0);
}

// A BMP whose header declares far more rows than the file holds (however
// few bits it gives a pixel), or a run-length coded one declaring a picture
// no game needs, is refused before anything is allocated: a few bytes never cost the memory
// of the whole declared picture. A whole BMP still loads, by name and from
// a kept stream.
TEST_F(PictureFilesTest, ABmpThatCannotHoldWhatItDeclaresIsRefusedBeforeAnythingIsAllocated) {
    // le16 gives two little-endian bytes, and bmp builds the 14-byte file header and the 40-byte
    // info header, so pixels start at offset 54.
    const auto le16 = [](int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); };
    const auto bmp = [&](int w, int h, int bpp, int compression, const std::string& pixels) {
        return "BM" + Le32(54 + static_cast<int>(pixels.size())) + Le32(0) + Le32(54) + Le32(40) + Le32(w) +
               Le32(h) + le16(1) + le16(bpp) + Le32(compression) + Le32(0) + Le32(2835) + Le32(2835) +
               Le32(0) + Le32(0) + pixels;
    };
    // A 2x2 24-bit BMP: each row is 6 pixel bytes padded to 8, so 16 bytes in all.
    Write(Path("whole.bmp"),
          bmp(2, 2, 24, 0, Bytes({0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0})));
    // short declares 13824 x 10240 at 24 bits, 41472 × 10240 = 424673280 bytes of pixels, yet
    // holds 6; coded declares a run-length coded 40000 x 20000 picture in 2 bytes.
    Write(Path("short.bmp"), bmp(13824, 10240, 24, 0, Bytes({1, 2, 3, 4, 5, 6})));
    Write(Path("coded.bmp"), bmp(40000, 20000, 8, 1, Bytes({0, 1})));
    Write(Path("odd.bmp"), bmp(13824, 10240, 0, 512, Bytes({1, 2, 3})));  // no bits per pixel, unknown coding

    rusage before{};
    // ru_maxrss is the peak resident size in kilobytes, so the bound allows the peak to grow by
    // under 64 MiB while the three files are tried by name and from a stream.
    getrusage(RUSAGE_SELF, &before);
    for (const char* name : {"short.bmp", "coded.bmp", "odd.bmp"}) {
        Image byName;
        LoadImage(&byName, Path(name).c_str());
        EXPECT_EQ(byName.surface, nullptr) << name;
        Image fromStream;
        SDL_RWops* stream = OpenRW(Path(name).c_str());
        LoadImageRW(&fromStream, stream);
        SDL_RWclose(stream);
        EXPECT_EQ(fromStream.surface, nullptr) << name;
    }
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes more at the peak";

    Image whole;
    // The whole BMP loads both ways, so the refusals above do not come from a loader that fails on
    // every file.
    LoadImage(&whole, Path("whole.bmp").c_str());
    EXPECT_EQ(whole.w, 2);
    EXPECT_EQ(whole.h, 2);
    SDL_RWops* stream = OpenRW(Path("whole.bmp").c_str());
    Image again;
    LoadImageRW(&again, stream);
    SDL_RWclose(stream);
    EXPECT_EQ(again.w, 2);

    // A PNG cut inside a chunk before its image data, and an XPM with fewer
    // rows than it declares or a pixel without a colour, are refused before
    // SDL_image reads them (it would read the PNG for ever and crash on the
    // XPM), whatever their names; the same files whole still load.
    const char png[] =
        "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01\x08\x02\0\0\0\x7b\x40\xe8\xdd"
        "\0\0\0\x07tIME\x07\xe8\x01\x02\x03\x04\x05\xb7\xea\x5d\xa6"
        "\0\0\0\x0dIDAT\x78\xda\x63\xf8\xcf\x00\x04\xff\x01\x07\x00\x01\xff\x3d\x7d\x8c\x49\0\0\0\0IEND\xae"
        "\x42\x60\x82";
    Write(Path("whole.png"), std::string(png, sizeof png - 1));
    Write(Path("cut.png"), std::string(png, 41));  // the signature, IHDR, and tIME's length and type
    const std::string xpm = "/* XPM */\nstatic char *x[] = {\n\"1 2 1 1\",\n\"a c #0000FF\",\n\"a\"";
    // rows.png is an XPM under a .png name that declares 1 x 2 but gives one row; key.xpm's second
    // row uses b, which has no colour; whole.xpm is the complete file.
    Write(Path("rows.png"), xpm + "};\n");
    Write(Path("key.xpm"), xpm + ",\n\"b\"};\n");
    Write(Path("whole.xpm"), xpm + ",\n\"a\"};\n");
    for (const char* name : {"cut.png", "rows.png", "key.xpm"}) {
        Image image;
        // ReturnsWithin fails the test if loading takes over a second, which catches a loader that
        // never ends; a refused file leaves width 0.
        ReturnsWithin(std::chrono::seconds(1), name, [&] { LoadImage(&image, Path(name).c_str()); });
        EXPECT_EQ(image.w, 0) << name;
    }
    LoadImage(&whole, Path("whole.png").c_str());
    ASSERT_EQ(whole.w, 2);
    // The complete PNG and XPM load under their own names, and one pixel of each is checked.
    EXPECT_EQ(Get(whole, 0, 0), (Px{255, 0, 0, 255}));
    LoadImage(&whole, Path("whole.xpm").c_str());
    ASSERT_EQ(whole.h, 2);
    EXPECT_EQ(Get(whole, 0, 1), (Px{0, 0, 255, 255}));
}

}  // namespace

// The examples of docs/classes.md's sections on the mouse, the keyboard,
// pictures, animations, sounds, buttons, menus, texts, filters and path
// finders, played as the manual shows them. Each "### Example" of a section,
// and each further "### Example: ...", is read from the manual: its fenced
// blocks are the files it names (in the order the test lists them), then
// the script, then the output the manual promises. The game is played with
// the player's mouse moves, clicks and keys (play_fixture.h); what it prints
// must be the manual's output. The recipes that stand under headings of
// their own are played the same way (EveryRecipePrintsWhatTheManualShows
// below).
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "manual_text.h"
#include "play_fixture.h"

namespace {

namespace fs = std::filesystem;

// The fenced blocks of the part under `heading` ("### Example", or a
// further "### Example: ...") of the section "## `name`".
std::vector<std::string> ExampleBlocks(const std::string& name, const std::string& heading = "### Example") {
    const std::string section = manual::Section(manual::ReadRepoFile("docs/classes.md"), "## `" + name + "`");
    std::vector<std::string> blocks;
    for (const manual::Block& block : manual::FencedBlocks(manual::Section(section, heading)))
        blocks.push_back(block.body);
    return blocks;
}

struct Example {
    const char* section;
    std::vector<std::string> files;     // the blocks before the script, in order
    std::vector<std::string> pictures;  // made as 20 x 20 opaque pictures, or ".wav" as a sound
    void (*act)(play::Player&);         // what the player does
    // The example's heading: a section's further examples are "### Example: ...".
    const char* heading = "### Example";
    void (*make)(const play::GameFolder&) = nullptr;  // writes files the blocks cannot show
};

void WritePicture(const std::string& path, int shade) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 20, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, static_cast<Uint8>(shade), 60));
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// A PNG of 4 x 4 grey pixels, stored without compression, whose image data
// holds only `rows` rows; a `cut` above 0 ends the file after that many
// bytes; `damagedText` puts a text chunk with a wrong check sum before the
// image data.
std::string Png(int rows, size_t cut = 0, bool damagedText = false) {
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    std::string raw;
    for (int r = 0; r < rows; ++r) raw += std::string(1, '\0') + std::string(4, '\xC8');
    uint32_t a = 1, b = 0;  // the data's Adler-32
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    const uint16_t n = static_cast<uint16_t>(raw.size());
    const std::string stored = std::string("\x78\x01\x01", 3) + static_cast<char>(n & 0xFF) +
                               static_cast<char>(n >> 8) + static_cast<char>(~n & 0xFF) +
                               static_cast<char>((~n >> 8) & 0xFF) + raw + be32((b << 16) | a);
    std::string text = chunk("tEXt", std::string("Comment\0hi", 10));
    text.back() ^= 1;
    std::string png = "\x89PNG\r\n\x1A\n" +
                      chunk("IHDR", be32(4) + be32(4) + std::string("\x08\0\0\0\0", 5)) +
                      (damagedText ? text : "") + chunk("IDAT", stored) + chunk("IEND", "");
    return cut ? png.substr(0, cut) : png;
}

const Example kExamples[] = {
    {"img", {"broken.z16"}, {"door.bmp"}, [](play::Player&) {}},
    {"img", {"key.xpm"}, {}, [](play::Player&) {}, "### Example: a colour key"},
    {"img",
     {"short.xpm"},
     {},
     [](play::Player& p) { p.ErrorsToOutput().Press(SDLK_l); },
     "### Example: broken picture files",
     [](const play::GameFolder& game) {
         game.Write("whole.png", Png(4));
         game.Write("rows.png", Png(2));
         game.Write("cut.png", Png(4, 20));
         game.Write("cutdata.png", Png(4, 50));
         game.Write("text.png", Png(4, 0, true));
     }},
    {"img",
     {"configs/zel_config"},
     {},
     [](play::Player& p) { p.Press(SDLK_s); },
     "### Example: a screenshot"},
    {"anima", {"door.lum"}, {"door0.bmp", "door1.bmp"}, [](play::Player& p) { p.Wait(20); }},
    {"button",
     {},
     {"start.bmp", "start_over.bmp", "start_down.bmp"},
     [](play::Player& p) { p.Click(110, 90).Click(10, 10); }},
    {"menu",
     {"choices.db"},
     {},
     [](play::Player& p) { p.Click(25, 50).Click(25, 65).Click(25, 65, SDL_BUTTON_RIGHT).Click(25, 65); }},
    {"menu",
     {},
     {},
     [](play::Player& p) { p.Click(20, 20).Click(170, 20).Click(20, 5).Wait(20).Click(20, 20); },
     "### Example: a dialogue"},
    {"text", {}, {}, [](play::Player&) {}},
    {"filter", {}, {}, [](play::Player&) {}},
    {"path",
     {"floor.ptf", "hero.lum"},
     {"hero.bmp"},
     [](play::Player& p) { p.Click(150, 90).Wait(34).Click(150, 150).Wait(30).Click(150, 150).Wait(30); }},
    {"gameapi",
     {"lamp.lum", "pause.db"},
     {"lamp.bmp"},
     [](play::Player& p) {
         p.Wait(20).Press(SDLK_p).Wait(30).Click(110, 105).Wait(30).Press(SDLK_p).Wait(5).Click(110, 120);
     },
     "### Example: a pause menu"},
    {"gameapi",
     {},
     {},
     [](play::Player& p) {
         p.Wait(2).Look(30, 30).Press(SDLK_a).Wait(1).Look(30, 30);
         p.Press(SDLK_a).Wait(2).Look(30, 30).Press(SDLK_a).Wait(2).Look(30, 30);
     },
     "### Example: an opaque backdrop"},
    {"path",
     {"street.ptf", "hero.lum"},
     {"hero.bmp"},
     [](play::Player& p) { p.Click(310, 200).Wait(80).Click(310, 200).Wait(80).Click(310, 200).Wait(80); },
     "### Example: a room wider than the screen"},
    {"mouse", {}, {}, [](play::Player& p) { p.Click(100, 80); }},
    {"mouse",
     {},
     {"door.bmp", "chest.bmp"},
     [](play::Player& p) { p.MoveTo(45, 45).MoveTo(50, 55).MoveTo(125, 45).MoveTo(200, 200); },
     "### Example: hover labels"},
    {"snd", {}, {"bell0.wav", "bell1.wav", "bell2.wav"}, [](play::Player&) {}},
    {"keyboard",
     {},
     {},
     [](play::Player& p) {
         p.Type("Bo").Hold(SDLK_b, 2).Hold(SDLK_RETURN, 3).Press(SDLK_BACKSPACE).Press(SDLK_BACKSPACE);
         p.Press(SDLK_RETURN);
     }},
};

// Lets test listings show the section instead of the example's bytes.
void PrintTo(const Example& ex, std::ostream* os) { *os << ex.section; }

class ManualExample : public ::testing::TestWithParam<Example> {};

TEST_P(ManualExample, PrintsWhatTheManualShows) {
    const Example& ex = GetParam();
    const std::vector<std::string> blocks = ExampleBlocks(ex.section, ex.heading);
    // The files, the script and the output.
    ASSERT_EQ(blocks.size(), ex.files.size() + 2) << "the example of `" << ex.section << "`";

    play::GameFolder game;
    game.Write("configs/zel_config", "<config><windebug> 320 240 32 0</windebug></config>\n");
    for (size_t i = 0; i < ex.files.size(); ++i) game.Write(ex.files[i], blocks[i]);
    game.Write("scripts/example.asm", blocks[ex.files.size()]);
    game.Write("scripts/game", "example.asm\n");
    int shade = 0;
    const fs::path sound = fs::path(ENGINE_SOURCE_DIR) / "games/demo/sounds/blip.wav";
    for (const std::string& picture : ex.pictures) {
        if (picture.ends_with(".wav"))
            fs::copy_file(sound, game / picture);
        else
            WritePicture(game / picture, shade += 60);
    }

    if (ex.make) ex.make(game);

    play::Player hands;
    ex.act(hands);
    ProcessResult r = play::Play(game, hands);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, blocks.back()) << "the example of `" << ex.section << "`";
}

INSTANTIATE_TEST_SUITE_P(Sections, ManualExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) {
                             // "### Example: a colour key" adds "_a_colour_key".
                             std::string name = info.param.section;
                             const std::string heading = info.param.heading;
                             const size_t words = heading.find(": ");
                             if (words != std::string::npos)
                                 for (char c : "_" + heading.substr(words + 2))
                                     name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace

namespace {

// The recipes of docs/classes.md: an "asm" block followed by a "text" block
// (or "text exit 1", the exit code) is a game played as the manual shows it,
// and the text is what it prints. The player's hands are those the table
// below gives for the heading the recipe stands under; elsewhere none, for
// 600 frames. A block marked "file NAME" before a recipe is that file of
// its folder ("hex file NAME": its bytes in hexadecimal, as in files.md); every recipe's folder also holds
// `bell.wav` and `tune.wav` (a short sound) and `red.bmp` (200, 0, 60) and `yellow.bmp` (200, 255, 60), 20 x
// 20 and opaque.
struct RecipeHands {
    const char* heading;
    void (*act)(play::Player&);
};

const RecipeHands kRecipeHands[] = {
    {"### Moving while a key is held", [](play::Player& p) { p.Wait(2).HoldDown(SDLK_RIGHT, 10).Wait(3); }},
    {"### A key held when a game starts",
     [](play::Player& p) { p.Wait(2).HoldDown(SDLK_RETURN, 45).Wait(3); }},
    {"### Dragging a picture",
     [](play::Player& p) {
         p.MoveTo(105, 105).LeftDown().MoveTo(60, 140).MoveTo(-40, 180).LeftUp().Wait(2);
         p.MoveTo(5, 185).LeftDown().MoveTo(100, 100).MoveTo(200, 50).Minimise().Wait(1).EndsHere().Wait(5);
     }},
    {"### A cutscene that takes no clicks",
     [](play::Player& p) { p.Wait(5).Click(50, 50).Wait(40).Click(70, 60).Wait(1).EndsHere().Wait(5); }},
};

// The heading line each fenced block stands under, by the block's line.
std::map<int, std::string> HeadingsOfBlocks(const std::string& text) {
    std::map<int, std::string> under;
    std::string heading;
    bool fenced = false;
    int number = 0;
    for (const std::string& line : manual::Lines(text)) {
        ++number;
        if (manual::IsFence(line)) {
            if (!fenced) under[number] = heading;
            fenced = !fenced;
        } else if (!fenced && manual::HeadingLevel(line) > 0) {
            heading = line;
        }
    }
    return under;
}

TEST(ClassesManual, EveryRecipePrintsWhatTheManualShows) {
    const std::string text = manual::ReadRepoFile("docs/classes.md");
    const std::vector<manual::Block> blocks = manual::FencedBlocks(text);
    const std::map<int, std::string> headings = HeadingsOfBlocks(text);
    const fs::path sound = fs::path(ENGINE_SOURCE_DIR) / "games/demo/sounds/blip.wav";
    std::set<std::string> handsUsed;
    int recipes = 0;
    std::vector<const manual::Block*> files;
    for (size_t i = 0; i + 1 < blocks.size(); ++i) {
        if (blocks[i].info.rfind("file ", 0) == 0 || blocks[i].info.rfind("hex file ", 0) == 0)
            files.push_back(&blocks[i]);
        if (blocks[i].info != "asm") continue;
        ++recipes;
        const manual::Block& output = blocks[i + 1];
        const std::string& heading = headings.at(blocks[i].line);
        SCOPED_TRACE("the recipe at line " + std::to_string(blocks[i].line) + ", under " + heading);
        ASSERT_TRUE(output.info == "text" || output.info == "text exit 1")
            << "followed by \"" << output.info << "\"";

        play::GameFolder game;
        game.Write("configs/zel_config", "<config><windebug> 320 240 32 0</windebug></config>\n");
        game.Write("scripts/recipe.asm", blocks[i].body);
        game.Write("scripts/game", "recipe.asm\n");
        for (const char* name : {"bell.wav", "tune.wav"}) fs::copy_file(sound, game / name);
        WritePicture(game / "red.bmp", 0);
        WritePicture(game / "yellow.bmp", 255);
        for (const manual::Block* file : files) {
            std::string bytes = file->body, bad;
            if (file->info.rfind("hex ", 0) == 0) {
                bytes.clear();
                if (!manual::HexBytes(file->body, bytes, bad)) ADD_FAILURE() << "not a hex byte: " << bad;
            }
            game.Write(file->info.substr(file->info.find("file ") + 5), bytes);
        }
        files.clear();
        play::Player hands;
        for (const RecipeHands& h : kRecipeHands)
            if (heading == h.heading) {
                h.act(hands);
                handsUsed.insert(h.heading);
            }
        if (hands.events.frames.empty()) hands.Wait(600);  // 20 s of the game's time
        ProcessResult r = play::Play(game, hands);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.exitCode, output.info == "text" ? 0 : 1) << r.out;
        EXPECT_EQ(r.out, output.body);
    }
    EXPECT_GT(recipes, 0);
    for (const RecipeHands& h : kRecipeHands)
        EXPECT_TRUE(handsUsed.count(h.heading)) << "no recipe under " << h.heading;
}

}  // namespace

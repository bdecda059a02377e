// The examples of docs/classes.md's sections on the mouse, the keyboard,
// pictures, animations, sounds, buttons, menus, texts, filters and path
// finders, played as the manual shows them. Each "### Example" of a section
// is read from the manual: its fenced blocks are the files it names (in the
// order the test lists them), then the script, then the output the manual
// promises. The game is played with the player's mouse moves, clicks and
// keys (play_fixture.h); what it prints must be the manual's output. The
// recipes, and the further examples under headings of their own, are played
// the same way (EveryRecipePrintsWhatTheManualShows below).
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "manual_text.h"
#include "play_fixture.h"

namespace {

namespace fs = std::filesystem;

// The fenced blocks of the "### Example" part of the section "## `name`".
std::vector<std::string> ExampleBlocks(const std::string& name) {
    const std::string section = manual::Section(manual::ReadRepoFile("docs/classes.md"), "## `" + name + "`");
    std::vector<std::string> blocks;
    for (const manual::Block& block : manual::FencedBlocks(manual::Section(section, "### Example")))
        blocks.push_back(block.body);
    return blocks;
}

struct Example {
    const char* section;
    std::vector<std::string> files;     // the blocks before the script, in order
    std::vector<std::string> pictures;  // made as 20 x 20 opaque pictures, or ".wav" as a sound
    void (*act)(play::Player&);         // what the player does
};

void WritePicture(const std::string& path, int shade) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 20, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, static_cast<Uint8>(shade), 60));
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

const Example kExamples[] = {
    {"img", {"broken.z16"}, {"door.bmp"}, [](play::Player&) {}},
    {"anima", {"door.lum"}, {"door0.bmp", "door1.bmp"}, [](play::Player& p) { p.Wait(20); }},
    {"button",
     {},
     {"start.bmp", "start_over.bmp", "start_down.bmp"},
     [](play::Player& p) { p.Click(110, 90).Click(10, 10); }},
    {"menu",
     {"choices.db"},
     {},
     [](play::Player& p) { p.Click(25, 50).Click(25, 65).Click(25, 65, SDL_BUTTON_RIGHT).Click(25, 65); }},
    {"text", {}, {}, [](play::Player&) {}},
    {"filter", {}, {}, [](play::Player&) {}},
    {"path",
     {"floor.ptf", "hero.lum"},
     {"hero.bmp"},
     [](play::Player& p) { p.Click(150, 90).Wait(34).Click(150, 150).Wait(30).Click(150, 150).Wait(30); }},
    {"mouse", {}, {}, [](play::Player& p) { p.Click(100, 80); }},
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
    const std::vector<std::string> blocks = ExampleBlocks(ex.section);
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

    play::Player hands;
    ex.act(hands);
    ProcessResult r = play::Play(game, hands);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, blocks.back()) << "the example of `" << ex.section << "`";
}

INSTANTIATE_TEST_SUITE_P(Sections, ManualExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) { return info.param.section; });

}  // namespace

namespace {

// The recipes of docs/classes.md, and its further examples ("### Example:
// ..."): an "asm" block followed by a "text" block (or "text exit 1", the
// exit code) is a game played as the manual shows it, and the text is what
// it prints. A block marked "file NAME" before it is that file of its folder
// ("hex file NAME": its bytes in hexadecimal, as in files.md). Every folder
// also holds `bell.wav` and `tune.wav` (a short sound), and pictures of 20 x
// 20, opaque, in (200, shade, 60): `red.bmp` (shade 0), `yellow.bmp` (255),
// `door.bmp`, `lamp.bmp` and `hero.bmp` (60) and `chest.bmp` (120). The player's
// hands, and any further files, are those the table below gives for the
// heading the recipe stands under; elsewhere none, for 600 frames.
struct RecipeHands {
    const char* heading;
    void (*act)(play::Player&);
    void (*make)(const play::GameFolder&) = nullptr;  // writes files the manual cannot show
};

// The PNGs of "broken picture files": a whole one of 4 x 4 grey pixels
// stored without compression, one whose image data holds two rows, the
// whole one cut at 20 and at 50 bytes, and one with a damaged text part.
void WriteBrokenPngs(const play::GameFolder& game) {
    using namespace std::string_literals;
    const std::string head =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04"
        "\x08\x00\x00\x00\x00\x8c\x9a\xc1\xa2"s;
    const std::string end = "\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"s;
    const std::string four =
        "\x00\x00\x00\x1f\x49\x44\x41\x54\x78\x01\x01\x14\x00\xeb\xff\x00\xc8\xc8\xc8\xc8\x00\xc8\xc8\xc8"
        "\xc8\x00\xc8\xc8\xc8\xc8\x00\xc8\xc8\xc8\xc8\x7d\x14\x0c\x81\x9e\x27\xa4\x80"s;
    const std::string two =
        "\x00\x00\x00\x15\x49\x44\x41\x54\x78\x01\x01\x0a\x00\xf5\xff\x00\xc8\xc8\xc8\xc8\x00\xc8\xc8\xc8"
        "\xc8\x1f\x4a\x06\x41\x4c\x60\xfd\xb9"s;
    const std::string text =
        "\x00\x00\x00\x0a\x74\x45\x58\x74\x43\x6f\x6d\x6d\x65\x6e\x74\x00\x68\x69\xa2\xa2\x58\x67"s;
    game.Write("whole.png", head + four + end);
    game.Write("rows.png", head + two + end);
    game.Write("cut.png", (head + four).substr(0, 20));
    game.Write("cutdata.png", (head + four).substr(0, 50));
    game.Write("text.png", head + text + four + end);
}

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
    {"### Example: broken picture files", [](play::Player& p) { p.ErrorsToOutput().Press(SDLK_l); },
     WriteBrokenPngs},
    {"### Example: a screenshot", [](play::Player& p) { p.Press(SDLK_s); }},
    {"### Example: a dialogue",
     [](play::Player& p) { p.Click(20, 20).Click(170, 20).Click(20, 5).Wait(20).Click(20, 20); }},
    {"### Example: a pause menu",
     [](play::Player& p) {
         p.Wait(20).Press(SDLK_p).Wait(30).Click(110, 105).Wait(30).Press(SDLK_p).Wait(5).Click(110, 120);
     }},
    {"### Example: an opaque backdrop",
     [](play::Player& p) {
         p.Wait(2).Look(30, 30).Press(SDLK_a).Wait(1).Look(30, 30);
         p.Press(SDLK_a).Wait(2).Look(30, 30).Press(SDLK_a).Wait(2).Look(30, 30);
     }},
    {"### Example: a room wider than the screen",
     [](play::Player& p) { p.Click(310, 200).Wait(80).Click(310, 200).Wait(80).Click(310, 200).Wait(80); }},
    {"### Example: hover labels",
     [](play::Player& p) { p.MoveTo(45, 45).MoveTo(50, 55).MoveTo(125, 45).MoveTo(200, 200); }},
};

TEST(ClassesManual, EveryRecipePrintsWhatTheManualShows) {
    const std::string text = manual::ReadRepoFile("docs/classes.md");
    const std::vector<manual::Block> blocks = manual::FencedBlocks(text);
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
        const std::string& heading = blocks[i].heading;
        SCOPED_TRACE("the recipe at line " + std::to_string(blocks[i].line) + ", under " + heading);
        ASSERT_TRUE(output.info == "text" || output.info == "text exit 1")
            << "followed by \"" << output.info << "\"";

        play::GameFolder game;
        game.Write("configs/zel_config", "<config><windebug> 320 240 32 0</windebug></config>\n");
        game.Write("scripts/recipe.asm", blocks[i].body);
        game.Write("scripts/game", "recipe.asm\n");
        for (const char* name : {"bell.wav", "tune.wav"}) fs::copy_file(sound, game / name);
        for (const auto& [name, shade] : std::vector<std::pair<const char*, int>>{{"red.bmp", 0},
                                                                                  {"yellow.bmp", 255},
                                                                                  {"door.bmp", 60},
                                                                                  {"lamp.bmp", 60},
                                                                                  {"hero.bmp", 60},
                                                                                  {"chest.bmp", 120}})
            WritePicture(game / name, shade);
        for (const manual::Block* file : files) {
            const bool hex = file->info.rfind("hex ", 0) == 0;
            const std::string bytes = hex ? manual::HexBytes(file->body) : file->body;
            game.Write(file->info.substr(file->info.find("file ") + 5), bytes);
        }
        files.clear();
        play::Player hands;
        for (const RecipeHands& h : kRecipeHands)
            if (heading == h.heading) {
                h.act(hands);
                if (h.make) h.make(game);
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

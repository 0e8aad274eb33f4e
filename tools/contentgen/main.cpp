// contentgen: makes the game's built-in songs, sound effects and song list at build time.
//   contentgen song <song.json> <out>          one song's tracks and charts
//   contentgen sounds <out> <clip.ext>...      the named clips of Audio/
//   contentgen songlist <list.json> <out>      Data/SongData.json
//   contentgen character <palette.json> <character.json> <out>   a character's art, clips and prefab
//   contentgen noteskin <palette.json> <skin.json> <out>         a note skin's sheet and prefab
//   contentgen scenery <palette.json> <stages.json> <name> <out>  one scenery's pictures and music
//   contentgen stages <palette.json> <stages.json> <songs dir> <out>  every stage's prefab
//   contentgen ui <palette.json> <out>                            the interface's pictures
//   contentgen menu <palette.json> <menus.json> <item> <out>      one menu picture (item: its resource path)
//   contentgen hud <palette.json> <out>                           the song screen's HUD sheet
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Art.h"
#include "CharacterBuilder.h"
#include "HudArt.h"
#include "MenuArt.h"
#include "NoteSkinBuilder.h"
#include "SceneryMusic.h"
#include "StageBuilder.h"
#include "UiArt.h"
#include "SongBuilder.h"
#include "SongDescription.h"
#include "SongListWriter.h"
#include "SoundEffects.h"

namespace {
int usage() {
    std::fprintf(stderr,
                 "usage: contentgen song <song.json> <out>\n"
                 "       contentgen sounds <out> <clip.wav|clip.mp3>...\n"
                 "       contentgen songlist <list.json> <out>\n"
                 "       contentgen character <palette.json> <character.json> <out>\n"
                 "       contentgen noteskin <palette.json> <skin.json> <out>\n"
                 "       contentgen scenery <palette.json> <stages.json> <name> <out>\n"
                 "       contentgen stages <palette.json> <stages.json> <songs dir> <out>\n"
                 "       contentgen ui <palette.json> <out>\n"
                 "       contentgen menu <palette.json> <menus.json> <item> <out>\n"
                 "       contentgen hud <palette.json> <out>\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    try {
        if (args[0] == "song" && args.size() == 3) {
            const auto song = contentgen::SongDescription::load(args[1]);
            contentgen::SongBuilder(song).build(args[2]);
            return 0;
        }
        if (args[0] == "sounds" && args.size() >= 3) {
            contentgen::SoundEffects effects{std::filesystem::path(args[1])};
            for (std::size_t i = 2; i < args.size(); ++i) effects.make(args[i]);
            return 0;
        }
        if (args[0] == "songlist" && args.size() == 3) {
            contentgen::SongListWriter::write(args[1], args[2]);
            return 0;
        }
        if (args[0] == "character" && args.size() == 4) {
            const auto palette = contentgen::Palette::load(args[1]);
            std::ifstream in(args[2]);
            if (!in) throw std::runtime_error("cannot read " + args[2]);
            contentgen::CharacterBuilder(palette, nlohmann::json::parse(in)).build(args[3]);
            return 0;
        }
        if (args[0] == "noteskin" && args.size() == 4) {
            const auto palette = contentgen::Palette::load(args[1]);
            std::ifstream in(args[2]);
            if (!in) throw std::runtime_error("cannot read " + args[2]);
            contentgen::NoteSkinBuilder(palette, nlohmann::json::parse(in)).build(args[3]);
            return 0;
        }
        if (args[0] == "ui" && args.size() == 3) {
            const auto palette = contentgen::Palette::load(args[1]);
            contentgen::UiArt(palette).build(args[2]);
            return 0;
        }
        if (args[0] == "menu" && args.size() == 5) {
            const auto palette = contentgen::Palette::load(args[1]);
            std::ifstream in(args[2]);
            if (!in) throw std::runtime_error("cannot read " + args[2]);
            const auto charactersDir = std::filesystem::path(args[2]).parent_path() / "chars";
            contentgen::MenuArt(palette, nlohmann::json::parse(in), charactersDir).build(args[3], args[4]);
            return 0;
        }
        if (args[0] == "hud" && args.size() == 3) {
            contentgen::HudArt(contentgen::Palette::load(args[1])).build(args[2]);
            return 0;
        }
        if ((args[0] == "scenery" || args[0] == "stages") && args.size() == 5) {
            const auto palette = contentgen::Palette::load(args[1]);
            std::ifstream in(args[2]);
            if (!in) throw std::runtime_error("cannot read " + args[2]);
            const nlohmann::json description = nlohmann::json::parse(in);
            const contentgen::StageBuilder stages(palette, description);
            if (args[0] == "scenery") {
                stages.scenery(args[3], args[4]);
                contentgen::SceneryMusic(description.at("sceneries").at(args[3]).at("music")).build(args[3], args[4]);
            } else {
                stages.stages(args[3], args[4]);
            }
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentgen: %s\n", e.what());
        return 1;
    }
    return usage();
}

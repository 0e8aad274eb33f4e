/*
 * Turns one JSON song file into a checked SongDescription. A song starts from the defaults of its
 * struct, the values found in the file are laid over them, and the range checks run last on the
 * merged result, so a default is held to the same limits as a typed value. Failures to open,
 * parse, read or check a file leave as a std::runtime_error that names it.
 */
#include "SongDescription.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace contentgen {

namespace {
using nlohmann::json;

// Leaves the target as it was when the key is missing or null, so the member initialisers in the
// header serve as the defaults. A value that can't convert to T throws a json::exception, which
// load() rethrows with the file name.
template <typename T>
void read(const json& object, const char* key, T& into) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) into = it->get<T>();
}

VoiceStyle readVoice(const json& object) {
    VoiceStyle voice;
    read(object, "register", voice.register_);
    read(object, "formant", voice.formant);
    read(object, "vibrato", voice.vibratoHz);
    read(object, "breath", voice.breath);
    read(object, "pan", voice.pan);
    read(object, "instrument", voice.instrument);
    return voice;
}
}  // namespace

SongDescription SongDescription::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    json root;
    try {
        root = json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    SongDescription song;
    try {
        // at() throws on a missing key, which makes these three and the "music" object below the
        // required parts of a file.
        song.id = root.at("id").get<std::string>();
        song.songName = root.at("songName").get<std::string>();
        song.singer = root.at("singer").get<std::string>();
        read(root, "fileId", song.fileId);
        read(root, "week", song.week);
        read(root, "weekId", song.weekId);
        read(root, "hasVocal", song.hasVocal);
        read(root, "isDataSwap", song.isDataSwap);
        read(root, "unlock", song.unlock);
        read(root, "IsOnline", song.isOnline);
        read(root, "costAds", song.costAds);
        read(root, "speedMultipleEasy", song.speedMultipleEasy);
        read(root, "speedMultiple", song.speedMultiple);
        read(root, "speedMultipleHard", song.speedMultipleHard);
        read(root, "myCharacter", song.myCharacter);
        read(root, "opCharacter", song.opCharacter);

        const json& music = root.at("music");
        read(music, "seed", song.seed);
        read(music, "bpm", song.bpm);
        read(music, "key", song.key);
        read(music, "mode", song.mode);
        read(music, "seconds", song.seconds);
        read(music, "verse", song.verse);
        read(music, "chorus", song.chorus);
        read(music, "style", song.style);
        read(music, "chords", song.chords);
        read(music, "swing", song.swing);
        read(music, "energy", song.energy);
        read(music, "tutorial", song.tutorial);
        // A voice given in part keeps the VoiceStyle defaults for the rest: {"pan": 0.3} alone
        // leaves the register at 67.
        if (auto it = music.find("opponentVoice"); it != music.end()) song.opponentVoice = readVoice(*it);
        if (auto it = music.find("playerVoice"); it != music.end()) song.playerVoice = readVoice(*it);

        if (auto it = root.find("chart"); it != root.end()) {
            std::string keys = "full";
            read(*it, "keys", keys);
            // Only the exact word "short" turns short keys on; a missing value or another word
            // means full keys.
            song.shortKeys = keys == "short";
            read(*it, "speedOffset", song.speedOffset);
        }
    } catch (const json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    if (song.bpm < 80 || song.bpm > 200) throw std::runtime_error(file.string() + ": bpm must lie in 80..200");
    if (song.seconds < 60 || song.seconds > 120)
        throw std::runtime_error(file.string() + ": seconds must lie in 60..120");
    if (song.verse.empty()) throw std::runtime_error(file.string() + ": no verse progression");
    // Comes after the check on the verse, so the chorus can't end up empty either.
    if (song.chorus.empty()) song.chorus = song.verse;
    return song;
}

}  // namespace contentgen

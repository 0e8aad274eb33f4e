#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace contentgen {

// How one side sings: the middle of its range and the colour of its voice (or, in a song
// without vocals, which instrument plays its part).
struct VoiceStyle {
    int register_ = 67;    // MIDI note at the centre of the melody
    float formant = 1.0f;  // vowel formants scaled by this: below 1 darker, above brighter
    float vibratoHz = 5.5f;
    float breath = 0.1f;  // share of aspiration noise
    float pan = 0.0f;
    std::string instrument;  // songs without vocals: "flute", "clarinet", "square"
};

// One song as written in content/songs/<id>.json: the record of the song list and the recipe
// of its music and charts.
struct SongDescription {
    // Song record
    std::string id;
    std::string fileId;
    std::string songName;
    std::string singer;
    int week = 1;
    std::string weekId;
    bool hasVocal = true;
    bool isDataSwap = false;
    bool unlock = false;
    bool isOnline = false;
    int costAds = 0;
    float speedMultipleEasy = 1.0f;
    float speedMultiple = 1.0f;
    float speedMultipleHard = 1.0f;
    std::string myCharacter;
    std::string opCharacter;

    // Music
    std::uint64_t seed = 1;
    int bpm = 120;
    std::string key = "C";
    std::string mode = "major";
    double seconds = 90.0;
    std::vector<std::string> verse;
    std::vector<std::string> chorus;
    std::string style = "pop";      // drum and bass feel
    std::string chords = "epiano";  // chord instrument
    float swing = 0.0f;             // 0 straight, 0.33 triplet shuffle
    float energy = 0.7f;            // 0..1: how busy the melody is
    bool tutorial = false;          // short, sparse, and the player sings first
    bool loop = false;              // music that repeats (menus): no intro or ending, exact bars
    VoiceStyle opponentVoice;
    VoiceStyle playerVoice;

    // Chart
    bool shortKeys = false;
    float speedOffset = 0.0f;

    std::string baseName() const { return fileId.empty() ? id : fileId; }

    static SongDescription load(const std::filesystem::path& file);
};

}  // namespace contentgen

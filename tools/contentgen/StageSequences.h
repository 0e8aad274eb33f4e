#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Art.h"

namespace contentgen {

// The stage's played pieces besides its conversations: an entrance, an ending and a losing
// piece, each an object with an Animator whose one clip slides the curtains and calls the
// animation bridge (AnimationTool) at set moments, and the finale film.
//   controllers: maps/<song id>/entrance, ending, lose (.controller, the clip inline)
//   pictures:    maps/curtain.png; the film's frames videos/<name>.png and videos/<name>.video
class StageSequences {
public:
    struct Cast {
        std::string opponent;    // character id
        bool companion = false;  // a companion of its own stands on the stage
        std::string sound;       // the scenery's stage sound, "Audio/<name>"
        std::string music;       // the scenery's opening music
    };

    static constexpr double kPieceSeconds = 3.2;

    explicit StageSequences(const Palette& palette) : palette_(palette) {}

    // The object (inactive, under the stage root) and writes its controller.
    nlohmann::json entrance(const std::string& id, const Cast& cast, const std::filesystem::path& out) const;
    nlohmann::json ending(const std::string& id, const Cast& cast, const std::filesystem::path& out) const;
    nlohmann::json lose(const std::string& id, const Cast& cast, const std::filesystem::path& out) const;
    nlohmann::json film(const std::string& name) const;

    void drawCurtain(const std::filesystem::path& out) const;
    void drawFilm(const std::string& name, const std::filesystem::path& out) const;

    static constexpr int kFilmFrames = 24;
    static constexpr double kFilmFrameRate = 8;

private:
    nlohmann::json piece(const std::string& name, const std::string& controller) const;
    void writeController(const std::filesystem::path& file, const nlohmann::json& curves, const nlohmann::json& events) const;

    const Palette& palette_;
};

}  // namespace contentgen

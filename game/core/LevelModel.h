#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class Song;

// The level model (LevelController) as the folders below gameplay see it: the song in play and
// its week, the running total, the boosts in effect and the side the player plays. Menus write
// the model and gameplay owns it; the stage, the online services and the in-game screens only
// ask through this, and Current() reads none before the model exists or once it is gone.
class LevelModel {
public:
    // None when the list is empty or the index lies outside it.
    virtual std::shared_ptr<Song> GetCurrentSong() const = 0;
    virtual std::vector<std::shared_ptr<Song>> GetWeekSong(int32_t week) const = 0;
    virtual std::vector<std::string> GetListWeekName() const = 0;
    virtual void AddScore(int32_t score) = 0;
    virtual void ResetBoostEffect() = 0;
    virtual float GetBoostHealthRate() const = 0;
    virtual int32_t runningTotal() const = 0;     // the story total before this song
    virtual bool playsAsOpponent() const = 0;     // the player plays the song's opponent side

    static LevelModel* Current() { return find_ ? find_() : nullptr; }

protected:
    ~LevelModel() = default;
    // Set by the level model, which alone knows where its instance is kept.
    static inline LevelModel* (*find_)() = nullptr;
};

}  // namespace game

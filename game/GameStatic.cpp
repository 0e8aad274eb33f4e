/*
 * Keeps the player's progress and settings behind one hub, mostly as named integers and strings in
 * the stored settings, with the server's song lists in the binary file store. The songs themselves
 * are borrowed from the current level model, so lookups walk that list and find nothing when there
 * is no model. Awake publishes the hub and starts the unlock pass, which opens songs by stars and
 * ads and is skipped once its version is stored. Later unlocks write the status first and then
 * refresh the song list on screen.
 */
#include "game/GameStatic.h"

#include <string_view>
#include <unordered_map>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/core/BinaryFileStore.h"
#include "game/core/CollectionUtils.h"
#include "game/core/GameConstants.h"
#include "game/core/MiscUtils.h"
#include "game/core/PlayStats.h"
#include "game/core/StoredCounter.h"
#include "game/core/StoredKeyCache.h"
#include "game/play/GameController.h"
#include "game/play/LevelController.h"

namespace game {
namespace {

using engine::StoredSettings;

std::string key(std::string_view prefix, std::string_view id) { return std::string(prefix) + std::string(id); }

// The per-song names the song list reads as rows come into view, made once per id.
StoredKeyCache& unlockKeys() {
    // Built on the first call and kept for the rest of the run, so the names made for a song
    // outlive the hub that asked for them and serve the next one.
    static StoredKeyCache cache("unlock_song_");
    return cache;
}
StoredKeyCache& adsKeys() {
    static StoredKeyCache cache("ads_song_");
    return cache;
}
StoredKeyCache& favoriteKeys() {
    static StoredKeyCache cache("favorite_song_");
    return cache;
}
// Overload for numbered items: 3 with the prefix unlock_ball_ gives unlock_ball_3. The overload
// above joins two pieces of text.
std::string key(std::string_view prefix, int32_t n) { return std::string(prefix) + std::to_string(n); }

// Every write of the hub is on disk before the call returns.
void storeInt(const std::string& name, int32_t value) {
    StoredSettings::SetInt(name, value);
    StoredSettings::Save();
}
void storeString(const std::string& name, std::string_view value) {
    StoredSettings::SetString(name, value);
    StoredSettings::Save();
}

// "" reads as no ids at all.
std::vector<std::string> splitIds(const std::string& text) {
    // Cuts at each comma and keeps empty pieces: "a,b" gives a and b, while "a,b," gives a third,
    // empty id. An id that itself contains a comma cannot be kept in such a list.
    std::vector<std::string> ids;
    if (text.empty()) return ids;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Each row is a limit and a result; the first row whose limit is above n wins, so rows need rising
// limits to form bands. With rows {5, 1} and {10, 2}, n = 4 gives 1, n = 5 gives 2, and n = 10
// passes both and gives the fallback.
template <size_t Rows>
int32_t tableLookup(const std::array<std::array<int32_t, 2>, Rows>& table, int32_t n, int32_t fallback) {
    for (const auto& row : table)
        if (row[0] > n) return row[1];
    return fallback;
}

// A lasting empty list, so that songs() can return a reference even when there is no level model.
const std::vector<std::shared_ptr<Song>> kNoSongs;

}  // namespace

// Returns the model's own list and not a copy. Use the reference at once: it is only good while
// that model and its list stay as they are.
const std::vector<std::shared_ptr<Song>>& GameStatic::songs() const {
    return LevelController::Instance ? LevelController::Instance->listLevel : kNoSongs;
}

void GameStatic::Fields(engine::FieldList<GameStatic>& f) {
    f("screenType", &GameStatic::screenType)("listSongController", &GameStatic::listSongController)(
        "songData", &GameStatic::songData)("gameController", &GameStatic::gameController);
}

// The lookup captures nothing and reads Instance when it is called, so it follows whichever hub is
// current and gives null when there is none.
GameStatic::GameStatic() {
    find_ = []() -> GameHub* { return Instance.get(); };
}

engine::Component* GameStatic::songList() const { return listSongController.get(); }
engine::Component* GameStatic::runningGame() const { return gameController.get(); }
// The cast gives null for a component that is not a GameController, so passing one, or passing
// null, clears the link.
void GameStatic::setRunningGame(engine::Component* controller) {
    gameController = dynamic_cast<GameController*>(controller);
}

// The newest hub takes over Instance without a check for an earlier one. The unlock pass runs on
// each Awake but returns at once when its version is already stored.
void GameStatic::Awake() {
    Instance = this;
    SetupSongUnlockStatus();
}

void GameStatic::Start() { PlayStats::IncreaseGamePlayCount(); }

// --- Saved song progress -------------------------------------------------------------------

void GameStatic::PrepareSongKeys(std::string_view id) {
    // The returned names are dropped on purpose: the calls fill the caches early, so that the
    // first read of a row does not have to build its names.
    unlockKeys().of(id);
    adsKeys().of(id);
    favoriteKeys().of(id);
    PrepareScoreKeys(id);
}

void GameStatic::setSongStatus(std::string_view id, int32_t value) { storeInt(unlockKeys().of(id), value); }
// A song with nothing stored reads as 0 and so is locked; any value above 0 means unlocked.
bool GameStatic::isSongUnlock(std::string_view id) const { return StoredSettings::GetInt(unlockKeys().of(id), 0) > 0; }
int32_t GameStatic::getNumberAdsOfSong(std::string_view id) const { return StoredSettings::GetInt(adsKeys().of(id), 0); }
void GameStatic::setNumberAdsOfSong(std::string_view id, int32_t number) { storeInt(adsKeys().of(id), number); }
bool GameStatic::isFavoriteSong(std::string_view id) const {
    return StoredSettings::GetInt(favoriteKeys().of(id), 0) > 0;
}
void GameStatic::setFavoriteSong(std::string_view id, int32_t value) { storeInt(favoriteKeys().of(id), value); }

// Here n is the number of songs unlocked so far, as the unlock pass passes it, so the price of the
// next song depends on progress. Past the last row the general constant applies. The star price
// below works the same way.
int32_t GameStatic::getNumberAdsNeedToUnLock(int32_t n) const {
    return tableLookup(GameConstants::AdsToUnlockTable, n, GameConstants::AdsToUnlockSong);
}
int32_t GameStatic::getNumberStarNeedToUnLock(int32_t n) const {
    return tableLookup(GameConstants::StarsToUnlockTable, n, GameConstants::StarsToUnlockSong);
}

void GameStatic::countTotalNumberSongUnlock() { setTotalNumberSongUnlock(StoredCounter::Next(getTotalNumberSongUnlock())); }
int32_t GameStatic::getTotalNumberSongUnlock() const { return StoredSettings::GetInt("total_number_song_unlock", 0); }
void GameStatic::setTotalNumberSongUnlock(int32_t n) { storeInt("total_number_song_unlock", n); }

// Appends the id to a comma-separated list that runs from oldest to newest. An id already in the
// list is not looked for, so it can appear twice.
void GameStatic::setLastSongsUnlock(std::string_view id) {
    std::vector<std::string> old = getListLastSongsUnlock();
    std::string text;
    if (old.empty()) {
        text = id;
    } else {
        // Full: the oldest id makes room for the new one.
        size_t first = old.size() < size_t(std::max(GameConstants::LastUnlockedCount, 0)) ? 0 : 1;
        // With a limit of 3, "a,b,c" plus d skips a and becomes "b,c,d". The limit is held at 0 or
        // above before the cast, since a negative number would turn into a huge unsigned one and
        // the list would never count as full.
        for (size_t i = first; i < old.size(); ++i) text += old[i] + ",";
        text += id;
    }
    setListLastSongsUnlock(text);
}

std::vector<std::string> GameStatic::getListLastSongsUnlock() const {
    return splitIds(StoredSettings::GetString("last_songs_unlock", ""));
}
void GameStatic::setListLastSongsUnlock(std::string_view text) { storeString("last_songs_unlock", text); }

// True when the stored version is the given one or newer, so raising SongSetupVersion makes the
// unlock pass run again on existing installs.
bool GameStatic::isSetupStatusListSong(int32_t version) const {
    return StoredSettings::GetInt("setup_song_data_version", 0) >= version;
}
void GameStatic::setupStatusListSong(int32_t version) { storeInt("setup_song_data_version", version); }

// Gives the index just before the first locked song, that is, the last song of the unlocked run at
// the front. If index 3 is the first locked one, the answer is 2. It is 0 when the very first song
// is locked, and also when no song is locked or the list is empty.
int32_t GameStatic::getFirstSongLock() const {
    const auto& list = songs();
    for (size_t i = 0; i < list.size(); ++i)
        if (!isSongUnlock(list[i]->id)) return i == 0 ? 0 : int32_t(i) - 1;
    return 0;
}

// Compares ids exactly, case included, and gives null for an unknown id.
std::shared_ptr<Song> GameStatic::getSongByID(std::string_view id) const {
    for (const auto& song : songs())
        if (song->id == id) return song;
    return nullptr;
}

// Starts at the second song, as the first has none before it: in a list a, b, c, asking for b
// gives a, and asking for a gives null.
std::shared_ptr<Song> GameStatic::getPreviousSong(std::string_view id) const {
    const auto& list = songs();
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i]->id == id) return list[i - 1];
    return nullptr;
}

// Stores the text without parsing it; getSongInfo checks it on the way out.
void GameStatic::setSongInfo(std::string_view id, std::string_view json) { storeString(key("song_info_", id), json); }
void GameStatic::openStore() {
    if (!engine::Platform::openUrl(GameConstants::StoreUrl)) engine::Log::Warning("Cannot open the store page " + GameConstants::StoreUrl);
}

// --- The unlock pass ------------------------------------------------------------------------

void GameStatic::SetupSongUnlockStatus() {
    if (isSetupStatusListSong(GameConstants::SongSetupVersion)) return;
    // Without the level model there is no list to walk; the pass waits for a hub that has one
    // instead of being spent on nothing.
    if (!LevelController::Instance) {
        engine::Log::Error("GameStatic :: no level model yet; the song unlock pass waits for the next hub");
        return;
    }
    // A model whose song data is not read yet has no songs: storing the version now would leave
    // the free songs locked on this install for good.
    if (songs().empty()) {
        engine::Log::Warning("GameStatic :: the level model has no songs yet; the song unlock pass waits for the next hub");
        return;
    }
    setupStatusListSong(GameConstants::SongSetupVersion);
    if (!songData) {
        engine::Log::Error("Song Data is null");
        return;
    }
    // A copy, unlike the reference used elsewhere: it shares ownership of the songs, so the id
    // views and raw pointers in the map below stay valid through the whole pass.
    const auto list = songs();
    const int32_t starsToPass = GameConstants::StarsToUnlockSong;
    // The song before each id, as getPreviousSong answers it (the song before the first of that
    // id from the second song on), made in one walk: asking getPreviousSong for every song walks
    // the list once a song, which a long list does not survive.
    std::unordered_map<std::string_view, const Song*> previousOf;
    previousOf.reserve(list.size());
    // try_emplace leaves an existing entry alone, so when an id occurs twice the earlier position
    // decides which song counts as the previous one.
    for (size_t i = 1; i < list.size(); ++i) previousOf.try_emplace(list[i]->id, list[i - 1].get());
    // Songs found or made unlocked so far. The second walk uses it to look up prices, so it has to
    // be complete for the first walk before that one starts.
    int32_t count = 0;
    // First walk, with one fixed star goal. The branches exclude each other, so a song adds at
    // most 1 to the count. A song opens if it is on the free list, has enough stars itself, or
    // follows a song that does. If the goal were 2, two stars on song 4 would open both song 4 and
    // song 5.
    for (const auto& song : list) {
        const std::string& id = song->id;
        if (MiscUtils::ContainsIgnoreCase(ListSongController::FreeSongIds, id)) {
            setSongStatus(id, 1);
            ++count;
        } else if (getHighScoreStar(id) >= starsToPass) {
            setSongStatus(id, 1);
            ++count;
        } else if (isSongUnlock(id)) {
            // Already open from an earlier write, so it is counted without writing again.
            ++count;
        } else if (auto previous = previousOf.find(id);
                   previous != previousOf.end() && getHighScoreStar(previous->second->id) >= starsToPass) {
            setSongStatus(id, 1);
            ++count;
        }
    }
    // Only songs still locked can be new unlocks: one counted above is not counted again.
    for (const auto& song : list) {
        const std::string& id = song->id;
        if (isSongUnlock(id)) continue;
        // Either enough ads watched or enough stars will do. The count grows inside the loop, so
        // both prices are looked up again for each song and list order matters: a song opened here
        // can move the next one into another row of the tables.
        if (getNumberAdsOfSong(id) >= getNumberAdsNeedToUnLock(count) || getHighScoreStar(id) >= getNumberStarNeedToUnLock(count)) {
            setSongStatus(id, 1);
            ++count;
        }
    }
}

// --- Operations no screen calls ------------------------------------------------------------

void GameStatic::UnlockSong(std::string_view id, int32_t) {
    // The status is stored before the list reloads, so the redrawn rows read the new value.
    // Whether the song was already open is not checked: each call adds to the recent list and the
    // total, so pass a locked song, as unlockRandomSong does.
    setSongStatus(id, 1);
    setLastSongsUnlock(id);
    countTotalNumberSongUnlock();
    // The song list on screen redraws its rows with the new lock.
    if (listSongController) listSongController->reload();
}

void GameStatic::unlockRandomSong(int32_t) {
    // A single locked song would give the draw a bound of 0, which is why that case takes index 0
    // directly. With four locked songs the bound is 3.
    auto locked = getListSongLocked();
    if (locked.empty()) return;
    // The draw stops short of the last locked song unless it is the only one.
    int32_t index = locked.size() == 1 ? 0 : CollectionUtils::NextShared(int32_t(locked.size()) - 1);
    UnlockSong(locked[size_t(index)]->id);
}

// Built anew on each call from the stored status, in the order of the song list.
std::vector<std::shared_ptr<Song>> GameStatic::getListSongLocked() const {
    std::vector<std::shared_ptr<Song>> out;
    for (const auto& song : songs())
        if (!isSongUnlock(song->id)) out.push_back(song);
    return out;
}

std::vector<std::shared_ptr<Song>> GameStatic::getListSongUnLocked() const {
    std::vector<std::shared_ptr<Song>> out;
    for (const auto& song : songs())
        if (isSongUnlock(song->id)) out.push_back(song);
    return out;
}

// Collects locked ids in list order, leaving out exceptId. The count drops after each id added and
// the walk ends when it reaches 0, so 2 gives at most two ids. A count that starts at 0 or below
// does not end the walk, and every other locked song is returned.
std::vector<std::string> GameStatic::getListSongIDToUnlock(std::string_view exceptId, int32_t count) const {
    std::vector<std::string> ids;
    for (const auto& song : songs()) {
        if (song->id == exceptId || isSongUnlock(song->id)) continue;
        ids.push_back(song->id);
        if (--count == 0) break;
    }
    return ids;
}

// Null means either that the id is unknown or that it belongs to the last song; callers cannot
// tell the two apart from the result.
std::shared_ptr<Song> GameStatic::getNextSong(std::string_view id) const {
    const auto& list = songs();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->id == id) return i + 1 < list.size() ? list[i + 1] : nullptr;
    return nullptr;
}

void GameStatic::setRemoveAdsFlag(int32_t value) { storeInt("remove_ads", value); }

void GameStatic::ConnectToGooglePlayService() {
    if (connectedToGameService_) return;
    // The desktop has no game service to sign in to: the answer is always no.
    connectedToGameService_ = false;
    engine::Log::Info("Connected to google play service :: False");
}

// --- Stored values reached only through accessors nothing calls ------------------------------

int32_t GameStatic::getPlayerCoin() const { return StoredSettings::GetInt("player_coin", 0); }
void GameStatic::setPlayerCoin(int32_t value) { storeInt("player_coin", value); }
void GameStatic::addPlayerCoin(int32_t n) { setPlayerCoin(getPlayerCoin() + n); }
// A flag apart from the balance, so a player who has spent everything can be told from one who was
// never given a starting amount.
bool GameStatic::isInitPlayerCoin() const { return StoredSettings::GetInt("init_player_coin_status", 0) > 0; }
void GameStatic::setInitPlayerCoinStatus(int32_t value) { storeInt("init_player_coin_status", value); }
int32_t GameStatic::getNumDiamond() { return StoredSettings::GetInt("num_diamond", 0); }
// Returns the new total, so the caller need not read it back. A negative n takes diamonds away.
int32_t GameStatic::addDiamond(int32_t n) {
    int32_t total = getNumDiamond() + n;
    storeInt("num_diamond", total);
    return total;
}
int32_t GameStatic::getHighNumber() { return StoredSettings::GetInt("high_number", 0); }
// Writes only a strictly higher number and reports whether it did: with 50 stored, 50 gives false
// and 51 is saved. As nothing stored reads as 0, the first number saved has to be above 0.
bool GameStatic::saveHighNumber(int32_t n) {
    if (getHighNumber() >= n) return false;
    storeInt("high_number", n);
    return true;
}
int32_t GameStatic::getBallSelected() { return StoredSettings::GetInt("ball_id", 0); }
void GameStatic::saveBallSelected(int32_t id) { storeInt("ball_id", id); }
bool GameStatic::isUnlockBall(int32_t n) { return StoredSettings::GetInt(key("unlock_ball_", n), 0) == 1; }
void GameStatic::unLockBall(int32_t n) { storeInt(key("unlock_ball_", n), 1); }
// Any value other than 0 counts as clicked, while the ball check above asks for exactly 1.
bool GameStatic::isClickAdsID(int32_t n) { return StoredSettings::GetInt(key("click_ads_", n), 0) != 0; }
void GameStatic::setClickAdsID(int32_t n, int32_t value) { storeInt(key("click_ads_", n), value); }
bool GameStatic::isTutorial() { return StoredSettings::GetInt("tutorial", 0) == 1; }
void GameStatic::setTutorial(int32_t value) { storeInt("tutorial", value); }
// Sound and music default to 1, so both are on until a setting is saved; any stored value other
// than 1 reads as off.
bool GameStatic::isSoundEnale() { return StoredSettings::GetInt("sound", 1) == 1; }
void GameStatic::saveSoundSetting(int32_t value) { storeInt("sound", value); }
bool GameStatic::isMusicEnale() { return StoredSettings::GetInt("music", 1) == 1; }
void GameStatic::saveMusicSetting(int32_t value) { storeInt("music", value); }
// Until a version is stored, the default from GameConstants stands in, so a new install does not
// report 0 unless that constant is 0.
int32_t GameStatic::GetSongDataVersion() const {
    return StoredSettings::GetInt("song_data_version", GameConstants::DefaultListVersion);
}
void GameStatic::SetSongDataVersion(int32_t value) { storeInt("song_data_version", value); }
int32_t GameStatic::getListSongVersion() const {
    return StoredSettings::GetInt("list_song_version", GameConstants::DefaultListVersion);
}
void GameStatic::setListSongVersion(int32_t value) { storeInt("list_song_version", value); }
int32_t GameStatic::getNumberSongClient() const {
    return StoredSettings::GetInt("number_song_client", GameConstants::DefaultSongClientCount);
}
void GameStatic::setNumberSongClient(int32_t value) { storeInt("number_song_client", value); }
bool GameStatic::isBanned() const { return StoredSettings::GetInt("is_banned", 0) == 1; }
void GameStatic::setBannedStatus(int32_t value) { storeInt("is_banned", value); }
void GameStatic::SetRecentAddNewSongsFlag(int32_t value) { storeInt("recent_add_new_songs", value); }
std::string GameStatic::getGameData() { return StoredSettings::GetString("game_data", ""); }
void GameStatic::saveGameData(std::string_view data) { storeString("game_data", data); }
// Derived from the saved game text and not stored by itself: saving an empty text is what takes
// the continue option away.
bool GameStatic::canContinue() { return !getGameData().empty(); }
std::string GameStatic::getGameConfig() { return StoredSettings::GetString("game_config", ""); }
// Both spellings write the same entry, so getGameConfig returns whatever the latest call of either
// one stored.
void GameStatic::setGameConfig(std::string_view config) { storeString("game_config", config); }
void GameStatic::SetGameConfig(std::string_view config) { storeString("game_config", config); }
std::string GameStatic::getLastSongID() const { return StoredSettings::GetString("last_song_id", GameConstants::DefaultSongId); }
void GameStatic::setLastSongID(std::string_view id) { storeString("last_song_id", id); }
std::vector<std::string> GameStatic::getListNewSongs() const { return splitIds(StoredSettings::GetString("list_new_song_id", "")); }
void GameStatic::setListNewSong(std::string_view ids) { storeString("list_new_song_id", ids); }
std::vector<std::string> GameStatic::getListSongsExtra() const {
    return splitIds(StoredSettings::GetString("list_song_extra_id", ""));
}
void GameStatic::setListSongsExtra(std::string_view ids) { storeString("list_song_extra_id", ids); }
// Appends to the stored text: "a,b" plus c becomes "a,b,c", and the first id is stored without a
// comma. Repeats are not filtered out.
void GameStatic::addSongExtra(std::string_view id) {
    std::string ids = StoredSettings::GetString("list_song_extra_id", "");
    ids = ids.empty() ? std::string(id) : ids + "," + std::string(id);
    // Not saved on its own: the storeInt call below saves the settings, which puts the list and
    // the new-songs flag on disk together.
    StoredSettings::SetString("list_song_extra_id", ids);
    storeInt("recent_add_new_songs", 1);
}
std::string GameStatic::getSingerName(std::string_view id) const { return StoredSettings::GetString(key("singer_name_", id), ""); }
void GameStatic::setSingerName(std::string_view id, std::string_view name) { storeString(key("singer_name_", id), name); }
std::string GameStatic::getSongName(std::string_view id) const { return StoredSettings::GetString(key("song_name_", id), ""); }
void GameStatic::setSongName(std::string_view id, std::string_view name) { storeString(key("song_name_", id), name); }

// No stored text is a normal case and gives nullopt quietly; text that is there but unusable gives
// nullopt with a warning.
std::optional<nlohmann::json> GameStatic::getSongInfo(std::string_view id) {
    std::string text = StoredSettings::GetString(key("song_info_", id), "");
    if (text.empty()) return std::nullopt;
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value to
    // test for. The object check also refuses valid JSON of another kind, such as [1, 2].
    nlohmann::json info = nlohmann::json::parse(text, nullptr, false);
    if (info.is_discarded() || !info.is_object()) {
        engine::Log::Warning("GameStatic :: song info of '" + std::string(id) + "' is not a JSON object");
        return std::nullopt;
    }
    return info;
}

std::string GameStatic::getOneSignalPlayerID() { return StoredSettings::GetString("one_signal_player_id", ""); }
void GameStatic::setOneSignalPlayerID(std::string_view id) { storeString("one_signal_player_id", id); }

// The server lists live in the binary file store and not in the settings. Load and Save have to
// use the same name, and the optional result must be tested before use.
std::optional<std::vector<std::string>> GameStatic::GetListAllSongsFromServer() {
    return BinaryFileStore::Instance.Load<std::vector<std::string>>("list_all_songs_from_server");
}
void GameStatic::SetListAllSongsFromServer(const std::vector<std::string>& ids) {
    BinaryFileStore::Instance.Save(ids, "list_all_songs_from_server");
}
std::optional<std::vector<std::string>> GameStatic::GetListNewSongsFromServer() {
    return BinaryFileStore::Instance.Load<std::vector<std::string>>("list_new_songs_from_server");
}
void GameStatic::SetListNewSongsFromServer(const std::vector<std::string>& ids) {
    BinaryFileStore::Instance.Save(ids, "list_new_songs_from_server");
}

}  // namespace game

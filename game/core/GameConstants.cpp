/*
 * Ties the text keys of the remote configuration to the game's static tuning fields and can put
 * the listed fields back to their compiled-in values. ApplyRemoteValue looks a key up in the
 * table, parses the text by the type of the field behind it and writes only on success, so a bad
 * text leaves the old value standing. ResetToDefaults copies from a snapshot taken during static
 * initialisation, before remote values arrive. TileUnit checks its field at each read, because a
 * number that parses can still be useless as a size.
 */
#include "game/core/GameConstants.h"

#include <cctype>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace game {
namespace {

using Type = GameConstants::RemoteValueType;

// Pairs a key with the address of the static field it sets. The type named in the key and the type
// of the pointer are written separately and must agree: callers of RemoteKeys see the first, while
// ApplyRemoteValue parses by the second.
struct RemoteField {
    GameConstants::RemoteKey key;
    std::variant<engine::Color*, int32_t*, float*> field;
};

// Table order is the order in which the remote configuration reads its keys.
const std::array<RemoteField, 36>& remoteFields() {
    using G = GameConstants;
    // The size is spelled out here and in remoteKeys. A row too many does not compile, but a row
    // too few leaves a last entry with an empty key and a null pointer.
    static const std::array<RemoteField, 36> fields{{
        {{"maColor", Type::Color}, &G::MainColor},
        {{"disColor", Type::Color}, &G::DisabledColor},
        {{"brColor", Type::Color}, &G::BrightColor},
        {{"buColor", Type::Color}, &G::ButtonColor},
        {{"daColor", Type::Color}, &G::DarkColor},
        {{"NATUSONG", Type::Int}, &G::AdsToUnlockSong},
        {{"NSTUSONG", Type::Int}, &G::StarsToUnlockSong},
        {{"NTPGCSADS", Type::Int}, &G::SongsBeforeInterstitial},
        {{"TBTAVIDEO", Type::Int}, &G::InterstitialGapMain},
        {{"TBTAVIDEO2", Type::Int}, &G::InterstitialGapOther},
        {{"NTPGCSRATE", Type::Int}, &G::PlaysBeforeRatePrompt},
        {{"MNBGEN", Type::Int}, &G::MnbgenSetting},
        {{"TPGSCSA", Type::Int}, &G::LaunchesBeforeMenuInterstitial},
        {{"MAXHEL", Type::Int}, &G::MaxHealth},
        {{"MAXHLNC", Type::Int}, &G::MaxHoldUnits},
        {{"HINSAM", Type::Int}, &G::HealthGain},
        {{"HDCSAM", Type::Int}, &G::HealthLoss},
        {{"ISOPNINTU", Type::Int}, &G::TutorialOpponentNotes},
        {{"ISSHADSPU", Type::Int}, &G::ShowPromoBanners},
        {{"ISSHOWCHAR", Type::Int}, &G::ShowCharacters},
        {{"ISBINGAME", Type::Int}, &G::BannerInGame},
        {{"ISUSEBSER", Type::Int}, &G::UseBackupServer},
        {{"NUMBCFCHAR", Type::Int}, &G::IdleBeatsBeforeSwap},
        {{"MAXWSIGAME", Type::Int}, &G::MaxWeekShown},
        {{"ISSHCHSELEC", Type::Int}, &G::ShowCharacterSelection},
        {{"ISCLLAPI", Type::Int}, &G::CallBackend},
        {{"SDWEEKSRT", Type::Int}, &G::WeekOrder},
        {{"DBSPEED", Type::Float}, &G::BaseSpeed},
        {{"DBSIZE", Type::Float}, &G::NoteUnitSize},
        {{"DTPMUSIC", Type::Float}, &G::MusicDelay},
        {{"DTCDEF", Type::Float}, &G::NoteDelay},
        {{"MINTCF", Type::Float}, &G::MinFocusInterval},
        {{"MINDCF", Type::Float}, &G::MinFocusGap},
        {{"OBOXT", Type::Float}, &G::PressBandHalfHeight},
        {{"LINEPOSY", Type::Float}, &G::HitLineY},
        {{"MINTSOAMN", Type::Float}, &G::MinOpponentNoteGap},
    }};
    return fields;
}

const std::array<GameConstants::RemoteKey, 36>& remoteKeys() {
    // Copied from the table once, in its order. The static storage lets RemoteKeys hand out a span
    // that stays valid after the call.
    static const auto keys = [] {
        std::array<GameConstants::RemoteKey, 36> out{};
        for (size_t i = 0; i < out.size(); ++i) out[i] = remoteFields()[i].key;
        return out;
    }();
    return keys;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Three digits and then no fourth: what follows a thousands separator.
bool isGroupOfThree(std::string_view rest) {
    // The size test comes first so that the indexing stays inside the view. "000.5" and "000,000"
    // pass; "00" and "0000" do not.
    return rest.size() >= 3 && isDigit(rest[0]) && isDigit(rest[1]) && isDigit(rest[2]) &&
           (rest.size() == 3 || !isDigit(rest[3]));
}

// Every field, so that ResetToDefaults can put back what the header declares.
#define GAME_CONSTANT_FIELDS(X)                                                                   \
    X(IsTestMode) X(StoreUrl) X(SongSetupVersion) X(DefaultScoreStar1) X(DefaultScoreStar2)       \
    X(DefaultScoreStar3) X(LoadingTimeoutMs) X(AdsToUnlockSong) X(AdsToUnlockTable)               \
    X(StarsToUnlockTable) X(StarsToUnlockSong) X(LastUnlockedCount) X(NoteFraction1)               \
    X(NoteFraction2) X(NoteFraction3) X(MainColor) X(MusicDelay) X(NoteDelay)                      \
    X(SongsBeforeInterstitial) X(InterstitialGapMain) X(InterstitialGapOther)                      \
    X(LaunchesBeforeMenuInterstitial) X(MaxHealth) X(MinFocusInterval) X(MinFocusGap)              \
    X(BaseSpeed) X(NoteUnitSize) X(PressBandHalfHeight) X(HitLineY) X(CameraAspectCap)             \
    X(MaxHoldUnits) X(HealthGain) X(HealthLoss) X(MinOpponentNoteGap) X(TutorialOpponentNotes)     \
    X(ShowPromoBanners) X(ShowCharacters) X(BannerInGame) X(UseBackupServer)                       \
    X(IdleBeatsBeforeSwap) X(MaxWeekShown) X(ShowCharacterSelection) X(BoostHealthRate)            \
    X(BoostSlowRate) X(BoostFastRate) X(CallBackend) X(WeekOrder) X(DisabledColor) X(BrightColor)  \
    X(ButtonColor) X(DarkColor) X(PlaysBeforeRatePrompt) X(MnbgenSetting) X(GameTitle)             \
    X(ShareText) X(DefaultSongId) X(DefaultListVersion) X(DefaultSongClientCount)

// Taken during static initialisation, after the inline definitions above it in this file have
// their values, and before any reader can change them.
struct Defaults {
// Each member takes its type and starting value from the field of the same name, so X(MaxHealth)
// yields a MaxHealth that starts as GameConstants::MaxHealth. A field left out of the list is
// neither saved here nor reset.
#define GAME_CONSTANT_COPY(name) std::remove_cvref_t<decltype(GameConstants::name)> name = GameConstants::name;
    GAME_CONSTANT_FIELDS(GAME_CONSTANT_COPY)
#undef GAME_CONSTANT_COPY
};
const Defaults kDefaults;

}  // namespace

std::span<const GameConstants::RemoteKey> GameConstants::RemoteKeys() { return remoteKeys(); }

std::optional<int32_t> GameConstants::ParseRemoteInt(std::string_view text) {
    // A whole number with one optional sign; a decimal point or any other character fails.
    std::string_view s = engine::text::trim(text);
    // Only this copy loses its sign; parseInt gets the text with it, so "-5" stays negative. A
    // lone "+" and "+-5" both fail in the checks below.
    std::string_view digits = s;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!isDigit(c)) return std::nullopt;
    return engine::text::parseInt(s);  // none when out of the 32-bit range
}

std::optional<float> GameConstants::ParseRemoteFloat(std::string_view text) {
    // Decimal text in the fixed culture: sign, digits with optional ',' between groups of three,
    // '.' before the decimals, an optional exponent. Infinity and NaN are not numbers here.
    std::string_view s = engine::text::trim(text);
    // Collects the number without its group commas, so "1,000.5" reaches parseFloat as "1000.5".
    std::string plain;
    plain.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) plain.push_back(s[i++]);
    bool anyDigit = false;
    // Reads the whole part. A comma is dropped only after a digit and before exactly three more,
    // so "1,000,000" loses both; any other character ends the loop and is judged by the next one.
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (isDigit(c)) {
            plain.push_back(c);
            anyDigit = true;
        } else if (c == ',' && anyDigit && isGroupOfThree(s.substr(i + 1))) {
            continue;  // "1,000.5"; "0,5" is no grouping, and no number
        } else {
            break;
        }
    }
    for (; i < s.size(); ++i) {
        char c = s[i];
        // A comma from here on is refused, and so are the letters of "inf" and "nan". The order of
        // the characters is left to parseFloat: "1.2.3" passes this filter.
        if (!isDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') return std::nullopt;
        plain.push_back(c);
    }
    return engine::text::parseFloat(plain);
}

std::optional<engine::Color> GameConstants::ParseRemoteColor(std::string_view text) {
    return engine::Color::parseHtml(text);
}

bool GameConstants::ApplyRemoteValue(std::string_view key, std::string_view text) {
    // An empty text counts as no value and leaves the field alone.
    if (text.empty()) return false;
    for (const RemoteField& entry : remoteFields()) {
        if (entry.key.key != key) continue;
        // The lambda is compiled once for each pointer type in the variant, so the field's own
        // type chooses the parser.
        return std::visit(
            [text](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                std::optional<T> value;
                if constexpr (std::is_same_v<T, engine::Color>) value = ParseRemoteColor(text);
                else if constexpr (std::is_same_v<T, int32_t>) value = ParseRemoteInt(text);
                else value = ParseRemoteFloat(text);
                // Leaves before the assignment: "12.5" for an integer field returns false and the
                // old number stays.
                if (!value) return false;
                *field = *value;
                return true;
            },
            entry.field);
    }
    // An unknown key gives the same false as a text that does not parse, so the caller cannot tell
    // the two apart.
    return false;
}

namespace {
constexpr float kDefaultTileUnit = 1.6f;
// The bad size last warned about, so that a song reading it every frame warns once.
float tileUnitWarnedFor = kDefaultTileUnit;
}  // namespace

void GameConstants::ResetToDefaults() {
// Uses the same list as Defaults, so the snapshot and the reset cover the same fields. The
// remembered bad size is cleared too, so it can be warned about again after a reset.
#define GAME_CONSTANT_RESET(name) name = kDefaults.name;
    GAME_CONSTANT_FIELDS(GAME_CONSTANT_RESET)
#undef GAME_CONSTANT_RESET
    tileUnitWarnedFor = kDefaultTileUnit;
}

float GameConstants::TileUnit() {
    constexpr float kDefault = kDefaultTileUnit;
    float& warnedFor = tileUnitWarnedFor;
    // Read once, so that the test, the warning and the result all use the same value.
    const float size = NoteUnitSize;
    // NaN already fails the comparison with 0; infinity passes it and needs the second test.
    if (size > 0 && std::isfinite(size)) return size;
    // NaN never equals itself, so the second half recognises a repeated one; without it each call
    // would warn. A size of 0 warns once and is remembered, and a later -1 warns again. The
    // starting value 1.6 is usable, so it never matches a bad size.
    if (!(size == warnedFor) && !(std::isnan(size) && std::isnan(warnedFor))) {
        warnedFor = size;
        engine::Log::Warning("GameConstants :: a tile unit of " + engine::text::formatFloat(size, 3) + " is unusable; using " +
                             engine::text::formatFloat(kDefault, 3));
    }
    return kDefault;
}

}  // namespace game

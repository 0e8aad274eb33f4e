#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "game/core/BuiltInSongIds.h"

namespace game {

// The game's tuning values and fixed texts. Every reader reads the field at the moment it needs
// it, so a remote value applied later takes effect from the next read; the remote configuration
// overwrites 36 of them through ApplyRemoteValue and the tutorial writes TutorialOpponentNotes.
class GameConstants {
public:
    GameConstants() = delete;

    // How a remote value's text is read.
    enum class RemoteValueType { Color, Int, Float };
    struct RemoteKey {
        std::string_view key;
        RemoteValueType type;
    };

    // --- Fields in use, in declaration order -------------------------------------------------
    static inline bool IsTestMode = false;
    // The store page opens in the browser (the desktop opener takes web links only).
    static constexpr std::string_view StoreUrlPrefix = "https://play.google.com/store/apps/details?id=";
    static constexpr std::string_view PackageId = "com.ivorak.game";
    static inline std::string StoreUrl = std::string(StoreUrlPrefix) + std::string(PackageId);
    static inline int32_t SongSetupVersion = 16;
    static inline int32_t DefaultScoreStar1 = 10;
    static inline int32_t DefaultScoreStar2 = 20;
    static inline int32_t DefaultScoreStar3 = 1000;
    static inline int32_t LoadingTimeoutMs = 15000;
    static inline int32_t AdsToUnlockSong = 3;
    // Rows of (bound, needed): the first row whose bound is above the count of unlocks gives
    // the number.
    static inline std::array<std::array<int32_t, 2>, 3> AdsToUnlockTable{{{1, 1}, {1, 2}, {99999, 3}}};
    static inline std::array<std::array<int32_t, 2>, 2> StarsToUnlockTable{{{1, 1}, {99999, 3}}};
    static inline int32_t StarsToUnlockSong = 3;
    static inline int32_t LastUnlockedCount = 2;
    static inline float NoteFraction1 = 0.25f;
    static inline float NoteFraction2 = 0.5f;
    static inline float NoteFraction3 = 1.0f;
    static inline engine::Color MainColor = engine::Color::fromBytes(160, 221, 255);
    static inline float MusicDelay = 0.05f;  // seconds
    static inline float NoteDelay = 0.175f;  // seconds
    static inline int32_t SongsBeforeInterstitial = 0;
    static inline int32_t InterstitialGapMain = 5;    // seconds
    static inline int32_t InterstitialGapOther = 60;  // seconds
    static inline int32_t LaunchesBeforeMenuInterstitial = 2;
    static inline int32_t MaxHealth = 30;
    static inline float MinFocusInterval = 1.0f;  // seconds
    static inline float MinFocusGap = 1.0f;       // world units
    static inline float BaseSpeed = 8.0f;         // world units per second
    static inline float NoteUnitSize = 1.6f;      // world units
    static inline float PressBandHalfHeight = 1.0f;
    static inline float HitLineY = -2.9f;
    static inline float CameraAspectCap = 0.6f;
    static inline int32_t MaxHoldUnits = 3;
    static inline int32_t HealthGain = 1;
    static inline int32_t HealthLoss = 2;
    static inline float MinOpponentNoteGap = 0.5f;  // seconds
    static inline int32_t TutorialOpponentNotes = 1;
    static inline int32_t ShowPromoBanners = 1;
    static inline int32_t ShowCharacters = 1;
    static inline int32_t BannerInGame = 0;
    static inline int32_t UseBackupServer = 0;
    static inline int32_t IdleBeatsBeforeSwap = 4;
    static inline int32_t MaxWeekShown = 100000;
    static inline int32_t ShowCharacterSelection = 1;
    static inline float BoostHealthRate = 2.0f;
    static inline float BoostSlowRate = 0.8f;
    static inline float BoostFastRate = 2.0f;
    static inline int32_t CallBackend = 0;
    static inline int32_t WeekOrder = 123456789;  // one digit per story week, digit 1 = week 0

    // --- Overridden remotely, read by nothing else ----------------------------------------
    // Only derives BrightColor and DarkColor; a remote MainColor does not move them.
    static constexpr std::array<float, 3> ColorShift{140 / 255.0f, 70 / 255.0f, 110 / 255.0f};
    static inline engine::Color DisabledColor = engine::Color::fromBytes(107, 107, 107);
    // Main + shift, unclamped: above 1 in every channel.
    static inline engine::Color BrightColor{(160 + 140) / 255.0f, (221 + 70) / 255.0f, (255 + 110) / 255.0f, 1};
    static inline engine::Color ButtonColor = engine::Color::black();
    static inline engine::Color DarkColor{(160 - 140) / 255.0f, (221 - 70) / 255.0f, (255 - 110) / 255.0f, 1};
    static inline int32_t PlaysBeforeRatePrompt = 2;
    static inline int32_t MnbgenSetting = 16;

    // --- Read by nothing; the defaults of stored values nothing in play reads ---------------
    static inline std::string GameTitle = "Ivorak";
    static inline std::string ShareText = std::string("Tap along with me in Ivorak! Can you beat my score? ") + "Perfect";
    static inline std::string DefaultSongId{builtin::SongIds.front()};
    static inline int32_t DefaultListVersion = 5;
    static inline int32_t DefaultSongClientCount = 40;

    // The 36 remote keys in the order the remote configuration reads them: five colours,
    // 22 integers, nine floats.
    static std::span<const RemoteKey> RemoteKeys();

    // Writes one remote value into its field. Colours are HTML colour text ("#RRGGBB",
    // "#RGB", with or without alpha, or a colour name); integers and floats are decimal text
    // in one fixed culture ('.' for decimals), never the machine's locale. An empty value, one
    // that does not parse, or an unknown key leaves every field as it was and answers false.
    static bool ApplyRemoteValue(std::string_view key, std::string_view text);

    // The parsers ApplyRemoteValue uses, for the remote configuration's own lookups.
    static std::optional<int32_t> ParseRemoteInt(std::string_view text);
    static std::optional<float> ParseRemoteFloat(std::string_view text);
    static std::optional<engine::Color> ParseRemoteColor(std::string_view text);

    // Puts every field back to its default (tests, and a fresh start of the constants).
    static void ResetToDefaults();
    // The tile unit as play reads it: a remote size that is not a positive number would give
    // tiles no height, a hit area no tap lands in and scores below zero, so it reads as the
    // default (with one warning per bad value).
    static float TileUnit();
};

}  // namespace game

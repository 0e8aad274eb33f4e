/*
 * Checks the tunable game constants: their default values, the list of remote keys, and how a
 * remote text is parsed and written to a field. The constants are static and shared by the whole
 * process, so the fixture resets them around each test, and loops that write many values reset
 * them on each turn. ApplyRemoteValue takes a key and a text and returns whether the text was
 * accepted; the tests then read the field itself to see the effect. The last test repeats some
 * parsing with the global locale changed, and puts the locale back at its end.
 */
#include "game/core/GameConstants.h"
#include "game/menus/ListSongController.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <variant>
#include <vector>

using game::GameConstants;
using Type = GameConstants::RemoteValueType;
using engine::Color;

namespace {

class GameConstantsTest : public ::testing::Test {
protected:
    // Resetting on both sides keeps a test independent of what ran before it and stops its remote
    // values from reaching tests in other fixtures.
    void SetUp() override { GameConstants::ResetToDefaults(); }
    void TearDown() override { GameConstants::ResetToDefaults(); }
};

// The channels are float fractions such as 160 / 255, so they are compared with a tolerance rather
// than for equality. Alpha is expected to be 1 unless the caller gives another value.
void expectColor(const Color& actual, float r, float g, float b, float a = 1) {
    EXPECT_NEAR(actual.r, r, 1e-6);
    EXPECT_NEAR(actual.g, g, 1e-6);
    EXPECT_NEAR(actual.b, b, 1e-6);
    EXPECT_NEAR(actual.a, a, 1e-6);
}

TEST_F(GameConstantsTest, DefaultsMatchTheTuningTable) {
    using G = GameConstants;
    using Value = std::variant<bool, int32_t, float>;
    // The variant compares the held type as well as the number. The literal picks the type, so 30
    // expects an int32_t and 8.0f a float; a constant changed from int32_t to float would fail
    // here even with the same number.
    struct Case {
        const char* name;
        Value actual, expected;
    };
    const Case cases[] = {
        {"IsTestMode", G::IsTestMode, false},
        {"SongSetupVersion", G::SongSetupVersion, 16},
        {"DefaultScoreStar1", G::DefaultScoreStar1, 10},
        {"DefaultScoreStar2", G::DefaultScoreStar2, 20},
        {"DefaultScoreStar3", G::DefaultScoreStar3, 1000},
        {"LoadingTimeoutMs", G::LoadingTimeoutMs, 15000},
        {"AdsToUnlockSong", G::AdsToUnlockSong, 3},
        {"StarsToUnlockSong", G::StarsToUnlockSong, 3},
        {"LastUnlockedCount", G::LastUnlockedCount, 2},
        {"NoteFraction1", G::NoteFraction1, 0.25f},
        {"NoteFraction2", G::NoteFraction2, 0.5f},
        {"NoteFraction3", G::NoteFraction3, 1.0f},
        {"MusicDelay", G::MusicDelay, 0.05f},
        {"NoteDelay", G::NoteDelay, 0.175f},
        {"SongsBeforeInterstitial", G::SongsBeforeInterstitial, 0},
        {"InterstitialGapMain", G::InterstitialGapMain, 5},
        {"InterstitialGapOther", G::InterstitialGapOther, 60},
        {"LaunchesBeforeMenuInterstitial", G::LaunchesBeforeMenuInterstitial, 2},
        {"MaxHealth", G::MaxHealth, 30},
        {"MinFocusInterval", G::MinFocusInterval, 1.0f},
        {"MinFocusGap", G::MinFocusGap, 1.0f},
        {"BaseSpeed", G::BaseSpeed, 8.0f},
        {"NoteUnitSize", G::NoteUnitSize, 1.6f},
        {"PressBandHalfHeight", G::PressBandHalfHeight, 1.0f},
        {"HitLineY", G::HitLineY, -2.9f},
        {"CameraAspectCap", G::CameraAspectCap, 0.6f},
        {"MaxHoldUnits", G::MaxHoldUnits, 3},
        {"HealthGain", G::HealthGain, 1},
        {"HealthLoss", G::HealthLoss, 2},
        {"MinOpponentNoteGap", G::MinOpponentNoteGap, 0.5f},
        {"TutorialOpponentNotes", G::TutorialOpponentNotes, 1},
        {"ShowPromoBanners", G::ShowPromoBanners, 1},
        {"ShowCharacters", G::ShowCharacters, 1},
        {"BannerInGame", G::BannerInGame, 0},
        {"UseBackupServer", G::UseBackupServer, 0},
        {"IdleBeatsBeforeSwap", G::IdleBeatsBeforeSwap, 4},
        {"MaxWeekShown", G::MaxWeekShown, 100000},
        {"ShowCharacterSelection", G::ShowCharacterSelection, 1},
        {"BoostHealthRate", G::BoostHealthRate, 2.0f},
        {"BoostSlowRate", G::BoostSlowRate, 0.8f},
        {"BoostFastRate", G::BoostFastRate, 2.0f},
        {"CallBackend", G::CallBackend, 0},
        {"WeekOrder", G::WeekOrder, 123456789},
        {"PlaysBeforeRatePrompt", G::PlaysBeforeRatePrompt, 2},
        {"MnbgenSetting", G::MnbgenSetting, 16},
        {"DefaultListVersion", G::DefaultListVersion, 5},
        {"DefaultSongClientCount", G::DefaultSongClientCount, 40},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names each
    // constant that differs.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    using Table3 = std::array<std::array<int32_t, 2>, 3>;
    using Table2 = std::array<std::array<int32_t, 2>, 2>;
    // The parentheses around the braced tables are needed: the preprocessor would otherwise split
    // the macro argument at the commas between the braces. The outer extra pair of braces belongs
    // to the C array inside std::array.
    EXPECT_EQ(G::AdsToUnlockTable, (Table3{{{1, 1}, {1, 2}, {99999, 3}}}));
    EXPECT_EQ(G::StarsToUnlockTable, (Table2{{{1, 1}, {99999, 3}}}));
    expectColor(G::MainColor, 160 / 255.f, 221 / 255.f, 1);
    expectColor(G::DisabledColor, 107 / 255.f, 107 / 255.f, 107 / 255.f);
    expectColor(G::ButtonColor, 0, 0, 0);
    // Derived from the main colour without clamping: above 1 in every channel.
    expectColor(G::BrightColor, 300 / 255.f, 291 / 255.f, 365 / 255.f);
    // The bright and dark colours lie equally far on either side of the main one, (160, 221, 255)
    // in 255ths. Red moves by 140 to 300 or 20, green by 70 to 291 or 151, blue by 110 to 365 or
    // 145.
    expectColor(G::DarkColor, 20 / 255.f, 151 / 255.f, 145 / 255.f);
    // The default song has to be the first built-in id, so reordering that list without changing
    // the constant fails here.
    EXPECT_EQ(G::DefaultSongId, std::string(game::ListSongController::BuiltInSongIds.front()));
    // The comparison above would also hold if both ids were empty, so that case is ruled out
    // separately.
    EXPECT_FALSE(G::DefaultSongId.empty());
    // The address has to stay the prefix followed directly by the package id, so a change to
    // either part must show up in the whole.
    EXPECT_EQ(G::StoreUrl, std::string(G::StoreUrlPrefix) + std::string(G::PackageId));
    EXPECT_TRUE(G::ShareText.ends_with("Perfect"));
    EXPECT_EQ(G::GameTitle, "Ivorak");
}

TEST_F(GameConstantsTest, RemoteKeysComeInReadingOrderByType) {
    // Order is part of the expectation: colours come first, then integers, then floats. A new key
    // has to be put in its type's group, and the index limits in the loop below moved to match.
    const std::vector<std::string> expected{
        "maColor", "disColor", "brColor", "buColor", "daColor",
        "NATUSONG", "NSTUSONG", "NTPGCSADS", "TBTAVIDEO", "TBTAVIDEO2", "NTPGCSRATE", "MNBGEN", "TPGSCSA",
        "MAXHEL", "MAXHLNC", "HINSAM", "HDCSAM", "ISOPNINTU", "ISSHADSPU", "ISSHOWCHAR", "ISBINGAME",
        "ISUSEBSER", "NUMBCFCHAR", "MAXWSIGAME", "ISSHCHSELEC", "ISCLLAPI", "SDWEEKSRT",
        "DBSPEED", "DBSIZE", "DTPMUSIC", "DTCDEF", "MINTCF", "MINDCF", "OBOXT", "LINEPOSY", "MINTSOAMN"};
    auto keys = GameConstants::RemoteKeys();
    // This must be an ASSERT, since the loop indexes expected by the position in keys and would
    // run past its end if keys were longer.
    ASSERT_EQ(keys.size(), expected.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].key, expected[i]);
        // Positions 0 to 4 are the colours, 5 (NATUSONG) to 26 (SDWEEKSRT) the 22 integers, and 27
        // (DBSPEED) onwards the 9 floats.
        Type type = i < 5 ? Type::Color : i < 27 ? Type::Int : Type::Float;
        EXPECT_EQ(keys[i].type, type) << keys[i].key;
        // Keys may have at most 12 characters; the longest listed one, ISSHCHSELEC, has 11.
        EXPECT_LE(keys[i].key.size(), 12u);
    }
}

TEST_F(GameConstantsTest, EveryRemoteKeyReachesItsOwnField) {
    // Each key written alone moves exactly one field away from its default.
    struct Case {
        const char* key;
        const char* text;
        // Reads the field at the time of the call, so the same predicate tells both that its own
        // key arrived and that another key left the field alone.
        std::function<bool()> applied;
    };
    using G = GameConstants;
    // Each text must differ from the field's default, or its predicate would be true before the
    // write. That is why buColor, black by default, gets white while the other colours get black.
    // 7.5 has an exact float form, so the plain == is reliable.
    const Case cases[] = {
        {"maColor", "#000000", [] { return G::MainColor == Color(0, 0, 0); }},
        {"disColor", "#000000", [] { return G::DisabledColor == Color(0, 0, 0); }},
        {"brColor", "#000000", [] { return G::BrightColor == Color(0, 0, 0); }},
        {"buColor", "#FFFFFF", [] { return G::ButtonColor == Color(1, 1, 1); }},
        {"daColor", "#000000", [] { return G::DarkColor == Color(0, 0, 0); }},
        {"NATUSONG", "77", [] { return G::AdsToUnlockSong == 77; }},
        {"NSTUSONG", "77", [] { return G::StarsToUnlockSong == 77; }},
        {"NTPGCSADS", "77", [] { return G::SongsBeforeInterstitial == 77; }},
        {"TBTAVIDEO", "77", [] { return G::InterstitialGapMain == 77; }},
        {"TBTAVIDEO2", "77", [] { return G::InterstitialGapOther == 77; }},
        {"NTPGCSRATE", "77", [] { return G::PlaysBeforeRatePrompt == 77; }},
        {"MNBGEN", "77", [] { return G::MnbgenSetting == 77; }},
        {"TPGSCSA", "77", [] { return G::LaunchesBeforeMenuInterstitial == 77; }},
        {"MAXHEL", "77", [] { return G::MaxHealth == 77; }},
        {"MAXHLNC", "77", [] { return G::MaxHoldUnits == 77; }},
        {"HINSAM", "77", [] { return G::HealthGain == 77; }},
        {"HDCSAM", "77", [] { return G::HealthLoss == 77; }},
        {"ISOPNINTU", "77", [] { return G::TutorialOpponentNotes == 77; }},
        {"ISSHADSPU", "77", [] { return G::ShowPromoBanners == 77; }},
        {"ISSHOWCHAR", "77", [] { return G::ShowCharacters == 77; }},
        {"ISBINGAME", "77", [] { return G::BannerInGame == 77; }},
        {"ISUSEBSER", "77", [] { return G::UseBackupServer == 77; }},
        {"NUMBCFCHAR", "77", [] { return G::IdleBeatsBeforeSwap == 77; }},
        {"MAXWSIGAME", "77", [] { return G::MaxWeekShown == 77; }},
        {"ISSHCHSELEC", "77", [] { return G::ShowCharacterSelection == 77; }},
        {"ISCLLAPI", "77", [] { return G::CallBackend == 77; }},
        {"SDWEEKSRT", "77", [] { return G::WeekOrder == 77; }},
        {"DBSPEED", "7.5", [] { return G::BaseSpeed == 7.5f; }},
        {"DBSIZE", "7.5", [] { return G::NoteUnitSize == 7.5f; }},
        {"DTPMUSIC", "7.5", [] { return G::MusicDelay == 7.5f; }},
        {"DTCDEF", "7.5", [] { return G::NoteDelay == 7.5f; }},
        {"MINTCF", "7.5", [] { return G::MinFocusInterval == 7.5f; }},
        {"MINDCF", "7.5", [] { return G::MinFocusGap == 7.5f; }},
        {"OBOXT", "7.5", [] { return G::PressBandHalfHeight == 7.5f; }},
        {"LINEPOSY", "7.5", [] { return G::HitLineY == 7.5f; }},
        {"MINTSOAMN", "7.5", [] { return G::MinOpponentNoteGap == 7.5f; }},
    };
    // A remote key added without a row here makes the sizes differ. A row entered twice to make up
    // the number fails as well: both predicates would turn true together and moved would be 2.
    ASSERT_EQ(std::size(cases), GameConstants::RemoteKeys().size());
    for (const Case& c : cases) {
        // Without this reset the field written on the previous turn would still hold its test
        // value and be counted in moved.
        GameConstants::ResetToDefaults();
        EXPECT_TRUE(GameConstants::ApplyRemoteValue(c.key, c.text)) << c.key;
        EXPECT_TRUE(c.applied()) << c.key;
        // The field's neighbours keep their defaults.
        int moved = 0;
        // The loop includes the row under test, which gives the expected 1. A key that also wrote
        // a second field would give 2, and one wired to the wrong field already fails the check
        // above.
        for (const Case& other : cases) moved += other.applied() ? 1 : 0;
        EXPECT_EQ(moved, 1) << c.key;
    }
}

TEST_F(GameConstantsTest, RemoteValuesParsePerKind) {
    struct Case {
        const char* key;
        const char* text;
        // The expected return value. Where it is false, the loop also checks that the fields kept
        // their defaults.
        bool applies;
    };
    // Several rows sit on a limit: 2147483648 is one more than an int32_t can hold, 1e99 is far
    // beyond the largest float of about 3.4e38, and "1,0000" has four digits after the comma where
    // a thousands group needs three. "#FF00" is accepted because it is the four-digit form, while
    // five digits match no form.
    const Case cases[] = {
        // integers: sign and surrounding white space allowed; decimals, letters, 33 bits are not
        {"MAXHEL", "45", true},     {"MAXHEL", " -12\t", true}, {"MAXHEL", "+7", true},
        {"MAXHEL", "", false},      {"MAXHEL", "4.5", false},   {"MAXHEL", "45x", false},
        {"MAXHEL", "abc", false},   {"MAXHEL", "2147483648", false}, {"MAXHEL", "+-3", false},
        {"MAXHEL", "1,000", false}, {"MAXHEL", "   ", false},
        // floats: fixed culture, '.' for decimals, ',' only between thousands, exponent allowed
        {"DBSPEED", "9.5", true},   {"DBSPEED", " -2.5e1 ", true}, {"DBSPEED", ".5", true},
        {"DBSPEED", "1,000.5", true}, {"DBSPEED", "", false},  {"DBSPEED", "fast", false},
        {"DBSPEED", "1.2.3", false}, {"DBSPEED", "inf", false}, {"DBSPEED", "nan", false},
        {"DBSPEED", "1e99", false}, {"DBSPEED", ",5", false},  {"DBSPEED", "0x10", false},
        {"DBSPEED", "12,345,678.5", true}, {"DBSPEED", "0,5", false}, {"DBSPEED", "1,0000", false},
        // colours: '#' and 3, 4, 6 or 8 hex digits, or a known name
        {"maColor", "#FF0000", true}, {"maColor", "#f00", true}, {"maColor", "#FF000080", true},
        {"maColor", "red", true},   {"maColor", "FF0000", false}, {"maColor", "#FF00", true},
        {"maColor", "#GG0000", false}, {"maColor", "", false},   {"maColor", "#12345", false},
        // keys that are not remote keys, or differ in case
        {"maxhel", "45", false},    {"BoostFastRate", "3", false},
    };
    for (const Case& c : cases) {
        // Adds the key and text to a failure message, including one raised inside expectColor,
        // which could not name the row itself.
        SCOPED_TRACE(std::string(c.key) + " = '" + c.text + "'");
        GameConstants::ResetToDefaults();
        EXPECT_EQ(GameConstants::ApplyRemoteValue(c.key, c.text), c.applies);
        // A refused text must leave the old value in place rather than write 0 or a half-read
        // number: "45x" may not set 45. BoostFastRate is checked because its name is a real field
        // but not a remote key, so the text "3" must not reach it.
        if (!c.applies) {
            EXPECT_EQ(GameConstants::MaxHealth, 30);
            EXPECT_FLOAT_EQ(GameConstants::BaseSpeed, 8.0f);
            expectColor(GameConstants::MainColor, 160 / 255.f, 221 / 255.f, 1);
            EXPECT_FLOAT_EQ(GameConstants::BoostFastRate, 2.0f);
        }
    }
    // The loop looked only at the return value of accepted texts, so the numbers they produce are
    // checked from here on.
    GameConstants::ResetToDefaults();
    GameConstants::ApplyRemoteValue("MAXHEL", " -12\t");
    EXPECT_EQ(GameConstants::MaxHealth, -12);  // no range check: used as given
    // The comma is dropped as a thousands mark and the point starts the decimals, which gives
    // 1000.5.
    GameConstants::ApplyRemoteValue("DBSPEED", "1,000.5");
    EXPECT_FLOAT_EQ(GameConstants::BaseSpeed, 1000.5f);
    // With eight digits the last pair is alpha: hex 80 is 128, so alpha is 128 / 255, about 0.5.
    GameConstants::ApplyRemoteValue("maColor", "#FF000080");
    expectColor(GameConstants::MainColor, 1, 0, 0, 128 / 255.f);
}

TEST_F(GameConstantsTest, ARemoteMainColourLeavesTheDerivedColours) {
    // ASSERT, because if the write were refused the derived colours would trivially be unchanged
    // and the rest would prove nothing.
    ASSERT_TRUE(GameConstants::ApplyRemoteValue("maColor", "#000000"));
    // Had the bright colour been worked out again from black, the same offsets would give (140,
    // 70, 110) instead of (300, 291, 365).
    expectColor(GameConstants::BrightColor, 300 / 255.f, 291 / 255.f, 365 / 255.f);
    expectColor(GameConstants::DarkColor, 20 / 255.f, 151 / 255.f, 145 / 255.f);
}

// A locale whose decimal mark is ',' and whose thousands mark is '.'.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A single character with the value 3, not the digit: digits are grouped in threes.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(GameConstantsTest, NumbersReadTheSameUnderACommaDecimalLocale) {
    // The new locale owns the facet and deletes it, so the plain new does not leak. Mixing in a
    // custom facet leaves the locale without a name, and setting an unnamed one globally does not
    // give the C library a matching locale, hence the separate step below.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // A null name only asks for the current setting. The result is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // The C library's own locale too, where the machine has one installed.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "vi_VN.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;

    // A parser that followed the locale would stop at the point, or take it for a thousands mark,
    // and would not arrive at 0.05.
    EXPECT_TRUE(GameConstants::ApplyRemoteValue("DTPMUSIC", "0.05"));
    EXPECT_FLOAT_EQ(GameConstants::MusicDelay, 0.05f);
    EXPECT_TRUE(GameConstants::ApplyRemoteValue("LINEPOSY", "-3.25"));
    EXPECT_FLOAT_EQ(GameConstants::HitLineY, -3.25f);
    // Under the comma locale this text would mean 0.5, so refusing it shows that the reading does
    // not depend on the machine's settings. NoteDelay stays at its default.
    EXPECT_FALSE(GameConstants::ApplyRemoteValue("DTCDEF", "0,5"));  // not a decimal mark here
    EXPECT_FLOAT_EQ(GameConstants::NoteDelay, 0.175f);

    // Both locales belong to the process and would affect later tests. The checks above are
    // EXPECTs, so a failed one still gets here.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
}

}  // namespace

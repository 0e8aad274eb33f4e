#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "sdk/console/DebugConsole.h"

using sdk::console::DebugConsole;

namespace {

// What the registered commands received, by the type their parameter has.
using Received = std::variant<std::monostate, int, float, std::string, bool>;

class DebugConsoleTest : public ::testing::Test {
protected:
    DebugConsoleTest() {
        console.registerCommand("kc", "Khong chet", std::function<void(int)>([this](int v) { got("kc", v); }));
        console.registerCommand("sc", "Swap Character", std::function<void()>([this] { got("sc", {}); }));
        console.registerCommand("cl", "Change level", std::function<void(int)>([this](int v) { got("cl", v); }));
        console.registerCommand("nl", "Next level", std::function<void()>([this] { got("nl", {}); }));
        console.registerCommand("cw", "Change week", std::function<void(int)>([this](int v) { got("cw", v); }));
        console.registerCommand("cli", "Change level id",
                                std::function<void(const std::string&)>([this](const std::string& v) { got("cli", v); }));
        console.registerCommand("speed", "Note speed", std::function<void(float)>([this](float v) { got("speed", v); }));
        console.registerCommand("ops", "Opponent notes", std::function<void(bool)>([this](bool v) { got("ops", v); }));
    }
    void got(std::string word, Received value) { calls.push_back({std::move(word), std::move(value)}); }
    std::string lastLine() const { return console.output().empty() ? "" : console.output().back(); }

    DebugConsole console;
    std::vector<std::pair<std::string, Received>> calls;
};

struct GoodLine {
    const char* line;
    const char* word;
    Received value;
};

TEST_F(DebugConsoleTest, TypedLinesReachTheirCommandsWithArgumentsOfTheRightType) {
    const GoodLine cases[] = {
        {"kc 0", "kc", 0},
        {"kc 5", "kc", 5},
        {"kc -1", "kc", -1},
        {"sc", "sc", {}},
        {"  nl  ", "nl", {}},
        {"cl 12", "cl", 12},
        {"cw 3", "cw", 3},
        {"cli abc", "cli", std::string("abc")},
        {"cli \"two words\"", "cli", std::string("two words")},
        {"speed 1.5", "speed", 1.5f},
        {"ops off", "ops", false},
        {"ops true", "ops", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        calls.clear();
        EXPECT_TRUE(console.execute(c.line));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].first, c.word);
        EXPECT_EQ(calls[0].second, c.value);
    }
}

struct BadLine {
    const char* line;
    const char* printed;
};

TEST_F(DebugConsoleTest, BadLinesRunNothingAndSayWhyInOneLine) {
    const BadLine cases[] = {
        {"kc x", "kc: 'x' is not a whole number (usage: kc <int>)"},
        {"kc 1.5", "kc: '1.5' is not a whole number (usage: kc <int>)"},
        {"kc 99999999999", "kc: '99999999999' is not a whole number (usage: kc <int>)"},
        {"cl abc", "cl: 'abc' is not a whole number (usage: cl <int>)"},
        {"speed fast", "speed: 'fast' is not a number (usage: speed <float>)"},
        {"ops maybe", "ops: 'maybe' is not true or false (usage: ops <true/false>)"},
        {"kc", "kc: needs 1 argument, got 0 (usage: kc <int>)"},
        {"kc 1 2", "kc: needs 1 argument, got 2 (usage: kc <int>)"},
        {"sc now", "sc: takes no arguments, got 1 (usage: sc)"},
        {"cli \"open", "A quote is not closed: cli \"open"},
        {"xyz 1", "Unknown command 'xyz'. Type 'help' for the list."},
        {"KC 0", "Unknown command 'KC'. Type 'help' for the list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(console.execute(c.line));
        EXPECT_EQ(lastLine(), c.printed);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(DebugConsoleTest, RegisteringAWordAgainReplacesItsCommand) {
    int second = -100;
    console.registerCommand("kc", "Khong chet", std::function<void(int)>([&](int v) { second = v; }));
    console.execute("kc 7");
    EXPECT_EQ(second, 7);
    EXPECT_TRUE(calls.empty());
    int kcCount = 0;
    for (auto& c : console.commands()) kcCount += c.word == "kc";
    EXPECT_EQ(kcCount, 1);
}

TEST_F(DebugConsoleTest, HelpListsEachCommandWithItsUsageAndDescription) {
    console.execute("help");
    const auto& out = console.output();
    EXPECT_NE(std::find(out.begin(), out.end(), "kc <int> - Khong chet"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "cli <text> - Change level id"), out.end());
    EXPECT_NE(std::find(out.begin(), out.end(), "sc - Swap Character"), out.end());
}

TEST_F(DebugConsoleTest, ACommandThatThrowsIsReportedAndTheConsoleGoesOn) {
    console.registerCommand("boom", "Fails", std::function<void()>([] { throw std::runtime_error("no stage"); }));
    EXPECT_FALSE(console.execute("boom"));
    EXPECT_EQ(lastLine(), "boom failed: no stage");
    EXPECT_TRUE(console.execute("sc"));
}

TEST_F(DebugConsoleTest, TheHistoryStepsBackAndForthThroughTypedLines) {
    console.execute("kc 0");
    console.execute("sc");
    console.execute("sc");  // a repeat is kept once
    console.execute("kc x");
    EXPECT_EQ(console.history(), (std::vector<std::string>{"kc 0", "sc", "kc x"}));
    EXPECT_EQ(console.historyPrevious(), "kc x");
    EXPECT_EQ(console.historyPrevious(), "sc");
    EXPECT_EQ(console.historyPrevious(), "kc 0");
    EXPECT_EQ(console.historyPrevious(), std::nullopt);
    EXPECT_EQ(console.historyNext(), "sc");
    EXPECT_EQ(console.historyNext(), "kc x");
    EXPECT_EQ(console.historyNext(), "");
    EXPECT_EQ(console.historyNext(), std::nullopt);

    console.input = "cw 2";
    console.submit();
    EXPECT_EQ(console.input, "");
    EXPECT_EQ(calls.back().first, "cw");
}

void staticNotDie(int) {}

TEST_F(DebugConsoleTest, AStaticMethodRegistersDirectly) {
    console.registerCommand("kc", "Khong chet", &staticNotDie);
    EXPECT_TRUE(console.execute("kc 3"));
}

}  // namespace

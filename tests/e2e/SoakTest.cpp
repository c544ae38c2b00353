// The soak: the factory script (three miners, conveyor chains, three sorters
// with edited lists, nine drone ports, then blocks removed and placed again
// while ore travels) for 100 minutes of game time, headless and unpaced, read
// back from the call trace. Each run writes some gigabytes of trace, so it is
// a command, not part of the test run: scripts/soak.sh (it sets
// TRELLWICK_SOAK=1). The reader of the trace is tested here on made-up traces.
#include "ScriptedGame.h"
#include "SoakTrace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A HUD text as the game renders it.
std::string FullWidth(const std::string &ascii)
{
    std::string out;
    for (const char c : ascii) {
        uint32_t code = 0;
        if (c >= '0' && c <= '9') {
            code = 0xFF10 + static_cast<uint32_t>(c - '0');
        } else if (c == '-') {
            code = 0x30FC;
        } else if (c == '+') {
            code = 0xFF0B;
        } else if (c == ':') {
            code = 0xFF1A;
        } else {
            out += c;
            continue;
        }
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// A made-up trace of the HUD's texts: a start, checkpoints, the last frames.
class FakeSoak {
public:
    std::ostringstream trace;
    int texts = 0;

    void Frame(int64_t n) { trace << "frame " << n << "\n"; }
    // Renders and draws a text at (x, y); the money text is drawn right-aligned.
    void Text(const std::string &ascii, double x, double y, bool money = false)
    {
        const std::string name = "text#" + std::to_string(++texts);
        trace << "MakeFontTex tandrisk.ttf 32 2 \"" << FullWidth(ascii) << "\" -> " << name
              << " 100 40\n";
        if (money) {
            x = SoakTrace::moneyTextRight - 100;
            trace << "DrawTex " << name << " 0 0 100 40 " << x + moneyShadowOffset
                  << " 44 100 40 0 0 0 1\n";
        }
        trace << "DrawTex " << name << " 0 0 100 40 " << x << ' ' << y << " 100 40 1 1 1 1\n";
    }
    void Hud(int64_t frame, const std::string &money, const std::string &clock,
             const std::string &total, bool checkpoint = false)
    {
        Frame(frame);
        Text(money, 0, 0, true);
        Text(total, earnedTextX, hudTextTop);
        Text(clock, clockTextX, hudTextTop);
        if (checkpoint) {
            Text(total, snapEarnedTextX, hudTextTop);
            Text(clock, snapClockTextX, hudTextTop);
        }
    }
    // A whole run: a checkpoint every snapMinutes, the clock ending at its
    // last minute's :59 with `money` and the sales total `total`.
    void Run(const std::string &money, const std::string &total,
             int64_t lastCheckpoint = clockLastMinute / snapMinutes * snapMinutes)
    {
        Hud(7, "2000", "00:00", "0000000000");
        for (int64_t minute = snapMinutes; minute <= lastCheckpoint; minute += snapMinutes) {
            Hud(7 + minute * 3600, "2100", SoakTrace::ClockText(minute, 0), "0000000500", true);
        }
        trace << "rss 36000 50000\n";
        Hud(360006, money, SoakTrace::ClockText(clockLastMinute, 59), total);
        trace << "rss 360000 50900\n";
    }
};

const std::string ledger = "1 move 1 1\n# ledger 20 buy 300\n# ledger 30 buy 100\n"
                           "# ledger 40 refund 100\n# ledger 400000 buy 100\n";

std::vector<std::string> ProblemsOf(const std::string &trace)
{
    SoakTrace soak;
    std::istringstream script(ledger);
    soak.ReadLedger(script);
    std::istringstream in(trace);
    soak.ReadTrace(in);
    return soak.Problems();
}

// Pins: startMoney
TEST(SoakTrace, AWholeRunWithTheRightMoneyHasNoProblem)
{
    FakeSoak run;
    // 2000 - 300 - 100 + 100 + 1234; the purchase after the end does not count.
    run.Run("2934", "0000001234");
    EXPECT_EQ(ProblemsOf(run.trace.str()), std::vector<std::string>{});
}

// Pins: startMoney
TEST(SoakTrace, EachFailingCheckIsReported)
{
    struct Case {
        const char *name;
        std::string trace;
        std::string said;
    };
    FakeSoak wrongMoney;
    wrongMoney.Run("2935", "0000001234");
    FakeSoak negative;
    negative.Run("-66", "0000001234"); // money may go below zero, and is read so
    FakeSoak shortRun;
    shortRun.Run("2934", "0000001234", snapMinutes);
    FakeSoak stopped;
    stopped.Run("2934", "0000001234");
    const std::string early = SoakTrace::ClockText(clockLastMinute, 58);
    stopped.Hud(360010, "2934", early, "0000001234");
    FakeSoak refused;
    refused.Run("2934", "0000001234");
    refused.trace << "DrawTex nomoney.qvtex 0 0 256 256 10 10 256 256 1 1 1 1\n";
    FakeSoak leaking;
    leaking.Run("2934", "0000001234");
    leaking.trace << "rss 360001 52000\n";
    const Case cases[] = {
        {"money one off", wrongMoney.trace.str(), "shows 2935 but 2000 - purchases + refunds + sales 1234 make 2934"},
        {"money below zero", negative.trace.str(), "shows -66 but"},
        {"a checkpoint missing", shortRun.trace.str(),
         "checkpoints taken: " + SoakTrace::ClockText(snapMinutes, 0)},
        {"the clock stopped a second early", stopped.trace.str(),
         "the clock ends at \"" + early + "\""},
        {"a refused purchase", refused.trace.str(), "not-enough-money sign was drawn 1 times"},
        {"memory growing", leaking.trace.str(), "grew by 2000 KiB"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = ProblemsOf(c.trace);
        ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
        EXPECT_NE(problems[0].find(c.said), std::string::npos) << problems[0];
    }
}

TEST(SoakTrace, FullWidthTextsReadBack)
{
    EXPECT_EQ(SoakTrace::FromFullWidth(FullWidth("-12+3:45")), "-12+3:45");
    EXPECT_EQ(SoakTrace::FromFullWidth("a\xE3\x81\x82"), "a?"); // anything else stays visible
}

// Game-scene tick T runs in engine frame T + 6: the title and the help take
// the first six frames of the script.
constexpr int64_t firstSceneFrame = 7;
constexpr int64_t soakTicks = 360000;

TEST(Soak, AHundredMinutesOfFactoryKeepMoneyClockAndMemory)
{
    if (ScriptedGame::EnvText("TRELLWICK_SOAK", "0") == "0") {
        GTEST_SKIP() << "a long run: scripts/soak.sh";
    }
    const fs::path build = TRELLWICK_BUILD_DIR;
    const fs::path dir = ScriptedGame::EnvText("TRELLWICK_SOAK_DIR", (build / "tests" / "soak").string());
    fs::create_directories(dir);
    const int64_t ticks = ScriptedGame::EnvNumber("TRELLWICK_SOAK_TICKS", soakTicks);
    const int64_t frames = ticks + firstSceneFrame; // the last Act ends the run
    const fs::path program = ScriptedGame::EnvText("TRELLWICK_SOAK_PROGRAM",
                                                   (build / "trellwick_checked").string());
    const fs::path script = dir / "factory.txt";
    ScriptedGame::Generate({"factory", std::to_string(frames)}, script);

    // Two runs by default, compared for determinism; TRELLWICK_SOAK_RUNS
    // lists the configurations (nodraw, opengl, software).
    std::vector<std::string> configs;
    std::istringstream list(ScriptedGame::EnvText("TRELLWICK_SOAK_RUNS", "nodraw,nodraw"));
    for (std::string config; std::getline(list, config, ',');) {
        configs.push_back(config);
    }
    std::vector<ChildRequest> runs;
    std::vector<fs::path> traces;
    for (size_t i = 0; i < configs.size(); ++i) {
        traces.push_back(dir / ("run-" + std::to_string(i) + "-" + configs[i] + ".trace"));
        std::vector<std::string> environment = {
            "VOSTREL_RSS=" + std::to_string(ticks / 10) + "," + std::to_string(ticks)};
        if (configs[i] != "nodraw") {
            environment.push_back("VOSTREL_NODRAW=");
            environment.push_back("SDL_RENDER_DRIVER=" + configs[i]);
        }
        runs.push_back(ScriptedGame::Request(program, script, frames, traces.back(), environment));
        runs.back().timeoutSeconds = 6 * 3600;
    }
    const std::vector<ChildOutcome> outcomes = ChildProcess::RunAll(
        runs, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(traces[i].string());
        ASSERT_TRUE(outcomes[i].exited && outcomes[i].exitCode == 0)
            << outcomes[i].Describe() << ": " << outcomes[i].stderrText;
        EXPECT_EQ(outcomes[i].stderrText, "");
        SoakTrace soak;
        std::ifstream scriptIn(script);
        soak.ReadLedger(scriptIn);
        std::ifstream traceIn(traces[i]);
        soak.ReadTrace(traceIn);
        EXPECT_EQ(soak.Problems(), std::vector<std::string>{});
        std::cout << "soak " << configs[i] << ": " << soak.Summary() << "\n";
        if (i > 0) {
            EXPECT_EQ(ScriptedGame::HashFile(traces[i]), ScriptedGame::HashFile(traces[0]))
                << "the traces of the same script differ";
        }
    }
    if (!HasFailure()) {
        fs::remove_all(dir); // some gigabytes of trace
    }
}

} // namespace

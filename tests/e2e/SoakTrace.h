// Reads the call trace of a long factory run and its input script's ledger,
// and says what does not hold: the clock text ends at its last minute's :59,
// the checkpoints show one every snapMinutes up to it, in order, the money
// text equals the starting money - purchases + refunds + the sales total
// text, no purchase was refused, and resident memory grows by at most 1 MiB
// between the two frames it was traced at. The HUD's texts are told apart by
// where they are drawn.
#pragma once

#include "common/ScreenLayout.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class SoakTrace {
public:
    // "# ledger <frame> buy|refund <amount>" lines of the input script.
    void ReadLedger(std::istream &script);
    void ReadTrace(std::istream &trace);
    std::vector<std::string> Problems() const;
    // The figures, in one line.
    std::string Summary() const;

    // A HUD text as plain ASCII: full-width digits, sign and colon mapped back.
    static std::string FromFullWidth(const std::string &utf8);
    // The clock's text, "mm:ss".
    static std::string ClockText(int64_t minute, int64_t second);

    // The money text's right end: the tray's, less the inset.
    static constexpr double moneyTextRight = moneyTrayX + moneyTrayHalfW - moneyTextInset;

private:
    struct Entry {
        int64_t frame;
        int64_t amount; // negative for a purchase
    };
    void Draw(const std::string &line);

    std::vector<Entry> ledger;
    std::unordered_map<std::string, std::string> texts; // text#N -> its words
    int64_t frame = 0;
    std::string clock;
    std::string money;
    std::string lastTotalName;
    // The frame of the last new sales total and the money drawn in that frame.
    int64_t totalFrame = -1;
    std::string totalAtFrame;
    std::string moneyAtTotal;
    std::vector<std::string> checkpoints;
    std::string lastCheckpointName;
    int64_t noMoneyDraws = 0;
    std::map<int64_t, int64_t> rss; // frame -> KiB
};

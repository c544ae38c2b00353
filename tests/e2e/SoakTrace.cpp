/*
 * Turns a factory run's call trace and its script's ledger into a list of failed checks.
 * ReadLedger collects the script's "# ledger" entries. ReadTrace walks the trace keeping the
 * current frame, each rendered text's words by texture name, and the traced resident memory, and
 * passes every DrawTex line to Draw, which tells the HUD texts apart by position and colour.
 * Problems and Summary only read the state both readers leave, so they belong after them.
 */
#include "SoakTrace.h"

#include "common/GameNumbers.h"

#include <sstream>

namespace {

// Allowed resident-memory growth in KiB, 1 MiB, between the earliest and latest traced frame.
constexpr int64_t rssSlackKiB = 1024;

// The Nth field of a trace line, 0 being the call.
std::vector<std::string> Words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

bool Near(double value, double target)
{
    return value > target - 0.01 && value < target + 0.01;
}

// Accepts an optional leading minus and decimal digits only: "-66" gives -66 with ok true; "",
// "12a" or "+5" give ok false.
int64_t Number(const std::string &text, bool &ok)
{
    ok = !text.empty();
    int64_t value = 0;
    size_t i = 0;
    const bool minus = ok && text[0] == '-';
    for (i = minus ? 1 : 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            ok = false;
            return 0;
        }
        value = value * 10 + (text[i] - '0');
    }
    // A lone "-" has no digits, so it fails here.
    ok = ok && text.size() > (minus ? 1u : 0u);
    return minus ? -value : value;
}

} // namespace

std::string SoakTrace::ClockText(int64_t minute, int64_t second)
{
    // ClockText(5, 7) is "05:07"; values of 10 or more print unpadded.
    const auto twoDigits = [](int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return twoDigits(minute) + ":" + twoDigits(second);
}

std::string SoakTrace::FromFullWidth(const std::string &utf8)
{
    std::string out;
    // Decodes UTF-8 by its lead byte's high bits and the low six bits of each following byte:
    // "\xEF\xBC\x91" gives 0xFF11, read back as '1'. A sequence cut short by the string's end uses
    // the bytes there are.
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t code = c;
        size_t length = 1;
        if (c >= 0xF0) {
            length = 4;
            code = c & 0x07;
        } else if (c >= 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xC0) {
            length = 2;
            code = c & 0x1F;
        }
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += length;
        if (code >= 0xFF10 && code <= 0xFF19) {
            out += static_cast<char>('0' + (code - 0xFF10));
        } else if (code == 0x30FC) {
            out += '-';
        } else if (code == 0xFF0B) {
            out += '+';
        } else if (code == 0xFF1A) {
            out += ':';
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            out += '?';
        }
    }
    return out;
}

void SoakTrace::ReadLedger(std::istream &script)
{
    for (std::string line; std::getline(script, line);) {
        const std::vector<std::string> words = Words(line);
        // Only five-word "# ledger" lines count; the script's input commands, such as "1 move 1
        // 1", are skipped.
        if (words.size() == 5 && words[0] == "#" && words[1] == "ledger") {
            bool ok = false;
            const int64_t at = Number(words[2], ok);
            const int64_t amount = Number(words[4], ok);
            // Any kind but "buy" adds: "buy 300" gives -300, "refund 100" gives +100.
            ledger.push_back({at, words[3] == "buy" ? -amount : amount});
        }
    }
}

void SoakTrace::ReadTrace(std::istream &trace)
{
    for (std::string line; std::getline(trace, line);) {
        if (line.rfind("frame ", 0) == 0) {
            frame = std::stoll(line.substr(6));
            // Clearing money at each frame means the money kept with a sales total was drawn in
            // that same frame.
            money.clear();
        } else if (line.rfind("DrawTex ", 0) == 0) {
            Draw(line);
        } else if (line.rfind("MakeFontTex ", 0) == 0) {
            // MakeFontTex <font> <size> <option> "<text>" -> text#N <w> <h>
            const size_t open = line.find('"');
            const size_t close = line.rfind('"');
            // The text lies between the first and last quote; after the last come "->" and the
            // texture name, hence after[1].
            const std::vector<std::string> after = Words(line.substr(close + 1));
            if (open != std::string::npos && close > open && after.size() >= 2) {
                texts[after[1]] = FromFullWidth(line.substr(open + 1, close - open - 1));
            }
        } else if (line.rfind("rss ", 0) == 0) {
            const std::vector<std::string> words = Words(line);
            if (words.size() == 3) {
                // A later rss line for the same frame replaces the earlier.
                rss[std::stoll(words[1])] = std::stoll(words[2]);
            }
        }
    }
}

void SoakTrace::Draw(const std::string &line)
{
    // DrawTex <name> sx sy sw sh dx dy dw dh r g b a
    const std::vector<std::string> words = Words(line);
    // The call, the name and twelve numbers; other lines are ignored.
    if (words.size() != 14) {
        return;
    }
    const std::string &name = words[1];
    if (name.rfind("nomoney", 0) == 0) {
        ++noMoneyDraws;
        return;
    }
    const auto text = texts.find(name);
    // Only textures made by MakeFontTex are read as texts.
    if (text == texts.end()) {
        return;
    }
    const double sw = std::stod(words[4]);
    const double dx = std::stod(words[6]);
    const double dy = std::stod(words[7]);
    const double red = std::stod(words[10]);
    // The money text is right-aligned, so it is found by its right end dx + sw; its shadow shares
    // that end but is drawn with red 0.
    if (Near(dx + sw, moneyTextRight) && Near(red, 1.0)) {
        money = text->second; // the money text, not its shadow
    } else if (Near(dx, clockTextX) && Near(dy, hudTextTop)) {
        clock = text->second;
    } else if (Near(dx, earnedTextX) && Near(dy, hudTextTop) && name != lastTotalName) {
        lastTotalName = name;
        totalFrame = frame;
        totalAtFrame = text->second;
        moneyAtTotal = money;
    } else if (Near(dx, snapClockTextX) && Near(dy, hudTextTop) && name != lastCheckpointName) {
        lastCheckpointName = name;
        checkpoints.push_back(text->second);
    }
}

std::vector<std::string> SoakTrace::Problems() const
{
    std::vector<std::string> problems;
    const std::string lastClock = ClockText(clockLastMinute, 59);
    if (clock != lastClock) {
        problems.push_back("the clock ends at \"" + clock + "\", not " + lastClock);
    }
    std::vector<std::string> expected;
    // Every checkpoint the clock takes before it stops.
    for (int64_t minute = snapMinutes; minute <= clockLastMinute; minute += snapMinutes) {
        expected.push_back(ClockText(minute, 0));
    }
    if (checkpoints != expected) {
        std::string seen;
        for (const std::string &c : checkpoints) {
            seen += " " + c;
        }
        problems.push_back("checkpoints taken:" + (seen.empty() ? std::string(" none") : seen));
    }
    bool totalOk = false;
    bool moneyOk = false;
    const int64_t total = Number(totalAtFrame, totalOk);
    const int64_t shown = Number(moneyAtTotal, moneyOk);
    if (!totalOk || !moneyOk) {
        problems.push_back("no sales total or money text to compare (total \"" + totalAtFrame +
                           "\", money \"" + moneyAtTotal + "\")");
    } else {
        int64_t due = startMoney + total;
        for (const Entry &entry : ledger) {
            // Only entries up to the total's frame count: 2000 - 300 - 100 + 100 + 1234 = 2934 at
            // frame 360006, the buy at 400000 left out.
            due += entry.frame <= totalFrame ? entry.amount : 0;
        }
        if (shown != due) {
            problems.push_back("frame " + std::to_string(totalFrame) + ": the money text shows " +
                               std::to_string(shown) + " but " + std::to_string(startMoney) +
                               " - purchases + refunds + sales " + std::to_string(total) +
                               " make " + std::to_string(due));
        }
    }
    if (noMoneyDraws > 0) {
        problems.push_back("the not-enough-money sign was drawn " + std::to_string(noMoneyDraws) +
                           " times: a scripted purchase was refused, so the ledger is wrong");
    }
    if (rss.size() >= 2) {
        // The map is ordered by frame, so this compares the earliest and latest traced frames:
        // 50000 to 52000 KiB is 2000, over the slack.
        const int64_t growth = rss.rbegin()->second - rss.begin()->second;
        if (growth > rssSlackKiB) {
            problems.push_back("resident memory grew by " + std::to_string(growth) + " KiB from frame " +
                               std::to_string(rss.begin()->first) + " to frame " +
                               std::to_string(rss.rbegin()->first));
        }
    }
    return problems;
}

std::string SoakTrace::Summary() const
{
    std::string out = "clock " + clock + ", " + std::to_string(checkpoints.size()) +
                      " checkpoints, at frame " + std::to_string(totalFrame) + " money " +
                      moneyAtTotal + " against sales total " + totalAtFrame + ", " +
                      std::to_string(ledger.size()) + " ledger entries";
    // One figure per traced frame, in frame order.
    for (const auto &[at, kib] : rss) {
        out += ", rss at frame " + std::to_string(at) + ": " + std::to_string(kib) + " KiB";
    }
    return out;
}

/*
 * Parses the engine's frame-times log line by line into a FrameTimesLog, choosing the fields by
 * each line's first word and skipping lines of any other kind; a missing file yields the defaults.
 */
#include "tests/support/FrameTimesLog.h"

#include <fstream>
#include <sstream>

FrameTimesLog FrameTimesLog::Read(const std::string &path)
{
    FrameTimesLog log;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "init") {
            words >> log.initStart >> log.initEnd;
        } else if (kind == "act") {
            int frame = 0;
            Pass pass;
            words >> frame >> pass.start >> pass.shown >> pass.end;
            // A frame number seen twice keeps the later line's times.
            log.passes[frame] = pass;
        } else if (kind == "drop") {
            words >> log.drop;
        }
    }
    return log;
}

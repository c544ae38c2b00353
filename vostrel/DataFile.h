// A file of the Data folder made ready for use: read whole and, for a
// picture, decoded; for a font, checked. Nothing here ends the process or
// touches process-wide state, so it runs on any thread: what went wrong is
// kept and reported when the game asks for the file.
#pragma once

#include "Picture.h"

#include <string>
#include <vector>

namespace vostrel {

enum class DataKind { picture, font };

struct DataFile {
    std::string error;                // why the file cannot be used; empty when it can
    Picture picture;                  // a picture's pixels
    std::vector<unsigned char> bytes; // a font's bytes

    // Reads (and decodes or checks) the file at `path`.
    static DataFile Prepare(DataKind kind, const std::string &path);
};

} // namespace vostrel

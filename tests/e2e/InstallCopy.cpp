#include "InstallCopy.h"

namespace fs = std::filesystem;

namespace {

// A hard link to the file where it can be: the copy stays as it is.
void LinkOrCopy(const fs::path &from, const fs::path &to)
{
    std::error_code error;
    fs::create_hard_link(from, to, error);
    if (error) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
}

} // namespace

void CopyInstall(const fs::path &build, const fs::path &dir, const std::string &program,
                 const std::string &except)
{
    fs::create_directories(dir / "Data");
    LinkOrCopy(build / program, dir / program);
    for (const auto &entry : fs::directory_iterator(build / "Data")) {
        if (entry.is_regular_file() && entry.path().filename() != except) {
            LinkOrCopy(entry.path(), dir / "Data" / entry.path().filename());
        }
    }
}

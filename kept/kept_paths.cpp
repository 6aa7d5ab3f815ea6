// Where the kept files live, after the XDG base directory rules.
#include "kept/kept_paths.h"

#include <cstdlib>

namespace irodorin {
namespace {

// Builds the paths of the three kept files as a base folder, then the app folder, then the file
// name. The base comes from an absolute XDG variable or, failing that, from the home folder plus a
// fixed suffix. The versions with parameters take the variables as arguments so they can be
// tested; the versions without them read the environment.
bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// Example: xdg "/x/" gives "/x" + "/" + APP_FOLDER + "/game.json"; with xdg unset and home "/",
// home strips to nothing and the base is "/.local/state".
std::string keptPath(const char* xdg, const char* home, const char* fallback, const char* name) {
    std::string base;
    if (absolute(xdg)) {
        base = withoutTrailingSlashes(xdg);
    } else if (absolute(home)) {
        base = withoutTrailingSlashes(home) + fallback;
    } else {
        return "";
    }
    return base + "/" + APP_FOLDER + "/" + name;
}

}  // namespace

std::string savedGamePath(const char* xdgStateHome, const char* home) {
    return keptPath(xdgStateHome, home, "/.local/state", "game.json");
}

std::string recordsPath(const char* xdgDataHome, const char* home) {
    return keptPath(xdgDataHome, home, "/.local/share", "records.json");
}

std::string solvesPath(const char* xdgDataHome, const char* home) {
    return keptPath(xdgDataHome, home, "/.local/share", "solves.jsonl");
}

std::string savedGamePath() {
    return savedGamePath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::string recordsPath() { return recordsPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

std::string solvesPath() { return solvesPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

}  // namespace irodorin

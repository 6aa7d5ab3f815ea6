// Where the kept files live, after the XDG base directory rules.
#pragma once

#include <string>

namespace irodorin {

inline constexpr const char* APP_FOLDER = "com.example.Irodorin";

// $XDG_STATE_HOME/com.example.Irodorin/game.json, or under $HOME/.local/state. A relative or
// empty XDG variable is ignored, as the rules ask; without a usable home the result is "".
std::string savedGamePath(const char* xdgStateHome, const char* home);
// $XDG_DATA_HOME/com.example.Irodorin/records.json, or under $HOME/.local/share.
std::string recordsPath(const char* xdgDataHome, const char* home);

// $XDG_DATA_HOME/com.example.Irodorin/solves.jsonl, beside the records.
std::string solvesPath(const char* xdgDataHome, const char* home);

// The same, read from the environment.
std::string savedGamePath();
std::string recordsPath();
std::string solvesPath();

}  // namespace irodorin

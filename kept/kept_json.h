// The pieces both kept files share: their frame, the book they name, and strict field reading.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "puzzle/book_id.h"

namespace irodorin::kept_json {

using Json = nlohmann::json;

// Thrown by the readers below with the fault a player's stderr line will name; caught at the
// edge of each file kind's reader and never let out of it.
struct Fault {
    std::string text;
};

// The parsed document of a kept file of `format`, checked for its frame: a JSON object holding
// "format" equal to `format`, "version" no newer than `version`, and no keys but `keys` (the
// frame's own two included).
Json parseFrame(std::string_view text, std::string_view format, int version,
                std::initializer_list<std::string_view> keys);
// A fresh document of `format` at `version`.
Json frame(std::string_view format, int version);

// The member `key` of `object`, which must be there; its kind is checked by the getters below.
const Json& member(const Json& object, std::string_view key);
std::int64_t integer(const Json& object, std::string_view key, std::int64_t low, std::int64_t high);
bool boolean(const Json& object, std::string_view key);
std::string text(const Json& object, std::string_view key, std::size_t longest);
// Exactly 81 characters, each a digit from `low` to `high`.
std::string digits(const Json& object, std::string_view key, char low, char high);
// Only `keys` may stand in `object`, which must be an object.
void onlyKeys(const Json& object, std::string_view what,
              std::initializer_list<std::string_view> keys);

Json bookJson(const BookId& book);
BookId bookFromJson(const Json& json);

}  // namespace irodorin::kept_json

// The pieces both kept files share: their frame, the book they name, and strict field reading.
#include "kept/kept_json.h"

#include <algorithm>

#include "puzzle/cell_index.h"

namespace irodorin::kept_json {
namespace {

// Reads and writes the JSON that the kept files share: frame stamps a new document with its format
// and version, and parseFrame checks such a document before any field is read. The field readers
// each look up one key and throw Fault when the key is missing, of the wrong kind or out of
// bounds, and the message names the key in quotes. A caller can therefore read every field in a
// row and catch once. bookJson and bookFromJson turn a BookId into a small object and back, and
// onlyKeys rejects any key that the book's kind does not use.
[[noreturn]] void fail(std::string text) { throw Fault{std::move(text)}; }

std::string named(std::string_view key) {
    std::string text(1, '"');
    text += key;
    text += '"';
    return text;
}

// Indexed by BookId::Kind: bookJson writes KIND_NAMES[kind], and bookFromJson turns a found name's
// position back into the kind, so this order must follow the enum's.
constexpr std::string_view KIND_NAMES[] = {"standard", "graded", "file", "clipboard"};

}  // namespace

Json frame(std::string_view format, int version) {
    Json json = Json::object();
    json["format"] = format;
    json["version"] = version;
    return json;
}

Json parseFrame(std::string_view text, std::string_view format, int version,
                std::initializer_list<std::string_view> keys) {
    // Parsed with no callback and with exceptions off, so bad input comes back as a discarded
    // value rather than a throw, and every failure leaves as a Fault.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) fail(text.empty() ? "empty" : "not JSON, or cut short");
    if (!json.is_object()) fail("not a file of this game");
    const auto found = json.find("format");
    if (found == json.end() || !found->is_string() || found->get<std::string>() != format) {
        fail("not a file of this kind");
    }
    const auto versionFound = json.find("version");
    if (versionFound == json.end() || !versionFound->is_number_integer()) fail("no version");
    // A file stamped 3, read by a game that knows versions up to 2, fails here; a version below 1
    // is refused next, so only 1 through `version` pass.
    if (versionFound->get<std::int64_t>() > version) {
        fail("written by a newer version of the game");
    }
    if (versionFound->get<std::int64_t>() < 1) fail("no such version");
    // The keys are checked last, once the frame is known to be of this kind, so a foreign file is
    // named as foreign rather than for its unknown keys.
    onlyKeys(json, "the file", keys);
    return json;
}

void onlyKeys(const Json& object, std::string_view what,
              std::initializer_list<std::string_view> keys) {
    if (!object.is_object()) fail(std::string(what) + " is not an object");
    for (const auto& item : object.items()) {
        // Each key present must be one of `keys`; a key that is absent is no fault here, since
        // member reports it when it is read.
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            fail(std::string(what) + " holds an unknown " + named(item.key()));
        }
    }
}

const Json& member(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end()) fail("no " + named(key));
    return *found;
}

std::int64_t integer(const Json& object, std::string_view key, std::int64_t low,
                     std::int64_t high) {
    const Json& value = member(object, key);
    if (!value.is_number_integer()) fail(named(key) + " is not a whole number");
    // Unsigned values past the signed range are out of every range here.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
        fail(named(key) + " is out of range");
    }
    // After the unsigned check above, the value fits int64_t, so the range test sees its true
    // value.
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) fail(named(key) + " is out of range");
    return number;
}

bool boolean(const Json& object, std::string_view key) {
    const Json& value = member(object, key);
    if (!value.is_boolean()) fail(named(key) + " is not true or false");
    return value.get<bool>();
}

std::string text(const Json& object, std::string_view key, std::size_t longest) {
    const Json& value = member(object, key);
    if (!value.is_string()) fail(named(key) + " is not a text");
    std::string result = value.get<std::string>();
    if (result.size() > longest) fail(named(key) + " is too long");
    // A NUL inside the text is refused, even though JSON can carry one as an escape.
    if (result.find('\0') != std::string::npos) fail(named(key) + " holds a NUL");
    return result;
}

std::string digits(const Json& object, std::string_view key, char low, char high) {
    // Read with CELL_COUNT as the longest, so a longer text fails as too long before the digit
    // check, and a shorter one fails the size test below.
    std::string result = text(object, key, CELL_COUNT);
    if (result.size() != CELL_COUNT ||
        !std::all_of(result.begin(), result.end(), [&](char c) { return c >= low && c <= high; })) {
        fail(named(key) + " is not 81 digits from " + low + " to " + high);
    }
    return result;
}

Json bookJson(const BookId& book) {
    Json json = Json::object();
    // Only Graded writes a level and only File writes a path, which matches the keys that
    // bookFromJson allows for each kind.
    json["kind"] = KIND_NAMES[static_cast<int>(book.kind)];
    if (book.kind == BookId::Kind::Graded) json["level"] = levelKey(book.level);
    if (book.kind == BookId::Kind::File) json["path"] = book.path;
    return json;
}

BookId bookFromJson(const Json& json) {
    if (!json.is_object()) fail("\"book\" is not an object");
    // 16 bounds the kind's text, so a longer one fails as too long before the name lookup.
    const std::string kind = text(json, "kind", 16);
    BookId book;
    const auto found = std::find(std::begin(KIND_NAMES), std::end(KIND_NAMES), kind);
    if (found == std::end(KIND_NAMES)) fail("no such book kind " + named(kind));
    book.kind = static_cast<BookId::Kind>(found - std::begin(KIND_NAMES));
    switch (book.kind) {
        case BookId::Kind::Standard:
        case BookId::Kind::Clipboard:
            onlyKeys(json, "\"book\"", {"kind"});
            break;
        case BookId::Kind::Graded: {
            onlyKeys(json, "\"book\"", {"kind", "level"});
            const auto level = levelFromName(text(json, "level", 32));
            // Only the key is written; the player's name of a level is not a key.
            if (!level || levelKey(*level) != json.at("level").get<std::string>()) {
                fail("no such level");
            }
            book.level = *level;
            break;
        }
        case BookId::Kind::File:
            onlyKeys(json, "\"book\"", {"kind", "path"});
            book.path = text(json, "path", 4096);
            if (book.path.empty() || book.path.front() != '/')
                fail("the book's path is not absolute");
            break;
    }
    return book;
}

}  // namespace irodorin::kept_json

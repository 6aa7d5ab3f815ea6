// Reading and writing the number in the problem-number box.
#include "game/problem_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace irodorin {
namespace {

// One character of the box: its ASCII form for the characters a number may hold, a blank for
// the three blanks allowed around it, and '?' for anything else.
struct Char {
    char ascii;
    std::size_t length;  // UTF-8 bytes consumed
};

Char readChar(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
        const char c = static_cast<char>(byte);
        const bool known = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' ||
                           c == ' ' || c == '\t';
        return {known ? (c == '\t' ? ' ' : c) : '?', 1};
    }
    // Ideographic space U+3000 is E3 80 80; the full-width forms U+FF0B..U+FF19 are EF BC 8B..99.
    if (text.size() - at >= 3) {
        const auto b1 = static_cast<unsigned char>(text[at + 1]);
        const auto b2 = static_cast<unsigned char>(text[at + 2]);
        if (byte == 0xE3 && b1 == 0x80 && b2 == 0x80) return {' ', 3};
        if (byte == 0xEF && b1 == 0xBC) {
            if (b2 >= 0x90 && b2 <= 0x99) return {static_cast<char>('0' + (b2 - 0x90)), 3};
            if (b2 == 0x8B) return {'+', 3};
            if (b2 == 0x8D) return {'-', 3};
            if (b2 == 0x8E) return {'.', 3};
        }
    }
    return {'?', 1};
}

}  // namespace

std::optional<double> parseProblemValue(std::string_view text) {
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Char c = readChar(text, at);
        if (c.ascii == '?') return std::nullopt;
        ascii += c.ascii;
        at += c.length;
    }

    const auto first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    const auto last = ascii.find_last_not_of(' ');
    std::string_view number = std::string_view(ascii).substr(first, last - first + 1);

    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    // What is left must be digits with at most one point and at least one digit.
    std::size_t digits = 0;
    std::size_t points = 0;
    for (const char c : number) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || points > 1) return std::nullopt;

    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), magnitude,
                        std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it does not fit; decide by the digits alone.
        const bool tiny = number.find_first_of("123456789") > number.find('.');
        magnitude = tiny ? 0.0 : std::numeric_limits<double>::max();
    } else if (error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return negative ? -magnitude : magnitude;
}

std::string plainText(double value) {
    if (!std::isfinite(value)) {
        // Nothing the game computes gets here; keep the box readable all the same.
        value = std::isnan(value) ? 0.0 : std::copysign(std::numeric_limits<double>::max(), value);
    }
    if (value == 0.0) return "0";  // minus zero too

    // Fixed notation throughout, so no exponent ever appears; 15 significant digits are as many
    // as a double always keeps, which turns 1.1000000000000001 back into 1.1.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::max(0, 14 - exponent);
    // The longest case is a subnormal: a sign, "0.", and up to 14 + 324 decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") return "0";
    return text;
}

}  // namespace irodorin

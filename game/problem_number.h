// Reading and writing the number in the problem-number box.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace irodorin {

// The box text as a decimal number: optional blanks (space, tab, ideographic space) around an
// optional sign and digits with an optional fraction ("3", "3.", ".5", " -03.50 "). Full-width
// digits, signs and point read as their ASCII forms, since a Japanese input method types those
// by default. No exponent, no inf or nan, no hex, no grouping: such text, and an empty box,
// give nothing. The reading does not depend on the locale, and a number too large for a double
// reads as the largest finite one.
std::optional<double> parseProblemValue(std::string_view text);

// A number as the box shows it: integral values as plain digits ("100", "-2", "0" for minus
// zero), fractions in their shortest form of at most 15 significant digits ("3.5", never
// "1.1000000000000001"). Never an exponent, inf or nan, so whatever it writes reads back.
std::string plainText(double value);

}  // namespace irodorin

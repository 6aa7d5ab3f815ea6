// The colour measure against published figures, and every offered colour set against it.
#include "game/colour_measure.h"

#include <gtest/gtest.h>

#include <string>

#include "game/colour_sets.h"

namespace irodorin {
namespace {

// Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference formula: implementation notes,
// supplementary test data, and mathematical observations": all 34 pairs with their ΔE00.
struct SharmaPair {
    Lab first;
    Lab second;
    // ΔE00 as published, to four decimals; the test's 5e-5 tolerance is half of the last digit.
    double distance;
};

// Several rows pair near-grey colours whose hues lie close to 0 and 180 degrees. That is where the
// hue-difference and mean-hue branches of ciede2000 switch.
constexpr SharmaPair SHARMA_PAIRS[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(Ciede2000, MatchesThePublishedPairsBothWaysRound) {
    // Counts from 1 so the trace names each pair by its place in the published list.
    int row = 0;
    for (const SharmaPair& pair : SHARMA_PAIRS) {
        SCOPED_TRACE("pair " + std::to_string(++row));
        // Swapping the colours flips the sign of every difference, which the squares and the rt *
        // c * h product must cancel. So both orders must reach the same figure.
        EXPECT_NEAR(ciede2000(pair.first, pair.second), pair.distance, 5e-5);
        EXPECT_NEAR(ciede2000(pair.second, pair.first), pair.distance, 5e-5);
    }
}

TEST(Ciede2000, SameColourIsNoDistance) {
    // Uses exact equality because every difference is exactly zero, leaving no room for rounding.
    // The first colour is grey and takes the achromatic path; the second is chromatic.
    EXPECT_EQ(ciede2000({50, 0, 0}, {50, 0, 0}), 0.0);
    EXPECT_EQ(ciede2000({53.2, 80.1, 67.2}, {53.2, 80.1, 67.2}), 0.0);
}

// The colour space's corners, whose CIELAB values under D65 are widely tabulated.
TEST(ColourSpace, KnownColoursInCielab) {
    // Each Lab component is checked to 0.01, through linearRgb and toLab with no simulation.
    const struct {
        const char* name;
        ColorValue color;
        Lab lab;
    } rows[] = {{"white", {0xFFFFFF}, {100.0, 0.0, 0.0}},
                {"black", {0x000000}, {0.0, 0.0, 0.0}},
                {"red", {0xFF0000}, {53.2408, 80.0925, 67.2032}},
                {"green", {0x00FF00}, {87.7347, -86.1827, 83.1793}},
                {"blue", {0x0000FF}, {32.2970, 79.1875, -107.8602}},
                {"grey", {0x808080}, {53.5850, 0.0, 0.0}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Lab lab = toLab(linearRgb(row.color));
        EXPECT_NEAR(lab.l, row.lab.l, 0.01);
        EXPECT_NEAR(lab.a, row.lab.a, 0.01);
        EXPECT_NEAR(lab.b, row.lab.b, 0.01);
    }
}

// The simulations keep greys grey: each matrix's rows sum to one.
TEST(Simulation, GreysStayAsTheyAre) {
    for (const Vision vision : VISIONS) {
        for (const ColorValue grey : {ColorValue{0x000000}, ColorValue{0x808080},
                                      ColorValue{0xC0C0C0}, ColorValue{0xFFFFFF}}) {
            // Each grey must be at distance zero from itself under every vision.
            EXPECT_NEAR(colourDistance(grey, grey, vision), 0.0, 1e-9);
            const LinearRgb seen = simulate(linearRgb(grey), vision);
            const LinearRgb plain = linearRgb(grey);
            // The matrix rows sum to one only to about six decimals, so simulated channels are
            // compared to 1e-5 rather than exactly. Black and white also check that clipping
            // leaves them alone.
            for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(seen[k], plain[k], 1e-5);
        }
    }
}

// The design's own confusions, as the model measures them: what the distinct set is for.
TEST(Simulation, DesignColoursThatRunTogether) {
    // Rows 1 and 3 are the same pair, so yellow against bright green falls from 23.40 in normal
    // vision to 4.07 for protan. The figures are pinned to 0.01 as the model gives them.
    const struct {
        const char* name;
        ColorValue first;
        ColorValue second;
        Vision vision;
        double distance;
    } rows[] = {{"yellow, yellow-green, protan", {0xFFFF00}, {0x00FF00}, Vision::Protan, 4.07},
                {"pink, lilac lines, deutan", {0xFF80FF}, {0xC0C0FF}, Vision::Deutan, 4.00},
                {"yellow, yellow-green, normal", {0xFFFF00}, {0x00FF00}, Vision::Normal, 23.40}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(colourDistance(row.first, row.second, row.vision), row.distance, 0.01);
    }
}

TEST(Contrast, WcagRatios) {
    EXPECT_NEAR(contrastRatio({0x000000}, {0xFFFFFF}, Vision::Normal), 21.0, 1e-6);
    EXPECT_NEAR(contrastRatio({0xFFFFFF}, {0x000000}, Vision::Normal), 21.0, 1e-6);
    // 0x777777 on white falls just short of 4.5, the ratio that MarksInkStandsOut requires in
    // normal vision.
    EXPECT_NEAR(contrastRatio({0x777777}, {0xFFFFFF}, Vision::Normal), 4.48, 0.01);
    // Light colours such as yellow and cyan take black ink; dark ones such as blue and maroon take
    // white.
    EXPECT_EQ(markInkFor({0xFFFF00}), ColorValue{0x000000});
    EXPECT_EQ(markInkFor({0x0000FF}), ColorValue{0xFFFFFF});
    EXPECT_EQ(markInkFor({0x800000}), ColorValue{0xFFFFFF});
    EXPECT_EQ(markInkFor({0x00FFFF}), ColorValue{0x000000});
}

// Used only for trace messages. The final return covers a value outside the four enumerators.
const char* visionName(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal vision";
        case Vision::Protan:
            return "protan";
        case Vision::Deutan:
            return "deutan";
        case Vision::Tritan:
            return "tritan";
    }
    return "";
}

// The design's set is the design and is exempt; every other set is offered for what these
// promise.
class OfferedSet : public testing::TestWithParam<const ColourSet*> {};

TEST_P(OfferedSet, EveryPairStaysApart) {
    // Every unordered pair is checked once, with j starting past i, and must be at least 15 ΔE00
    // apart under each of the four visions.
    const auto& colours = GetParam()->colours;
    for (const Vision vision : VISIONS) {
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                SCOPED_TRACE(std::string(visionName(vision)) + ": " +
                             std::string(colours[i].english) + ", " +
                             std::string(colours[j].english));
                EXPECT_GE(colourDistance(colours[i].value, colours[j].value, vision), 15.0);
            }
        }
    }
}

TEST_P(OfferedSet, EveryColourStaysApartFromTheBoardsOwn) {
    const struct {
        const char* name;
        ColorValue color;
    } grounds[] = {{"empty grey", EMPTY_CELL_COLOR}, {"lilac", BLOCK_LINE_COLOR}, {"black", {0}}};
    for (const Vision vision : VISIONS) {
        for (const SetColour& colour : GetParam()->colours) {
            for (const auto& ground : grounds) {
                SCOPED_TRACE(std::string(visionName(vision)) + ": " + std::string(colour.english) +
                             ", " + ground.name);
                EXPECT_GE(colourDistance(colour.value, ground.color, vision), 15.0);
            }
        }
    }
}

TEST_P(OfferedSet, MarksInkStandsOut) {
    for (const SetColour& colour : GetParam()->colours) {
        // The ink is chosen once, in normal vision. It must then reach 4.5 in normal vision and
        // 3.0 under each simulated deficiency.
        const ColorValue ink = markInkFor(colour.value);
        for (const Vision vision : VISIONS) {
            SCOPED_TRACE(std::string(visionName(vision)) + ": " + std::string(colour.english));
            EXPECT_GE(contrastRatio(colour.value, ink, vision),
                      vision == Vision::Normal ? 4.5 : 3.0);
        }
    }
}

// Only the distinct set runs through these tests, and the instance is named by the set's key.
INSTANTIATE_TEST_SUITE_P(ColourSets, OfferedSet, testing::Values(&DISTINCT_COLOURS),
                         [](const auto& info) { return std::string(info.param->key); });

TEST(ColourSets, KeysNameTheirSets) {
    for (const ColourSet* set : COLOUR_SETS) {
        // Each set's key must lead back to its id, and the id to the very same object, compared by
        // address.
        EXPECT_EQ(colourSetFromKey(set->key), set->id);
        EXPECT_EQ(&colourSet(set->id), set);
    }
    // Neither the empty text nor "Distinct" names a set.
    EXPECT_EQ(colourSetFromKey(""), std::nullopt);
    EXPECT_EQ(colourSetFromKey("Distinct"), std::nullopt);
    // The design's set is the rules' palette, colour for colour.
    for (int k = 0; k < PALETTE_SIZE; ++k) EXPECT_EQ(DESIGN_COLOURS.colours[k].value, PALETTE[k]);
}

}  // namespace
}  // namespace irodorin

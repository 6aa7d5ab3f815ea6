// How far apart two colours look, to normal vision and to the three colour-vision deficiencies
// as a model simulates them, and how well a mark's ink stands out on its colour.
#include "game/colour_measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace irodorin {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), severity 1.0, for linear RGB.
constexpr Matrix PROTAN{{{0.152286, 1.052583, -0.204868},
                         {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
// This matrix has the same source and severity as PROTAN. Each row sums to one, up to rounding in
// the sixth decimal, so greys map to themselves.
constexpr Matrix DEUTAN{{{0.367322, 0.860646, -0.227968},
                         {0.280085, 0.672501, 0.047413},
                         {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITAN{{{1.255528, -0.076749, -0.178779},
                         {-0.078411, 0.930809, 0.147602},
                         {0.004733, 0.691367, 0.303900}}};

// Linear sRGB to CIE XYZ, and the D65 white the primaries are defined against.
constexpr Matrix RGB_TO_XYZ{{{0.4124564, 0.3575761, 0.1804375},
                             {0.2126729, 0.7151522, 0.0721750},
                             {0.0193339, 0.1191920, 0.9503041}}};
// Dividing XYZ by this white gives sRGB white ratios near 1, so its L comes out at 100 and its a
// and b at 0.
constexpr std::array<double, 3> D65_WHITE{0.95047, 1.0, 1.08883};

// These are the only two inks markInkFor chooses from.
constexpr ColorValue BLACK{0x000000};
constexpr ColorValue WHITE{0xFFFFFF};

// Multiplies the matrix by a column vector, row by row. The result starts at zero so the += sums
// build each component from nothing. It serves both the deficiency matrices and RGB_TO_XYZ.
LinearRgb times(const Matrix& matrix, const LinearRgb& value) {
    LinearRgb result{};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            result[row] += matrix[row][column] * value[column];
        }
    }
    return result;
}

// This is the CIE Lab companding curve: a cube root above EPSILON, and below it a straight line
// that meets the cube root there, so the slope stays finite near black. A ratio of 0 gives 16/116,
// which makes black's L exactly 116 * 16/116 - 16 = 0.
double labCurve(double ratio) {
    constexpr double EPSILON = 216.0 / 24389.0;
    constexpr double KAPPA = 24389.0 / 27.0;
    return ratio > EPSILON ? std::cbrt(ratio) : (KAPPA * ratio + 16.0) / 116.0;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// A hue angle in degrees, 0 to 360; an achromatic colour's is 0.
double hueAngle(double b, double a) {
    // Without this check, signed zeros could make atan2 return ±π and give a grey a hue of 180.
    if (a == 0.0 && b == 0.0) return 0.0;
    const double angle = degrees(std::atan2(b, a));
    // atan2 gives -180 to 180 degrees, and negatives move up one turn, so -90 becomes 270.
    return angle < 0.0 ? angle + 360.0 : angle;
}

// Computes relative luminance as WCAG 2 defines it. The input must already be linear light, not
// encoded channel values.
double luminance(const LinearRgb& rgb) {
    return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

}  // namespace

double linearChannel(int channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Unpacks 0xRRGGBB. The masks drop any bit above 24, so DEFAULT_PANEL, 0x1000000, reads here as
// black.
LinearRgb linearRgb(ColorValue color) {
    return {linearChannel(static_cast<int>((color.rgb >> 16) & 0xFF)),
            linearChannel(static_cast<int>((color.rgb >> 8) & 0xFF)),
            linearChannel(static_cast<int>(color.rgb & 0xFF))};
}

LinearRgb simulate(const LinearRgb& rgb, Vision vision) {
    LinearRgb seen = rgb;
    switch (vision) {
        case Vision::Normal:
            // Normal vision returns the input untouched and unclipped.
            return rgb;
        case Vision::Protan:
            seen = times(PROTAN, rgb);
            break;
        case Vision::Deutan:
            seen = times(DEUTAN, rgb);
            break;
        case Vision::Tritan:
            seen = times(TRITAN, rgb);
            break;
    }
    // The matrices have negative entries, so a saturated colour can land outside 0..1. Clipping
    // keeps it displayable before Lab or luminance sees it.
    for (double& channel : seen) channel = std::clamp(channel, 0.0, 1.0);
    return seen;
}

// Divides XYZ by the white, passes each ratio through labCurve, then applies the standard L, a and
// b weights. White gives f values of 1 on all three axes, hence L 100, a 0 and b 0.
Lab toLab(const LinearRgb& rgb) {
    const LinearRgb xyz = times(RGB_TO_XYZ, rgb);
    const double fx = labCurve(xyz[0] / D65_WHITE[0]);
    const double fy = labCurve(xyz[1] / D65_WHITE[1]);
    const double fz = labCurve(xyz[2] / D65_WHITE[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

// Sharma, Wu and Dalal's statement of the formula, step by step, with their notation.
double ciede2000(const Lab& first, const Lab& second) {
    // 25 to the 7th power is shared by G below and by rc, the rotation's chroma weight.
    const double pow25To7 = std::pow(25.0, 7.0);
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // G stretches a* for low-chroma pairs. At a mean chroma of 0 it is 0.5, so a grows by half; at
    // high chroma G tends to 0 and leaves a almost unchanged.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + pow25To7)));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double c1p = std::hypot(a1, first.b);
    const double c2p = std::hypot(a2, second.b);
    const double h1 = hueAngle(first.b, a1);
    const double h2 = hueAngle(second.b, a2);

    const double deltaL = second.l - first.l;
    const double deltaC = c2p - c1p;
    // If either adjusted chroma is zero, the hue is undefined. The formula then takes the hue
    // difference as 0 and the mean hue as the plain sum h1 + h2, which is why hMean starts as the
    // sum.
    const bool achromatic = c1p * c2p == 0.0;
    double deltaHue = 0.0;
    if (!achromatic) {
        deltaHue = h2 - h1;
        // Takes the shortest way round the circle: h1 = 350 and h2 = 10 give 10 - 350 = -340,
        // which wraps to +20.
        if (deltaHue > 180.0) deltaHue -= 360.0;
        if (deltaHue < -180.0) deltaHue += 360.0;
    }
    const double deltaH = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(deltaHue / 2.0));

    const double lMean = (first.l + second.l) / 2.0;
    const double cMeanP = (c1p + c2p) / 2.0;
    double hMean = h1 + h2;
    if (!achromatic) {
        // Takes the mean hue on the circle, not the plain average. For 350 and 10 the gap is 340
        // and the sum is 360, which is not under 360, so the mean is (360 - 360) / 2 = 0 rather
        // than 180.
        if (std::abs(h1 - h2) <= 180.0) {
            hMean = (h1 + h2) / 2.0;
        } else if (h1 + h2 < 360.0) {
            hMean = (h1 + h2 + 360.0) / 2.0;
        } else {
            hMean = (h1 + h2 - 360.0) / 2.0;
        }
    }
    const double t =
        1.0 - 0.17 * std::cos(radians(hMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hMean)) +
        0.32 * std::cos(radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(radians(4.0 * hMean - 63.0));
    // A bump of up to 30 degrees, centred on a mean hue of 275 with width 25. Through rt it
    // couples the chroma and hue differences in the blue region.
    const double deltaTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMeanP, 7.0);
    const double rc = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + pow25To7));
    const double lFromMid2 = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * lFromMid2 / std::sqrt(20.0 + lFromMid2);
    const double sc = 1.0 + 0.045 * cMeanP;
    const double sh = 1.0 + 0.015 * cMeanP * t;
    const double rt = -std::sin(radians(2.0 * deltaTheta)) * rc;
    const double l = deltaL / sl;
    const double c = deltaC / sc;
    const double h = deltaH / sh;
    // rt * c * h is the rotation cross-term. With rt at zero, the result is the plain Euclidean
    // length of the weighted differences.
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// Both colours pass through the same simulation before conversion to Lab, so the distance is what
// that viewer would tell apart.
double colourDistance(ColorValue first, ColorValue second, Vision vision) {
    return ciede2000(toLab(simulate(linearRgb(first), vision)),
                     toLab(simulate(linearRgb(second), vision)));
}

double contrastRatio(ColorValue first, ColorValue second, Vision vision) {
    const double one = luminance(simulate(linearRgb(first), vision));
    const double other = luminance(simulate(linearRgb(second), vision));
    // Divides the lighter luminance by the darker, each with 0.05 added, so argument order does
    // not matter. Black on white gives 1.05 / 0.05 = 21.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

ColorValue markInkFor(ColorValue color) {
    const double withBlack = contrastRatio(color, BLACK, Vision::Normal);
    const double withWhite = contrastRatio(color, WHITE, Vision::Normal);
    // A tie goes to black.
    return withBlack >= withWhite ? BLACK : WHITE;
}

}  // namespace irodorin

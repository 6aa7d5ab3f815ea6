// How far apart two colours look, to normal vision and to the three colour-vision deficiencies
// as a model simulates them, and how well a mark's ink stands out on its colour.
#pragma once

#include <array>

#include "game/color_value.h"

namespace irodorin {

// Normal vision and the full (severity 1) protan, deutan and tritan deficiencies.
enum class Vision { Normal, Protan, Deutan, Tritan };

inline constexpr std::array<Vision, 4> VISIONS{Vision::Normal, Vision::Protan, Vision::Deutan,
                                               Vision::Tritan};

// Linear-light red, green and blue, each 0 to 1.
using LinearRgb = std::array<double, 3>;

struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

// The sRGB transfer function undone: an 8-bit channel as linear light.
double linearChannel(int channel);
LinearRgb linearRgb(ColorValue color);
// The colour as the deficiency's viewer sees it: the simulation matrices of Machado, Oliveira
// and Fernandes (2009) at severity 1, applied to linear RGB and clipped to the displayable range.
LinearRgb simulate(const LinearRgb& rgb, Vision vision);
// CIELAB under the D65 white of sRGB.
Lab toLab(const LinearRgb& rgb);
// CIEDE2000 colour difference, with the parametric factors at 1.
double ciede2000(const Lab& first, const Lab& second);

// The CIEDE2000 distance between two colours as the viewer with `vision` sees them.
double colourDistance(ColorValue first, ColorValue second, Vision vision);

// The WCAG 2 contrast ratio, 1 to 21, of two colours as the viewer with `vision` sees them.
double contrastRatio(ColorValue first, ColorValue second, Vision vision);

// The ink of a number mark on `color`: black or white, whichever has the higher WCAG 2 contrast
// with it in normal vision.
ColorValue markInkFor(ColorValue color);

}  // namespace irodorin

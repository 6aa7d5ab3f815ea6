// Measures colours read off a screenshot with the game's own colour measure: for normal vision
// and each simulated colour-vision deficiency, the closest pair among the colours given.
//
//   colour_check RRGGBB RRGGBB ...
//
// prints one line per vision, "protan 19.23 FFF529 ADFFC9", and exits 2 on a malformed colour.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "game/colour_measure.h"

namespace {

const char* visionName(irodorin::Vision vision) {
    switch (vision) {
        case irodorin::Vision::Normal:
            return "normal";
        case irodorin::Vision::Protan:
            return "protan";
        case irodorin::Vision::Deutan:
            return "deutan";
        case irodorin::Vision::Tritan:
            return "tritan";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<irodorin::ColorValue> colours;
    for (int k = 1; k < argc; ++k) {
        const std::string text = argv[k];
        const bool hex = text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
                             return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                         });
        if (!hex) {
            std::fprintf(stderr, "colour_check: not a colour RRGGBB: %s\n", argv[k]);
            return 2;
        }
        colours.push_back({static_cast<std::uint32_t>(std::stoul(text, nullptr, 16))});
    }
    if (colours.size() < 2) {
        std::fprintf(stderr, "colour_check: give two colours or more\n");
        return 2;
    }
    for (const irodorin::Vision vision : irodorin::VISIONS) {
        double closest = 1e9;
        std::size_t first = 0;
        std::size_t second = 1;
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                const double distance = irodorin::colourDistance(colours[i], colours[j], vision);
                if (distance < closest) {
                    closest = distance;
                    first = i;
                    second = j;
                }
            }
        }
        std::printf("%s %.2f %06X %06X\n", visionName(vision), closest,
                    static_cast<unsigned>(colours[first].rgb),
                    static_cast<unsigned>(colours[second].rgb));
    }
    return 0;
}

// The map's palettes as the game scene ships them, seen through simulated
// colour-vision deficiencies: in the colour-blind palette our land, bordering
// rivals and the other rivals must stay clearly apart for every common kind.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace tl {
namespace {

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

double Linear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Encoded(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

/// What a viewer with the deficiency sees: the full-severity simulation in linear light (Machado, 2009).
Rgb Seen(const Rgb& srgb, const Matrix& m) {
  Rgb out;
  for (int i = 0; i < 3; ++i) {
    double sum = 0;
    for (int j = 0; j < 3; ++j) sum += m[i][j] * Linear(srgb[j]);
    out[i] = Encoded(std::clamp(sum, 0.0, 1.0));
  }
  return out;
}

Rgb Lab(const Rgb& srgb) {
  double r = Linear(srgb[0]), g = Linear(srgb[1]), b = Linear(srgb[2]);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

/// CIE76 colour difference: about 2 is just noticeable, above 25 unmistakable at a glance.
double Difference(const Rgb& a, const Rgb& b) {
  Rgb p = Lab(a), q = Lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

struct Vision {
  const char* name;
  Matrix matrix;
};
const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};
constexpr double kApart = 25;

/// The three region colours of the named palette in the game scene.
std::array<Rgb, 3> RegionColours(const std::string& name) {
  std::ifstream in(std::string(TENLANDS_SOURCE_ASSETS) + "/scenes/Sandbox.json");
  nlohmann::json scene = nlohmann::json::parse(in);
  for (const auto& object : scene["objects"]) {
    if (!object.contains("components") || !object["components"].contains("MapPalette")) continue;
    for (const auto& palette : object["components"]["MapPalette"]["palettes"]) {
      if (palette["name"] != name) continue;
      std::array<Rgb, 3> colours;
      int i = 0;
      for (const char* region : {"ours", "bordering", "apart"}) {
        const auto& c = palette[region];
        colours[i++] = {c[0].get<double>(), c[1].get<double>(), c[2].get<double>()};
      }
      return colours;
    }
  }
  ADD_FAILURE() << "the game scene has no palette " << name;
  return {};
}

/// The smallest difference between two of the three regions as `vision` sees them.
double Closest(const std::array<Rgb, 3>& colours, const Vision& vision) {
  double closest = 1e9;
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      closest =
          std::min(closest, Difference(Seen(colours[i], vision.matrix), Seen(colours[j], vision.matrix)));
  return closest;
}

TEST(MapPaletteTest, TheColourBlindPaletteKeepsTheThreeRegionsApartForEveryCommonDeficiency) {
  std::array<Rgb, 3> safe = RegionColours("colour_blind");
  for (const Vision& vision : kVisions) EXPECT_GE(Closest(safe, vision), kApart) << vision.name;

  // The simulation bites: the standard red and greens run together for a deuteranope.
  std::array<Rgb, 3> standard = RegionColours("standard");
  EXPECT_LT(Closest(standard, kVisions[2]), kApart);
  EXPECT_GE(Closest(standard, kVisions[0]), 15) << "the standard palette works for normal vision";
}

}  // namespace
}  // namespace tl

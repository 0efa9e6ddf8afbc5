// The palettes as the game scene ships them, seen through simulated
// colour-vision deficiencies: in the colour-blind palette our land, bordering
// rivals and the other rivals must stay clearly apart for every common kind,
// our land never looks like a rival's or like danger in either palette, and
// the colour-blind palette gives every colour that carries meaning anew.

#include "screen/map_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/type_info.h"
#include "screen/history_charts.h"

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

using Json = nlohmann::json;

Json GameScene() {
  std::ifstream in(std::string(TENLANDS_SOURCE_ASSETS) + "/scenes/Sandbox.json");
  return Json::parse(in);
}

/// The first component of `type` anywhere in the scene file, or null.
const Json* ComponentIn(const Json& objects, const std::string& type) {
  for (const Json& object : objects) {
    if (object.contains("components") && object["components"].contains(type))
      return &object["components"][type];
    if (object.contains("children"))
      if (const Json* found = ComponentIn(object["children"], type)) return found;
  }
  return nullptr;
}

/// The named palette of the game scene.
Json PaletteNamed(const std::string& name) {
  const Json scene = GameScene();
  const Json* palette = ComponentIn(scene["objects"], "MapPalette");
  if (palette)
    for (const Json& colours : (*palette)["palettes"])
      if (colours["name"] == name) return colours;
  ADD_FAILURE() << "the game scene has no palette " << name;
  return Json::object();
}

Rgb RgbOf(const Json& c) {
  return {c[0].get<double>(), c[1].get<double>(), c[2].get<double>()};
}

/// The colours of the named palette in the game scene, in the order asked for.
std::vector<Rgb> Colours(const std::string& name, const std::vector<const char*>& keys) {
  const Json palette = PaletteNamed(name);
  std::vector<Rgb> colours;
  for (const char* key : keys) {
    if (!palette.contains(key)) {
      ADD_FAILURE() << name << " has no " << key;
      colours.push_back({0, 0, 0});
      continue;
    }
    colours.push_back(RgbOf(palette[key]));
  }
  return colours;
}

/// The smallest difference between two of the colours as `vision` sees them.
double Closest(const std::vector<Rgb>& colours, const Vision& vision) {
  double closest = 1e9;
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t j = i + 1; j < colours.size(); ++j)
      closest =
          std::min(closest, Difference(Seen(colours[i], vision.matrix), Seen(colours[j], vision.matrix)));
  return closest;
}

TEST(MapPaletteTest, TheColourBlindPaletteKeepsTheThreeRegionsApartForEveryCommonDeficiency) {
  std::vector<Rgb> safe = Colours("colour_blind", {"ours", "bordering", "apart"});
  for (const Vision& vision : kVisions) EXPECT_GE(Closest(safe, vision), kApart) << vision.name;

  // The simulation bites: the old red for our land and the rivals' greens run together for a deuteranope.
  const std::vector<Rgb> redAndGreens = {{0.5, 0, 0}, {0.2, 0.4, 0}, {0.13, 0.26, 0}};
  EXPECT_LT(Closest(redAndGreens, kVisions[2]), kApart);
  std::vector<Rgb> standard = Colours("standard", {"ours", "bordering", "apart"});
  EXPECT_GE(Closest(standard, kVisions[0]), 15) << "the standard palette works for normal vision";
}

TEST(MapPaletteTest, OurLandNeverLooksLikeARivalsOrLikeDanger) {
  struct Case {
    const char* palette;
    std::vector<Vision> visions;  // those it is made for
  };
  const Case cases[] = {{"standard", {kVisions[0]}},
                        {"colour_blind", std::vector<Vision>(std::begin(kVisions), std::end(kVisions))}};
  for (const Case& c : cases)
    for (const char* ours : {"ours", "conquered"})
      for (const char* other : {"bordering", "apart", "danger"}) {
        const std::vector<Rgb> pair = Colours(c.palette, {ours, other});
        for (const Vision& vision : c.visions)
          EXPECT_GE(Closest(pair, vision), kApart)
              << c.palette << ": " << ours << " and " << other << ", " << vision.name;
      }
  // Danger reads as danger: red in the standard palette, not our blue.
  const Rgb danger = Colours("standard", {"danger"})[0];
  EXPECT_GT(danger[0], 0.7);
  EXPECT_LT(danger[2], 0.3);
}

/// What a chart shows where the palette gives no list of its own.
std::vector<Json> ChartsOwn(const Json& scene, const std::string& list) {
  std::vector<Json> own;
  if (list == "chartLines") own.push_back((*ComponentIn(scene["objects"], "HistoryCharts"))["lineColors"]);
  if (list == "chartMarks") {
    HistoryCharts charts;
    own.push_back(Json::array());
    for (const Color& c : {charts.warColor, charts.eventColor, charts.politicianColor})
      own.back().push_back({c.r, c.g, c.b, c.a});
  }
  if (list == "forecastLines") {
    const Json& view = *ComponentIn(scene["objects"], "ForecastView");
    Json lines = Json::array({view["nowColor"]});
    for (const Json& c : view["alternativeColors"]) lines.push_back(c);
    own.push_back(lines);
  }
  return own;
}

bool Near(const Json& a, const Json& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].is_array() != b[i].is_array()) return false;
    if (a[i].is_array() ? !Near(a[i], b[i]) : std::abs(a[i].get<double>() - b[i].get<double>()) > 0.02)
      return false;
  }
  return true;
}

TEST(MapPaletteTest, TheColourBlindPaletteGivesEveryColourThatCarriesMeaningAnew) {
  const Json scene = GameScene();
  const Json standard = PaletteNamed("standard"), safe = PaletteNamed("colour_blind");
  // Every colour a palette declares, so one added later cannot be forgotten here.
  for (const FieldInfo& field : TypeOf<MapColours>().fields) {
    if (field.name == "name") continue;
    SCOPED_TRACE(field.name);
    ASSERT_TRUE(safe.contains(field.name)) << "the colour-blind palette leaves it to the standard one";
    const bool list = field.type->kind == Kind::List;
    std::vector<Json> before = list && standard.value(field.name, Json::array()).empty()
                                   ? ChartsOwn(scene, field.name)
                                   : std::vector<Json>{standard[field.name]};
    ASSERT_FALSE(before.empty());
    for (const Json& shown : before) {
      EXPECT_FALSE(Near(safe[field.name], shown)) << safe[field.name] << " is what it was";
      for (size_t i = 0; list && i < shown.size() && i < safe[field.name].size(); ++i)
        EXPECT_FALSE(Near(safe[field.name][i], shown[i])) << "entry " << i << " stays " << shown[i];
    }
  }
}

TEST(MapPaletteTest, TheColourBlindChartsKeepTheirLinesApart) {
  const Json safe = PaletteNamed("colour_blind");
  for (const char* list : {"chartMarks", "forecastLines"}) {
    std::vector<Rgb> lines;
    for (const Json& c : safe[list]) lines.push_back(RgbOf(c));
    for (const Vision& vision : kVisions)
      EXPECT_GE(Closest(lines, vision), 20) << list << ", " << vision.name;
  }
}

}  // namespace
}  // namespace tl

// Reading recipes: note names, the bar notation and the errors a recipe
// author sees for a mistake.

#include "synth/recipe_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace tl::synth {
namespace {

// A result of 0 is how NoteFrequency says "not a note", so the rejected names expect 0. B#3 must
// match C4: B counts 11 semitones above C, the sharp makes 12, and that lands on the first
// semitone of the next octave. "A10" fails because the octave is a single digit, and "C#" because
// no octave is left after the sharp.
TEST(SynthNoteFrequency, ReadsNoteNamesAndRejectsOthers) {
  struct Case {
    const char* name;
    double hz;
  };
  const Case cases[] = {{"A4", 440},      {"A5", 880},     {"C4", 261.626},  {"C#5", 554.365},
                        {"Bb3", 233.082}, {"E7", 2637.02}, {"B#3", 261.626}, {"H4", 0},
                        {"A", 0},         {"A10", 0},      {"Ax4", 0},       {"a4", 0},
                        {"", 0},          {"C#", 0}};
  for (const Case& c : cases) EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01) << c.name;
}

// One voice and one sound; each error case swaps a single snippet of it.
constexpr const char* kBase = R"({
  "voices": { "v": { "oscillators": [{ "wave": "sine" }], "envelope": { "release": 0.1 } } },
  "sounds": { "s": { "length": 1, "notes": [{ "voice": "v", "pitch": "A4", "at": 0, "hold": 0.2 }] } }
})";

// Replaces the first match only, so a snippet has to be specific enough to hit the intended place.
// A snippet that is not in the base throws, since otherwise the case would quietly test the
// unchanged text.
std::string Swap(const std::string& from, const std::string& to) {
  std::string text = kBase;
  auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("fixture has no " + from);
  return text.replace(at, from.size(), to);
}

// Turns the outcome of a read into a string that can be compared. Only RecipeError is caught here;
// an exception of another type escapes and fails the test.
std::string ErrorOf(const std::string& text) {
  try {
    ReadRecipes(text);
  } catch (const RecipeError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(SynthRecipeReader, ReportsEachMistakeWithItsPlace) {
  // The base has to read without error first, or a case below could be reporting a fault of the
  // base instead of its own.
  ASSERT_EQ(ErrorOf(kBase), "(no error)");
  // Left open on purpose: each case that uses it supplies the bar text and closes the list and the
  // track. No beatsPerBar is given, so the default of 4 applies and "C5:1 D5:1" comes up short
  // with 2 beats.
  const std::string tracks = R"("tempo": 120, "tracks": [{ "voice": "v", "bars": [)";
  struct Case {
    std::string from, to, message;
  };
  // Each entry holds the snippet to find, its replacement and the expected start of the message.
  // Several cases depend on values the base leaves at their defaults: adding a glide of 3 fails
  // because glideTime is still 0, and "repeat" fails because the note has no "every".
  const Case cases[] = {
      {R"("release": 0.1)", R"("relase": 0.1)", "/voices/v/envelope/relase: unknown key"},
      {R"("wave": "sine")", R"("wave": "sqare")",
       "/voices/v/oscillators/0/wave: expected one of sine, square, triangle, saw, noise"},
      {R"("oscillators": [{ "wave": "sine" }])", R"("oscillators": [])",
       "/voices/v/oscillators: expected a list of at least one oscillator"},
      {R"("release": 0.1 })", R"("release": 0.1 }, "glide": 3)",
       "/voices/v/glideTime: a glide needs a time above 0"},
      {R"("voice": "v")", R"("voice": "flute")", R"(/sounds/s/notes/0/voice: no voice named "flute")"},
      {R"("pitch": "A4")", R"("pitch": "H4")",
       R"(/sounds/s/notes/0/pitch: expected a note name such as "C#5" or a frequency in Hz)"},
      {R"("pitch": "A4")", R"("pitch": 0)",
       R"(/sounds/s/notes/0/pitch: expected a note name such as "C#5" or a frequency in Hz)"},
      {R"("hold": 0.2)", R"("hold": "long")", "/sounds/s/notes/0/hold: expected a number"},
      {R"("hold": 0.2 })", R"("hold": 0.2, "gain": 9 })", "/sounds/s/notes/0/gain: must be between 0 and 4"},
      {R"("hold": 0.2 })", R"("hold": 0.2, "repeat": 4 })",
       "/sounds/s/notes/0/every: a repeated note needs its interval"},
      {R"("at": 0)", R"("at": 1.5)", "/sounds/s/length: a note starts after the sound has ended"},
      {R"("length": 1, )", "", "/sounds/s/length: missing"},
      {R"("length": 1,)", R"("length": 1, "loop": true, "fadeOut": 0.1,)",
       "/sounds/s/fadeOut: a loop must not fade: its end runs into its start"},
      {R"("length": 1,)", R"("length": 1, "echoes": [{ "mix": 0.2 }],)", "/sounds/s/echoes/0/delay: missing"},
      {R"("sounds": { "s")", R"("sounds": { "Coin")",
       "/sounds/Coin: a sound's name is its file name: lower-case letters, digits and '_' only"},
      {R"("length": 1,)", tracks + R"("C5:1 D5:1"] }],)",
       "/sounds/s/tracks/0/bars/0: the bar holds 2 beats, not 4"},
      {R"("length": 1,)", tracks + R"("C5 D5:3"] }],)",
       R"(/sounds/s/tracks/0/bars/0: "C5" needs its length in beats, as in "C5:1")"},
      {R"("length": 1,)", tracks + R"("C5:1x D5:3"] }],)",
       R"(/sounds/s/tracks/0/bars/0: "C5:1x" has no valid length in beats)"},
      {R"("length": 1,)", tracks + R"("C5+Q2:4"] }],)",
       R"(/sounds/s/tracks/0/bars/0: "Q2" is not a note name)"},
      {R"("sounds")", R"("sound")", "/sound: unknown key"},
      {R"("length": 1,)", R"("length": 1,,)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(Swap(c.from, c.to));
    // Only the start is compared, because a JSON syntax error carries the parser's own wording
    // after "not valid JSON". The replacement text is printed to identify the failing case.
    EXPECT_EQ(error.substr(0, c.message.size()), c.message) << c.to;
  }
}

TEST(SynthRecipeReader, LaysTracksOutInBarsAndRepeatsShorterOnes) {
  // No "length" is given, so the sound takes its length from the tracks. Both voices rely on the
  // default envelope, and the second track on the default gain of 1.
  const Recipes recipes = ReadRecipes(R"({
    "voices": { "v": { "oscillators": [{ "wave": "sine" }] } },
    "sounds": { "m": { "loop": true, "tempo": 120, "beatsPerBar": 2, "tracks": [
      { "voice": "v", "legato": 0.5, "gain": 0.4, "bars": ["C4+E4:2", "-:1 G4:1"] },
      { "voice": "v", "legato": 1, "bars": ["A2:2"] }
    ] } }
  })");
  const Sound& m = recipes.sounds.at(0);
  EXPECT_DOUBLE_EQ(m.length, 2.0);  // two bars of two half-second beats
  // Hold is beats times beat time times legato: the chord gives 2 * 0.5 * 0.5 = 0.5 s and G4 gives
  // 1 * 0.5 * 0.5 = 0.25 s. G4 follows a one-beat rest in the second bar, so it starts at 1 + 0.5
  // = 1.5 s. The three notes at 0 keep the order in which the tracks list them, because the
  // reader's sort is stable.
  struct Expected {
    double hz, start, hold, gain;
  };
  // Sorted by start; the one-bar bass track plays in both bars.
  const Expected expected[] = {{261.626, 0, 0.5, 0.4},
                               {329.628, 0, 0.5, 0.4},
                               {110, 0, 1, 1},
                               {110, 1, 1, 1},
                               {391.995, 1.5, 0.25, 0.4}};
  // This must be an ASSERT: the loop below indexes the expected array by the number of notes read.
  ASSERT_EQ(m.notes.size(), std::size(expected));
  for (std::size_t i = 0; i < m.notes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(m.notes[i].frequency, expected[i].hz, 0.01);
    EXPECT_DOUBLE_EQ(m.notes[i].start, expected[i].start);
    EXPECT_DOUBLE_EQ(m.notes[i].hold, expected[i].hold);
    EXPECT_DOUBLE_EQ(m.notes[i].gain, expected[i].gain);
  }
}

// Five strikes have four gaps between them, so the gain rises by (1 - 0.2) / 4 = 0.2 each time and
// the last strike reaches gainTo.
TEST(SynthRecipeReader, ARepeatedNoteIsARollWithItsGainRamped) {
  const Recipes recipes = ReadRecipes(R"({
    "voices": { "drum": { "oscillators": [{ "wave": "noise" }] } },
    "sounds": { "roll": { "length": 1, "notes": [
      { "voice": "drum", "pitch": 200, "at": 0.1, "hold": 0.02, "gain": 0.2, "repeat": 5, "every": 0.05, "gainTo": 1 }
    ] } }
  })");
  const auto& notes = recipes.sounds.at(0).notes;
  ASSERT_EQ(notes.size(), 5u);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_NEAR(notes[i].start, 0.1 + 0.05 * i, 1e-12);
    EXPECT_NEAR(notes[i].gain, 0.2 + 0.2 * i, 1e-12);
  }
}

TEST(SynthRecipeReader, AMissingFileNamesIt) {
  try {
    // If the load wrongly succeeds, FAIL records the failure and returns from the test; the catch
    // below compares the whole message, path included.
    LoadRecipes("/nonexistent/recipes.json");
    FAIL() << "no error";
  } catch (const RecipeError& e) {
    EXPECT_STREQ(e.what(), "/nonexistent/recipes.json: cannot be read");
  }
}

}  // namespace
}  // namespace tl::synth

/*
 * Turns the JSON text of a recipe file into range-checked voices, sounds and notes. LoadRecipes
 * fetches the text and ReadRecipes walks it, voices before sounds, because a note stores the index
 * of its voice. The readers pass down a place, a path such as /sounds/s/notes/0, which Fail puts
 * in front of its message; the first mistake found ends the read with a RecipeError. Single notes
 * and track bars both end up as Note records in one list, which ReadSound sorts by start time once
 * both are in.
 */
#include "synth/recipe_reader.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tl::synth {
namespace {

using Json = nlohmann::ordered_json;

// The noreturn mark lets functions such as ReadWave and VoiceIndex end in a call to Fail without a
// return value.
[[noreturn]] void Fail(const std::string& place, const std::string& what) {
  throw RecipeError(place + ": " + what);
}

// Every object key must be one we know: a misspelt "relase" would otherwise be ignored silently.
void OnlyKeys(const Json& object, const std::string& place, std::initializer_list<const char*> known) {
  // Checked before the keys, so that after this call a reader can look members up knowing it holds
  // an object.
  if (!object.is_object()) Fail(place, "expected an object");
  for (const auto& [key, value] : object.items()) {
    bool found = false;
    for (const char* name : known) found = found || key == name;
    if (!found) Fail(place + "/" + key, "unknown key");
  }
}

// Both bounds are inclusive. The fallback is returned without a range check, which lets a caller
// use a value outside the range to mean "not given": "every" falls back to 0 although its lowest
// accepted value is 0.001. A key that is present but not a number, null included, is an error and
// does not get the fallback.
double Number(const Json& object, const char* key, const std::string& place, double fallback, double low,
              double high) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  const std::string at = place + "/" + key;
  if (!it->is_number()) Fail(at, "expected a number");
  double value = it->get<double>();
  // Written as a negated "inside" test so that a NaN, which fails every comparison, would be
  // refused as well.
  if (!(value >= low && value <= high)) {
    std::ostringstream range;
    range << "must be between " << low << " and " << high;
    Fail(at, range.str());
  }
  return value;
}

// The 0 handed on as fallback is never used, since the key is known to exist by then.
double Required(const Json& object, const char* key, const std::string& place, double low, double high) {
  if (!object.contains(key)) Fail(place + "/" + key, "missing");
  return Number(object, key, place, 0, low, high);
}

bool Flag(const Json& object, const char* key, const std::string& place) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_boolean()) Fail(place + "/" + key, "expected true or false");
  return it->get<bool>();
}

// Returns a reference into the parsed document, so the result must not outlive it.
const Json& Member(const Json& object, const char* key, const std::string& place) {
  auto it = object.find(key);
  if (it == object.end()) Fail(place + "/" + key, "missing");
  return *it;
}

std::string Text(const Json& object, const char* key, const std::string& place) {
  const Json& value = Member(object, key, place);
  if (!value.is_string()) Fail(place + "/" + key, "expected a text");
  return value.get<std::string>();
}

// Upper limit shared by numeric pitches and the filter settings. Note names cannot exceed it: the
// highest, B#9, is about 16744 Hz.
constexpr double kMaxHz = 20000;

// Names match exactly, including case. A value that is not a string falls through to the same
// message as an unknown name.
Wave ReadWave(const Json& value, const std::string& place) {
  static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                        {"square", Wave::Square},
                                                        {"triangle", Wave::Triangle},
                                                        {"saw", Wave::Saw},
                                                        {"noise", Wave::Noise}};
  if (value.is_string())
    for (const auto& [name, wave] : kWaves)
      if (value.get<std::string>() == name) return wave;
  Fail(place, "expected one of sine, square, triangle, saw, noise");
}

// An absent wobble gives zero rate and depth, but one that is present must state both. The depth
// limit comes from the caller because the unit differs: cents for vibrato, a 0..1 share for
// tremolo.
Wobble ReadWobble(const Json& object, const char* key, const std::string& place, double maxDepth) {
  auto it = object.find(key);
  if (it == object.end()) return {};
  const std::string at = place + "/" + key;
  OnlyKeys(*it, at, {"rate", "depth"});
  return {Required(*it, "rate", at, 0, 50), Required(*it, "depth", at, 0, maxDepth)};
}

Voice ReadVoice(const std::string& name, const Json& object, const std::string& place) {
  OnlyKeys(object, place,
           {"oscillators", "envelope", "glide", "glideTime", "lowpass", "lowpassEnv", "lowpassPoles",
            "highpass", "vibrato", "tremolo"});
  Voice voice;
  voice.name = name;
  const Json& oscillators = Member(object, "oscillators", place);
  if (!oscillators.is_array() || oscillators.empty())
    Fail(place + "/oscillators", "expected a list of at least one oscillator");
  for (std::size_t i = 0; i < oscillators.size(); ++i) {
    const std::string at = place + "/oscillators/" + std::to_string(i);
    const Json& o = oscillators[i];
    OnlyKeys(o, at, {"wave", "ratio", "cents", "gain", "ring"});
    // The values are matched to Oscillator's fields by position. Four of them are doubles, so
    // reordering the struct without this list would swap them with no compile error.
    voice.oscillators.push_back({ReadWave(Member(o, "wave", at), at + "/wave"),
                                 Number(o, "ratio", at, 1, 0.01, 32), Number(o, "cents", at, 0, -1200, 1200),
                                 Number(o, "gain", at, 1, 0, 4), Number(o, "ring", at, 0, 0, 60)});
  }
  if (auto it = object.find("envelope"); it != object.end()) {
    const std::string at = place + "/envelope";
    OnlyKeys(*it, at, {"attack", "decay", "sustain", "release"});
    // A default Envelope supplies the fallbacks, so the defaults live in recipe.h alone. An
    // envelope that gives just "release" keeps the attack of 0.005 s.
    Envelope e;
    voice.envelope = {Number(*it, "attack", at, e.attack, 0, 30), Number(*it, "decay", at, e.decay, 0, 30),
                      Number(*it, "sustain", at, e.sustain, 0, 1),
                      Number(*it, "release", at, e.release, 0, 30)};
  }
  voice.glide = Number(object, "glide", place, 0, -48, 48);
  voice.glideTime = Number(object, "glideTime", place, 0, 0, 30);
  // The two settings can only be judged together, after both are read. The place names glideTime
  // even if the key is absent, as that is the value to add.
  if (voice.glide != 0 && voice.glideTime == 0) Fail(place + "/glideTime", "a glide needs a time above 0");
  voice.lowpass = Number(object, "lowpass", place, 0, 0, kMaxHz);
  voice.lowpassEnv = Number(object, "lowpassEnv", place, 0, 0, kMaxHz);
  // A lowpass of 0 means the filter is open, which leaves no cut-off for the envelope to add to.
  if (voice.lowpassEnv > 0 && voice.lowpass == 0) Fail(place + "/lowpassEnv", "needs a lowpass to open from");
  // The range is checked before the cast, so the result stays within 1..4; a fraction is cut off,
  // 2.7 giving 2 stages.
  voice.lowpassPoles = static_cast<int>(Number(object, "lowpassPoles", place, 1, 1, 4));
  voice.highpass = Number(object, "highpass", place, 0, 0, kMaxHz);
  voice.vibrato = ReadWobble(object, "vibrato", place, 200);
  voice.tremolo = ReadWobble(object, "tremolo", place, 1);
  return voice;
}

// The index refers to the order in which ReadRecipes stored the voices, so that list must be
// complete before a note is read and must not be reordered afterwards.
int VoiceIndex(const Recipes& recipes, const Json& object, const std::string& place) {
  const std::string name = Text(object, "voice", place);
  for (std::size_t i = 0; i < recipes.voices.size(); ++i)
    if (recipes.voices[i].name == name) return static_cast<int>(i);
  Fail(place + "/voice", "no voice named \"" + name + "\"");
}

// Accepts either a number or a note name. An unreadable name yields 0 and a value of another type
// leaves hz at 0, so the single range check below reports these cases too.
double ReadPitch(const Json& value, const std::string& place) {
  double hz = 0;
  if (value.is_number()) hz = value.get<double>();
  if (value.is_string()) hz = NoteFrequency(value.get<std::string>());
  if (!(hz >= 1 && hz <= kMaxHz)) Fail(place, "expected a note name such as \"C#5\" or a frequency in Hz");
  return hz;
}

// A note of the "notes" list; "repeat" strikes it again every "every" seconds
// with its gain moving in a straight line to "gainTo" (a drum roll is one entry).
void ReadNote(const Recipes& recipes, const Json& object, const std::string& place, std::vector<Note>& out) {
  OnlyKeys(object, place, {"voice", "pitch", "at", "hold", "gain", "repeat", "every", "gainTo"});
  Note note;
  note.voice = VoiceIndex(recipes, object, place);
  note.frequency = ReadPitch(Member(object, "pitch", place), place + "/pitch");
  note.start = Required(object, "at", place, 0, 600);
  note.hold = Required(object, "hold", place, 0, 600);
  note.gain = Number(object, "gain", place, 1, 0, 4);
  const int repeat = static_cast<int>(Number(object, "repeat", place, 1, 1, 1000));
  if (repeat > 1 && !object.contains("every")) Fail(place + "/every", "a repeated note needs its interval");
  // The fallback of 0 is reached only by a note that strikes once, where the interval has no
  // effect.
  const double every = Number(object, "every", place, 0, 0.001, 60);
  // Without "gainTo" the ramp ends at the note's own gain, which makes it flat.
  const double gainTo = Number(object, "gainTo", place, note.gain, 0, 4);
  for (int i = 0; i < repeat; ++i) {
    Note copy = note;
    copy.start += i * every;
    // The guard avoids dividing by zero for a single strike. From 0.2 to 1 over 5 strikes, the
    // third (i = 2) adds 0.8 * 2 / 4 = 0.4 and plays at 0.6.
    if (repeat > 1) copy.gain += (gainTo - note.gain) * i / (repeat - 1);
    out.push_back(copy);
  }
}

// One bar of a track: "F3+A3+C4:2 -:1 G4:1" is a chord for two beats, a rest, a note.
void ReadBar(const std::string& bar, const std::string& place, double barStart, double beat, int beatsPerBar,
             double legato, int voice, double gain, std::vector<Note>& out) {
  std::istringstream tokens(bar);
  std::string token;
  // Beats used so far in this bar; it is both the position of the next token and the total checked
  // at the end.
  double beats = 0;
  while (tokens >> token) {
    auto colon = token.find(':');
    if (colon == std::string::npos)
      Fail(place, "\"" + token + "\" needs its length in beats, as in \"C5:1\"");
    double length = 0;
    try {
      std::size_t used = 0;
      length = std::stod(token.substr(colon + 1), &used);
      // stod stops at the first character it cannot use, so "1x" uses 1 of 2 characters. That is
      // set to 0, like the exceptions for no number or one out of range, and the check below
      // reports them all alike.
      if (used != token.size() - colon - 1) length = 0;
    } catch (const std::exception&) {
      length = 0;
    }
    // The negated form also refuses "nan", which stod accepts as a number.
    if (!(length > 0 && length <= beatsPerBar)) Fail(place, "\"" + token + "\" has no valid length in beats");
    const std::string pitches = token.substr(0, colon);
    // A rest adds no note but still moves the position on, so pauses have to be written out for
    // the bar to add up.
    if (pitches != "-") {
      std::istringstream chord(pitches);
      std::string name;
      while (std::getline(chord, name, '+')) {
        double hz = NoteFrequency(name);
        if (hz == 0) Fail(place, "\"" + name + "\" is not a note name");
        // The names of a chord share start and hold. At 120 beats a minute, a one-beat note after
        // 2 beats of a bar starting at 2 s begins at 2 + 2 * 0.5 = 3 s and, with a legato of 0.9,
        // holds for 0.45 s. A legato above 1 lets it overlap what follows.
        out.push_back({voice, hz, barStart + beats * beat, length * beat * legato, gain});
      }
    }
    beats += length;
  }
  // Lengths such as 0.1 have no exact binary form, so their sum may miss the whole number by a
  // tiny amount.
  if (std::abs(beats - beatsPerBar) > 1e-6) {
    std::ostringstream message;
    message << "the bar holds " << beats << " beats, not " << beatsPerBar;
    Fail(place, message.str());
  }
}

// Tracks lay bars end to end; a track with fewer bars than the longest starts over.
double ReadTracks(const Recipes& recipes, const Json& object, const std::string& place,
                  std::vector<Note>& out) {
  const double tempo = Required(object, "tempo", place, 20, 400);
  const int beatsPerBar = static_cast<int>(Number(object, "beatsPerBar", place, 4, 1, 16));
  const double beat = 60 / tempo;
  const Json& tracks = Member(object, "tracks", place);
  if (!tracks.is_array()) Fail(place + "/tracks", "expected a list of tracks");
  // The longest track has to be known before any is laid out, because the shorter ones repeat up
  // to that bar. Malformed tracks are skipped in this pass and reported by the next one.
  std::size_t barCount = 0;
  for (const Json& track : tracks)
    if (auto bars = track.find("bars"); bars != track.end() && bars->is_array())
      barCount = std::max(barCount, bars->size());
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const std::string at = place + "/tracks/" + std::to_string(t);
    const Json& track = tracks[t];
    OnlyKeys(track, at, {"voice", "gain", "legato", "bars"});
    const int voice = VoiceIndex(recipes, track, at);
    const double gain = Number(track, "gain", at, 1, 0, 4);
    const double legato = Number(track, "legato", at, 0.9, 0.05, 4);
    const Json& bars = Member(track, "bars", at);
    // Refusing an empty list also keeps the modulo below from dividing by zero.
    if (!bars.is_array() || bars.empty()) Fail(at + "/bars", "expected a list of bars");
    for (std::size_t b = 0; b < barCount; ++b) {
      // With 2 bars against a longest track of 3, the bars play as 0, 1, 0. Errors name i, the bar
      // as written, not its repetition.
      const std::size_t i = b % bars.size();
      if (!bars[i].is_string()) Fail(at + "/bars/" + std::to_string(i), "expected a text of notes");
      // The start is computed from the bar number instead of being summed up, so rounding does not
      // build up along a track.
      ReadBar(bars[i].get<std::string>(), at + "/bars/" + std::to_string(i), b * beatsPerBar * beat, beat,
              beatsPerBar, legato, voice, gain, out);
    }
  }
  // An empty track list gives 0, which ReadSound takes as having no length from tracks.
  return barCount * beatsPerBar * beat;
}

Sound ReadSound(const Recipes& recipes, const std::string& name, const Json& object,
                const std::string& place) {
  OnlyKeys(object, place,
           {"length", "peak", "loop", "fadeOut", "echoes", "notes", "tempo", "beatsPerBar", "tracks"});
  Sound sound;
  sound.name = name;
  sound.peakDb = Number(object, "peak", place, -3, -40, -0.1);
  sound.loop = Flag(object, "loop", place);
  // The default depends on the loop flag, so the flag must be read first. A loop that states a
  // fadeOut of 0 is still accepted.
  sound.fadeOut = Number(object, "fadeOut", place, sound.loop ? 0 : 0.05, 0, 10);
  if (sound.loop && sound.fadeOut > 0)
    Fail(place + "/fadeOut", "a loop must not fade: its end runs into its start");
  if (auto it = object.find("echoes"); it != object.end()) {
    if (!it->is_array()) Fail(place + "/echoes", "expected a list of echoes");
    for (std::size_t i = 0; i < it->size(); ++i) {
      const std::string at = place + "/echoes/" + std::to_string(i);
      const Json& e = (*it)[i];
      OnlyKeys(e, at, {"delay", "feedback", "mix"});
      sound.echoes.push_back({Required(e, "delay", at, 0.001, 5), Number(e, "feedback", at, 0, 0, 0.95),
                              Number(e, "mix", at, 0.3, 0, 1)});
    }
  }
  double trackLength = 0;
  if (object.contains("tracks")) trackLength = ReadTracks(recipes, object, place, sound.notes);
  if (auto it = object.find("notes"); it != object.end()) {
    if (!it->is_array()) Fail(place + "/notes", "expected a list of notes");
    for (std::size_t i = 0; i < it->size(); ++i)
      ReadNote(recipes, (*it)[i], place + "/notes/" + std::to_string(i), sound.notes);
  }
  if (sound.notes.empty()) Fail(place, "a sound needs notes or tracks");
  // A given length wins over that of the tracks. With neither, Required reports the missing key.
  // Four bars of 4 beats at 120 beats a minute would give 4 * 4 * 0.5 = 8 s.
  if (object.contains("length") || trackLength == 0)
    sound.length = Required(object, "length", place, 0.01, 600);
  else
    sound.length = trackLength;
  // Track notes and single notes were appended one after the other, so their times are mixed until
  // here. The stable sort keeps notes with equal starts in the order they were read.
  std::stable_sort(sound.notes.begin(), sound.notes.end(),
                   [](const Note& a, const Note& b) { return a.start < b.start; });
  // Relies on the sort above: the last note has the latest start, so testing it covers the rest.
  // Loops are exempt.
  if (!sound.loop && sound.notes.back().start >= sound.length)
    Fail(place + "/length", "a note starts after the sound has ended");
  return sound;
}

}  // namespace

double NoteFrequency(const std::string& name) {
  // Indexed from A but counted in semitones above C, because octave numbers change at C, not at A.
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#')
    semitone += 1, ++i;
  else if (name[i] == 'b')
    semitone -= 1, ++i;
  // Exactly one digit must remain after the optional accidental. The size is compared first, so a
  // name that ends early, such as "C#", is refused before its missing octave is looked at.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0;
  // MIDI numbering, where A4 is 69 and 12 steps double the frequency. C#5 gives 12 * 6 + 1 = 73,
  // four steps above A4, so 440 * 2^(4/12) = 554.37 Hz. Accidentals may cross the octave: Cb4
  // gives 59, the same as B3.
  const int midi = 12 * (name[i] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipes ReadRecipes(const std::string& text) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw RecipeError(std::string("not valid JSON: ") + e.what());
  }
  // The root's place is empty, so the paths built from it begin with "/".
  OnlyKeys(root, "", {"rate", "voices", "sounds"});
  Recipes recipes;
  recipes.rate = static_cast<int>(Number(root, "rate", "", 44100, 8000, 192000));
  const Json& voices = Member(root, "voices", "");
  // Needed because items() also walks a list, using the positions as keys; a list of voices would
  // be read as voices named "0", "1" and so on.
  if (!voices.is_object()) Fail("/voices", "expected an object");
  for (const auto& [name, voice] : voices.items())
    recipes.voices.push_back(ReadVoice(name, voice, "/voices/" + name));
  const Json& sounds = Member(root, "sounds", "");
  if (!sounds.is_object()) Fail("/sounds", "expected an object");
  // The JSON type keeps keys in the order of the file, so the sounds are stored in that order too.
  for (const auto& [name, sound] : sounds.items()) {
    // The synth tool appends ".wav" to the name and joins it to the output folder, so separators
    // and dots are refused here.
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
      Fail("/sounds/" + name, "a sound's name is its file name: lower-case letters, digits and '_' only");
    recipes.sounds.push_back(ReadSound(recipes, name, sound, "/sounds/" + name));
  }
  return recipes;
}

Recipes LoadRecipes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RecipeError(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return ReadRecipes(text.str());
  } catch (const RecipeError& e) {
    // No space after this colon, because the messages of Fail begin with their place: the file
    // name and the path join up as in "recipes.json:/sounds/s/length: missing".
    throw RecipeError(file.string() + ":" + e.what());
  }
}

}  // namespace tl::synth

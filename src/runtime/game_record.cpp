#include "runtime/game_record.h"

#include <cmath>
#include <stdexcept>

#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/input.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/snapshot.h"
#include "runtime/world.h"

namespace tl {

namespace {

using Json = nlohmann::ordered_json;

Json StateNow(const Engine& engine) {
  return Snapshot::TakeStateAlone(engine).document();
}

/// A key as a JSON pointer writes it.
std::string Escaped(const std::string& key) {
  std::string out;
  for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

/// The changes from `from` to `to` as RFC 6902 operations: objects member by
/// member, lists of one length element by element, a list grown at its end
/// by its new elements (the history, the decision log), anything else whole,
/// so that a patch never puts elements into a list of another length.
void Diff(const Json& from, const Json& to, const std::string& path, Json& patch) {
  if (from == to) return;
  if (from.is_array() && to.is_array() && from.size() <= to.size()) {
    const bool grown = from.size() < to.size();
    Json parts = Json::array();
    for (size_t i = 0; i < from.size(); ++i) {
      if (grown && from[i] != to[i]) {
        parts = nullptr;  // not grown at its end: the whole list
        break;
      }
      if (!grown) Diff(from[i], to[i], path + "/" + std::to_string(i), parts);
    }
    if (!parts.is_null())
      for (size_t i = from.size(); i < to.size(); ++i)
        parts.push_back({{"op", "add"}, {"path", path + "/-"}, {"value", to[i]}});
    // A list whose every element moved (particles in flight) is shorter written whole.
    if (!parts.is_null() && parts.dump().size() < to.dump().size() + path.size()) {
      for (Json& part : parts) patch.push_back(std::move(part));
      return;
    }
    patch.push_back({{"op", "replace"}, {"path", path}, {"value", to}});
    return;
  }
  if (!from.is_object() || !to.is_object()) {
    patch.push_back({{"op", "replace"}, {"path", path}, {"value", to}});
    return;
  }
  for (const auto& [key, value] : from.items())
    if (!to.contains(key)) patch.push_back({{"op", "remove"}, {"path", path + "/" + Escaped(key)}});
  for (const auto& [key, value] : to.items()) {
    const std::string at = path + "/" + Escaped(key);
    auto was = from.find(key);
    if (was == from.end())
      patch.push_back({{"op", "add"}, {"path", at}, {"value", value}});
    else
      Diff(*was, value, at, patch);
  }
}

/// The beginning as the patch from what a fresh load of its scene gives (a
/// scene loaded beside `live`, in a world of its own); as held when it is a
/// patch already, or its scene cannot be loaded now.
Json Compact(const Engine& live, const Json& beginning) {
  if (beginning.contains("patch")) return beginning;
  World::Scope inLive(live.world());
  SilentAudioOutput audio;
  Engine scratch(audio);
  scratch.MarkReplay();
  Json fresh;
  std::string error;
  {
    // It says again what the game's own load of the scene said.
    Log::Hush quiet;
    if (!GameRecord::LoadFresh(scratch, beginning, fresh, error)) return beginning;
  }
  Json start = fresh;
  GameRecord::StartFrom(beginning, start);
  Json patch = Json::array();
  Diff(fresh, start, "", patch);
  Json compact = {{"scene", beginning["scene"]}};
  if (const auto settings = beginning.find("settings"); settings != beginning.end())
    compact["settings"] = *settings;
  compact["patch"] = std::move(patch);
  return compact;
}

Json RunsJson(const std::vector<GameRecord::Run>& runs) {
  Json out = Json::array();
  for (const GameRecord::Run& run : runs) out.push_back(Json::array({run.seconds, run.count}));
  return out;
}

/// Whether a held position can be written as whole eighths of a pixel (Input::Snapped).
bool InEighths(Vector2 at) {
  auto whole = [](float v) { return std::isfinite(v) && std::abs(v) < 1e6f && std::round(v * 8) == v * 8; };
  return whole(at.x) && whole(at.y);
}

int64_t Eighths(float v) {
  return static_cast<int64_t>(std::llround(v * 8));
}

/// {"down", "control", "shape", "moves"}: the moves as [x, y, frames] in
/// eighths of a pixel, each after the first by how far it moved from the last,
/// so a drag costs a few bytes a frame and a finger at rest nothing.
Json HoldJson(const GameRecord::Hold& hold) {
  Json moves = Json::array();
  int64_t x = 0, y = 0;
  for (const GameRecord::HeldAt& held : hold.positions) {
    const int64_t hx = Eighths(held.at.x), hy = Eighths(held.at.y);
    moves.push_back(hx - x);
    moves.push_back(hy - y);
    moves.push_back(held.count);
    x = hx;
    y = hy;
  }
  Json json = {{"down", hold.wentDown}, {"control", hold.onControl}};
  if (!hold.shape.empty()) json["shape"] = hold.shape;
  json["moves"] = std::move(moves);
  return json;
}

bool HoldFromJson(const Json& json, GameRecord::Hold& hold) {
  if (!json.is_object() || !json.contains("down") || !json["down"].is_boolean() ||
      !json.contains("control") || !json["control"].is_boolean() || !json.contains("moves") ||
      !json["moves"].is_array())
    return false;
  hold.wentDown = json["down"].get<bool>();
  hold.onControl = json["control"].get<bool>();
  if (auto shape = json.find("shape"); shape != json.end()) {
    if (!shape->is_string() || shape->get_ref<const std::string&>().empty()) return false;
    hold.shape = shape->get<std::string>();
  }
  const Json& moves = json["moves"];
  if (moves.empty() || moves.size() % 3 != 0) return false;
  constexpr int64_t kFarthest = 8'000'000;  // eighths: well beyond any screen
  int64_t x = 0, y = 0;
  for (size_t i = 0; i < moves.size(); i += 3) {
    if (!moves[i].is_number_integer() || !moves[i + 1].is_number_integer() ||
        !moves[i + 2].is_number_unsigned() || moves[i + 2].get<uint64_t>() == 0)
      return false;
    const int64_t dx = moves[i].get<int64_t>(), dy = moves[i + 1].get<int64_t>();
    if (std::abs(dx) > kFarthest || std::abs(dy) > kFarthest) return false;
    x += dx;
    y += dy;
    if (std::abs(x) > kFarthest || std::abs(y) > kFarthest) return false;
    hold.positions.push_back(
        {{static_cast<float>(x) / 8, static_cast<float>(y) / 8}, moves[i + 2].get<uint64_t>()});
  }
  return true;
}

Json ActJson(const GameRecord::Act& act) {
  Json json = {{"at", act.at}, {"frame", act.frame}, {"patch", act.patch}};
  if (act.pressedAt) json["pressed"] = Json::array({act.pressedAt->x, act.pressedAt->y});
  if (act.held) json["held"] = HoldJson(*act.held);
  return json;
}

/// The names from the root down to the object, as Scene::FindPath reads them.
std::string TrailOf(const GameObject& object) {
  std::string trail = object.name;
  for (const GameObject* o = object.parent(); o; o = o->parent()) trail = o->name + "/" + trail;
  return trail;
}

// A frame's real time as the engine takes it: finite, not negative, at most a long stall.
constexpr float kLongestFrame = 60;

}  // namespace

void GameRecord::Clear() {
  beginning_ = Json();
  frames_.clear();
  acts_.clear();
  actsText_.clear();
  beginningText_.clear();
  frameCount_ = 0;
  before_.reset();
  lastAfter_.reset();
  frameOpen_ = false;
  lastHeld_ = false;
  holding_ = Holding::None;
}

uint64_t GameRecord::Hold::frames() const {
  uint64_t count = 0;
  for (const HeldAt& held : positions) count += held.count;
  return count;
}

void GameRecord::Begin(const Engine& engine) {
  Clear();
  if (!on_) return;
  Json state = StateNow(engine);
  // What survived the scene change (the new-game record, the sound player)
  // and below them: the rest of the scene is its file's.
  Json survivors = Json::object();
  for (const Json& root : state["state"]["persistent"]) {
    if (!root.is_string()) continue;
    const std::string& name = root.get_ref<const std::string&>();
    for (const auto& [path, object] : state["objects"].items())
      if (path == name || path.rfind(name + "/", 0) == 0) survivors[path] = object;
  }
  beginning_ = {{"scene", state["state"]["scene"]},
                {"state", std::move(state["state"])},
                {"statics", std::move(state["statics"])},
                {"survivors", std::move(survivors)},
                {"settings", Settings::AllAsText()}};
}

void GameRecord::BeforeInput(const Engine& engine) {
  if (!on_ || !hasBeginning() || before_) return;
  // Nothing changes between frames but the player's acts, so the end of the
  // last recorded frame is still the state before this one.
  if (lastAfter_) {
    before_ = std::move(lastAfter_);
    lastAfter_.reset();
  } else {
    before_ = StateNow(engine);
  }
}

void GameRecord::FrameBegins(const Engine& engine, float realSeconds) {
  if (!on_ || !hasBeginning()) return;
  openAt_ = frameCount_;
  // With none held, the frame reads of the player only the state the act
  // left and where a press went down: the act ends here.
  if (engine.input().pointerHeld()) {
    RecordHeld(engine);
  } else {
    holding_ = Holding::None;
    if (before_) Record(engine, false);
  }
  lastAfter_.reset();
  frameOpen_ = before_.has_value();
  AddFrame(realSeconds);
}

void GameRecord::AddFrame(float realSeconds) {
  if (!frames_.empty() && frames_.back().seconds == realSeconds)
    ++frames_.back().count;
  else
    frames_.push_back({realSeconds, 1});
  ++frameCount_;
}

void GameRecord::FrameEnded(const Engine& engine) {
  if (!frameOpen_) return;
  frameOpen_ = false;
  Record(engine, true);
}

void GameRecord::Settle(const Engine& engine) {
  if (frameOpen_ || !before_) return;
  openAt_ = frameCount_;
  Record(engine, false);
}

void GameRecord::Record(const Engine& engine, bool frame) {
  Json after = StateNow(engine);
  Json patch = Json::array();
  Diff(*before_, after, "", patch);
  before_.reset();
  const Input& input = engine.input();
  // Between frames, a press the next frame will see (the map reads where it went down).
  std::optional<Vector2> pressedAt;
  if (!frame && input.pointerWentDown()) pressedAt = input.pointerPosition();
  // A press's frames replay by the pointer only while nothing else changed the game between them.
  if (!patch.empty() && holding_ == Holding::ByPointer) holding_ = Holding::Whole;
  if (!patch.empty() || frame || pressedAt) AddAct({openAt_, frame, std::move(patch), pressedAt});
  lastAfter_ = std::move(after);
}

// A pointer held through the frame is read by its steps (a held chest, a
// dragged map): the frame is recorded by what the pointer holds and where,
// or, where that cannot replay it, as the whole frame's patch.
void GameRecord::RecordHeld(const Engine& engine) {
  const Input& input = engine.input();
  if (input.pointerWentDown()) holding_ = Holding::ByPointer;
  if (holding_ == Holding::ByPointer && before_) {
    Json patch = Json::array();
    Diff(*before_, StateNow(engine), "", patch);
    if (!patch.empty() && !input.pointerWentDown()) {
      holding_ = Holding::Whole;  // before_ stays: the whole frame is the act
    } else {
      // What came before a new press (the last one's release, a tap) is an act of its own.
      before_.reset();
      if (!patch.empty()) AddAct({frameCount_, false, std::move(patch), std::nullopt, std::nullopt});
    }
  }
  if (holding_ == Holding::ByPointer && HoldGoesOn(input)) {
    std::vector<HeldAt>& positions = acts_.back().held->positions;
    if (positions.back().at == input.pointerPosition())
      ++positions.back().count;
    else
      positions.push_back({input.pointerPosition(), 1});
    return;
  }
  std::optional<Hold> hold;
  if (holding_ == Holding::ByPointer) hold = HoldOf(engine);
  if (!hold) {
    holding_ = Holding::Whole;
    BeforeInput(engine);
    return;
  }
  AddAct({frameCount_, false, Json::array(), std::nullopt, std::move(hold)});
}

bool GameRecord::HoldGoesOn(const Input& input) const {
  return !input.pointerWentDown() && lastHeld_ && InEighths(input.pointerPosition()) &&
         acts_.back().at + acts_.back().held->frames() == frameCount_;
}

std::optional<GameRecord::Hold> GameRecord::HoldOf(const Engine& engine) const {
  const Input& input = engine.input();
  if (!InEighths(input.pointerPosition())) return std::nullopt;
  Hold hold{input.pointerWentDown(), input.pressedOnControl(), "", {{input.pointerPosition(), 1}}};
  const GameObject* pressed = input.pressedObject();
  if (!hold.onControl && pressed && !pressed->removed()) {
    // A replay finds the map object by its path; one that shares its path with another cannot be.
    hold.shape = TrailOf(*pressed);
    if (engine.scene().FindPath(hold.shape) != pressed) return std::nullopt;
  }
  return hold;
}

void GameRecord::AddAct(Act act) {
  auto write = [this](const Act& written) {
    if (!actsText_.empty()) actsText_ += ',';
    actsText_ += ActJson(written).dump();
  };
  // A held press grows frame by frame, so it is written out once another act follows it.
  if (lastHeld_) write(acts_.back());
  lastHeld_ = act.held.has_value();
  if (!lastHeld_) write(act);
  acts_.push_back(std::move(act));
}

bool GameRecord::LoadFresh(Engine& engine, const Json& beginning, Json& fresh, std::string& error) {
  World::Scope inWorld(engine.world());
  // The settings as the game began (a guide done or not), the engine's own from now on.
  const auto settings = beginning.find("settings");
  Settings::KeepFromThisWorld(settings != beginning.end() && settings->is_string()
                                  ? settings->get<std::string>()
                                  : Settings::AllAsText());
  if (!engine.LoadSceneNow(beginning["scene"].get<std::string>(), error)) return false;
  fresh = StateNow(engine);
  return true;
}

void GameRecord::StartFrom(const Json& beginning, Json& fresh) {
  if (const auto patch = beginning.find("patch"); patch != beginning.end()) return Apply(*patch, fresh);
  // As recorded: the clock, dice and speed, the static services and the
  // survivors (the new-game choices) over the scene as it loaded.
  fresh["state"] = beginning["state"];
  fresh["statics"] = beginning["statics"];
  for (const auto& [path, object] : beginning["survivors"].items()) fresh["objects"][path] = object;
}

void GameRecord::Apply(const Json& patch, Json& state) {
  for (const Json& change : patch) {
    if (!change.is_object() || !change.contains("op") || !change.contains("path") ||
        !change["path"].is_string())
      throw std::runtime_error("a change without its operation and place");
    const Json::json_pointer at(change["path"].get<std::string>());
    const std::string op = change["op"].is_string() ? change["op"].get<std::string>() : "";
    if (op == "remove") {
      if (at.empty()) throw std::runtime_error("a change that removes everything");
      Json& parent = state[at.parent_pointer()];
      if (parent.is_object()) parent.erase(at.back());
    } else if (op == "add" && change.contains("value") && !at.empty() && at.back() == "-") {
      Json& list = state[at.parent_pointer()];
      if (!list.is_array()) throw std::runtime_error("an element added to what is no list");
      list.push_back(change["value"]);
    } else if ((op == "replace" || op == "add") && change.contains("value")) {
      state[at] = change["value"];
    } else {
      throw std::runtime_error("a change of an unknown kind " + change["op"].dump());
    }
  }
}

void GameRecord::Adopt(const Json* saved) {
  const bool on = on_;
  Clear();
  if (saved) {
    std::string error;
    GameRecord read;
    if (FromJson(*saved, read, error)) {
      *this = std::move(read);
    } else {
      Log::Info("saved game: its record cannot be read and it will not replay (" + error + ")");
    }
  }
  on_ = on;
}

Json GameRecord::ToJson() const {
  Json acts = Json::array();
  for (const Act& act : acts_) acts.push_back(ActJson(act));
  return {{"beginning", beginning_}, {"frames", RunsJson(frames_)}, {"acts", std::move(acts)}};
}

const std::string& GameRecord::BeginningText(const Engine& engine) const {
  if (beginningText_.empty()) beginningText_ = Compact(engine, beginning_).dump();
  return beginningText_;
}

std::string GameRecord::Text(const Engine& engine) const {
  const std::string frames = RunsJson(frames_).dump();
  const std::string& beginning = BeginningText(engine);
  std::string text;
  text.reserve(beginning.size() + actsText_.size() + 64);
  text += "{\"beginning\":";
  text += beginning;
  text += ",\"frames\":";
  text += frames;
  text += ",\"acts\":[";
  text += actsText_;
  if (lastHeld_) {
    if (!actsText_.empty()) text += ',';
    text += ActJson(acts_.back()).dump();
  }
  text += "]}";
  return text;
}

bool GameRecord::FromJson(const Json& json, GameRecord& out, std::string& error) {
  out.Clear();
  auto fail = [&](const std::string& why) {
    out.Clear();
    error = why;
    return false;
  };
  if (!json.is_object()) return fail("expected a record");
  const Json* beginning = json.contains("beginning") ? &json["beginning"] : nullptr;
  auto member = [&](const char* key) {
    return beginning && beginning->contains(key) ? &(*beginning)[key] : nullptr;
  };
  const bool patched = member("patch") && member("patch")->is_array();
  const bool whole = member("state") && member("state")->is_object() && member("statics") &&
                     member("statics")->is_object() && member("survivors") &&
                     member("survivors")->is_object();
  if (!beginning || !beginning->is_object() || !member("scene") || !member("scene")->is_string() ||
      (!patched && !whole))
    return fail(
        "/record/beginning: expected the scene and either its patch or its state, the static services and "
        "the "
        "survivors");
  const Json* frames = json.contains("frames") ? &json["frames"] : nullptr;
  if (!frames || !frames->is_array()) return fail("/record/frames: expected a list of frames");
  for (const Json& run : *frames) {
    if (!run.is_array() || run.size() != 2 || !run[0].is_number() || !run[1].is_number_unsigned())
      return fail("/record/frames: expected [seconds, count] pairs");
    const float seconds = run[0].get<float>();
    const uint64_t count = run[1].get<uint64_t>();
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestFrame || count == 0)
      return fail("/record/frames: a frame's time must be from 0 to 60 seconds, a run at least one frame");
    out.frames_.push_back({seconds, count});
    out.frameCount_ += count;
  }
  const Json* acts = json.contains("acts") ? &json["acts"] : nullptr;
  if (!acts || !acts->is_array()) return fail("/record/acts: expected a list of acts");
  uint64_t last = 0;
  for (const Json& act : *acts) {
    if (!act.is_object() || !act.contains("at") || !act["at"].is_number_unsigned() ||
        !act.contains("frame") || !act["frame"].is_boolean() || !act.contains("patch") ||
        !act["patch"].is_array())
      return fail("/record/acts: expected {\"at\", \"frame\", \"patch\"}");
    const uint64_t at = act["at"].get<uint64_t>();
    const bool frame = act["frame"].get<bool>();
    if (at < last || at + (frame ? 1 : 0) > out.frameCount_)
      return fail("/record/acts: an act out of order or after the last frame");
    std::optional<Vector2> pressedAt;
    if (auto pressed = act.find("pressed"); pressed != act.end()) {
      if (frame || !pressed->is_array() || pressed->size() != 2 || !(*pressed)[0].is_number() ||
          !(*pressed)[1].is_number() || !std::isfinite((*pressed)[0].get<float>()) ||
          !std::isfinite((*pressed)[1].get<float>()))
        return fail("/record/acts: a press between frames is at [x, y] on the screen");
      pressedAt = Vector2{(*pressed)[0].get<float>(), (*pressed)[1].get<float>()};
    }
    std::optional<Hold> held;
    if (auto hold = act.find("held"); hold != act.end()) {
      held = Hold{};
      if (frame || pressedAt || !HoldFromJson(*hold, *held) || at + held->frames() > out.frameCount_)
        return fail("/record/acts: a held press is {\"down\", \"control\", \"moves\"} within the frames");
    }
    last = at;
    out.AddAct({at, frame, act["patch"], pressedAt, std::move(held)});
  }
  out.beginning_ = *beginning;
  return true;
}

}  // namespace tl

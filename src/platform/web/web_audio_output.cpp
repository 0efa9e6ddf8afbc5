/*
 * Gives each sounding source a numbered voice in the page's script and keeps a record tying the
 * two together. Started finds the clip's file and opens a voice, Apply passes volumes on and drops
 * voices that have run out, and Stopped closes the voice. A loop stopped while the base class is
 * holding loops is the exception: its record goes but the voice sounds on, until another source
 * takes it over or Silence ends it.
 */
#include "platform/web/web_audio_output.h"

#include <emscripten.h>

#include <algorithm>

#include "runtime/asset_names.h"
#include "runtime/audio_source.h"
#include "runtime/files.h"
#include "runtime/log.h"

namespace tl {

namespace {

// clang-format off
EM_JS(void, host_play, (int voice, const char* file, float volume, int loop), {
  Module.host.play(voice, UTF8ToString(file), volume, loop !== 0);
});
EM_JS(void, host_stop, (int voice), { Module.host.stop(voice); });
EM_JS(void, host_set_volume, (int voice, float volume), { Module.host.setVolume(voice, volume); });
EM_JS(int, host_playing, (int voice), { return Module.host.playing(voice) ? 1 : 0; });
// clang-format on

float Loudness(float volume) {
  return volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // also NaN, which WebAudio would refuse
}

}  // namespace

const std::string& WebAudioOutput::ClipFile(const std::string& name) {
  if (auto found = files_.find(name); found != files_.end()) return found->second;
  std::string file;
  std::string tried;
  if (IsSafeAssetName(name)) {
    for (const std::string& relative : ClipFiles(name)) {
      std::string candidate = Files::AssetPath(relative);
      tried += (tried.empty() ? "" : " or ") + candidate;
      if (Files::Exists(candidate)) {
        file = candidate;
        break;
      }
    }
  }
  if (file.empty())
    Log::Error("missing sound \"" + name + "\"" +
               (tried.empty() ? " (not a name inside the assets folder)" : ": no " + tried));
  // Kept even when missing, so the error is logged once per name.
  return files_.emplace(name, file).first->second;
}

// Records of removed sources go along with this one's, and their voices stop too. Expiry is tested
// beside the address because a new source may be created where a removed one lay.
void WebAudioOutput::Release(const AudioSource* source) {
  std::erase_if(playing_, [&](const Playing& p) {
    if (p.key != source && !p.source.expired()) return false;
    host_stop(p.voice);
    return true;
  });
}

// Releasing first keeps a restarted source from holding two voices. A loop set aside with the same
// clip is taken up before any file lookup, so it sounds on without starting over.
void WebAudioOutput::Started(const AudioSource& source) {
  Release(&source);
  if (int voice = TakeUp(source); voice >= 0) return Hand(voice, source);
  if (!source.clip) return;
  const std::string& file = ClipFile(source.clip.name);
  if (file.empty()) return;
  int voice = nextVoice_++;
  host_play(voice, file.c_str(), Loudness(source.volume), source.loop ? 1 : 0);
  playing_.push_back({source.weak_from_this(), &source, voice});
}

void WebAudioOutput::Stopped(const AudioSource& source) {
  // A loop set aside keeps its voice sounding, owned by no source for now.
  std::erase_if(playing_, [&](const Playing& p) {
    // Dropping the record without host_stop is what leaves the voice sounding: Release below then
    // finds nothing of this source to stop.
    return p.key == &source && !p.source.expired() && host_playing(p.voice) && SetAside(source, p.voice);
  });
  Release(&source);
}

void WebAudioOutput::Hand(int voice, const AudioSource& source) {
  host_set_volume(voice, Loudness(source.volume));
  playing_.push_back({source.weak_from_this(), &source, voice});
}

void WebAudioOutput::Silence(int voice) {
  host_stop(voice);
}

void WebAudioOutput::Apply(const std::vector<const AudioSource*>&) {
  std::erase_if(playing_, [](const Playing& p) {
    std::shared_ptr<const Component> alive = p.source.lock();
    // A removed source, or a clip that has run out, gives its voice back.
    if (!alive || !host_playing(p.voice)) {
      host_stop(p.voice);
      return true;
    }
    // The cast holds because every record is made from an AudioSource.
    host_set_volume(p.voice, Loudness(static_cast<const AudioSource*>(alive.get())->volume));
    return false;
  });
}

bool WebAudioOutput::IsPlaying(const AudioSource& source) const {
  return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) {
    return p.key == &source && !p.source.expired() && host_playing(p.voice);
  });
}

}  // namespace tl

/*
 * Plays sound sources through SDL_mixer and records in playing_ which channel each one holds.
 * Started takes over a channel offered by TakeUp or starts the clip on a free one; Apply then
 * follows the volumes and drops entries whose source is gone or whose clip has ended. Stopped lets
 * SetAside keep a sounding channel, and otherwise halts it. While open_ is false, calls about
 * sources go to silent_ instead.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "runtime/asset_names.h"
#include "runtime/audio_source.h"
#include "runtime/log.h"

namespace tl {

namespace {
// Rounds to the mixer's steps of 0 to 128: 0.5 gives 64, and 1 or more gives 128.
int MixerVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN, which a cast to int would make undefined
  return static_cast<int>(std::min(volume, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlAudioOutput::SdlAudioOutput(std::string assetsFolder) : assetsFolder_(std::move(assetsFolder)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("no sound: cannot start audio: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("no sound: cannot open an audio device: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(32);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) return;
  // Every channel (-1) stops before the chunks it reads from are freed.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : clips_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The returned chunk belongs to clips_ and is freed in the destructor, so callers must not free
// it.
Mix_Chunk* SdlAudioOutput::Clip(const std::string& name) {
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  Mix_Chunk* chunk = nullptr;
  std::string tried;
  if (IsSafeAssetName(name)) {
    for (const std::string& relative : ClipFiles(name)) {
      std::string file = assetsFolder_ + "/" + relative;
      tried += (tried.empty() ? "" : " or ") + file;
      chunk = Mix_LoadWAV(file.c_str());
      if (chunk) break;
    }
  }
  if (!chunk)
    Log::Error("missing sound \"" + name + "\"" +
               (tried.empty() ? " (not a name inside the assets folder)" : ": no " + tried));
  clips_[name] = chunk;
  return chunk;
}

// A channel is free when it has no entry in playing_ and makes no sound. The second test spares
// loops that were set aside, which sound without an entry.
int SdlAudioOutput::FreeChannel() const {
  int count = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < count; ++channel) {
    bool owned =
        std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.channel == channel; });
    if (!owned && !Mix_Playing(channel)) return channel;
  }
  // Every channel is busy: make room rather than drop the sound.
  Mix_AllocateChannels(count * 2);
  // The old count is the index of the first new channel: channels 0 to 31 grow to 64, and this
  // returns 32.
  return count;
}

// Halts the channel of `source` and, in the same pass, those of sources that no longer exist.
void SdlAudioOutput::Release(const AudioSource* source) {
  std::erase_if(playing_, [&](const Playing& p) {
    if (p.key != source && !p.source.expired()) return false;
    Mix_HaltChannel(p.channel);
    return true;
  });
}

void SdlAudioOutput::Started(const AudioSource& source) {
  if (!open_) return silent_.Started(source);
  // A restarted source gives up its old channel first, so it never holds two entries.
  Release(&source);
  if (int channel = TakeUp(source); channel >= 0) return Hand(channel, source);
  Mix_Chunk* chunk = source.clip ? Clip(source.clip.name) : nullptr;
  if (!chunk) return;
  int channel = FreeChannel();
  Mix_Volume(channel, MixerVolume(source.volume));
  // The mixer counts repeats after the first play: -1 loops without end, 0 plays once.
  if (Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0) {
    Log::Error("cannot play \"" + source.clip.name + "\": " + Mix_GetError());
    return;
  }
  playing_.push_back({source.weak_from_this(), &source, channel});
}

void SdlAudioOutput::Stopped(const AudioSource& source) {
  if (!open_) return silent_.Stopped(source);
  // A loop set aside keeps its channel sounding, owned by no source for now.
  std::erase_if(playing_, [&](const Playing& p) {
    // SetAside is asked last, and only about a live source that still sounds. When it agrees, the
    // entry goes without a halt and Release finds nothing of this source to stop.
    return p.key == &source && !p.source.expired() && Mix_Playing(p.channel) && SetAside(source, p.channel);
  });
  Release(&source);
}

// Gives a channel an owner without restarting what plays on it.
void SdlAudioOutput::Hand(int channel, const AudioSource& source) {
  Mix_Volume(channel, MixerVolume(source.volume));
  playing_.push_back({source.weak_from_this(), &source, channel});
}

void SdlAudioOutput::Silence(int channel) {
  Mix_HaltChannel(channel);
}

void SdlAudioOutput::Apply(const std::vector<const AudioSource*>& sources) {
  if (!open_) return silent_.Apply(sources);
  std::erase_if(playing_, [](const Playing& p) {
    std::shared_ptr<const Component> alive = p.source.lock();
    // A removed source, or a clip that has run out, gives its channel back.
    if (!alive || !Mix_Playing(p.channel)) {
      Mix_HaltChannel(p.channel);
      return true;
    }
    // The cast holds because entries are made only from AudioSource objects, and `alive` keeps
    // this one in existence during the read.
    Mix_Volume(p.channel, MixerVolume(static_cast<const AudioSource*>(alive.get())->volume));
    return false;
  });
}

void SdlAudioOutput::Note(const std::string& what) {
  if (!open_) silent_.Note(what);
}

bool SdlAudioOutput::IsPlaying(const AudioSource& source) const {
  if (!open_) return silent_.IsPlaying(source);
  // The address alone could match a new source placed where a removed one was, so the weak pointer
  // must be live too.
  return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) {
    return p.key == &source && !p.source.expired() && Mix_Playing(p.channel);
  });
}

}  // namespace tl

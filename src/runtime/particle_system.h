#pragma once
// Bursts and streams of small pictures flying out from an object.
#include <vector>

#include "runtime/component.h"

namespace tl {

/// One small picture in flight.
struct Particle {
  TL_TYPE(Particle)

 public:
  Vector3 position;
  Vector3 velocity;
  float age = 0;
};

/// A burst or stream of small pictures flying out from its object.
class ParticleSystem : public Component {
  TL_COMPONENT(ParticleSystem)

 public:
  Sprite sprite;
  Color color = Color::White();
  int32_t burstCount = 12;  // particles per Play
  float lifetime = 0.8f;    // seconds
  float speed = 3;          // world units per second
  float size = 0.2f;        // world units
  float gravity = -4;       // world units per second squared
  bool loop = false;        // keep emitting until stopped
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  void Start() override;
  void Update() override;

  const std::vector<Particle>& particles() const { return inFlight; }

  // What is flying now: emission draws from the game's random numbers, so a
  // saved game keeps it to go on drawing exactly as before.
  std::vector<Particle> inFlight;
  bool emitting = false;  // a stream that has been started and not stopped
  float emitTimer = 0;    // seconds towards the stream's next particle

 private:
  void Emit();
};

}  // namespace tl

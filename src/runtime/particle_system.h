#pragma once
#include <vector>

#include "runtime/component.h"

namespace tl {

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

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void Emit();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitTimer_ = 0;
};

}  // namespace tl

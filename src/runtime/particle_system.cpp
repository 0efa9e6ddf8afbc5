/*
 * Throws particles out from the object's position in random directions, as one burst or as a timed
 * stream, and moves them until they reach their lifetime. Play emits a burst at once but only arms
 * the stream, which Update then feeds. Update moves and expires what is in flight before it emits,
 * so a new streamed particle first moves on the next update.
 */
#include "runtime/particle_system.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/random.h"
#include "runtime/time.h"

namespace tl {

namespace {

// Enough for any effect the game shows; keeps a runaway stream from eating the frame.
constexpr size_t kMaxParticles = 4096;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

void Particle::Describe(TypeBuilder<Particle>& t) {
  t.Field("position", &Particle::position)
      .Field("velocity", &Particle::velocity)
      .Field("age", &Particle::age);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("sprite", &ParticleSystem::sprite)
      .Field("color", &ParticleSystem::color)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("size", &ParticleSystem::size)
      .Field("gravity", &ParticleSystem::gravity)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("inFlight", &ParticleSystem::inFlight)
      .Field("emitting", &ParticleSystem::emitting)
      .Field("emitTimer", &ParticleSystem::emitTimer)
      .ReadOnly("isPlaying", &ParticleSystem::isPlaying)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
  if (loop) {
    emitting = true;
    // The first particle of a stream comes one full interval after Play, even on a restart.
    emitTimer = 0;
    return;
  }
  for (int32_t i = 0; i < burstCount; ++i) Emit();
}

// Particles in flight finish their flight; only new ones stop.
void ParticleSystem::Stop() {
  emitting = false;
}

bool ParticleSystem::isPlaying() const {
  return emitting || !inFlight.empty();
}

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Emit() {
  // Returning before the two draws below means a full system takes nothing from the shared random
  // numbers.
  if (inFlight.size() >= kMaxParticles) return;
  float angle = Random::Range(0.0f, kTwoPi);
  float pace = speed * Random::Range(0.5f, 1.0f);
  inFlight.push_back({gameObject()->position(), {std::cos(angle) * pace, std::sin(angle) * pace, 0}, 0});
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  if (dt <= 0) return;
  for (Particle& p : inFlight) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
  }
  std::erase_if(inFlight, [this](const Particle& p) { return p.age >= lifetime; });
  // The burstCount test also protects the division below from zero.
  if (!emitting || burstCount <= 0) return;
  // A stream keeps about burstCount particles alive at once.
  float interval = (lifetime > 0 ? lifetime : 1) / static_cast<float>(burstCount);
  // With lifetime 0.8 and burstCount 12 the interval is about 0.067 s, so a 0.1 s frame emits one
  // particle and carries about 0.033 s over.
  emitTimer += dt;
  while (emitTimer >= interval) {
    emitTimer -= interval;
    if (inFlight.size() >= kMaxParticles) {
      // Drops the time owed, so a full system builds up no backlog to release later.
      emitTimer = 0;
      break;
    }
    Emit();
  }
}

}  // namespace tl

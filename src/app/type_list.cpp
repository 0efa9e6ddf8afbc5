// Every type that scene files and the console can name, grouped by subsystem.
// A type missing here cannot be used in a scene; one listed twice fails loudly.

#include "runtime/animator.h"
#include "runtime/audio_source.h"
#include "runtime/component_registry.h"
#include "runtime/game_object.h"
#include "runtime/particle_system.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/time.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/sprite_renderer.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"

namespace tl {

void RegisterAllTypes() {
  using R = ComponentRegistry;

  // Runtime kinds.
  R::Add<GameObject>();
  R::Add<Time>();
  R::Add<Label>();
  R::Add<Image>();
  R::Add<Button>();
  R::Add<Slider>();
  R::Add<Scrollbar>();
  R::Add<Toggle>();
  R::Add<TextField>();
  R::Add<CanvasGroup>();
  R::Add<Camera>();
  R::Add<SpriteRenderer>();
  R::Add<RigidBody2D>();
  R::Add<BoxCollider2D>();
  R::Add<PolygonCollider2D>();
  R::Add<AnimationClip>();
  R::Add<Animator>();
  R::Add<ParticleSystem>();
  R::Add<Trail>();
  R::Add<AudioSource>();

  // Shared services: text store, captions, sounds and notices.

  // Nation economy.

  // Society.

  // Military and war.

  // Events and politicians.

  // Game screen.

  // Shell.
}

}  // namespace tl

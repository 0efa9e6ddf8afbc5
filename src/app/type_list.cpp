// Every type that scene files and the console can name, grouped by subsystem.
// A type missing here cannot be used in a scene; one listed twice fails loudly.

#include "economy/economy.h"
#include "economy/economy_decide_panel.h"
#include "economy/population.h"
#include "economy/tax_manager.h"
#include "events/politician_effect.h"
#include "events/slot.h"
#include "runtime/animator.h"
#include "runtime/audio_source.h"
#include "runtime/component_registry.h"
#include "runtime/game_object.h"
#include "runtime/particle_system.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/time.h"
#include "runtime/trail.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/sprite_renderer.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"
#include "screen/end_game_panel.h"
#include "screen/ui_manager.h"
#include "services/audio_manager.h"
#include "services/debug_text.h"
#include "services/gold_info_destroy_itself.h"
#include "services/language/attributes.h"
#include "services/language/language.h"
#include "services/sound.h"
#include "shell/game_manager.h"
#include "society/stability.h"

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
  R::Add<Language>();
  R::Add<Attributes>();
  R::Add<Sound>();
  R::Add<AudioManager>();
  R::Add<DebugText>();
  R::Add<GoldInfoDestroyItself>();

  // Nation economy.
  R::Add<Economy>();
  R::Add<EconomyDecidePanel>();
  R::Add<Population>();
  R::Add<TaxManager>();

  // Society.
  R::Add<Stability>();

  // Military and war.

  // Events and politicians.
  R::Add<PoliticianEffect>();
  R::Add<Slot>();

  // Game screen.
  R::Add<UIManager>();
  R::Add<EndGamePanel>();

  // Shell.
  R::Add<GameManager>();
}

}  // namespace tl

// Every type that scene files and the console can name, grouped by subsystem.
// A type missing here cannot be used in a scene; one listed twice fails loudly.

#include "economy/economy.h"
#include "economy/population.h"
#include "events/achievement_tracker.h"
#include "events/active_event.h"
#include "events/event_slot.h"
#include "events/game_event.h"
#include "events/game_event_manager.h"
#include "events/politician.h"
#include "events/politician_effect.h"
#include "events/secret_politicians_enabler.h"
#include "events/slot.h"
#include "lookahead/forecast_set.h"
#include "lookahead/game_history.h"
#include "military/combat_manager.h"
#include "military/game_score.h"
#include "military/military.h"
#include "military/npc_behaviour.h"
#include "military/other_territory.h"
#include "military/rival_offensive.h"
#include "military/territory.h"
#include "military/trade.h"
#include "military/walk_area.h"
#include "runtime/animator.h"
#include "runtime/audio_source.h"
#include "runtime/component_registry.h"
#include "runtime/device.h"
#include "runtime/game_object.h"
#include "runtime/particle_system.h"
#include "runtime/physics/box_collider_2d.h"
#include "runtime/physics/polygon_collider_2d.h"
#include "runtime/physics/rigid_body_2d.h"
#include "runtime/shown_event.h"
#include "runtime/time.h"
#include "runtime/trail.h"
#include "runtime/widgets/button.h"
#include "runtime/widgets/camera.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/compact_layout.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/line_chart.h"
#include "runtime/widgets/outline_renderer.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/sprite_renderer.h"
#include "runtime/widgets/text_field.h"
#include "runtime/widgets/toggle.h"
#include "screen/attack_countdown.h"
#include "screen/banner_place.h"
#include "screen/camera_controller.h"
#include "screen/choice_forecast.h"
#include "screen/combat_screen.h"
#include "screen/decision_log_panel.h"
#include "screen/economy_decide_panel.h"
#include "screen/economy_screen.h"
#include "screen/end_game_panel.h"
#include "screen/ending_countdown.h"
#include "screen/event_choice_screen.h"
#include "screen/event_costs.h"
#include "screen/figure_hint.h"
#include "screen/foldable_panel.h"
#include "screen/forecast_view.h"
#include "screen/history_charts.h"
#include "screen/map_palette.h"
#include "screen/military_screen.h"
#include "screen/net_income.h"
#include "screen/order_lock.h"
#include "screen/politician_screen.h"
#include "screen/replay_viewer.h"
#include "screen/score_panel.h"
#include "screen/seed_code_line.h"
#include "screen/society_forecast.h"
#include "screen/stability_screen.h"
#include "screen/tax_screen.h"
#include "screen/territory_screen.h"
#include "screen/ui_manager.h"
#include "screen/war_odds_panel.h"
#include "screen/war_underway_note.h"
#include "services/audio_manager.h"
#include "services/debug_text.h"
#include "services/decision_log.h"
#include "services/game_manager.h"
#include "services/gold_info_destroy_itself.h"
#include "services/language/attributes.h"
#include "services/language/language.h"
#include "services/sound.h"
#include "shell/achievement_list.h"
#include "shell/active_languages_so.h"
#include "shell/army_points_hint.h"
#include "shell/continue_game.h"
#include "shell/difficulty_setting.h"
#include "shell/export_import.h"
#include "shell/first_game_guide.h"
#include "shell/language_button.h"
#include "shell/language_configuration.h"
#include "shell/language_info.h"
#include "shell/language_setter.h"
#include "shell/loading_scene.h"
#include "shell/localized_field_text.h"
#include "shell/localized_text.h"
#include "shell/localized_world_text.h"
#include "shell/main_menu.h"
#include "shell/pause_play_menu.h"
#include "shell/paused_indicator.h"
#include "shell/release_label.h"
#include "shell/secret_characters_toggle.h"
#include "shell/setting_toggle.h"
#include "shell/speed_control.h"
#include "shell/story_script.h"
#include "shell/text_size_setting.h"
#include "society/stability.h"
#include "society/tax_manager.h"

namespace tl {

// The browser start-up calls this inside main's try block, before the scene list is read, a Game
// is built and the first scene is loaded, so the names are known by the time a scene needs them. A
// std::exception thrown here becomes the start-up error, and main returns 1 without a game. Enums
// such as EconomicPolicy are not listed here; TL_ENUM declares them in their own headers.
void RegisterAllTypes() {
  using R = ComponentRegistry;

  // Runtime kinds.
  R::Add<GameObject>();
  R::Add<Time>();
  R::Add<Device>();
  R::Add<Label>();
  R::Add<Image>();
  R::Add<Button>();
  R::Add<ShownEvent>();
  R::Add<Slider>();
  // Scrollbar has no include of its own name above; it comes in with another type's header, so an
  // include that seems to have no entry here may still be needed.
  R::Add<Scrollbar>();
  R::Add<Toggle>();
  R::Add<LineChart>();
  R::Add<CompactLayout>();
  R::Add<TextField>();
  R::Add<CanvasGroup>();
  // tl_find asks for the live Camera to turn a map object's position into a screen point; without
  // one, the rectangle it returns for such an object is all zero.
  R::Add<Camera>();
  R::Add<SpriteRenderer>();
  R::Add<OutlineRenderer>();
  R::Add<RigidBody2D>();
  R::Add<BoxCollider2D>();
  R::Add<PolygonCollider2D>();
  R::Add<AnimationClip>();
  R::Add<Animator>();
  R::Add<Particle>();
  R::Add<ParticleSystem>();
  R::Add<Trail>();
  R::Add<AudioSource>();

  // Shared services: text store, captions, sounds and notices.
  R::Add<Language>();
  R::Add<Attributes>();
  R::Add<Sound>();
  // Economy plays its purchase sound through AudioManager::main and checks it for null first, so a
  // policy can still be bought in a scene that has no AudioManager.
  R::Add<AudioManager>();
  R::Add<DebugText>();
  R::Add<GoldInfoDestroyItself>();
  R::Add<Decision>();
  R::Add<DecisionLog>();

  // Nation economy.
  R::Add<Economy>();
  // Grouped with the economy although its header is under screen/. Economy reaches the panel as a
  // plain GameObject, so its code does not depend on this type.
  R::Add<EconomyDecidePanel>();
  R::Add<Population>();
  R::Add<TaxManager>();

  // Society.
  R::Add<Stability>();

  // Military and war.
  R::Add<Military>();
  R::Add<CombatManager>();
  // AchievementTracker takes the level and the daily date from GameScore, and leaves both facts at
  // their defaults when there is none.
  R::Add<GameScore>();
  R::Add<RivalOffensive>();
  // Its header is in events/, but it listens to CombatManager's conquered and fought broadcasts,
  // which decide won and lostBattle.
  R::Add<AchievementTracker>();
  R::Add<Territory>();
  R::Add<OtherTerritory>();
  R::Add<Trade>();
  R::Add<NpcBehaviour>();
  R::Add<WalkArea>();

  // Events and politicians.
  R::Add<GameEvent>();
  R::Add<EventSlot>();
  R::Add<EventCosts>();
  // ActiveEvent is marked TL_TYPE, where Economy and Population use TL_COMPONENT: it has no
  // instance data, only static values kept per world, so this list is not limited to things
  // attached to a scene object.
  R::Add<ActiveEvent>();
  R::Add<GameEventManager>();
  R::Add<PoliticianEffect>();
  R::Add<Politician>();
  // Slot is a politician's seat, holding currentPolitician, while EventSlot above holds a
  // GameEvent. AchievementTracker collects the scene's Slots at its start to count the filled
  // seats.
  R::Add<Slot>();
  R::Add<SecretPoliticiansEnabler>();

  // Game screen.
  R::Add<UIManager>();
  R::Add<CameraController>();
  // MapColours, SlotScreen, EventSlotScreen, ReplayRequest and ForecastPace in this group have no
  // include named after them; each comes in through a header named for another type.
  R::Add<MapColours>();
  R::Add<MapPalette>();
  R::Add<TerritoryScreen>();
  R::Add<StabilityScreen>();
  R::Add<EconomyScreen>();
  R::Add<MilitaryScreen>();
  R::Add<CombatScreen>();
  R::Add<TaxScreen>();
  R::Add<PoliticianScreen>();
  R::Add<SlotScreen>();
  R::Add<EventSlotScreen>();
  R::Add<EventChoiceScreen>();
  R::Add<EndGamePanel>();
  R::Add<EndingCountdown>();
  R::Add<BannerPlace>();
  R::Add<FigureHint>();
  R::Add<FoldablePanel>();
  R::Add<NetIncome>();
  R::Add<OrderLock>();
  R::Add<WarUnderwayNote>();
  R::Add<GameHistory>();
  R::Add<HistoryCharts>();
  R::Add<DecisionLogPanel>();
  R::Add<ReplayViewer>();
  R::Add<ReplayRequest>();
  R::Add<WarOddsPanel>();
  R::Add<ScorePanel>();
  R::Add<SeedCodeLine>();
  R::Add<AttackCountdown>();
  R::Add<ForecastPace>();
  R::Add<ForecastView>();
  R::Add<SocietyForecast>();
  // ForecastChoice and ChoiceForecast are two types, not one entry repeated, so both lines must
  // stay. Only ChoiceForecast has an include of its own name.
  R::Add<ForecastChoice>();
  R::Add<ChoiceForecast>();

  // Shell.
  R::Add<GameManager>();
  // Game::Hide compares the scene's name with LoadingScene::nextScene to tell whether a running
  // game must be paused.
  R::Add<LoadingScene>();
  R::Add<MainMenu>();
  R::Add<AchievementList>();
  R::Add<ContinueGame>();
  R::Add<ExportImport>();
  R::Add<SecretCharactersToggle>();
  R::Add<StoryScript>();
  R::Add<ActiveLanguagesSO>();
  R::Add<LanguageInfo>();
  R::Add<LanguageConfiguration>();
  R::Add<LanguageSetter>();
  R::Add<LanguageButton>();
  R::Add<SettingToggle>();
  R::Add<ReleaseLabel>();
  R::Add<TextSizeSetting>();
  R::Add<DifficultySetting>();
  R::Add<LocalizedText>();
  R::Add<LocalizedWorldText>();
  R::Add<LocalizedFieldText>();
  R::Add<PausePlayMenu>();
  R::Add<PausedIndicator>();
  R::Add<SpeedControl>();
  R::Add<FirstGameGuide>();
  R::Add<ArmyPointsHint>();
}

}  // namespace tl

/*
 * The bars and the society model are kept in step both ways: Start hands the bars' placed values
 * to the model, a moved bar sets its level, and Update brings the bars to whatever the model
 * holds. The labels instead follow the model's reports, each shown once by its serial. A figure is
 * sorted into a band, and the band picks the words and the colour. The ShownLabel members skip
 * building a text whose key has not changed.
 */
#include "screen/stability_screen.h"

#include <cmath>
#include <stdexcept>

#include "runtime/format.h"
#include "runtime/game_object.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "services/language/language.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

namespace {

constexpr Color kRed = Color::Red();
constexpr Color kGreen = Color::Green();
constexpr Color kWhite = Color::White();

// An index outside the list throws, naming the list and its size: asking for entry 4 of four keys
// reports 4 as missing and 4 as given. The lists therefore need a key for each index the bands
// below can produce.
std::string KeyAt(const std::vector<std::string>& keys, int32_t index, const char* arrayName) {
  if (index < 0 || static_cast<size_t>(index) >= keys.size())
    throw std::out_of_range(std::string("StabilityScreen.") + arrayName + " has no text key at " +
                            std::to_string(index) + " (the scene gives " + std::to_string(keys.size()) + ")");
  return Localized(keys[static_cast<size_t>(index)]);
}

/// A growth rate as the report writes it: a "+" in front only above 0, so 0.3 reads "+0".
std::string GrowthFigure(float rate) {
  return (rate > 0 ? "+" : "") + FormatF0(rate);
}

}  // namespace

void StabilityScreen::Describe(TypeBuilder<StabilityScreen>& t) {
  t.ShowsOnly()
      .ScreenOf<Stability>()
      .Field("soldierRecruitmentBar", &StabilityScreen::soldierRecruitmentBar)
      .Field("policeRecruitmentBar", &StabilityScreen::policeRecruitmentBar)
      .Field("doctorRecruitmentBar", &StabilityScreen::doctorRecruitmentBar)
      .Field("peopleHappiness", &StabilityScreen::peopleHappiness)
      .Field("whatPeopleThink", &StabilityScreen::whatPeopleThink)
      .Field("crimeRate", &StabilityScreen::crimeRate)
      .Field("economySituation", &StabilityScreen::economySituation)
      .Field("populationChange", &StabilityScreen::populationChange)
      .Field("doctorText", &StabilityScreen::doctorText)
      .Field("goldDecreasing", &StabilityScreen::goldDecreasing)
      .Field("mainTabGoldText", &StabilityScreen::mainTabGoldText)
      .Field("firstColor", &StabilityScreen::firstColor)
      .Field("peop", &StabilityScreen::happinessKeys)
      .Field("crim", &StabilityScreen::crimeKeys)
      .Field("econ", &StabilityScreen::treasuryKeys)
      .Field("thoughts", &StabilityScreen::thoughts)
      .Operation("GetPeop", &StabilityScreen::GetPeop)
      .Operation("GetCrim", &StabilityScreen::GetCrim)
      .Operation("GetEcon", &StabilityScreen::GetEcon)
      .Operation("GetThoughts", &StabilityScreen::GetThoughts);
}

// Looked up on the same game object at each call, and null when there is no society there, which
// callers check.
Stability* StabilityScreen::model() const {
  return gameObject()->GetComponent<Stability>();
}

std::optional<Recruits> StabilityScreen::LevelShownBy(const Scrollbar* bar) const {
  // Null is turned away first, or it would match a bar field the scene left unset.
  if (!bar) return std::nullopt;
  if (bar == soldierRecruitmentBar.get()) return Recruits::Soldiers;
  if (bar == policeRecruitmentBar.get()) return Recruits::Police;
  if (bar == doctorRecruitmentBar.get()) return Recruits::Doctors;
  return std::nullopt;
}

void StabilityScreen::Start() {
  // Has to be taken before the first report tints the label, as this is the colour TintMainTabGold
  // goes back to.
  if (mainTabGoldText) firstColor = mainTabGoldText->color;
  // Where the scene placed the bars is where recruiting starts.
  if (Stability* society = model())
    for (const Ref<Scrollbar>& bar : {soldierRecruitmentBar, policeRecruitmentBar, doctorRecruitmentBar})
      if (bar) society->PlaceRecruitment(*LevelShownBy(bar.get()), bar->value());
  // The bars may outlive this screen; their listeners must not call into a removed one.
  std::weak_ptr<Component> self = weak_from_this();
  for (const Ref<Scrollbar>& bar : {soldierRecruitmentBar, policeRecruitmentBar, doctorRecruitmentBar}) {
    if (!bar) continue;
    // The bar comes from one of the three fields, so LevelShownBy finds a level and the result can
    // be dereferenced.
    const Recruits which = *LevelShownBy(bar.get());
    // The bar is held by plain pointer because the event is its own: it exists whenever this runs.
    // The screen is held weakly and looked up at each change.
    bar->onValueChanged.Connect([self, which, bar = bar.get()](const ValueList&) {
      auto alive = std::static_pointer_cast<StabilityScreen>(self.lock());
      if (Stability* model = alive ? alive->model() : nullptr) model->SetRecruitment(which, bar->value());
    });
  }
}

void StabilityScreen::Update() {
  Stability* society = model();
  if (!society) return;
  // Runs every frame, ahead of the serial check, so the bars follow the model between reports too.
  ShowLevels(*society);
  // A frame whose step ended the game before the report leaves the labels as they were.
  const Stability::Report& report = society->report();
  if (report.serial == shownSerial_) return;
  shownSerial_ = report.serial;
  ShowReport(report);
}

void StabilityScreen::ShowLevels(Stability& model) {
  for (const Ref<Scrollbar>& bar : {soldierRecruitmentBar, policeRecruitmentBar, doctorRecruitmentBar}) {
    if (!bar) continue;
    const float level = model.Recruitment(*LevelShownBy(bar.get()));
    // Written only on a difference, so a bar that already agrees with the model is left alone.
    if (bar->value() != level) bar->SetValue(level);
  }
  if (model.isFennickActive && doctorRecruitmentBar) {
    Image* picture = doctorRecruitmentBar->image.get();
    // A bar without an image of its own falls back to the one on its game object.
    if (!picture) picture = doctorRecruitmentBar->gameObject()->GetComponent<Image>();
    if (picture) picture->color = kGreen;
  }
}

void StabilityScreen::ShowReport(const Stability::Report& report) {
  // A label's words are built again when the text store's revision moves, so
  // an edited text file or another language shows at once.
  const uint64_t words = Language::Revision();
  const int32_t happiness = Stability::HappinessBand(report.stability);
  // Held at the top of the scale, the people say their happiest words.
  const int32_t thought = happiness == 3 && report.stability > 100 ? 4 : happiness;
  // At a stability of 104 in band 3 this asks for thoughts entry 4 while the happiness label stays
  // at entry 3, so thoughts needs five keys and peop four.
  thoughts_.Show(whatPeopleThink, {words, thought}, [&] { return GetThoughts(thought); });
  static constexpr Color kHappinessColors[] = {kRed, kRed, kWhite, kGreen};
  happiness_.Show(peopleHappiness, {words, happiness}, kHappinessColors[happiness],
                  [&] { return GetPeop(happiness); });

  // A cost, so never green; at rest it reads a plain 0, not "-0".
  const float drain = report.drain;
  drain_.Show(goldDecreasing, {words, drain}, [&] {
    // The drain is a positive cost, so 12 is negated and written as a loss of 12.
    const std::string cost = Phrase::Signed(-drain);
    drainReadsZero_ = cost == "0";
    return cost + Localized("gold_second");
  });
  // Set after Show, as drainReadsZero_ is only known once the text has been built, and it keeps
  // its value on frames that skip the build.
  if (goldDecreasing) goldDecreasing->color = drainReadsZero_ ? kWhite : kRed;

  const int32_t treasury = Stability::TreasuryBand(report.gold);
  // The two lowest bands share the first text, so three keys serve four bands. They still differ
  // in TintMainTabGold, where only band 0 turns the gold red.
  static constexpr int32_t kTreasuryWords[] = {0, 0, 1, 2};
  static constexpr Color kTreasuryColors[] = {kRed, kRed, kWhite, kGreen};
  treasury_.Show(economySituation, {words, treasury}, kTreasuryColors[treasury],
                 [&] { return GetEcon(kTreasuryWords[treasury]); });
  TintMainTabGold(treasury);

  // The key is the count as shown: 2.6 and 3.4 both round to 3 and keep the same text. The -1
  // marks Fennick, whose name replaces the count.
  const long doctors = report.fennick ? -1 : std::lround(report.doctors);
  doctors_.Show(doctorText, {words, doctors}, [&] {
    return doctors < 0 ? std::string("Dr. Fennick")
                       : Phrase::Count(doctors, "units_doctor_one", "units_doctor_other");
  });
  if (report.fennick && doctorText) doctorText->color = kGreen;

  const float rate = report.growth;
  // Steady growth or decline is green and shows the bare figure. An unsettling rate is red, and
  // its sign picks which warning goes round the figure.
  const bool unsettling = Stability::GrowthUnsettles(rate);
  // The words after the number say which way it goes too fast.
  growth_.Show(populationChange, {words, rate}, unsettling ? kRed : kGreen, [&] {
    const std::string figure = GrowthFigure(rate);
    return !unsettling ? figure
           : rate > 0  ? Phrase::Fill("growth_too_fast", {figure})
                       : Phrase::Fill("growth_falling_fast", {figure});
  });

  const int32_t crime = Stability::CrimeBand(report.crime);
  // The scale runs against the others: band 0, the least crime, is green.
  static constexpr Color kCrimeColors[] = {kGreen, kWhite, kRed, kRed};
  crime_.Show(crimeRate, {words, crime}, kCrimeColors[crime], [&] { return GetCrim(crime); });
}

// The colour depends on where the treasury came from. Falling from band 3 to 2 keeps the green,
// and falling on to 1 restores the first colour, which then stays on the way back up to 2 until
// band 3 is reached.
void StabilityScreen::TintMainTabGold(int32_t treasuryBand) {
  if (!mainTabGoldText) return;
  Color& color = mainTabGoldText->color;
  switch (treasuryBand) {
    case 0:
      color = kRed;
      break;
    case 1:
      color = firstColor;
      break;
    case 2:
      // The middle band keeps a green from riches; a red from poverty goes, as the poverty has.
      if (color == kRed) color = firstColor;
      break;
    default:
      color = kGreen;
      break;
  }
}

std::string StabilityScreen::GetPeop(int32_t index) const {
  // The name passed is the one Describe gives the field, so an error points to the list as the
  // scene spells it.
  return KeyAt(happinessKeys, index, "peop");
}
std::string StabilityScreen::GetCrim(int32_t index) const {
  return KeyAt(crimeKeys, index, "crim");
}
std::string StabilityScreen::GetEcon(int32_t index) const {
  return KeyAt(treasuryKeys, index, "econ");
}
std::string StabilityScreen::GetThoughts(int32_t index) const {
  return KeyAt(thoughts, index, "thoughts");
}

}  // namespace tl

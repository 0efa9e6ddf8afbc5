#pragma once
// Turns a sound's recipe into samples: every note through its voice, the
// echoes over the mix, then the level. Deterministic: the noise comes from a
// seeded generator, so the same recipe always gives the same file.

#include <cstdint>
#include <vector>

#include "synth/recipe.h"

namespace tl::synth {

/// The mix before it is levelled, one value per sample at recipes.rate. A loop
/// is rendered as a circle: whatever rings past its end sounds at its start.
std::vector<double> Mix(const Recipes& recipes, const Sound& sound);

/// The finished sound: mixed, faded out (effects), scaled so its loudest sample sits at sound.peakDb,
/// as 16-bit samples. Throws RecipeError when the sound is silent.
std::vector<std::int16_t> Render(const Recipes& recipes, const Sound& sound);

}  // namespace tl::synth

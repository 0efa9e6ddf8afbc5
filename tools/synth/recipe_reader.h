#pragma once
// Reads the recipe file (JSON) into Recipes and checks every value, so a typo
// in a recipe is reported with its place instead of rendering a wrong sound.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "synth/recipe.h"

namespace tl::synth {

/// A recipe that cannot be rendered; what() starts with the JSON place ("/sounds/coin/notes/1/pitch: ...").
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Parses recipe text; throws RecipeError on any unknown key, wrong type or out-of-range value.
Recipes ReadRecipes(const std::string& text);

/// Reads and parses a recipe file; a file that cannot be read is a RecipeError too.
Recipes LoadRecipes(const std::filesystem::path& file);

/// Frequency in Hz of a note name such as "A4" (440), "C#5" or "Bb3"; 0 when malformed.
double NoteFrequency(const std::string& name);

}  // namespace tl::synth

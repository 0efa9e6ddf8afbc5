#pragma once
// The one way the game reads JSON text it did not just write itself: saved
// games, scenes, data assets, stored settings, the text file, console values.
// Nesting is bounded before anything is built, so no file can drive a reader
// that walks it (the scene loader, value readers, copies) past the stack, and
// every failure is one error that says where in the text it lies.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace tl {

/// Objects and lists inside one another that any JSON the game reads may hold.
/// The deepest file the game has (a saved game of the game scene) nests about
/// 20; the bound leaves room for deeper scenes and stays far from the stack.
inline constexpr int kJsonDepthLimit = 128;

/// Text that is not JSON the game can take. what() reads as a sentence to put
/// after a file's name: "not valid JSON at line 2, column 16: syntax error ...",
/// "not valid JSON: number overflow parsing '1e999'", or "nested deeper than
/// 128 objects and lists at line 1, column 129".
class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Parses `text`, refusing input nested deeper than kJsonDepthLimit. `check`,
/// when given, sees every parse event as the library's parser callback does
/// and may throw its own error, which passes through unchanged.
/// Throws JsonReadError.
template <class Document = nlohmann::ordered_json>
Document ReadJson(std::string_view text, typename Document::parser_callback_t check = nullptr);

extern template nlohmann::ordered_json ReadJson<nlohmann::ordered_json>(
    std::string_view, nlohmann::ordered_json::parser_callback_t);
extern template nlohmann::json ReadJson<nlohmann::json>(std::string_view, nlohmann::json::parser_callback_t);

/// Decodes one JSON string literal (console words, quoted names), bounded as
/// ReadJson. Throws JsonReadError, also for valid JSON that is not a string.
std::string ReadJsonString(std::string_view quoted);

}  // namespace tl

#pragma once
// The text form of a bound call, "Object:Type.Operation(args)", as scene files
// write event bindings, and the argument splitting that the console's `call`
// shares with it.

#include <stdexcept>
#include <string>
#include <vector>

namespace tl {

/// A call text that cannot be split: unbalanced brackets, an unclosed string,
/// an empty argument. The message says which.
class CallSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// "EconomyManager:Economy.OpenEconomyPanel(2)" taken apart.
struct CallExpression {
  std::string object;             // an object name or a path "Canvas/Economy/Buy"
  std::string type;               // a registered component type
  std::string operation;          // one of its declared operations
  std::vector<std::string> args;  // JSON texts, one per argument, trimmed

  /// Throws CallSyntaxError when `text` is not of that form.
  static CallExpression Parse(const std::string& text);
};

/// Splits the text between a call's parentheses at its top-level commas.
/// Commas inside JSON strings, arrays, objects and nested parentheses do not
/// split. Each piece comes back trimmed; a blank text is no arguments. Throws
/// CallSyntaxError for an empty piece, an unclosed string or bracket, or a
/// closing bracket that does not match.
std::vector<std::string> ParseCallArguments(const std::string& text);

}  // namespace tl

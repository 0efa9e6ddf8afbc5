#pragma once
// How the console writes values on its output lines and reads the values a
// script writes: JSON, with floats in their shortest form and the bare words
// Infinity, -Infinity and NaN.

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/scene_value_reader.h"
#include "runtime/value.h"

namespace tl {

class Scene;

/// A console command that cannot be carried out; the message says why.
class ConsoleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One per command: records read from the script live as long as it does.
class ConsoleValues {
 public:
  /// Object names in values are looked up among the objects of `scene`.
  explicit ConsoleValues(const Scene& scene) : objects_(scene), reader_(objects_) {}
  ConsoleValues(const ConsoleValues&) = delete;
  ConsoleValues& operator=(const ConsoleValues&) = delete;

  /// `value` as one line of JSON: references as object names, enumeration
  /// values as member names, records as objects of their fields.
  static std::string Print(const Value& value);
  /// A float as the fewest digits that read back as the same float, in plain
  /// decimal (100000, 0.001) and in exponent form only for the very large and
  /// very small (1e+25, 1e-07); Infinity, -Infinity and NaN as bare words.
  static std::string Number(float value);
  /// A JSON string (invalid UTF-8 replaced, never thrown on).
  static std::string Quote(const std::string& text);
  /// A JSON array of strings.
  static std::string QuoteAll(const std::vector<std::string>& texts);

  /// Reads `text` (trimmed) as a JSON value of kind `type`. Returns false (and leaves `out` alone) when
  /// `text` is not a JSON value at all, so the caller may try it as a path; throws ConsoleError when it is
  /// JSON of the wrong kind.
  bool ReadLiteral(const std::string& text, const TypeDesc& type, Value& out);

  /// A value reached through a path, converted to kind `type` the way a
  /// script means it: a component for an object parameter gives its object,
  /// an object for a component parameter gives its component of that type,
  /// an integer for a float parameter becomes a float. Throws ConsoleError.
  static Value Convert(const Value& value, const TypeDesc& type);

 private:
  class SceneObjects : public ValueContext {
   public:
    explicit SceneObjects(const Scene& scene) : scene_(scene) {}
    GameObject* FindObject(const std::string& nameOrPath) const override;

   private:
    const Scene& scene_;
  };

  SceneObjects objects_;
  SceneValueReader reader_;  // keeps the records it made until this goes
};

}  // namespace tl

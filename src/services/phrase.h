#pragma once
// Texts that carry numbers: a localized text with its blanks filled in, a
// count with its noun in the form the language wants, and signed amounts.

#include <initializer_list>
#include <string>

namespace tl {

class Phrase {
 public:
  /// `text` with each "{0}", "{1}"... replaced by the value at that place;
  /// a blank with no value stays as written.
  static std::string FillIn(const std::string& text, std::initializer_list<std::string> values);
  /// The localized text of `key`, filled in as FillIn does.
  static std::string Fill(const std::string& key, std::initializer_list<std::string> values);
  /// A count and its noun: the text of `oneKey` for exactly one, of
  /// `otherKey` otherwise, with "{0}" the count ("1 tank", "5 tanks").
  static std::string Count(long long count, const std::string& oneKey, const std::string& otherKey);
  /// A gain or loss and its noun, as Count does but with the amount signed
  /// ("+1 tank", "-3 ships", "0 planes").
  static std::string SignedCount(float amount, const std::string& oneKey, const std::string& otherKey);
  /// A whole amount with its sign: "+70", "-3"; "0" for anything that rounds
  /// to nothing, never "-0" or "+0".
  static std::string Signed(float amount);
};

}  // namespace tl

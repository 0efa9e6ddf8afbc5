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
  /// As Fill, with `form` in place of a text the language lacks.
  static std::string FillOr(const std::string& key, const std::string& form,
                            std::initializer_list<std::string> values);
  /// A count and its noun: the text of `oneKey` for exactly one, of
  /// `otherKey` otherwise, with "{0}" the count ("1 tank", "5 tanks").
  static std::string Count(long long count, const std::string& oneKey, const std::string& otherKey);
  /// A gain or loss and its noun, as Count does but with the amount signed
  /// ("+1 tank", "-3 ships", "0 planes").
  static std::string SignedCount(float amount, const std::string& oneKey, const std::string& otherKey);
  /// A whole amount with its sign: "+70", "-3"; "0" for anything that rounds
  /// to nothing, never "-0" or "+0".
  static std::string Signed(float amount);
  /// A unit's price as the price labels write it: "900G", "900 altın".
  static std::string Price(long long gold);
  /// A share written as the language writes one: "30%", "%30", "30 %". The
  /// sign stays in front of it ("-%10" in Turkish, never "%-10").
  static std::string Percent(float percent);
  /// As Percent, with the sign of Signed: "+10%", "-5%", "0%".
  static std::string SignedPercent(float percent);
};

}  // namespace tl

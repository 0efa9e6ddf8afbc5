/*
 * Checks that ReadJson returns what the JSON library returns for text nested up to
 * kJsonDepthLimit, and refuses deeper or malformed text with a JsonReadError naming the place
 * where one is known. Lists and Objects generate the nested input. The remaining tests cover a
 * caller's parse callback and ReadJsonString, which accepts a single quoted string.
 */
#include "runtime/json_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tl {
namespace {

// Lists(2, "3") gives [[3]]; with nothing inside, the innermost list is empty.
std::string Lists(int depth, const std::string& inside = "") {
  return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
}

std::string Objects(int depth) {
  std::string text;
  // Each level opens with five characters, so the 129th brace stands at column 128 * 5 + 1 = 641,
  // as the refusal test expects.
  for (int i = 0; i < depth; ++i) text += "{\"k\":";
  text += "1";
  return text + std::string(static_cast<size_t>(depth), '}');
}

TEST(JsonReadTest, TextWithinTheDepthBoundReadsAsTheLibraryReadsIt) {
  const std::vector<std::string> texts = {
      Lists(kJsonDepthLimit), Objects(kJsonDepthLimit), "\"plain\"", "3",
      // Brackets inside strings, escaped quotes among them, are not nesting.
      "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]",
      "{\"a\": [1, {\"b\": []}], \"c\": {}}"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    // Read both ways because the two types differ in key order: ordered_json keeps that of the
    // text, json sorts.
    EXPECT_EQ(ReadJson(text), nlohmann::ordered_json::parse(text));
    EXPECT_EQ(ReadJson<nlohmann::json>(text), nlohmann::json::parse(text));
  }
}

TEST(JsonReadTest, DeeperOrBrokenTextIsRefusedWithItsPlace) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {Lists(kJsonDepthLimit + 1), "nested deeper than 128 objects and lists at line 1, column 129"},
      {Objects(kJsonDepthLimit + 1), "nested deeper than 128 objects and lists at line 1, column 641"},
      {"{\"a\":\n  " + Lists(100000), "nested deeper than 128 objects and lists at line 2, column 130"},
      // Cut short after the bound: still the depth that refuses it, before any parse.
      {std::string(200000, '['), "nested deeper than 128 objects and lists at line 1, column 129"},
      {"{\"a\": 1,}",
       "not valid JSON at line 1, column 9: syntax error while parsing object key - unexpected '}'; "
       "expected string literal"},
      {"[1e999]", "not valid JSON: number overflow parsing '1e999'"},
      {"[\"\xff\"]",
       "not valid JSON at line 1, column 3: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 byte; last read: '\"\xff'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    // Caught by hand because the exact message matters. An error of another type is not caught
    // here and fails the test.
    try {
      ReadJson(c.text);
      ADD_FAILURE() << "read";
    } catch (const JsonReadError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(JsonReadTest, ACheckSeesTheEventsAndItsOwnErrorPassesThrough) {
  // Unrelated to JsonReadError, so catching it outside proves that ReadJson does not wrap what a
  // callback throws.
  struct Refused {};
  int keys = 0;
  nlohmann::ordered_json::parser_callback_t count = [&](int, nlohmann::ordered_json::parse_event_t event,
                                                        nlohmann::ordered_json&) {
    if (event == nlohmann::ordered_json::parse_event_t::key && ++keys == 2) throw Refused{};
    return true;
  };
  EXPECT_THROW(ReadJson("{\"a\": 1, \"b\": 2}", count), Refused);
  EXPECT_EQ(keys, 2);
}

TEST(JsonReadTest, AQuotedWordDecodesOnlyAsAString) {
  EXPECT_EQ(ReadJsonString("\"Debug Text\""), "Debug Text");
  EXPECT_EQ(ReadJsonString("\"a\\u00e9\""), "a\xc3\xa9");
  // A list and a number are valid JSON but not strings, so they are refused like the unclosed
  // quote and the over-deep text.
  for (const std::string& word : std::vector<std::string>{"\"open", "[\"a\"]", "3", Lists(500)})
    EXPECT_THROW(ReadJsonString(word), JsonReadError) << word.substr(0, 40);
}

}  // namespace
}  // namespace tl

// Every text key the game can look up must have a text in every language the
// game offers. Keys come from three places: literals in the game code, the
// key-holding fields of the scene files, and the data assets. A missing key
// would show up as a blank label or a silent notice, so the failure lists each
// one with the place that uses it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/achievements.h"

namespace tl {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const fs::path kAssets = TENLANDS_SOURCE_ASSETS;
const fs::path kSources = kAssets.parent_path() / "src";

// Game code folders; the runtime, platform and console hold no text keys.
const char* const kCodeFolders[] = {"economy",  "events", "military", "screen",
                                    "services", "shell",  "society"};

// Lower-case literals in the game code that are not text keys.
const std::set<std::string> kNotKeys = {
    "lang",  "config",  "palette", "guide_done",  // stored settings names
    "play",                                       // an animator parameter
    "peop",  "crim",    "econ",    "thoughts",    // field names quoted in error messages
    "holy",  "quillan", "rias",                   // stems of the rival keys below
    "ended",                                      // a field of a saved game's header
    "easy",  "normal",  "hard",                   // the levels a new-game record names
    "on",                                         // a stored setting's value
};
// Files whose lower-case literals are something else entirely.
const std::set<std::string> kFilesWithoutKeys = {
    "system_language.cpp",  // device locale codes
    "best_scores.cpp",      // the fields of the best scores file
    "achievements.cpp",     // the ids and fields of the achievements file; its keys are read from its table
};

// Keys the code builds from parts, so no literal names them whole.
const char* const kComposedKeys[] = {"holy_name",    "holy_desc", "quillan_name",
                                     "quillan_desc", "rias_name", "rias_desc"};

// Scene fields that hold keys: a text, a list of texts, or a list of records
// whose `member` is the key.
struct SceneKeyField {
  const char* type;
  const char* field;
  const char* member = nullptr;
};
const SceneKeyField kSceneKeyFields[] = {
    {"LocalizedText", "key"},
    {"LocalizedFieldText", "key"},
    {"LocalizedWorldText", "key"},
    {"NetIncome", "key"},
    {"FigureHint", "key"},
    {"FirstGameGuide", "stepKeys"},
    {"ArmyPointsHint", "key"},
    {"StoryScript", "stories"},
    {"StabilityScreen", "peop"},
    {"StabilityScreen", "crim"},
    {"StabilityScreen", "econ"},
    {"StabilityScreen", "thoughts"},
    {"GameEventManager", "gameEvents", "eventInfo"},
    {"GameEventManager", "gameEvents", "negativeText"},
    {"GameEventManager", "gameEvents", "positiveText"},
    {"GameEventManager", "gameEvents", "negativeButtonText"},
    {"GameEventManager", "gameEvents", "positiveButtonText"},
};

// Data-asset folders and the members of their assets that hold keys.
const std::map<std::string, std::vector<std::string>> kAssetKeyFields = {
    {"politicians", {"nameOfPolitician", "bonus1", "bonus2"}},
};

// Every key with the places that use it.
using KeyUses = std::map<std::string, std::vector<std::string>>;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Json ReadJson(const fs::path& path) {
  return Json::parse(ReadText(path));
}

std::string Relative(const fs::path& path) {
  return fs::relative(path, kAssets.parent_path()).string();
}

// The string literals of one source file, as written (escapes kept), with their
// line numbers and the code in front of them on their line; comments are skipped.
struct Literal {
  std::string text;
  int line;
  std::string before;
};

std::vector<Literal> LiteralsOf(const std::string& code) {
  std::vector<Literal> found;
  int line = 1;
  size_t lineStart = 0;
  // Moves to `end` (the last character skipped), counting the lines passed.
  auto skipTo = [&](size_t& i, size_t end) {
    end = std::min(end, code.size() - 1);
    for (; i < end; ++i)
      if (code[i + 1] == '\n') {
        ++line;
        lineStart = i + 2;
      }
  };
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    } else if (code.compare(i, 2, "//") == 0) {
      skipTo(i, code.find('\n', i) - 1);
    } else if (code.compare(i, 2, "/*") == 0) {
      skipTo(i, code.find("*/", i + 2) + 1);
    } else if (c == '\'') {
      skipTo(i, code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2)));  // a character literal
    } else if (c == '"' && i > 0 && code[i - 1] == 'R') {
      skipTo(i, code.find(")\"", i) + 1);  // raw literals hold sentences, never keys
    } else if (c == '"') {
      size_t j = i + 1;
      for (; j < code.size() && code[j] != '"'; ++j)
        if (code[j] == '\\') ++j;
      found.push_back({code.substr(i + 1, j - i - 1), line, code.substr(lineStart, i - lineStart)});
      i = j;
    }
  }
  return found;
}

void GatherCodeKeys(KeyUses& uses) {
  static const std::regex keyShape("[a-z][a-z0-9]*(_[a-z0-9]+)*");
  // Member names given to the type declarations, such as .Field("index", ...).
  static const std::regex memberName(
      R"(\.(Field|Property|ReadOnly|StaticField|StaticProperty|Operation|StaticOperation|Event|Singleton|StaticService)\(\s*$)");
  for (const char* folder : kCodeFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(kSources / folder)) {
      const fs::path& path = entry.path();
      if (path.extension() != ".cpp" && path.extension() != ".h") continue;
      if (kFilesWithoutKeys.count(path.filename().string())) continue;
      for (const Literal& literal : LiteralsOf(ReadText(path))) {
        if (!std::regex_match(literal.text, keyShape) || kNotKeys.count(literal.text)) continue;
        if (std::regex_search(literal.before, memberName)) continue;
        uses[literal.text].push_back(Relative(path) + ":" + std::to_string(literal.line));
      }
    }
  }
  for (const char* key : kComposedKeys)
    uses[key].push_back("src/screen/ui_manager.cpp, the rival panel (built from parts)");
  for (const Achievement& a : Achievements::All())
    for (const char* key : {a.titleKey, a.howKey})
      uses[key].push_back(std::string("src/services/achievements.cpp, the achievement ") + a.id);
}

void AddKey(KeyUses& uses, const Json& value, const std::string& where) {
  if (value.is_string()) uses[value.get<std::string>()].push_back(where);
  // A null or wrong kind in a key field would load as no key at all.
  else
    uses["<not a key: " + value.dump() + ">"].push_back(where);
}

void GatherObjectKeys(KeyUses& uses, const Json& objects, const std::string& file,
                      const std::string& parent) {
  for (const Json& object : objects) {
    const std::string path = parent + "/" + object.value("name", "?");
    if (object.contains("components")) {
      for (const auto& [type, fields] : object["components"].items()) {
        for (const SceneKeyField& keyField : kSceneKeyFields) {
          if (type != keyField.type || !fields.contains(keyField.field)) continue;
          const Json& value = fields[keyField.field];
          const std::string where = file + " " + path + " " + type + "." + keyField.field;
          if (!value.is_array()) {
            AddKey(uses, value, where);
            continue;
          }
          for (size_t i = 0; i < value.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!keyField.member)
              AddKey(uses, value[i], at);
            else if (value[i].contains(keyField.member))
              AddKey(uses, value[i][keyField.member], at + "." + keyField.member);
          }
        }
      }
    }
    if (object.contains("children")) GatherObjectKeys(uses, object["children"], file, path);
  }
}

void GatherSceneKeys(KeyUses& uses) {
  for (const auto& entry : fs::directory_iterator(kAssets / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    const Json scene = ReadJson(entry.path());
    if (scene.contains("objects")) GatherObjectKeys(uses, scene["objects"], Relative(entry.path()), "");
  }
}

void GatherAssetKeys(KeyUses& uses) {
  for (const auto& [folder, members] : kAssetKeyFields) {
    for (const auto& entry : fs::directory_iterator(kAssets / "data" / folder)) {
      if (entry.path().extension() != ".json") continue;
      const Json asset = ReadJson(entry.path());
      for (const std::string& member : members)
        AddKey(uses, asset.contains(member) ? asset[member] : Json(), Relative(entry.path()) + " " + member);
    }
  }
}

KeyUses AllKeyUses() {
  KeyUses uses;
  GatherCodeKeys(uses);
  GatherSceneKeys(uses);
  GatherAssetKeys(uses);
  return uses;
}

std::vector<std::string> OfferedLanguages() {
  const Json asset = ReadJson(kAssets / "data" / "Active Languages.json");
  std::vector<std::string> languages;
  for (const Json& language : asset.at("activeLanguagesList"))
    languages.push_back(language.get<std::string>());
  return languages;
}

TEST(TextKeysTest, EveryKeyInUseHasATextInEveryOfferedLanguage) {
  const KeyUses uses = AllKeyUses();
  // Each source must really have been read; an empty scan would pass anything.
  const std::pair<const char*, const char*> samples[] = {
      {"no_gold_error", "src/"},      {"society_tab", "assets/scenes/"},
      {"story_0", "assets/scenes/"},  {"event_plague_info", "assets/scenes/"},
      {"people_0", "assets/scenes/"}, {"politician_miro", "assets/data/"}};
  for (const auto& [key, from] : samples) {
    const auto found = uses.find(key);
    ASSERT_TRUE(found != uses.end() &&
                std::any_of(found->second.begin(), found->second.end(),
                            [&](const std::string& at) { return at.rfind(from, 0) == 0; }))
        << "the key scan no longer finds \"" << key << "\" in " << from;
  }

  const std::vector<std::string> languages = OfferedLanguages();
  ASSERT_FALSE(languages.empty()) << "\"Active Languages\" offers no language";
  const Json texts = ReadJson(kAssets / "language_data.json");

  std::string missing;
  for (const std::string& language : languages) {
    const Json* table = texts.contains(language) ? &texts[language] : nullptr;
    for (const auto& [key, where] : uses) {
      // As the store reads it: a nested object or an empty text is no text.
      if (table && table->contains(key) && (*table)[key].is_string() &&
          !(*table)[key].get<std::string>().empty())
        continue;
      missing += "\n  " + language + "/" + key + "  used at ";
      for (size_t i = 0; i < where.size(); ++i) missing += (i ? ", " : "") + where[i];
    }
  }
  EXPECT_TRUE(missing.empty())
      << "texts missing or empty (add them to assets/language_data.json; a lower-case "
         "literal that is no key belongs in kNotKeys):"
      << missing;
}

// The scanner decides what the main test sees, so it is checked on a fixture.
TEST(TextKeysTest, TheLiteralScanSkipsCommentsAndCharactersAndKeepsLines) {
  const std::string code =
      "// \"not_this\"\n"
      "t.Field(\"member\", &X::member);\n"
      "/* \"nor_this\"\n */ Show(\"a_key\", '\"');\n"
      "std::string s = R\"(raw \"text\"\n)\" + \"b\\\"c\";\n"
      "Show(\"last\");\n";
  std::vector<std::string> seen;
  for (const Literal& literal : LiteralsOf(code))
    seen.push_back(literal.text + "@" + std::to_string(literal.line));
  EXPECT_EQ(seen, (std::vector<std::string>{"member@2", "a_key@4", "b\\\"c@6", "last@7"}));
}

}  // namespace
}  // namespace tl

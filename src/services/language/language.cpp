#include "services/language/language.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "runtime/files.h"
#include "runtime/json_read.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/write_trouble.h"

namespace tl {

namespace {

using Json = nlohmann::json;                 // lookups: members found by key
using OrderedJson = nlohmann::ordered_json;  // authoring: members kept in file order

std::chrono::nanoseconds recentWindow = Language::kDefaultRecentWindow;
std::chrono::nanoseconds outsideCheckInterval = Language::kDefaultOutsideCheckInterval;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t SteadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string WorkingPath() {
  return Files::Join(Files::dataFolder(), Language::jsonFileName);
}
std::string SourcePath() {
  return Files::Join(Files::assetsFolder(), Language::jsonFileName);
}

template <class Document>
Document ParseFile(const std::string& text, const std::string& path) {
  try {
    return ReadJson<Document>(text);
  } catch (const JsonReadError& e) {
    throw LanguageDataError(path + " is " + e.what());
  }
}

// How a stored value reads as a text: strings as themselves, null as no text,
// nested objects and lists as the empty text, numbers and flags as written.
template <class Document>
OptText TextOf(const Document* value) {
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_string()) return value->template get_ref<const std::string&>();
  if (value->is_structured()) return std::string();
  return value->dump();
}

template <class Document>
const Document* MemberOf(const Document* object, const std::string& name) {
  if (!object || !object->is_object()) return nullptr;
  auto it = object->find(name);
  return it == object->end() ? nullptr : &*it;
}

// The rewrite form: one line, no blanks, members in stored order, control
// characters escaped with upper-case hex and everything else left as it is.
void AppendQuoted(std::string& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendCompact(std::string& out, const OrderedJson& value) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) out += ',';
      first = false;
      AppendQuoted(out, key);
      out += ':';
      AppendCompact(out, member);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
      if (i) out += ',';
      AppendCompact(out, value[i]);
    }
    out += ']';
  } else if (value.is_string()) {
    AppendQuoted(out, value.get_ref<const std::string&>());
  } else {
    out += value.dump();  // numbers, true, false, null
  }
}

/// The source as it is on disk now. It is read afresh every time but parsed
/// again only when its bytes differ from those last parsed: a look-up of one
/// text (a game's start asks for one) would otherwise parse the whole file.
const OrderedJson& SourceDocument() {
  struct Parsed {
    std::string bytes;
    OrderedJson document;
    bool read = false;
  };
  static Parsed last;
  std::string bytes = Files::ReadAll(SourcePath());
  if (!last.read || bytes != last.bytes) {
    last.document = ParseFile<OrderedJson>(bytes, SourcePath());  // a refused file leaves the last one
    last.bytes = std::move(bytes);
    last.read = true;
  }
  return last.document;
}

void WriteSource(const OrderedJson& document) {
  std::string out;
  AppendCompact(out, document);
  Files::WriteAll(SourcePath(), out);
  // Our own edit shows at the very next lookup, even within the same frame.
  Language::ForgetRefresh();
}

}  // namespace

// Remembers what the last refresh fetched, wrote, read and parsed, so that a
// lookup on unchanged files can skip all four steps and still answer exactly
// as a full refresh would. Inside frames (dozens of labels each, thousands of
// frames a second in balance runs) both files are checked at most once per
// outside-check interval; between frames, where taps and console commands
// run, on every lookup, but once in a load (Time::Loading), which is one step
// as a frame is. Our own edits of the source drop what is remembered at once,
// and the language is read afresh by every lookup.
class LanguageCache {
 public:
  static const Json& Current() {
    Snapshot& last = snapshot();
    if (last.valid && Time::inFrame()) {
      if (last.checkedFrame == Time::frameCount()) return Result(last);
      int64_t now = SteadyNs();
      if (now - last.lookedAt < outsideCheckInterval.count()) {
        last.checkedFrame = Time::frameCount();
        return Result(last);
      }
    }
    // A saved game taken up fills hundreds of labels in one step; its first look-up looked at the files.
    if (last.valid && Time::loadUnderWay() != 0 && last.checkedLoad == Time::loadUnderWay())
      return Result(last);
    int64_t startedAt = NowNs();
    if (last.valid && last.retryAt != 0 && SteadyNs() >= last.retryAt) {
      Refresh(startedAt, Files::AssetPath(Language::jsonFileName), WorkingPath());
      return Checked(last);
    }
    last.lookedAt = SteadyNs();
    std::string source = Files::AssetPath(Language::jsonFileName);
    std::string working = WorkingPath();
    if (last.valid && Files::Stamp(source) == last.source && Files::Stamp(working) == last.working) {
      if (!IsRecent(last.source, last.checkedAt) && !IsRecent(last.working, last.checkedAt))
        return Checked(last);
      if (ContentsUnchanged(last, working)) {
        last.checkedAt = startedAt;
        return Checked(last);
      }
    }
    Refresh(startedAt, source, working);
    return Checked(last);
  }

  static void Forget() {
    snapshot() = Snapshot();
    ++documents_;
  }

  /// Counts the documents parsed or dropped: a new count, new texts maybe.
  static uint64_t documents() { return documents_; }

 private:
  struct Snapshot {
    bool valid = false;
    FileStamp source;           // before the fetch
    FileStamp working;          // after our write, before our read
    bool fetched = false;       // false: the fetch failed and the copy was left alone
    std::string sourceBytes;    // what the fetch gave
    std::string workingBytes;   // what was read and parsed
    int64_t checkedAt = 0;      // clock before the stamps were last taken
    uint64_t checkedFrame = 0;  // the frame of that check; 0 when taken between frames
    uint64_t checkedLoad = 0;   // the load of that check (Time::loadUnderWay()); 0 outside loads
    int64_t lookedAt = 0;       // steady clock at the last look at the files
    int64_t retryAt = 0;        // steady clock: the copy could not be written; try again then
    Json document;
    std::string parseError;  // non-empty: the copy is not valid JSON
  };

  static Snapshot& snapshot() {
    static Snapshot last;
    return last;
  }

  static const Json& Result(const Snapshot& last) {
    if (!last.parseError.empty()) throw LanguageDataError(last.parseError);
    return last.document;
  }
  static const Json& Checked(Snapshot& last) {
    last.checkedFrame = Time::inFrame() ? Time::frameCount() : 0;
    last.checkedLoad = Time::loadUnderWay();
    return Result(last);
  }

  // A file changed at about the time we looked at it may change again within
  // the same clock tick without moving its stamp; only its bytes tell.
  static bool IsRecent(const FileStamp& stamp, int64_t checkedAt) {
    if (!stamp.exists || recentWindow <= std::chrono::nanoseconds::zero()) return false;
    int64_t changed = std::max(stamp.mtimeNs, stamp.ctimeNs);
    return changed >= checkedAt - recentWindow.count();
  }

  static bool ContentsUnchanged(const Snapshot& last, const std::string& working) {
    AssetResponse fetched = Files::RequestAsset(Language::jsonFileName);
    if (fetched.ok != last.fetched) return false;
    if (fetched.ok && fetched.bytes != last.sourceBytes) return false;
    try {
      return Files::ReadAll(working) == last.workingBytes;
    } catch (const FileError&) {
      return false;  // the full refresh reports it
    }
  }

  static void Refresh(int64_t startedAt, const std::string& source, const std::string& working) {
    Snapshot& last = snapshot();
    last = Snapshot();
    ++documents_;  // the old document is gone, even if the new one cannot be read
    Snapshot next;
    next.lookedAt = SteadyNs();
    next.source = Files::Stamp(source);
    bool written = false;
    AssetResponse fetched = Language::Request(Language::jsonFileName, written);
    next.fetched = fetched.ok;
    next.sourceBytes = std::move(fetched.bytes);
    next.working = Files::Stamp(working);
    if (next.fetched && !written) {
      // The data folder takes no writes: the texts just fetched serve from memory.
      next.workingBytes = next.sourceBytes;
      next.retryAt =
          std::chrono::duration_cast<std::chrono::nanoseconds>(WriteTrouble::RetryTime().time_since_epoch())
              .count();
    } else {
      next.workingBytes = Files::ReadAll(working);  // a missing copy throws; nothing is remembered
    }
    try {
      next.document = ParseFile<Json>(next.workingBytes, working);
    } catch (const LanguageDataError& e) {
      next.parseError = e.what();
    }
    next.checkedAt = startedAt;
    // Someone wrote the copy between our write and our read: answer from what
    // was read, but refresh again next time so the copy goes back to the source.
    next.valid = !next.fetched || next.workingBytes == next.sourceBytes;
    last = std::move(next);
    ++documents_;
  }

  static inline uint64_t documents_ = 0;
};

namespace {

// The current language's texts by key, made from the document once for each
// document and language: a hash look-up instead of walking the document's
// ordered members with a string compare at every step, dozens of times a frame.
class LanguageTable {
 public:
  /// The texts of the current language (none when the file lacks it).
  static const LanguageTable& Current() {
    const Json& document = LanguageCache::Current();
    LanguageTable& table = instance();
    const uint64_t documents = LanguageCache::documents();
    std::string language = Language::GetLanguage();
    if (table.documents_ != documents || table.language_ != language || !table.made_) {
      table.Make(document, std::move(language), documents);
      ++revision_;
    }
    return table;
  }

  const Json* Find(const std::string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : it->second;
  }

  static uint64_t revision() { return revision_; }

 private:
  static LanguageTable& instance() {
    static LanguageTable table;
    return table;
  }

  void Make(const Json& document, std::string language, uint64_t documents) {
    texts_.clear();
    if (const Json* texts = MemberOf(&document, language); texts && texts->is_object())
      for (const auto& [key, value] : texts->items()) texts_.emplace(key, &value);
    language_ = std::move(language);
    documents_ = documents;
    made_ = true;
  }

  std::unordered_map<std::string, const Json*> texts_;
  std::string language_;
  uint64_t documents_ = 0;
  bool made_ = false;
  static inline uint64_t revision_ = 0;
};

}  // namespace

void Language::Describe(TypeBuilder<Language>& t) {
  t.StaticService()
      .StaticProperty(
          "jsonFileName", +[] { return jsonFileName; }, static_cast<void (*)(std::string)>(nullptr))
      .StaticProperty("_activeLanguagesList", &Language::GetActiveLanguagesList,
                      &Language::SetActiveLanguagesList)
      .StaticOperation("LoadJson", static_cast<OptText (*)(const std::string&)>(&Language::LoadJson))
      .StaticOperation("LoadJson",
                       static_cast<OptText (*)(const std::string&, const std::string&)>(&Language::LoadJson))
      .StaticOperation("HasValue", &Language::HasValue)
      .StaticOperation("GetLanguage", &Language::GetLanguage)
      .StaticOperation("SetLanguage", &Language::SetLanguage)
      .StaticOperation("GetActiveLanguagesList", &Language::GetActiveLanguagesList)
      .StaticOperation("SetActiveLanguagesList", &Language::SetActiveLanguagesList)
      .StaticOperation("GetAllKeys", &Language::GetAllKeys)
      .StaticOperation("GetKeyValue", &Language::GetKeyValue)
      .StaticOperation("Add", &Language::Add)
      .StaticOperation("Remove", &Language::Remove)
      .StaticOperation("ClearLanguageData", &Language::ClearLanguageData);
}

AssetResponse Language::Request(const std::string& file, bool& written) {
  AssetResponse fetched = Files::RequestAsset(file);
  written = false;
  if (!fetched.ok) return fetched;
  const std::string path = Files::Join(Files::dataFolder(), file);
  try {
    Files::WriteAll(path, fetched.bytes);
    written = true;
    WriteTrouble::Worked(path);
  } catch (const FileError& e) {
    if (WriteTrouble::Failed(path, e))
      Log::Error(std::string("text store: ") + e.what() +
                 "; the texts are read from memory until it can be written");
  }
  return fetched;
}

OptText Language::LoadJson(const std::string& key) {
  return TextOf(LanguageTable::Current().Find(key));
}

OptText Language::LoadJson(const std::string& key, const std::string& childKey) {
  const Json* parent = LanguageTable::Current().Find(key);
  if (!parent || !parent->is_object()) return std::nullopt;
  return TextOf(MemberOf(parent, childKey));
}

uint64_t Language::Revision() {
  LanguageTable::Current();
  return LanguageTable::revision();
}

bool Language::HasValue(const std::string& key) {
  OptText text = LoadJson(key);
  return text && !text->empty();
}

std::string Language::GetLanguage() {
  return Settings::GetString(settingsKey);
}
void Language::SetLanguage(const std::string& lang) {
  Settings::SetString(settingsKey, lang);
}

std::vector<DeviceLanguage> Language::GetActiveLanguagesList() {
  return _activeLanguagesList;
}
void Language::SetActiveLanguagesList(std::vector<DeviceLanguage> activeLanguagesList) {
  _activeLanguagesList = std::move(activeLanguagesList);
}

std::vector<std::string> Language::GetAllKeys() {
  const OrderedJson& document = SourceDocument();
  std::vector<std::string> keys;
  std::unordered_set<std::string> seen;
  for (DeviceLanguage language : _activeLanguagesList) {
    const OrderedJson* texts = MemberOf(&document, LanguageName(language));
    if (!texts || !texts->is_object()) continue;
    for (const auto& [key, value] : texts->items())
      if (seen.insert(key).second) keys.push_back(key);
  }
  return keys;
}

OptText Language::GetKeyValue(DeviceLanguage systemLanguage, const std::string& key) {
  const OrderedJson& document = SourceDocument();
  return TextOf(MemberOf(MemberOf(&document, LanguageName(systemLanguage)), key));
}

void Language::Add(DeviceLanguage systemLanguage, const std::string& key, const std::string& value) {
  OrderedJson document = SourceDocument();  // a copy to edit
  std::string name = LanguageName(systemLanguage);
  // Refuse rather than overwrite something that is not a table of texts.
  if (!document.is_object())
    throw LanguageDataError(SourcePath() + ": the top level is not an object; cannot add '" + key + "'");
  OrderedJson& texts = document[name];
  if (texts.is_null()) texts = OrderedJson::object();
  if (!texts.is_object())
    throw LanguageDataError(SourcePath() + ": '" + name + "' is not an object; cannot add '" + key + "'");
  texts[key] = value;
  WriteSource(document);
}

void Language::Remove(DeviceLanguage systemLanguage, const std::string& key) {
  OrderedJson document = SourceDocument();  // a copy to edit
  if (document.is_object()) {
    auto texts = document.find(LanguageName(systemLanguage));
    if (texts != document.end() && texts->is_object()) texts->erase(key);
  }
  WriteSource(document);
}

void Language::ClearLanguageData() {
  Files::WriteAll(SourcePath(), "{}");
  ForgetRefresh();
}

void Language::SetRecentWindow(std::chrono::nanoseconds window) {
  recentWindow = window;
}
void Language::SetOutsideCheckInterval(std::chrono::nanoseconds interval) {
  outsideCheckInterval = interval;
}
void Language::ForgetRefresh() {
  LanguageCache::Forget();
}

}  // namespace tl

/*
 * Splits an enumeration's member list into names, finds declared members by name and words a type
 * description in plain English. TL_ENUM stringizes its arguments, so a name's index in the list
 * doubles as its numeric value. The finders scan in declaration order and return pointers into the
 * TypeInfo's own vectors, which adding entries can invalidate.
 */
#include "runtime/type_info.h"

#include <sstream>

namespace tl {

// The list must hold bare names: "Left, Center, Right" gives 0, 1 and 2, while an explicit "= 5"
// would become part of the name.
EnumInfo::EnumInfo(const char* typeName, const char* memberList) : name(typeName) {
  std::string word;
  for (const char* c = memberList;; ++c) {
    if (*c == ',' || *c == '\0') {
      // The terminator ends a word just as a comma does, so the last member is stored before the
      // break.
      if (!word.empty()) members.push_back(word);
      word.clear();
      if (*c == '\0') break;
    } else if (*c != ' ' && *c != '\n' && *c != '\t') {
      word += *c;
    }
  }
}

std::string EnumInfo::NameOf(int value) const {
  if (value >= 0 && value < static_cast<int>(members.size())) return members[value];
  return std::to_string(value);
}

int EnumInfo::ValueOf(const std::string& member) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i] == member) return static_cast<int>(i);
  // Indices start at 0, so -1 cannot be mistaken for a member.
  return -1;
}

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

std::vector<const OperationInfo*> TypeInfo::FindOperations(const std::string& opName) const {
  std::vector<const OperationInfo*> found;
  for (const OperationInfo& op : operations)
    if (op.name == opName) found.push_back(&op);
  return found;
}

const EventInfo* TypeInfo::FindEvent(const std::string& eventName) const {
  for (const EventInfo& e : events)
    if (e.name == eventName) return &e;
  return nullptr;
}

std::string TypeDesc::Name() const {
  switch (kind) {
    case Kind::Void:
      return "nothing";
    case Kind::Bool:
      return "a bool";
    case Kind::Int:
      return "an integer";
    case Kind::Float:
      return "a number";
    case Kind::Text:
      return "a text";
    case Kind::Enum:
      return "a " + enumInfo->name + " value";
    case Kind::Color:
      return "a colour [r,g,b,a]";
    case Kind::Vector3:
      return "a position [x,y,z]";
    case Kind::Object:
      return "a scene object name";
    case Kind::Component:
      // TypeOf fills in this name; TypeStorage alone leaves it empty.
      return "the name of an object with a " + typeInfo->name;
    case Kind::Sprite:
      return "a picture name";
    case Kind::AudioClip:
      return "a sound clip name";
    case Kind::List:
      return "a list of " + element->Name();
    case Kind::Record:
      return "a " + typeInfo->name + " record";
    case Kind::DataAsset:
      return "the name of a " + typeInfo->name + " data asset";
  }
  return "a value";
}

}  // namespace tl

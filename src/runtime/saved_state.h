#pragma once
// A saved game's state, apart from the screen: the fields of the components
// that make the game (not labels, pictures, buttons or their wiring), keyed
// by object path, component type and field name, so a later version with
// another screen takes the same game up. Used by runtime/snapshot and the
// save file; see docs/ARCHITECTURE.md, "Saved games".

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tl {

class GameObject;
struct TypeInfo;

/// Each object's place in the tree ("Canvas/Economy/Buy"), for objects listed
/// parents before children; a second object at the same place is "...[2]".
std::vector<std::string> ObjectPaths(const std::vector<const GameObject*>& objects);

/// Whether a component of this type holds game state a save keeps, rather
/// than showing it (labels, pictures, buttons, charts, localized texts...).
bool SavesState(const TypeInfo& type);
/// Whether a field of a saved component is kept: all of them, except on the
/// few that show things and also carry a little state (a map region's colour
/// as it eases toward its owner's).
bool SavesField(const TypeInfo& type, const std::string& field);

/// Each object's shown flag as today's scene file `sceneName` sets it, by
/// path; empty when the file cannot be read. Read once per scene and kept.
const std::map<std::string, bool>& ShownInScene(const std::string& sceneName);

/// Whether a field value that names this object or component is the screen's
/// wiring (a label to write into, a panel to show), which the scene sets up.
bool IsScreenWiring(const GameObject* object, const TypeInfo* component);

/// Why the state document cannot be taken up, or "" when every value is one a
/// game can hold: counts finite and not negative, stability and crime in
/// range, the clock finite and not negative, the speed one the game offers,
/// nesting within bounds. Checked before anything changes.
std::string CheckState(const nlohmann::ordered_json& state);

/// A state document turned into the whole-scene form that the restore reads,
/// for `made` (the objects today's scene file built, parents first, not yet
/// alive): names become object numbers, and what today's scene no longer
/// has is left out (`left` names it).
nlohmann::ordered_json StateToWhole(const nlohmann::ordered_json& state, const std::vector<GameObject*>& made,
                                    std::vector<std::string>& left);

/// The migration from the first saved-game format (the whole scene graph,
/// objects named by number) to the state. Throws std::runtime_error when the
/// document is not one.
nlohmann::ordered_json WholeToState(const nlohmann::ordered_json& whole);

}  // namespace tl

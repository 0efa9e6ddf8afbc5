#pragma once
// Which of the map view's panels the game screen shows.

#include "runtime/type_info.h"

namespace tl {

/// OurTerritoryPressed: own panel shown; EnemyTerritoryPressed: rival panel
/// shown; OtherTabs: the whole map interface hidden.
TL_ENUM(CGroups, OurTerritoryPressed, EnemyTerritoryPressed, OtherTabs)

}  // namespace tl

// Hearthwood — the scenario points the plugin creates: each is deleted once, then forgotten.
//
// A point handle is a number the game may hand out again once its point is gone, as pooled
// handles are. So a field never keeps the handle of a point it deleted, and never passes
// "no point" to the game: a stale delete would remove whatever point has the number now.
// A field that takes a new point lets go of the one it held right after the character has
// been tasked with the new one, so no character is left on a deleted point and no point
// stays in the world for the rest of the session.
#pragma once

#include "host/game_ops.h"

// 0 and -1 are "no point": the fields' starting values, and what a failed creation returns.
inline bool holdsPoint(Handle point) { return point != 0 && point != -1; }

// Deletes the point a field holds, if any, and forgets it: the field becomes none, its own
// "no point" value (0 or -1, the value it starts with).
inline void deleteHeldPoint(Handle& field, Handle none) {
  if (!holdsPoint(field)) return;
  deleteScenarioPoint(field);
  field = none;
}

// Lets go of the point a field held before it took current, once the character has been
// tasked with current. The same handle again means the game gave back that very point.
inline void letGoOfPrevious(Handle previous, Handle current) {
  if (holdsPoint(previous) && previous != current) deleteScenarioPoint(previous);
}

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

// What a field holds while it holds no point: its starting value, and its value once its
// point is deleted.
const Handle noPoint = 0;

// A field holds a point unless it holds 0 or -1: noPoint, and what a failed creation returns.
inline bool holdsPoint(Handle point) { return point != 0 && point != -1; }

// Deletes the point a field holds, if any, and forgets it.
inline void deleteHeldPoint(Handle& field) {
  if (!holdsPoint(field)) return;
  deleteScenarioPoint(field);
  field = noPoint;
}

// What a start does between creating its point and tasking the character with it: the
// horse's commands speak there, and the rest point clears a flag first.
typedef void (*BeforeUse)(Handle point, Handle character);

// Starts scenario for character on a new point at pos, facing heading, kept in field: the
// point is created, beforeUse runs, the character is tasked with the point for p3 ms (-1:
// until told otherwise), and then the point the field held before is let go of. The same
// handle again means the game gave back that very point, which stays.
inline void startOnNewPoint(Handle& field, const char* scenario, Vec3 pos, float heading, Handle character, int32_t p3,
                            BeforeUse beforeUse = nullptr) {
  Handle previous = field;
  field = createScenarioPoint(nameHash(scenario), pos.x, pos.y, pos.z, heading);
  if (beforeUse) beforeUse(field, character);
  useScenarioPoint(character, field, p3);
  if (holdsPoint(previous) && previous != field) deleteScenarioPoint(previous);
}

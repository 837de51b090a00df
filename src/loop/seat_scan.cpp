// Hearthwood — the seat scan.
#include "loop/seat_scan.h"

#include <math.h>

#include "host/game_ops.h"

// Which type is tried first decides which seat wins when several are within reach.
const char* const seatScenarioNames[16] = {
    "PROP_HUMAN_SEAT_BENCH",
    "PROP_HUMAN_SEAT_BENCH_BACK",
    "PROP_HUMAN_SEAT_CHAIR_PORCH",
    "PROP_HUMAN_SEAT_CHAIR_GROOMING_GROSS",
    "PROP_HUMAN_SEAT_CHAIR_GROOMING_POSH",
    "PROP_HUMAN_SEAT_CHAIR_READ_NEWSPAPER",
    "PROP_HUMAN_SEAT_CHAIR_READING",
    "PROP_HUMAN_SEAT_BENCH_TIRED",
    "GENERIC_SEAT_CHAIR_SCENARIO",
    "GENERIC_SEAT_BENCH_SCENARIO",
    "PROP_HUMAN_SEAT_CHAIR_KNITTING",
    "PROP_HUMAN_SEAT_NO_BACK_COLLECTION",
    "PROP_HUMAN_SEAT_BENCH_PORCH",
    "PROP_HUMAN_SEAT_CHAIR_SAD",
    "PROP_HUMAN_SEAT_CHAIR_TRAIN",
    "PROP_HUMAN_SEAT_CHAIR_SMOKING",
};

// A NaN counts as 0.0: the game gives one for points it cannot place.
static bool nonZero(float v) { return !isnan(v) && v != 0.0f; }

void scanForSeat(const Snapshot& snap, const ScenarioTables& tables, SeatScan& seat) {
  for (Hash type : tables.seatScenarioHashes) {
    Handle p = findScenarioPoint(snap.playerPos.x, snap.playerPos.y, snap.playerPos.z, type);
    seat.lastSeatSearch = p;
    if (p == -1) continue;
    // 0 is examined too: the game answers for point 0 like for any other.
    Vec3 pos = scenarioPointPosition(p);
    seat.seatX = pos.x;
    seat.seatY = pos.y;
    seat.seatZ = pos.z;
    seat.seatHeading = scenarioPointHeading(p, 1);
    if (nonZero(seat.seatHeading) && nonZero(seat.seatX) && nonZero(seat.seatY) && nonZero(seat.seatZ)) {
      seat.seatPoint = p;
      return;
    }
  }
}

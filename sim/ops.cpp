// Hearthwood simulator — the fixed argument values and the look-up by name.
#include "sim/ops.h"

#include <string.h>

namespace sim {

//-----------------------------------------------------------------------------
// Values every caller must pass
//-----------------------------------------------------------------------------
const FixedArg fixedArgs[] = {
    {Op::literalText, 0, 10, nullptr},
    {Op::literalText, 1, 0, "LITERAL_STRING"},
    {Op::entityPosition, 1, 1, nullptr},
    {Op::distanceBetween, 6, 1, nullptr},
    {Op::zoneAt, 3, 1, nullptr},
    {Op::findScenarioPoint, 4, 0x40000000ull, nullptr},  // 2.0f: the search radius
    {Op::findScenarioPoint, 5, 1, nullptr},
    {Op::findScenarioPoint, 6, 0, nullptr},
    {Op::scenarioPointPosition, 1, 1, nullptr},
    {Op::createScenarioPoint, 5, 0, nullptr},
    {Op::createScenarioPoint, 6, 0xFFFFFFFFFFFFFFFFull, nullptr},  // the one -1 that fills a whole slot
    {Op::createScenarioPoint, 7, 1, nullptr},
    {Op::useScenarioPoint, 2, 0, nullptr},
    {Op::useScenarioPoint, 4, 1, nullptr},
    {Op::useScenarioPoint, 5, 0, nullptr},
    {Op::useScenarioPoint, 6, 0, nullptr},
    {Op::useScenarioPoint, 7, 1, nullptr},
    {Op::useScenarioPoint, 8, 0x00000000CE810000ull, nullptr},  // -1082130432.0f, not -1.0f
    {Op::useScenarioPoint, 9, 1, nullptr},
};
const int fixedArgCount = (int)(sizeof fixedArgs / sizeof fixedArgs[0]);

//-----------------------------------------------------------------------------
// Look-ups
//-----------------------------------------------------------------------------
const OpDef* findOpByName(const char* name) {
  for (const OpDef& def : opDefs)
    if (strcmp(def.name, name) == 0 || strcmp(def.nativeName, name) == 0) return &def;
  return nullptr;
}

}  // namespace sim

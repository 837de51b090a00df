// The scenario and control names the tests expect the plugin to use, in the order it must use
// them. Written out here rather than taken from the plugin, so that a wrong row in the
// plugin cannot agree with itself.
#pragma once

namespace expected {

// The player sits or lies on the ground, or sits at a fire.
inline const char* const groundScenarios[16] = {
    "GENERIC_SIT_GROUND_SCENARIO",
    "WORLD_HUMAN_SIT_GROUND",
    "WORLD_HUMAN_SIT_GROUND_WHITTLE",
    "WORLD_PLAYER_SLEEP_BEDROLL",
    "WORLD_PLAYER_SLEEP_GROUND",
    "WORLD_HUMAN_SIT_GUITAR",
    "WORLD_HUMAN_SIT_SMOKE",
    "WORLD_HUMAN_SIT_DRINK",
    "WORLD_HUMAN_SIT_GROUND_COFFEE_DRINK",
    "WORLD_HUMAN_SIT_GROUND_DRINK_DRUNK",
    "WORLD_HUMAN_SIT_GROUND_READING",
    "WORLD_HUMAN_SLEEP_GROUND_ARM",
    "WORLD_CAMP_FIRE_SIT_GROUND",
    "WORLD_HUMAN_SIT_GROUND_READ_NEWSPAPER",
    "WORLD_HUMAN_FIRE_SIT",
    "WORLD_PLAYER_CAMP_FIRE_SIT",
};

// The horse grazing.
inline const char* const horseGrazeScenarios[3] = {"WORLD_ANIMAL_HORSE_GRAZING_DOMESTIC", "WORLD_ANIMAL_HORSE_GRAZING",
                                                   "WORLD_ANIMAL_HORSE_GRAZING_CAMP"};

// The seven sleep scenarios, in the order the scan tests them.
inline const char* const sleepScenarios[7] = {
    "WORLD_HUMAN_SLEEP_GROUND_ARM",
    "WORLD_HUMAN_SLEEP_GROUND_PILLOW",
    "WORLD_HUMAN_SLEEP_GROUND_PILLOW_NO_PILLOW",
    "PROP_HUMAN_SLEEP_BED_PILLOW_RIGHT",
    "PROP_HUMAN_SLEEP_BED_PILLOW_LEFT",
    "PROP_HUMAN_SLEEP_BED_PILLOW",
    "PROP_HUMAN_SLEEP_BED_PILLOW_HIGH",
};

// Seat types of the seat scan, best first.
inline const char* const seatTypes[16] = {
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

}  // namespace expected

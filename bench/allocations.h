// Hearthwood benchmark — heap allocations counted by the replaced global operator new.
#pragma once

#include <stdint.h>

// operator new calls since the program started.
extern uint64_t allocations;

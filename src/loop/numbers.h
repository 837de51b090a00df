// Hearthwood — number and timer helpers: wrap-around game-timer arithmetic, conversions that
// saturate, and indices kept inside their tables.
//
// Game values can be anything a game returns, so none of these has undefined behaviour on
// any input.
#pragma once

#include <math.h>
#include <stdint.h>
#include <string.h>

#include "host/game_ops.h"

//-----------------------------------------------------------------------------
// Game timer
//-----------------------------------------------------------------------------

// Game timers are 32-bit and wrap: differences and deadlines are taken modulo 2^32 and then
// read as signed, never through signed overflow.
inline int32_t wrapToSigned(uint32_t v) {
  int32_t r;
  memcpy(&r, &v, sizeof r);
  return r;
}
inline int32_t timerDiff(int32_t now, int32_t then) { return wrapToSigned((uint32_t)now - (uint32_t)then); }
inline int32_t timerAdd(int32_t t, int32_t d) { return wrapToSigned((uint32_t)t + (uint32_t)d); }

// now lies after t on the wrapping timer.
inline bool timerAfter(int32_t now, int32_t t) { return timerDiff(now, t) > 0; }

// now is past a stored time or deadline. A stored 0 means "never" and so is past whatever
// the timer reads, also at 0 and below (after the timer's wrap, or in a world that starts
// there); the caller still reads the timer, since the game sees that call.
inline bool pastStoredTime(int32_t now, int32_t stored) { return stored == 0 || timerAfter(now, stored); }

// A window that started at start (0 = never) is over once more than length has passed; the
// timer is asked only when start is set.
inline bool windowOverNow(int32_t start, int32_t length) {
  return start == 0 || timerDiff(gameTimer(), start) > length;
}

//-----------------------------------------------------------------------------
// Numbers
//-----------------------------------------------------------------------------

// An index drawn with randomInt(0, count), kept inside the table it indexes: a draw outside
// (a game answering out of its range) takes the nearest entry.
inline int tableIndex(int32_t drawn, int count) {
  if (drawn < 0) return 0;
  if (drawn >= count) return count - 1;
  return drawn;
}

// Float to int, truncating toward zero; NaN gives 0 and out-of-range values saturate.
inline int32_t truncToInt(float v) {
  if (isnan(v)) return 0;
  if (v >= 2147483648.0f) return INT32_MAX;
  if (v <= -2147483648.0f) return INT32_MIN;
  return (int32_t)v;
}

// value + n for n >= 0, held at INT32_MAX instead of overflowing.
inline int32_t plusSaturated(int32_t value, int32_t n) { return value > INT32_MAX - n ? INT32_MAX : value + n; }

// value + 1 without overflow.
inline int32_t plusOneSaturated(int32_t value) { return plusSaturated(value, 1); }

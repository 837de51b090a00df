// Hearthwood — props the player may hold, refreshed every frame.
#pragma once

#include "host/invoker.h"

// Six entity handles; a prop counts as held when its handle is above zero.
struct HeldProps {
  Handle heldGuitar;
  Handle heldBroom;
  Handle heldBook;
  Handle heldNewspaper;
  Handle heldRake;
  Handle heldCigarette;
};

extern HeldProps heldProps;

// Back to the values of a freshly loaded library (all -1).
void resetHeldProps();

// Any of the six held, tested in table order, stopping at the first.
bool holdingAnyProp();

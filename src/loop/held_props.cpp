// Hearthwood — held props, the walking style and the put-away prompt.
#include "loop/held_props.h"

#include "host/game_ops.h"

const HeldPropRow heldPropTable[heldPropCount] = {
    {&HeldProps::heldGuitar, "p_guitar01x_PH_R_HAND"}, {&HeldProps::heldBroom, "p_broom02x_PH_R_HAND"},
    {&HeldProps::heldBook, "p_cs_book04x_PH_R_HAND"},  {&HeldProps::heldNewspaper, "p_cs_newspaper_03x_PH_R_HAND"},
    {&HeldProps::heldRake, "p_rake03x_PH_R_HAND"},     {&HeldProps::heldCigarette, "p_cigarette_cs01x_PH_R_HAND"},
};

const char cowboyStyle[] = "cowboy";

bool holdingAnyProp(const HeldProps& props) {
  for (const HeldPropRow& row : heldPropTable)
    if (props.*row.handle > 0) return true;
  return false;
}

void runHeldPropsStep(const FrameState& fs, HeldProps& props) {
  Handle player = fs.snap.player;

  // Walking style and put-away run on last frame's handles: a prop picked up shows here one
  // frame after the refresh below first sees it.
  if (holdingAnyProp(props)) {
    setLocomotionStyle(player, cowboyStyle);
  } else if (!missionFlag() && !characterIsDrunk(player) && !characterMovesInStealth(player)) {
    clearLocomotionStyle(player);
  }

  showPrompt(fs.prompts.putAwayPrompt, holdingAnyProp(props) && !fs.snap.playerInScenario);
  // Put away: the game drops what the primary hand holds.
  if (promptCompleted(fs.prompts.putAwayPrompt, 0)) dropWeaponInHand(player, 0, primaryHandAttachPoint, 0, 0);

  for (const HeldPropRow& row : heldPropTable) props.*row.handle = heldProp(player, row.attachName, 0);
}

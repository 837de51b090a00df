// Hearthwood — prompt set.
#include "prompts/prompts.h"

#include "host/game_ops.h"
#include "settings/settings.h"

// One priority set after registration, in this order.
struct PromptPriorityRow {
  // A member pointer rather than a handle, so the constant table can name a slot before any prompt
  // is registered.
  Handle PromptSet::*slot;
  PromptPriority priority;
};

// Each prompt here shares its control with others in promptDefs: putAwayPrompt, for one, has
// INPUT_CONTEXT_B in common with drinkWaterPrompt and cancelPrompt.
static const PromptPriorityRow promptPriorities[] = {
    {&PromptSet::chairCleanGunPrompt, missionCriticalPromptPriority},
    {&PromptSet::chairHarmonicaPrompt, missionCriticalPromptPriority},
    {&PromptSet::chairSmokePrompt, missionCriticalPromptPriority},
    {&PromptSet::sleepTwoHoursPrompt, missionCriticalPromptPriority},
    {&PromptSet::putAwayPrompt, lowPromptPriority},
};

// The prompts hideActivityPrompts closes, in its order.
static Handle PromptSet::*const activityPrompts[] = {
    &PromptSet::sitActivityPrompt,   &PromptSet::cancelPrompt,         &PromptSet::sitGroundPrompt,
    &PromptSet::sleepTwoHoursPrompt, &PromptSet::sleepFourHoursPrompt, &PromptSet::sleepSixHoursPrompt,
    &PromptSet::chairCleanGunPrompt, &PromptSet::chairHarmonicaPrompt, &PromptSet::chairSmokePrompt,
    &PromptSet::playGuitarPrompt,    &PromptSet::readBookPrompt,       &PromptSet::sweepPrompt,
    &PromptSet::readNewspaperPrompt, &PromptSet::rakePrompt,
};

void createPrompt(Handle& slot, const char* controlName, const char* label) {
  // Stored first, because every later call names the prompt by this handle.
  slot = promptBegin();
  promptSetControl(slot, nameHash(controlName));
  uint64_t text = literalText(label);
  promptSetText(slot, text);
  promptSetStandardMode(slot, 1);
  promptEnd(slot);
  promptSetEnabled(slot, false);
  promptSetVisible(slot, false);
}

void createPromptSet(PromptSet& set) {
  // The label is the settings line's own text, which the game reads up to its first 0 byte.
  for (const PromptDef& def : promptDefs)
    createPrompt(set.*def.slot, def.control, settingsLine(def.labelLine - 1).text);
  // Must follow the loop above: until then the slots of a fresh set still hold 0.
  for (const PromptPriorityRow& p : promptPriorities) promptSetPriority(set.*p.slot, p.priority);
}

void showPrompt(Handle prompt, bool on) {
  promptSetEnabled(prompt, on);
  promptSetVisible(prompt, on);
}

// The other seven prompts, putAwayPrompt among them, keep their state. Nothing checks what is
// showing, so a prompt already hidden gets both calls again.
void hideActivityPrompts(const PromptSet& set) {
  for (Handle PromptSet::*slot : activityPrompts) showPrompt(set.*slot, false);
}

// Hearthwood — prompt set.
#include "prompts/prompts.h"

#include <string>

#include "host/game_ops.h"
#include "settings/settings.h"

PromptSet promptSet;

// Registration order; line 21 labels both reading prompts.
const PromptDef promptDefs[promptCount] = {
    {&PromptSet::washFacePrompt, "INPUT_CONTEXT_Y", 5, "washFacePrompt"},
    {&PromptSet::drinkWaterPrompt, "INPUT_CONTEXT_B", 6, "drinkWaterPrompt"},
    {&PromptSet::sitActivityPrompt, "INPUT_CONTEXT_Y", 7, "sitActivityPrompt"},
    {&PromptSet::sitGroundPrompt, "INPUT_INTERACT_OPTION1", 8, "sitGroundPrompt"},
    {&PromptSet::cancelPrompt, "INPUT_CONTEXT_B", 9, "cancelPrompt"},
    {&PromptSet::hitchHorsePrompt, "INPUT_SPRINT", 10, "hitchHorsePrompt"},
    {&PromptSet::horseClickPrompt, "INPUT_SPRINT", 11, "horseClickPrompt"},
    {&PromptSet::sitPrompt, "INPUT_CONTEXT_Y", 12, "sitPrompt"},
    {&PromptSet::spursPrompt, "INPUT_SPRINT", 13, "spursPrompt"},
    {&PromptSet::sleepTwoHoursPrompt, "INPUT_CONTEXT_Y", 14, "sleepTwoHoursPrompt"},
    {&PromptSet::sleepFourHoursPrompt, "INPUT_CONTEXT_X", 15, "sleepFourHoursPrompt"},
    {&PromptSet::sleepSixHoursPrompt, "INPUT_CONTEXT_A", 16, "sleepSixHoursPrompt"},
    {&PromptSet::chairCleanGunPrompt, "INPUT_CONTEXT_X", 17, "chairCleanGunPrompt"},
    {&PromptSet::chairHarmonicaPrompt, "INPUT_CONTEXT_Y", 18, "chairHarmonicaPrompt"},
    {&PromptSet::chairSmokePrompt, "INPUT_CONTEXT_A", 19, "chairSmokePrompt"},
    {&PromptSet::playGuitarPrompt, "INPUT_CONTEXT_Y", 20, "playGuitarPrompt"},
    {&PromptSet::readBookPrompt, "INPUT_CONTEXT_Y", 21, "readBookPrompt"},
    {&PromptSet::readNewspaperPrompt, "INPUT_CONTEXT_Y", 21, "readNewspaperPrompt"},
    {&PromptSet::sweepPrompt, "INPUT_CONTEXT_Y", 22, "sweepPrompt"},
    {&PromptSet::putAwayPrompt, "INPUT_CONTEXT_B", 23, "putAwayPrompt"},
    {&PromptSet::rakePrompt, "INPUT_CONTEXT_Y", 24, "rakePrompt"},
};

// One priority set after registration, in this order.
struct PromptPriority {
  Handle PromptSet::*slot;
  int32_t priority;
};

static const PromptPriority promptPriorities[] = {
    {&PromptSet::chairCleanGunPrompt, 3}, {&PromptSet::chairHarmonicaPrompt, 3}, {&PromptSet::chairSmokePrompt, 3},
    {&PromptSet::sleepTwoHoursPrompt, 3}, {&PromptSet::putAwayPrompt, 0},
};

// The prompts hideActivityPrompts closes, in its order.
static Handle PromptSet::*const activityPrompts[] = {
    &PromptSet::sitActivityPrompt,    &PromptSet::cancelPrompt,        &PromptSet::sitGroundPrompt,
    &PromptSet::sleepTwoHoursPrompt,  &PromptSet::sleepFourHoursPrompt, &PromptSet::sleepSixHoursPrompt,
    &PromptSet::chairCleanGunPrompt,  &PromptSet::chairHarmonicaPrompt, &PromptSet::chairSmokePrompt,
    &PromptSet::playGuitarPrompt,     &PromptSet::readBookPrompt,       &PromptSet::sweepPrompt,
    &PromptSet::readNewspaperPrompt,  &PromptSet::rakePrompt,
};

void createPrompt(Handle& slot, const char* controlName, const char* label) {
  slot = promptBegin();
  promptSetControl(slot, nameHash(controlName));
  uint64_t text = literalText(label);
  promptSetText(slot, text);
  promptSetStandardMode(slot, 1);
  promptEnd(slot);
  promptSetEnabled(slot, false);
  promptSetVisible(slot, false);
}

void createPromptSet() {
  // The game keeps its own copy of each label, so these copies may go when we return.
  std::string labels[20];
  for (int i = 0; i < 20; ++i) labels[i] = settingsLine(4 + i);
  for (const PromptDef& def : promptDefs)
    createPrompt(promptSet.*def.slot, def.control, labels[def.labelLine - 5].c_str());
  for (const PromptPriority& p : promptPriorities) promptSetPriority(promptSet.*p.slot, p.priority);
}

void showPrompt(Handle prompt, bool on) {
  promptSetEnabled(prompt, on);
  promptSetVisible(prompt, on);
}

void hideActivityPrompts() {
  for (Handle PromptSet::*slot : activityPrompts) showPrompt(promptSet.*slot, false);
}

// Hearthwood — the prompt table: which control and settings line each prompt has.
//
// Kept apart from registration so that tools can read it without the game operations.
#include "prompts/prompts.h"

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

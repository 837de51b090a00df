// Hearthwood — the 21 prompts and the helpers that show and hide them.
//
// Every prompt is registered once, at script start, and then only shown, hidden and
// polled. Showing is always promptSetEnabled then promptSetVisible with the same value.
#pragma once

#include "host/invoker.h"

// The handles of the 21 prompts, in registration order; 0 until registered.
struct PromptSet {
  Handle washFacePrompt = 0;        // wash the face, standing in water
  Handle drinkWaterPrompt = 0;      // drink, standing in water
  Handle sitActivityPrompt = 0;     // sit on the ground with a random activity
  Handle sitGroundPrompt = 0;       // sit on the ground, plain
  Handle cancelPrompt = 0;          // leave the sit, sleep or chair options
  Handle hitchHorsePrompt = 0;      // hitch the horse at water
  Handle horseClickPrompt = 0;      // click to the horse so that it rests
  Handle sitPrompt = 0;             // gamepad trigger of the ground actions
  Handle spursPrompt = 0;           // spur the resting horse
  Handle sleepTwoHoursPrompt = 0;   // sleep two hours
  Handle sleepFourHoursPrompt = 0;  // sleep four hours
  Handle sleepSixHoursPrompt = 0;   // sleep six hours
  Handle chairCleanGunPrompt = 0;   // clean the gun on a chair
  Handle chairHarmonicaPrompt = 0;  // play harmonica on a chair
  Handle chairSmokePrompt = 0;      // roll a smoke on a chair
  Handle playGuitarPrompt = 0;      // play the held guitar
  Handle readBookPrompt = 0;        // read the held book
  Handle readNewspaperPrompt = 0;   // read the held newspaper
  Handle sweepPrompt = 0;           // sweep with the held broom
  Handle putAwayPrompt = 0;         // put the held prop away
  Handle rakePrompt = 0;            // rake with the held rake
};

// One row of the registration table.
struct PromptDef {
  Handle PromptSet::*slot;  // where the handle is kept
  const char* control;      // control name, hashed with nameHash
  int labelLine;            // 1-based settings line of the label
  const char* name;         // the slot's name, for tools and traces
};

const int promptCount = 21;
extern const PromptDef promptDefs[promptCount];

// Registers one prompt, disabled and hidden, and stores its handle in slot.
void createPrompt(Handle& slot, const char* controlName, const char* label);

// Registers the 21 prompts with their labels into set, then sets the five priorities.
void createPromptSet(PromptSet& set);

// promptSetEnabled(prompt, on), then promptSetVisible(prompt, on).
void showPrompt(Handle prompt, bool on);

// Hides the sit menu, sleep options, chair options and prop activity prompts (14 in all).
void hideActivityPrompts(const PromptSet& set);

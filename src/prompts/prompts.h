// Hearthwood — the 21 prompts and the helpers that show and hide them.
//
// Every prompt is registered once, at script start, and then only shown, hidden and
// polled. Showing is always promptSetEnabled then promptSetVisible with the same value.
#pragma once

#include "host/invoker.h"

// The handles of the 21 prompts, in registration order; 0 until registered.
struct PromptSet {
  Handle washFacePrompt;        // wash the face, standing in water
  Handle drinkWaterPrompt;      // drink, standing in water
  Handle sitActivityPrompt;     // sit on the ground with a random activity
  Handle sitGroundPrompt;       // sit on the ground, plain
  Handle cancelPrompt;          // leave the sit, sleep or chair options
  Handle hitchHorsePrompt;      // hitch the horse at water
  Handle horseClickPrompt;      // click to the horse so that it rests
  Handle sitPrompt;             // gamepad trigger of the ground actions
  Handle spursPrompt;           // spur the resting horse
  Handle sleepTwoHoursPrompt;   // sleep two hours
  Handle sleepFourHoursPrompt;  // sleep four hours
  Handle sleepSixHoursPrompt;   // sleep six hours
  Handle chairCleanGunPrompt;   // clean the gun on a chair
  Handle chairHarmonicaPrompt;  // play harmonica on a chair
  Handle chairSmokePrompt;      // roll a smoke on a chair
  Handle playGuitarPrompt;      // play the held guitar
  Handle readBookPrompt;        // read the held book
  Handle readNewspaperPrompt;   // read the held newspaper
  Handle sweepPrompt;           // sweep with the held broom
  Handle putAwayPrompt;         // put the held prop away
  Handle rakePrompt;            // rake with the held rake
};

extern PromptSet promptSet;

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

// Registers the 21 prompts with their labels, then sets the five priorities.
void createPromptSet();

// promptSetEnabled(prompt, on), then promptSetVisible(prompt, on).
void showPrompt(Handle prompt, bool on);

// Hides the sit menu, sleep options, chair options and prop activity prompts (14 in all).
void hideActivityPrompts();

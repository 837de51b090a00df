// hearthwood-ini — the default file: what each of the 24 lines of dist/Hearthwood.ini is for.
#include "ini_default_file.h"

#include "prompts/prompts.h"

using std::string_view;

// dist/Hearthwood.ini, line by line; tests/ini_checker_default_file_test.cpp holds the two to each other and
// the uses to the README.
const IniDefaultLine iniDefaultLines[settingsLineCount] = {
    {"ActionKey", "X", "action key letter", nullptr},
    {"Unused1", "", "not used", nullptr},
    {"Unused2", "", "not used", nullptr},
    {"Unused3", "", "not used", nullptr},
    {"WashFace", "Wash face", "label: wash the face, standing in water", "the prompt to wash the face"},
    {"DrinkWater", "Drink", "label: drink, standing in water", "the prompt to drink"},
    {"SitActivity", "Sit and pass the time", "label: sit on the ground with a random activity",
     "the prompt to sit and pass the time"},
    {"SitGround", "Sit on the ground", "label: sit on the ground, plainly", "the prompt to sit on the ground"},
    {"Cancel", "Cancel", "label: leave the sit, sleep or chair options", "the Cancel prompt"},
    {"HitchHorse", "Let horse drink", "label: hitch the horse to drink where it stands in water",
     "the prompt to let the horse drink"},
    {"HorseClick", "Let horse rest", "label: click to the horse so that it rests", "the prompt to let the horse rest"},
    {"Sit", "Sit down", "label: the gamepad prompt that opens the ground actions", "the gamepad prompt to sit down"},
    {"Spurs", "Spur horse", "label: spur the horse out of its rest", "the prompt to spur the horse"},
    {"SleepTwoHours", "Sleep 2 hours", "label: sleep two hours", "the prompt to sleep 2 hours"},
    {"SleepFourHours", "Sleep 4 hours", "label: sleep four hours", "the prompt to sleep 4 hours"},
    {"SleepSixHours", "Sleep 6 hours", "label: sleep six hours", "the prompt to sleep 6 hours"},
    {"ChairCleanGun", "Clean gun", "label: clean the gun on a chair", "the prompt to clean the gun"},
    {"ChairHarmonica", "Play harmonica", "label: play the harmonica on a chair", "the prompt to play the harmonica"},
    {"ChairSmoke", "Smoke", "label: smoke on a chair", "the prompt to smoke on a chair"},
    {"PlayGuitar", "Play guitar", "label: play the held guitar", "the prompt to play the guitar"},
    {"Read", "Read", "label of two prompts: read the held book, read the held newspaper",
     "the two prompts to read a book or a newspaper"},
    {"Sweep", "Sweep", "label: sweep with the held broom", "the prompt to sweep"},
    {"PutAway", "Put away", "label: put the held prop away", "the prompt to put a prop away"},
    {"Rake", "Rake", "label: rake with the held rake", "the prompt to rake"},
};

const IniDefaultLine& defaultLine(int line) { return iniDefaultLines[line - 1]; }

// Counts by scanning the prompt definitions on each call, so the number follows promptDefs and
// needs no second list kept beside the table above.
int promptsLabelledBy(int line) {
  int prompts = 0;
  // labelLine is compared with the line as given, without the minus one of defaultLine, so both
  // must count from 1. The scan goes on after a match because several prompts may share one label
  // line.
  for (const PromptDef& def : promptDefs)
    if (def.labelLine == line) ++prompts;
  // Stays 0 for a line that no prompt takes its label from; a number outside the file is harmless
  // here, as it indexes nothing.
  return prompts;
}

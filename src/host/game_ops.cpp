// Hearthwood — typed wrappers over the game operations.
//
// Each wrapper is exactly one invoker sequence (src/host/invoker.h): no caching, no
// checks, no second call. Results are taken as they come back.
#include "host/game_ops.h"

//-----------------------------------------------------------------------------
// Operation hashes, in the order of the header
//-----------------------------------------------------------------------------
namespace opHash {
// Each constant is the key that the wrapper of the same name hands to invokeOp. The compiler
// cannot tell one 64-bit key from another, so a changed digit or two swapped values still build
// and send the arguments to a different operation.
const uint64_t promptBegin = 0x04F97DE45A519419ull;
const uint64_t promptSetControl = 0xB5352B7494A08258ull;
const uint64_t literalText = 0xFA925AC00EB830B9ull;
const uint64_t promptSetText = 0x5DD02A8318420DD7ull;
const uint64_t promptSetStandardMode = 0xCC6656799977741Bull;
const uint64_t promptEnd = 0xF7AA2696A22AD8B9ull;
const uint64_t promptSetEnabled = 0x8A0FB4D03A630D21ull;
const uint64_t promptSetVisible = 0x71215ACCFDE075EEull;
const uint64_t promptSetPriority = 0xCA24F528D0D16289ull;
const uint64_t promptCompleted = 0xC92AC953F0A982AEull;
const uint64_t promptSetGroup = 0x2F11D3A254169EA4ull;
const uint64_t entityPromptGroup = 0xB796970BD125FCE8ull;

// Shares its name with the wrapper function. The namespace keeps the two apart, which is why the
// wrappers always write opHash:: in front; without it the name would mean the function.
const uint64_t nameHash = 0xFD340785ADF8CFB7ull;
const uint64_t usingKeyboard = 0xA571D46727E2B718ull;
const uint64_t controlPressed = 0xF3A21BCD95725A4Aull;
const uint64_t controlJustPressed = 0x580417101DDB492Full;
const uint64_t disableControl = 0xFE99B66D079CF6BCull;

const uint64_t playerCharacter = 0x096275889B8E0EE0ull;
const uint64_t playerHorse = 0xB48050D326E9A2F3ull;
const uint64_t entityPosition = 0xA86D5F069399F44Dull;
const uint64_t entityHeading = 0xC230DD956E2F5507ull;
const uint64_t distanceBetween = 0x0BE7F4E3CDBAFB28ull;
const uint64_t entityInWater = 0xDDE5C125AC446723ull;
const uint64_t characterIsStill = 0xAC29253EEF8F0180ull;
const uint64_t characterInCombat = 0x4859F1FC66A6278Eull;
const uint64_t characterInAnyScenario = 0x57AB4A3080F85143ull;
const uint64_t characterInScenario = 0x34D6AC1157C8226Cull;
const uint64_t characterOnMount = 0x460BC76A0E10655Eull;
const uint64_t characterIsMale = 0x6D9F5FAA7488BA46ull;
const uint64_t currentWeapon = 0x3A87E44BB9A01D54ull;
const uint64_t hideWeapons = 0xFCCC886EDE3C63ECull;
const uint64_t clearTasks = 0xE1EF3C1216AFF2CDull;
const uint64_t heldProp = 0x4D0D2E3D8BC000EBull;
const uint64_t setLocomotionStyle = 0x923583741DC87BCEull;
const uint64_t clearLocomotionStyle = 0x4FD80C3DD84B817Bull;
const uint64_t zoneAt = 0x43AD8FC02B429D33ull;
// Names made of op and four hex digits take those digits from the top of the hash:
// 0xEFC4303DDC6E60D3 gives opEFC4, 0x0C3CB2E600C8977D gives op0C3C. If such a hash changes,
// constant and wrapper need a new name to keep the rule.
const uint64_t opEFC4 = 0xEFC4303DDC6E60D3ull;
const uint64_t op0C3C = 0x0C3CB2E600C8977Dull;
const uint64_t opB15C = 0xB15CD1CF58771DE1ull;
const uint64_t op50F1 = 0x50F124E6EF188B22ull;
const uint64_t op7C2A = 0x7C2AC9CA66575FBFull;
const uint64_t opCEF4 = 0xCEF4C65DE502D367ull;

const uint64_t findScenarioPoint = 0xF533D68FF970D190ull;
const uint64_t scenarioPointPosition = 0xA8452DD321607029ull;
const uint64_t scenarioPointHeading = 0xB93EA7184BAA85C3ull;
const uint64_t scenarioPointExists = 0x841475AC96E794D1ull;
const uint64_t createScenarioPoint = 0x94B745CE41DB58A1ull;
const uint64_t useScenarioPoint = 0xCCDAE6324B6A821Cull;
const uint64_t deleteScenarioPoint = 0x81948DFE4F5A0283ull;
const uint64_t op5AF1 = 0x5AF19B6CC2115D34ull;

const uint64_t coreValue = 0x36731AC041289BB1ull;
const uint64_t setCoreValue = 0xC6258F41D86676E0ull;
const uint64_t coreOverpowered = 0x200373A8DF081F22ull;
const uint64_t overpowerCore = 0x4AF5A4C7B9157D14ull;
const uint64_t attributePoints = 0x219DA04BAA9CB065ull;
const uint64_t setAttributePoints = 0x09A59688C26D88DFull;

const uint64_t gameTimer = 0x4F67E8ECA7D3F667ull;
const uint64_t randomInt = 0xD53343AA4FB7DD28ull;
const uint64_t clockHours = 0xC82CF208C2B19199ull;
const uint64_t addToClock = 0xAB7C251C7701D336ull;
const uint64_t startScreenEffect = 0x4102732DF6B4005Full;
const uint64_t stopScreenEffect = 0xB4FD7446BAB2F394ull;
const uint64_t playSpeech = 0x8E04FEDD28D42462ull;
const uint64_t clearDamageDecals = 0x523C79AEEFCC4A2Aull;
const uint64_t clearDirt = 0x6585D955A68452A5ull;
const uint64_t opE952 = 0xE952D6431689AD9Aull;
const uint64_t op0E51 = 0x0E5173C163976E38ull;
const uint64_t op6756 = 0x675680D089BFA21Full;
const uint64_t op3B39 = 0x3B390A939AF0B5FCull;
const uint64_t op280B = 0x280BBE5601EAA983ull;
const uint64_t opA7A5 = 0xA7A57E89E965D839ull;
}  // namespace opHash

// The fixed -1 of createScenarioPoint fills the whole 64-bit slot, unlike every other -1.
static const uint64_t fullSlotMinusOne = ~0ull;
// useScenarioPoint's ninth argument: the float whose bit pattern is 0xCE810000, not -1.0.
static const float useScenarioFloat = -1082130432.0f;
// Second argument of literalText, sent as text and not as a hash.
static const char literalStringKind[] = "LITERAL_STRING";

//-----------------------------------------------------------------------------
// Prompts
//-----------------------------------------------------------------------------
Handle promptBegin() { return resultInt(invokeOp(opHash::promptBegin)); }
// The handle comes from promptBegin and is not remembered here, so the caller has to keep it for
// the setters, promptEnd and promptCompleted.
void promptSetControl(Handle prompt, Hash control) {
  invokeOp(opHash::promptSetControl, slotInt(prompt), slotHash(control));
}
// The result is a full 64-bit value meant for promptSetText. Storing it in a 32-bit variable on
// the way would cut off its upper half.
uint64_t literalText(const char* text) {
  return resultU64(invokeOp(opHash::literalText, slotInt(10), slotPtr(literalStringKind), slotPtr(text)));
}
// The text value already fills a slot, so it goes in as it is, with no slot helper. Pass what
// literalText returned, not a character pointer.
void promptSetText(Handle prompt, uint64_t text) { invokeOp(opHash::promptSetText, slotInt(prompt), text); }
void promptSetStandardMode(Handle prompt, int32_t mode) {
  invokeOp(opHash::promptSetStandardMode, slotInt(prompt), slotInt(mode));
}
void promptEnd(Handle prompt) { invokeOp(opHash::promptEnd, slotInt(prompt)); }
// Enabled and visible are two separate operations, and this one sends only the first. Code that
// wants to switch a prompt fully on or off has to call promptSetVisible as well.
void promptSetEnabled(Handle prompt, bool on) {
  invokeOp(opHash::promptSetEnabled, slotInt(prompt), slotBool(on));
}
void promptSetVisible(Handle prompt, bool on) {
  invokeOp(opHash::promptSetVisible, slotInt(prompt), slotBool(on));
}
void promptSetPriority(Handle prompt, int32_t priority) {
  invokeOp(opHash::promptSetPriority, slotInt(prompt), slotInt(priority));
}
// Nothing is latched here: each call asks the game again. The sleep block therefore copies a true
// into its sleepChoice flags, which stay set until the routine clears them.
bool promptCompleted(Handle prompt, int32_t flag) {
  return resultBool(invokeOp(opHash::promptCompleted, slotInt(prompt), slotInt(flag)));
}
// Prompt and group are both plain Handles, so exchanging them still compiles. The group is the
// kind of value entityPromptGroup returns.
void promptSetGroup(Handle prompt, Handle group, int32_t flag) {
  invokeOp(opHash::promptSetGroup, slotInt(prompt), slotInt(group), slotInt(flag));
}
Handle entityPromptGroup(Handle entity) { return resultInt(invokeOp(opHash::entityPromptGroup, slotInt(entity))); }

//-----------------------------------------------------------------------------
// Input
//-----------------------------------------------------------------------------
Hash nameHash(const char* name) { return resultU32(invokeOp(opHash::nameHash, slotPtr(name))); }
// Callers negate this to recognise the gamepad, as in !usingKeyboard(0) before the satchel control
// is accepted as a request.
bool usingKeyboard(int32_t pad) { return resultBool(invokeOp(opHash::usingKeyboard, slotInt(pad))); }
bool controlPressed(int32_t pad, Hash control) {
  return resultBool(invokeOp(opHash::controlPressed, slotInt(pad), slotHash(control)));
}
bool controlJustPressed(int32_t pad, Hash control) {
  return resultBool(invokeOp(opHash::controlJustPressed, slotInt(pad), slotHash(control)));
}
// Callers have to repeat this for as long as the control should stay off: the sleep routine sends
// it for all four move controls after every one-frame wait.
void disableControl(int32_t pad, Hash control, int32_t flag) {
  invokeOp(opHash::disableControl, slotInt(pad), slotHash(control), slotInt(flag));
}

//-----------------------------------------------------------------------------
// Characters and entities
//-----------------------------------------------------------------------------
Handle playerCharacter() { return resultInt(invokeOp(opHash::playerCharacter)); }
// The host hands the horse back as a 64-bit value; only its low 32 bits are the handle.
Handle playerHorse(int32_t flag) {
  // Read at full width first, so that the cut to 32 bits happens visibly on the next line.
  uint64_t wide = resultU64(invokeOp(opHash::playerHorse, slotInt(flag)));
  // Drops the upper half: 0x0000000100000005 becomes 5.
  uint32_t low = (uint32_t)wide;
  Handle h;
  // Copies the bits without converting the number, so a low half with its top bit set arrives
  // unchanged in the handle. Handle must not be wider than the four bytes of low, or the copy
  // would read past it.
  memcpy(&h, &low, sizeof h);
  return h;
}
Vec3 entityPosition(Handle entity, int32_t flag) {
  // The fixed 1 sits between the entity and the caller's flag, so the flag is the third argument,
  // not the second.
  return resultVec3(invokeOp(opHash::entityPosition, slotInt(entity), slotInt(1), slotInt(flag)));
}
float entityHeading(Handle entity) { return resultFloat(invokeOp(opHash::entityHeading, slotInt(entity))); }
float distanceBetween(float x1, float y1, float z1, float x2, float y2, float z2) {
  // Arguments are positional: the first point's x, y, z, then the second's, then a fixed 1 in
  // seventh place.
  return resultFloat(invokeOp(opHash::distanceBetween, slotFloat(x1), slotFloat(y1), slotFloat(z1), slotFloat(x2),
                              slotFloat(y2), slotFloat(z2), slotInt(1)));
}
bool entityInWater(Handle entity) { return resultBool(invokeOp(opHash::entityInWater, slotInt(entity))); }
bool characterIsStill(Handle character) { return resultBool(invokeOp(opHash::characterIsStill, slotInt(character))); }
bool characterInCombat(Handle character, int32_t flag) {
  return resultBool(invokeOp(opHash::characterInCombat, slotInt(character), slotInt(flag)));
}
bool characterInAnyScenario(Handle character) {
  return resultBool(invokeOp(opHash::characterInAnyScenario, slotInt(character)));
}
// Tests one scenario, given by hash. To test a group, callers loop over a table of hashes, as the
// sleep block does; characterInAnyScenario answers the general question in one call.
bool characterInScenario(Handle character, Hash scenario) {
  return resultBool(invokeOp(opHash::characterInScenario, slotInt(character), slotHash(scenario)));
}
bool characterOnMount(Handle character) { return resultBool(invokeOp(opHash::characterOnMount, slotInt(character))); }
bool characterIsMale(Handle character) { return resultBool(invokeOp(opHash::characterIsMale, slotInt(character))); }
// The wrapper returns nothing, so an answer can only arrive through weapon. It must point to a
// live uint32_t, and the wrapper does not set it beforehand.
void currentWeapon(Handle character, uint32_t* weapon, int32_t a, int32_t b, int32_t c) {
  invokeOp(opHash::currentWeapon, slotInt(character), slotPtr(weapon), slotInt(a), slotInt(b), slotInt(c));
}
void hideWeapons(Handle character, int32_t a, int32_t b) {
  invokeOp(opHash::hideWeapons, slotInt(character), slotInt(a), slotInt(b));
}
void clearTasks(Handle character, int32_t a, int32_t b) {
  invokeOp(opHash::clearTasks, slotInt(character), slotInt(a), slotInt(b));
}
// attachName travels as a text pointer, unlike scenarios and controls, which travel as hashes.
// Passing it through nameHash first would not fit the parameter.
Handle heldProp(Handle character, const char* attachName, int32_t flag) {
  return resultInt(invokeOp(opHash::heldProp, slotInt(character), slotPtr(attachName), slotInt(flag)));
}
void setLocomotionStyle(Handle character, const char* style) {
  invokeOp(opHash::setLocomotionStyle, slotInt(character), slotPtr(style));
}
void clearLocomotionStyle(Handle character) { invokeOp(opHash::clearLocomotionStyle, slotInt(character)); }
// The closing 1 is fixed, so callers choose only the position. The result stays a number and is
// not reduced to yes or no.
int32_t zoneAt(float x, float y, float z) {
  return resultInt(invokeOp(opHash::zoneAt, slotFloat(x), slotFloat(y), slotFloat(z), slotInt(1)));
}
int32_t opEFC4(Handle character) { return resultInt(invokeOp(opHash::opEFC4, slotInt(character))); }
int32_t op0C3C(Handle character, int32_t flag) {
  return resultInt(invokeOp(opHash::op0C3C, slotInt(character), slotInt(flag)));
}
bool opB15C() { return resultBool(invokeOp(opHash::opB15C)); }
bool op50F1(Handle character) { return resultBool(invokeOp(opHash::op50F1, slotInt(character))); }
bool op7C2A(Handle character) { return resultBool(invokeOp(opHash::op7C2A, slotInt(character))); }
void opCEF4(Handle character, int32_t a, int32_t b, int32_t c, int32_t d) {
  invokeOp(opHash::opCEF4, slotInt(character), slotInt(a), slotInt(b), slotInt(c), slotInt(d));
}

//-----------------------------------------------------------------------------
// Scenario points
//-----------------------------------------------------------------------------
Handle findScenarioPoint(float x, float y, float z, Hash type) {
  // The 2.0f, 1 and 0 are the same for every search; callers vary only the position and the type
  // hash.
  return resultInt(invokeOp(opHash::findScenarioPoint, slotFloat(x), slotFloat(y), slotFloat(z), slotHash(type),
                            slotFloat(2.0f), slotInt(1), slotInt(0)));
}
Vec3 scenarioPointPosition(Handle point) {
  return resultVec3(invokeOp(opHash::scenarioPointPosition, slotInt(point), slotInt(1)));
}
float scenarioPointHeading(Handle point, int32_t flag) {
  return resultFloat(invokeOp(opHash::scenarioPointHeading, slotInt(point), slotInt(flag)));
}
bool scenarioPointExists(Handle point) { return resultBool(invokeOp(opHash::scenarioPointExists, slotInt(point))); }
Handle createScenarioPoint(Hash scenario, float x, float y, float z, float heading) {
  // The seventh argument goes in bare because slotInt(-1) would not fill the slot the same way.
  // The returned point belongs to the caller, who must keep the handle for deleteScenarioPoint;
  // releaseGroundPoint treats 0 or less as no point.
  return resultInt(invokeOp(opHash::createScenarioPoint, slotHash(scenario), slotFloat(x), slotFloat(y), slotFloat(z),
                            slotFloat(heading), slotInt(0), fullSlotMinusOne, slotInt(1)));
}
void useScenarioPoint(Handle character, Handle point, int32_t duration) {
  // Ten arguments whose order matters. The duration is fourth and passes through slotInt, so the
  // -1 callers give is not the full-slot one. The ninth, -1082130432, is 129 times 2 to the power
  // 23, so a float holds it exactly.
  invokeOp(opHash::useScenarioPoint, slotInt(character), slotInt(point), slotInt(0), slotInt(duration), slotInt(1),
           slotInt(0), slotInt(0), slotInt(1), slotFloat(useScenarioFloat), slotInt(1));
}
// The caller's copy of the handle is untouched. releaseGroundPoint sets its own to 0 straight
// afterwards, so the next frame does not delete the same point again.
void deleteScenarioPoint(Handle point) { invokeOp(opHash::deleteScenarioPoint, slotInt(point)); }
void op5AF1(Handle point, int32_t a, int32_t b) { invokeOp(opHash::op5AF1, slotInt(point), slotInt(a), slotInt(b)); }

//-----------------------------------------------------------------------------
// Cores and attributes
//-----------------------------------------------------------------------------
int32_t coreValue(Handle character, int32_t core) {
  return resultInt(invokeOp(opHash::coreValue, slotInt(character), slotInt(core)));
}
// The value is sent without clamping, so the caller keeps it in range. Drinking writes value plus
// one per frame and stops at 100: from 60 that takes 40 frames.
void setCoreValue(Handle character, int32_t core, int32_t value) {
  invokeOp(opHash::setCoreValue, slotInt(character), slotInt(core), slotInt(value));
}
bool coreOverpowered(Handle character, int32_t core) {
  return resultBool(invokeOp(opHash::coreOverpowered, slotInt(character), slotInt(core)));
}
// The amount is a float, while setCoreValue takes a whole number. The flag differs between
// callers: waking up passes 1, drinking passes 0.
void overpowerCore(Handle character, int32_t core, float amount, int32_t flag) {
  invokeOp(opHash::overpowerCore, slotInt(character), slotInt(core), slotFloat(amount), slotInt(flag));
}
int32_t attributePoints(Handle character, int32_t attribute) {
  return resultInt(invokeOp(opHash::attributePoints, slotInt(character), slotInt(attribute)));
}
// No limit is applied here; a ceiling such as the 750 on horse attributes 16 and 22 is the
// caller's task.
void setAttributePoints(Handle character, int32_t attribute, int32_t points) {
  invokeOp(opHash::setAttributePoints, slotInt(character), slotInt(attribute), slotInt(points));
}

//-----------------------------------------------------------------------------
// Time, randomness, clock, effects, speech and appearance
//-----------------------------------------------------------------------------
int32_t gameTimer() { return resultInt(invokeOp(opHash::gameTimer)); }
int32_t randomInt(int32_t min, int32_t max) {
  // The bounds are passed on unchecked. Callers that index a table send the result through
  // tableIndex first, so they do not rely on whether max itself can be returned.
  return resultInt(invokeOp(opHash::randomInt, slotInt(min), slotInt(max)));
}
// Hours wrap at midnight, so sums need a modulo: 22 plus 6 gives 28, and the sleep routine waits
// for hour 4.
int32_t clockHours() { return resultInt(invokeOp(opHash::clockHours)); }
void addToClock(int32_t hours, int32_t minutes, int32_t seconds) {
  // Hours, minutes, seconds, in that order. The sleep routine adds 30 seconds per frame, 120 calls
  // to the hour; a two-hour sleep begun at 22:50 ends at 0:00, after 140 calls.
  invokeOp(opHash::addToClock, slotInt(hours), slotInt(minutes), slotInt(seconds));
}
void startScreenEffect(const char* effect) { invokeOp(opHash::startScreenEffect, slotPtr(effect)); }
// Needs the same effect name that was started; the sleep routine uses one constant for both calls.
void stopScreenEffect(const char* effect) { invokeOp(opHash::stopScreenEffect, slotPtr(effect)); }
// The request is an untyped pointer, so the compiler checks neither its layout nor its size. It
// has to stay alive during the call.
void playSpeech(Handle character, const void* request) {
  invokeOp(opHash::playSpeech, slotInt(character), slotPtr(request));
}
void clearDamageDecals(Handle character, int32_t a, const char* zone) {
  invokeOp(opHash::clearDamageDecals, slotInt(character), slotInt(a), slotPtr(zone));
}
void clearDirt(Handle character) { invokeOp(opHash::clearDirt, slotInt(character)); }
// Takes two characters; the wash effect passes the player for both.
void opE952(Handle character, Handle other) { invokeOp(opHash::opE952, slotInt(character), slotInt(other)); }
void op0E51(Handle character) { invokeOp(opHash::op0E51, slotInt(character)); }
void op6756(Handle character, float amount) { invokeOp(opHash::op6756, slotInt(character), slotFloat(amount)); }
Handle op3B39(Handle character, int32_t flag) {
  return resultInt(invokeOp(opHash::op3B39, slotInt(character), slotInt(flag)));
}
// Takes one handle and returns another. Both have the same type, so callers must keep them apart
// by name.
Handle op280B(Handle handle) { return resultInt(invokeOp(opHash::op280B, slotInt(handle))); }
void opA7A5(Handle handle, int32_t flag) { invokeOp(opHash::opA7A5, slotInt(handle), slotInt(flag)); }

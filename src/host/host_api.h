// Hearthwood — the eight functions of the script host, as the plugin sees them.
//
// The plugin reaches the game only through these. On Windows they are imports from
// ScriptHookRDR2.dll, bound to the host's decorated export names by src/host/host.def;
// in the native build the simulated host in sim/ defines them with the same plain names.
#pragma once

#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
typedef HMODULE HostModule;  // the library's own module handle
#else
typedef void* HostModule;
#endif

// A keyboard handler: key code, repeat count, scan code, then four 32-bit flags.
typedef void (*KeyboardHandler)(uint32_t key, uint16_t repeats, uint8_t scanCode, int32_t flag4,
                                int32_t flag5, int32_t flag6, int32_t flag7);

extern "C" {
void scriptRegister(HostModule module, void (*script)());
void scriptUnregister(HostModule module);
void keyboardHandlerRegister(KeyboardHandler handler);
void keyboardHandlerUnregister(KeyboardHandler handler);
void scriptWait(uint32_t milliseconds);  // suspends the script; 0 returns at the next frame
void nativeInit(uint64_t hash);          // starts a game operation call
void nativePush64(uint64_t slot);        // appends one argument slot
uint64_t* nativeCall();                  // performs the call; returns the result area
}

// Hearthwood — the eight functions of the script host, as the plugin sees them.
//
// The plugin reaches the game only through these. The host, built with MSVC, exports them as
// C++ functions under MSVC-decorated names, which encode their Windows parameter types:
// - with MSVC (cl or clang-cl) they are declared below as the C++ functions they are, with
//   those types, so the compiler decorates them exactly as the host exports them;
// - with MinGW they are declared extern "C" and src/host/host.def binds each plain name to
//   its decorated import (GCC decorates C++ names another way);
// - in the native build the simulated host in sim/ defines them with the same plain names.
#pragma once

#include <stdint.h>

#ifdef _WIN32
#include <windows.h>
typedef HMODULE HostModule;  // the library's own module handle
typedef DWORD HostDword;     // 32 bits, unsigned long to MSVC: "K" in a decorated name
typedef WORD HostWord;
typedef BYTE HostByte;
typedef BOOL HostBool;
typedef UINT64 HostU64;
#else
typedef void* HostModule;
typedef uint32_t HostDword;
typedef uint16_t HostWord;
typedef uint8_t HostByte;
typedef int32_t HostBool;
typedef uint64_t HostU64;
#endif

// A keyboard handler: key code, repeat count, scan code, then four 32-bit flags.
typedef void (*KeyboardHandler)(HostDword key, HostWord repeats, HostByte scanCode, HostBool flag4, HostBool flag5,
                                HostBool flag6, HostBool flag7);

#ifndef _MSC_VER
extern "C" {
#endif
void scriptRegister(HostModule module, void (*script)());
void scriptUnregister(HostModule module);
void keyboardHandlerRegister(KeyboardHandler handler);
void keyboardHandlerUnregister(KeyboardHandler handler);
void scriptWait(HostDword milliseconds);  // suspends the script; 0 returns at the next frame
void nativeInit(HostU64 hash);            // starts a game operation call
void nativePush64(HostU64 slot);          // appends one argument slot
HostU64* nativeCall();                    // performs the call; returns the result area
#ifndef _MSC_VER
}
#endif

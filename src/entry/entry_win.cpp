// Hearthwood — the library entry point of the Windows build.
//
// It only registers and unregisters: the settings were read by static initialisation before
// it runs, and every game operation waits for the script the host starts later.
#include <windows.h>

#include "host/host_api.h"
#include "host/keyboard.h"
#include "script/script_main.h"

// The loader holds its lock while this runs, so it makes no call beyond the four host ones.
// C linkage: the runtime's start-up code calls it by its plain name.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {  // 1
    scriptRegister(module, scriptMain);
    keyboardHandlerRegister(keyboardHandler);
  } else if (reason == DLL_PROCESS_DETACH) {  // 0; the script loop is left for the host to end
    scriptUnregister(module);
    keyboardHandlerUnregister(keyboardHandler);
  }
  return TRUE;  // thread attach and detach fall through: nothing to do, still success
}

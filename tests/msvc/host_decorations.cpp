// Calls each of the eight host functions as declared by src/host/host_api.h, so that an
// object file compiled in MSVC mode names each once among its undefined symbols, decorated
// the way the compiler decorates them (tests/check_msvc_decorations.sh compares those names
// with the host's exports).
#include "host/host_api.h"

static void script() {}
static void handler(HostDword, HostWord, HostByte, HostBool, HostBool, HostBool, HostBool) {}

void callEveryHostFunction(HostModule module) {
  scriptRegister(module, script);
  scriptUnregister(module);
  keyboardHandlerRegister(handler);
  keyboardHandlerUnregister(handler);
  scriptWait(0);
  nativeInit(0);
  nativePush64(0);
  (void)nativeCall();
}

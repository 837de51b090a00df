// A stand-in for the Windows SDK's windows.h, for compiling src/host/host_api.h with clang in
// MSVC mode on a machine without the SDK: only the types host_api.h uses, defined as the SDK
// defines them for x64 (a STRICT build, where HINSTANCE points to a struct of its own).
#pragma once

typedef unsigned long DWORD;
typedef unsigned short WORD;
typedef unsigned char BYTE;
typedef int BOOL;
typedef unsigned __int64 UINT64;
struct HINSTANCE__ {
  int unused;
};
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

// Shared types of the framework: logical points and rectangles, the handles the design names,
// and the conventions every part relies on.
#pragma once

#include <cstdint>

// A point of two signed 32-bit logical coordinates, vertical first.
struct LPNT {
    int32_t v;
    int32_t h;
};

// A rectangle of four signed 32-bit logical coordinates.
struct LRCT {
    int32_t top;
    int32_t left;
    int32_t bottom;
    int32_t right;
};

// The native window handle assigned by the toolkit layer (32 bits, as the design has it).
typedef uint32_t HWND;
// A loaded library, as the loader returns it.
typedef void* HINSTANCE;

// The two configuration files: the settings file and the state file.
enum eIniFile { eIniFileSettings = 0, eIniFileState = 1 };

class TskVezoModule;

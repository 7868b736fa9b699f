// The product's name, version and web page, shown by the About box and opened by Help > Web.
#pragma once

#ifndef KESTROVA_VERSION
#define KESTROVA_VERSION "0.0.0"
#endif

inline constexpr const char* ProductName = "Kestrova";
inline constexpr const char* ProductVersion = KESTROVA_VERSION;
// The version as the splash window and the About box show it.
inline constexpr const char* ProductVersionLabel = "V.04.00";
inline constexpr const char* ProductMaker = "The Kestrova developers";
inline constexpr const char* ProductWebAddress = "https://kestrova.example/";
// The About box's first text, as the program has always shown it.
inline constexpr const char* AboutApplicationText = "KESTROV";

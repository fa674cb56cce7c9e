// The names by which the program knows itself and other copies find it.
#pragma once

inline constexpr const char* kMessageCaption = "TAV Reeltender";
inline constexpr const char* kInstanceMutexName = "TAV_Reeltender";
inline constexpr const char* kOwnRegistryKey = "Software\\TAV Reeltender";

// The window's colours.
#pragma once

#include <windows.h>

namespace colours {

inline constexpr COLORREF kLightBlue = RGB(142, 210, 247);
inline constexpr COLORREF kLightRed = RGB(255, 125, 125);
inline constexpr COLORREF kGrey = RGB(220, 220, 220);
inline constexpr COLORREF kFieldText = RGB(70, 70, 70);
inline constexpr COLORREF kLink = RGB(0, 0, 200);
// The skin's main area (tools/make_artwork.py), behind a scaled map picture.
inline constexpr COLORREF kSkin = RGB(236, 240, 245);

}  // namespace colours

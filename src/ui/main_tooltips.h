// The main window's tooltips, one per control, in the order they are added.
#pragma once

#include <array>

#include "app/main_window_model.h"
#include "ui/resource.h"

// One tooltip: a control id from resource.h and its text. The struct sits in a constexpr table, so
// text has to point at storage that lasts for the whole program.
struct ControlTooltip {
  int control;
  const char* text;
};

// RenderTooltips reads this table when tooltips are set up, and then replaces the Fix demo and
// Play texts from the model. More than 22 entries fails to compile; fewer leaves trailing entries
// zeroed, with control 0 and null text.
inline constexpr std::array<ControlTooltip, 22> kMainTooltips = {{
    {IDC_PLAYDEMO, "Play demo"},
    {IDC_VIEWDEMO, "View demo with remote control"},
    {IDC_FIX_DEMO, kFixDemoTooltip},
    {IDC_PLAY, kPlayTooltip},
    {IDC_LAUNCH_OPTIONS, "Additional launch options"},
    {IDC_FRAPS, "Launch Fraps (minimized)"},
    {IDC_BROWSE_STEAM, "Browse for Steam.exe"},
    {IDC_HUDS, "Hide huds"},
    {IDC_NETGRAPH, "Hide netgraph"},
    {IDC_CHAT_MESSAGES, "Hide chat messages"},
    {IDC_RADAR, "Hide radar"},
    {IDC_SPEED, "Select demo speed"},
    {IDC_OPTIONS, "Change config options"},
    {IDC_BROWSE_DEMO, "Browse for a demo"},
    {IDC_CLOSE, "Exit TAV Reeltender"},
    {IDC_MINIMIZE, "Minimize window to taskbar (tray icon)"},
    {IDC_STARTMOVIE, "Load the TAV Startmovie Script"},
    {IDC_FPS, "Hide FPS"},
    {IDC_VOICE, "Disable ingame voice"},
    {IDC_RESOLUTION, "Select resolution"},
    {IDC_TOGGLE_PLAYERS, "Show/hide player list"},
    {IDC_WINDOWED, "Start demo in windowed mode"},
}};

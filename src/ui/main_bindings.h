// Which part of the main window's model each control shows.
#pragma once

#include <array>
#include <string>

#include "app/main_window_model.h"
#include "ui/resource.h"

// Each entry pairs a control id with a plain function pointer; captureless lambdas convert to it,
// so the whole table can stay constexpr and be walked in one loop.
struct TextBinding {
  int control;
  std::string (*field)(const MainWindowModel&);
};

// The option checks: the user's to change, read back into the model.
struct CheckBinding {
  int control;
  // A member pointer into PlaybackOptions, so one loop can both set each check from its flag and
  // write the check's state back to the same flag.
  bool PlaybackOptions::*option;
};

// Enabled, checked or shown: the program's to change.
struct StateBinding {
  int control;
  // Points into MainWindowModel itself, not its options, so these states are read only and never
  // written back.
  bool MainWindowModel::*state;
};

// The count must match the entries: a std::array given fewer initializers fills the rest with
// control 0 and a null function.
inline constexpr std::array<TextBinding, 10> kTextBindings = {{
    {IDC_DEMO_FILE, [](const MainWindowModel& m) -> std::string { return m.demo.FileName; }},
    {IDC_DATE, [](const MainWindowModel& m) -> std::string { return m.demo.DateText; }},
    {IDC_FILESIZE, [](const MainWindowModel& m) -> std::string { return m.demo.SizeText; }},
    {IDC_MAP, [](const MainWindowModel& m) -> std::string { return m.demo.Map; }},
    {IDC_LAUNCH_OPTIONS, [](const MainWindowModel& m) -> std::string { return m.options.LaunchOptions; }},
    {IDC_MOD, [](const MainWindowModel& m) -> std::string { return m.demo.Mod; }},
    {IDC_STEAM_EXE, [](const MainWindowModel& m) -> std::string { return m.steam.SteamExe; }},
    {IDC_GAME, [](const MainWindowModel& m) { return EngineName(m.demo.engine); }},
    {IDC_CLIENT_NAME, [](const MainWindowModel& m) -> std::string { return m.demo.ClientName; }},
    {IDC_ACCOUNT, [](const MainWindowModel& m) -> std::string { return m.steam.AccountName; }},
}};

// IDC_FRAPS is here and in kEnabledBindings: the user sets its check, while the model decides
// whether it can be used.
inline constexpr std::array<CheckBinding, 9> kCheckBindings = {{
    {IDC_CHAT_MESSAGES, &PlaybackOptions::RemoveChatMessages},
    {IDC_RADAR, &PlaybackOptions::RemoveRadar},
    {IDC_NETGRAPH, &PlaybackOptions::RemoveNetgraph},
    {IDC_HUDS, &PlaybackOptions::RemoveHuds},
    {IDC_FRAPS, &PlaybackOptions::LaunchFraps},
    {IDC_STARTMOVIE, &PlaybackOptions::ShowStartmovieDialog},
    {IDC_FPS, &PlaybackOptions::RemoveFps},
    {IDC_VOICE, &PlaybackOptions::RemoveVoice},
    {IDC_WINDOWED, &PlaybackOptions::Windowed},
}};

inline constexpr std::array<StateBinding, 5> kEnabledBindings = {{
    {IDC_PLAY, &MainWindowModel::playEnabled},
    {IDC_FIX_DEMO, &MainWindowModel::fixDemoEnabled},
    {IDC_FRAPS, &MainWindowModel::frapsEnabled},
    {IDC_PLAYDEMO, &MainWindowModel::playdemoEnabled},
    {IDC_VIEWDEMO, &MainWindowModel::viewdemoEnabled},
}};

// Both radio buttons also appear in kEnabledBindings, so each is checked and enabled from separate
// model flags.
inline constexpr std::array<StateBinding, 2> kRadioBindings = {{
    {IDC_PLAYDEMO, &MainWindowModel::playdemoChecked},
    {IDC_VIEWDEMO, &MainWindowModel::viewdemoChecked},
}};

// hltvShown drives two controls, so the HLTV control and its frame are always shown or hidden
// together.
inline constexpr std::array<StateBinding, 3> kShownBindings = {{
    {IDC_CLIENT_NAME, &MainWindowModel::clientNameShown},
    {IDC_HLTV, &MainWindowModel::hltvShown},
    {IDC_HLTV_FRAME, &MainWindowModel::hltvShown},
}};

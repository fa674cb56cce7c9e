// Which field of the dialog's records each control of the main window shows.
#pragma once

#include <array>
#include <string>

#include "app/dialog_state.h"
#include "ui/resource.h"

struct TextBinding {
  int control;
  std::string& (*field)(DialogState&);
};

struct CheckBinding {
  int control;
  bool& (*field)(DialogState&);
};

inline constexpr std::array<TextBinding, 10> kTextBindings = {{
    {IDC_DEMO_FILE, [](DialogState& s) -> std::string& { return s.demo.FileName; }},
    {IDC_DATE, [](DialogState& s) -> std::string& { return s.demo.DateText; }},
    {IDC_FILESIZE, [](DialogState& s) -> std::string& { return s.demo.SizeText; }},
    {IDC_MAP, [](DialogState& s) -> std::string& { return s.demo.Map; }},
    {IDC_LAUNCH_OPTIONS, [](DialogState& s) -> std::string& { return s.options.LaunchOptions; }},
    {IDC_MOD, [](DialogState& s) -> std::string& { return s.demo.Mod; }},
    {IDC_STEAM_EXE, [](DialogState& s) -> std::string& { return s.steam.SteamExe; }},
    {IDC_GAME, [](DialogState& s) -> std::string& { return s.demo.Game; }},
    {IDC_CLIENT_NAME, [](DialogState& s) -> std::string& { return s.demo.ClientName; }},
    {IDC_ACCOUNT, [](DialogState& s) -> std::string& { return s.steam.AccountName; }},
}};

inline constexpr std::array<CheckBinding, 9> kCheckBindings = {{
    {IDC_CHAT_MESSAGES, [](DialogState& s) -> bool& { return s.options.RemoveChatMessages; }},
    {IDC_RADAR, [](DialogState& s) -> bool& { return s.options.RemoveRadar; }},
    {IDC_NETGRAPH, [](DialogState& s) -> bool& { return s.options.RemoveNetgraph; }},
    {IDC_HUDS, [](DialogState& s) -> bool& { return s.options.RemoveHuds; }},
    {IDC_FRAPS, [](DialogState& s) -> bool& { return s.options.LaunchFraps; }},
    {IDC_STARTMOVIE, [](DialogState& s) -> bool& { return s.options.ShowStartmovieDialog; }},
    {IDC_FPS, [](DialogState& s) -> bool& { return s.options.RemoveFps; }},
    {IDC_VOICE, [](DialogState& s) -> bool& { return s.options.RemoveVoice; }},
    {IDC_WINDOWED, [](DialogState& s) -> bool& { return s.options.Windowed; }},
}};

inline constexpr std::array<const char*, 5> kSpeedEntries = {"0.25x", "0.5x", "1x", "1.5x", "2x"};
inline constexpr std::array<const char*, 3> kResolutionEntries = {"640x480", "800x600",
                                                                   "1024x768"};

// Resource ids, grouped by dialog. Included by the resource script and by
// portable code that names controls; plain macros only.
#pragma once

// Application
#define IDR_MAINFRAME            128
// String resource for the About entry. When it fails to load, neither the About nor the Library
// entry is added to the system menu.
#define IDS_ABOUTBOX             101
// System menu command, and IDM_LIBRARY likewise. Both must stay multiples of 16, because OnMessage
// compares WM_SYSCOMMAND values after masking with 0xFFF0.
#define IDM_ABOUTBOX             0x0010

// About box
#define IDD_ABOUTBOX             100
#define IDC_ABOUT_LINK           1032
#define IDC_ABOUT_LOGO           1036
#define IDC_ABOUT_VERSION        1046
#define IDB_LOGO                 133

// Status window
#define IDD_STATUS               188
#define IDC_STATUS_WAIT          1099
#define IDC_STATUS_TEXT          1100

// Fix demo options
#define IDD_FIX_DEMO_OPTIONS     189
// Check boxes of the fix demo options dialog.
#define IDC_FIX_SCOREBOARD       1101
#define IDC_FIX_CONDUMPS         1102
#define IDC_FIX_CROSSHAIR        1103

// Startmovie settings and the video-or-pictures choice
#define IDD_STARTMOVIE_SETTINGS  177
// The three speed choices of the startmovie settings.
#define IDC_FPS_NORMAL           1076
#define IDC_FPS_SLOW             1077
#define IDC_FPS_VERY_SLOW        1078
#define IDD_AVI_BITMAP           190
#define IDC_AVI_OR_PICTURES      1104

// Custom config options
#define IDD_CONFIG_OPTIONS       187
#define IDC_CUSTOM_EXECUTE       1095
#define IDC_CUSTOM_PATH          1096
#define IDC_CUSTOM_BROWSE        1097
#define IDC_CUSTOM_GROUP         1098

// Steam account
#define IDD_STEAM_ACCOUNTS       179
#define IDC_STEAM_ACCOUNTS       1084

// Skin
#define IDB_SKIN_EXPANDED        149
// The background bitmap is chosen by whether the player list is collapsed, and each layout has its
// own size.
#define IDB_SKIN_COLLAPSED       180
#define IDB_BROWSE_NORMAL        150
#define IDB_BROWSE_PRESSED       151
#define IDB_BROWSE_FOCUSED       152
#define IDB_OPTIONS_PRESSED      184
#define IDB_OPTIONS_NORMAL       185
#define IDB_OPTIONS_FOCUSED      186
// Fix and Play also have a disabled image, since those two buttons can be disabled. The other skin
// buttons have only normal, pressed and sometimes focused images.
#define IDB_FIX_DISABLED         156
#define IDB_FIX_NORMAL           157
#define IDB_FIX_PRESSED          158
#define IDB_FIX_FOCUSED          159
#define IDB_PLAY_DISABLED        166
#define IDB_PLAY_NORMAL          167
#define IDB_PLAY_PRESSED         168
#define IDB_PLAY_FOCUSED         169
#define IDB_CLOSE_NORMAL         164
#define IDB_CLOSE_PRESSED        165
#define IDB_MINIMIZE_PRESSED     170
#define IDB_MINIMIZE_NORMAL      171
#define IDB_TOGGLE_NORMAL        181
#define IDB_TOGGLE_PRESSED       182

// Main dialog
#define IDD_REELTENDER_DIALOG    102
#define IDB_WINDOW_MENU          173
// A bitmap shown in the map picture when no map file loads. Bitmaps are looked up apart from
// control ids, so the number may also appear among them.
#define IDB_BUILTIN_MAP          1001
#define IDR_ICON_MENU            183
// Window-menu commands, arriving through OnCommand as WM_COMMAND.
#define ID_MENU_ABOUT            40004
#define ID_MENU_EXIT             40005

// 1000 is also the id of an open combo box's drop-down list, which is why OnMessage checks a
// control's parent before colouring it by id.
#define IDC_STEAM_EXE            1000
#define IDC_FRAPS                1004
#define IDC_CHAT_MESSAGES        1005
#define IDC_PLAYDEMO             1007
#define IDC_VIEWDEMO             1008
#define IDC_RADAR                1015
#define IDC_NETGRAPH             1016
#define IDC_HUDS                 1017
#define IDC_PLAY                 1021
#define IDC_DEMO_FILE            1023
#define IDC_PLAYED_MAP_LABEL     1024
#define IDC_DATE                 1025
#define IDC_FILESIZE             1031
#define IDC_MAP                  1033
#define IDC_MAP_PICTURE          1035
#define IDC_FIX_DEMO             1037
#define IDC_FIX_PROGRESS         1038
#define IDC_LAUNCH_OPTIONS       1043
#define IDC_MOD                  1044
#define IDC_SPEED                1051
#define IDC_GAME                 1055
#define IDC_SPEED_LABEL          1056
#define IDC_CLIENT_NAME          1057
#define IDC_HLTV                 1058
#define IDC_MAP_FRAME            1060
#define IDC_HLTV_FRAME           1061
#define IDC_BROWSE_STEAM         1068
#define IDC_BROWSE_DEMO          1069
#define IDC_OPTIONS              1070
#define IDC_CLOSE                1071
#define IDC_MINIMIZE             1072
#define IDC_TOGGLE_PLAYERS       1073
#define IDC_STARTMOVIE           1079
#define IDC_FPS                  1080
#define IDC_VOICE                1081
#define IDC_ACCOUNT              1082
#define IDC_RESOLUTION           1085
#define IDC_PLAYER_LIST          1087
#define IDC_WINDOW_MENU          1090
#define IDC_WINDOWED             1092
#define IDC_LAUNCH_LABEL         1094

// Demo library
#define IDD_LIBRARY              191
// Library ids run from 1105 to 1117 out of order. A new control id needs a number not used
// anywhere in this file.
#define IDC_LIBRARY              1111
#define IDC_LIBRARY_SEARCH_LABEL 1112
#define IDC_LIBRARY_SEARCH       1105
#define IDC_LIBRARY_LIST         1106
#define IDC_LIBRARY_STATUS       1107
#define IDC_LIBRARY_ADD          1108
#define IDC_LIBRARY_REMOVE       1109
#define IDC_LIBRARY_OPEN_WITH    1110
#define IDC_TIMELINE_LIST        1113
#define IDC_TIMELINE_SHOW        1114
#define IDC_TIMELINE_PLAYER      1115
#define IDC_TIMELINE_NOTICE      1116
#define IDC_TIMELINE_PLAY        1117
#define IDM_LIBRARY              0x0020
#define ID_MENU_LIBRARY          40006
// Library context menu commands.
#define ID_LIBRARY_PLAY          40010
#define ID_LIBRARY_FIX           40011
#define ID_LIBRARY_SHOW          40012
#define ID_LIBRARY_COPY          40013
#define ID_LIBRARY_DELETE        40014

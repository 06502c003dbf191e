#pragma once
// Resource identifiers of the note keeper. Main window: 100-199.

// Program icon and the main window's two-state pictures.
#define IDI_JOTTERWK 100
#define IDB_ABOUT_NORMAL 101
#define IDB_ABOUT_HIGHLIGHT 102
#define IDB_ONTOP_OFF 103
#define IDB_ONTOP_ON 104
// The same pictures drawn at 150 % (+1000) and 200 % (+2000).
#define IDB_ABOUT_NORMAL_150 1101
#define IDB_ABOUT_HIGHLIGHT_150 1102
#define IDB_ONTOP_OFF_150 1103
#define IDB_ONTOP_ON_150 1104
#define IDB_ABOUT_NORMAL_200 2101
#define IDB_ABOUT_HIGHLIGHT_200 2102
#define IDB_ONTOP_OFF_200 2103
#define IDB_ONTOP_ON_200 2104

// Child controls of the main window.
#define IDC_LISTGOTO0 110
#define IDC_LISTGOTO1 111
#define IDC_IMGONTOP 112
#define IDC_BTNFIRST 113
#define IDC_BTNPREV 114
#define IDC_BTNNEXT 115
#define IDC_BTNLAST 116
#define IDC_TEXTNOTES 117
#define IDC_BTNNEW 118
#define IDC_BTNSAVE 119
#define IDC_BTNDELETE 120
#define IDC_IMGABOUT 121
#define IDC_LBLCOUNT 122

// Entries of the options menu.
#define IDM_UNDELETE 150
#define IDM_ABOUT 151
#define IDM_OPTIONS 152
#define IDM_HELP 153
#define IDM_FIND 154
#define IDM_PRINTNOTE 155
#define IDM_PRINTALL 156
#define IDM_EXIT2 157

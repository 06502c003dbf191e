#pragma once
// Resource identifiers of the installer.

#define IDI_SETUP 100

// The directory chooser, formDir.
#define IDD_DIR 200
#define IDC_DIR1 201
#define IDC_DRIVE1 202

// The About box, formAbout.
#define IDD_ABOUT 300
#define IDC_ABOUT_ICON 301
#define IDC_ABOUT_PROGRAMNAME 302
#define IDC_ABOUT_COPYRIGHT 303
#define IDC_ABOUT_LINE1 304
#define IDC_ABOUT_COMMENTS 305
#define IDC_ABOUT_EMAIL_BUTTON 306
#define IDC_ABOUT_EMAIL 307

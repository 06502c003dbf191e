#pragma once
// Resource identifiers of the About box: 430-469.
#define IDD_ABOUT 430
#define IDC_IMGICON 431
#define IDC_LBLPROGRAMNAME 432
#define IDC_LBLCOPYRIGHT 433
#define IDC_LINE1 434
#define IDC_LBLCOMMENTS 435
#define IDC_ABOUT_LABEL1 436
#define IDC_LBLEMAIL 437
#define IDC_ABOUT_LABEL2 438
#define IDC_LBLURL 439
#define IDC_BTNOK 440
#define IDC_BTNTIPS 441

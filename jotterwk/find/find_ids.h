#pragma once
// Resource identifiers of the Find window: 400-429.
#define IDD_FIND 400
#define IDC_FIND_LABEL1 401
#define IDC_TEXTFIND 402
#define IDC_OPTTHISNOTE 403
#define IDC_OPTALLNOTES 404
#define IDC_BTNFIND 405
#define IDC_LISTFOUND 406

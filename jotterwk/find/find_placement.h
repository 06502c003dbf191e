#pragma once
// Where the Find window goes when it is shown: below the main window, right
// edges aligned, kept on the screen.
namespace jotterwk {

struct WindowBox {
  int left, top, width, height;
};

struct FindWindowOrigin {
  int left, top;
};

// Any one unit for all arguments (twips or pixels).
FindWindowOrigin PlaceFindWindow(const WindowBox& mainWindow, int findWidth, int findHeight, int screenWidth,
                                 int screenHeight);

}  // namespace jotterwk

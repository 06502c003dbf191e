#include "jotterwk/find/find_placement.h"

namespace jotterwk {

FindWindowOrigin PlaceFindWindow(const WindowBox& mainWindow, int findWidth, int findHeight, int screenWidth,
                                 int screenHeight) {
  FindWindowOrigin place{};
  place.top = mainWindow.top + mainWindow.height;
  if (place.top < 0) place.top = 0;
  if (findHeight > screenHeight - place.top) place.top = screenHeight - findHeight;
  place.left = mainWindow.left + mainWindow.width - findWidth;
  if (place.left < 0) place.left = 0;
  if (place.left + findWidth > screenWidth) place.left = screenWidth - findWidth;
  return place;
}

}  // namespace jotterwk

#pragma once
// The fixed texts of the About box and its tips page.
#include <string>

namespace jotterwk {

namespace about_texts {
constexpr const char* kProgramName = "Jotterwick";
constexpr const char* kVersion = "1.4";
constexpr const char* kCaption = "About Jotterwick";
constexpr const char* kCopyright = "Copyright (c) 2026 the Jotterwick authors";
constexpr const char* kRightsReserved = "All rights reserved.";
constexpr const char* kDistributionTerms =
    "Jotterwick is free to use and to give away, as long as it is passed on whole and unchanged.";
constexpr const char* kEmailAddress = "jotterwick@example.org";
constexpr const char* kHomePage = "www.example.org/jotterwick";
constexpr const char* kEmailScheme = "mailto:";
constexpr const char* kHomePageScheme = "http://";
constexpr const char* kTipsTitle = "Jotterwick Tips!";
}  // namespace about_texts

// "Jotterwick 1.4".
std::string ProgramNameAndVersion();
// The copyright notice, a line feed, the all-rights-reserved statement.
std::string CopyrightText();
// The distribution terms followed by one space.
std::string CommentsText();

// The tips page: its lines joined by single line feeds.
std::string TipsText();

}  // namespace jotterwk

// What the program tells the desktop about itself: its name, version, identifier and icon.
#pragma once

namespace kvarelo::host {

inline constexpr const char* kProductName = "Kvarelo";
inline constexpr const char* kVersion = "1.0.0";
inline constexpr const char* kOrganizationDomain = "kvarelo.rs";
// Also the name of the desktop entry, so that the desktop matches the window to it.
inline constexpr const char* kApplicationId = "rs.kvarelo.Kvarelo";
inline constexpr const char* kIconResource = ":/icons/icon.png";

// Sets the name, version and identifier; call before the application object exists.
void describeApplication();
// Sets the icon of every window; call once the application object exists.
void setApplicationIcon();

}  // namespace kvarelo::host

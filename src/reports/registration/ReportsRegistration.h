#pragma once

// The report subsystem offers its exports and game views to the main window through the window's
// registration table; the program calls this once at start-up, before the window is made.
namespace ReportsRegistration {

void RegisterAll();

} // namespace ReportsRegistration

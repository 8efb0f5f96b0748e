#pragma once

// What QtWebEngine needs of the process before the application object exists.
namespace WebEngineSetup {

// Call first thing in main(): QtWebEngine shares OpenGL contexts with the widgets, which must be
// requested before QApplication is created.
void beforeApplication();

} // namespace WebEngineSetup

// What the library window needs of the program: the settings, the library
// it shows, and the main window's demo actions for a row.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "demo/demo_moment.h"
#include "library/demo_library.h"
#include "core/settings.h"

class LibraryHost {
 public:
  virtual ~LibraryHost() = default;

  virtual Settings ProgramSettings() = 0;
  // The library behind the window; `wake` is called from its worker.
  virtual std::unique_ptr<DemoLibrary> MakeLibrary(std::function<void()> wake) = 0;
  // A demo chosen in the library becomes the main window's, as "browse" would.
  virtual void ChooseDemoFromLibrary(const std::string& path) = 0;
  virtual void PlayDemo() = 0;
  // "Play from here" on an event: the demo chosen, Play started at the moment.
  virtual void PlayDemoFrom(const std::string& path, const DemoMoment& moment) = 0;
  virtual void FixDemo() = 0;
  // Played in this run: never deleted from the library.
  virtual bool DemoPlayedInThisRun(const std::string& path) const = 0;
  // "Open .dem files with Reeltender".
  virtual bool DemFilesOffered() = 0;
  virtual void OfferDemFiles(bool on) = 0;
};

// A main-window controller over fakes, with a program folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/reeltender_controller.h"
#include "core/ini_file.h"
#include "fakes/fake_ports.h"
#include "fakes/fake_view.h"
#include "fakes/temp_folder.h"

// One machine: its files, registry and windows, and the program's current run.
struct ControllerWorld {
  TempFolder program;
  FakeEnvironment environment;
  FakeRegistry registry;
  FakeWindowSystem windows;
  FakeClock clock;
  FakeShell shell;
  FakeAttributes attributes;
  FakeHook hook;
  FakeView view;
  std::unique_ptr<ReeltenderController> controller;

  ControllerWorld() {
    environment.modulePath = program.File("Reeltender.exe");
    NewRun();
  }

  // A fresh program run: new controller and window, same files and registry.
  void NewRun() {
    view = FakeView();
    controller = std::make_unique<ReeltenderController>(
        Ports{environment, registry, windows, clock, shell, attributes, hook,
              [](const std::string& path) { return std::make_unique<IniFile>(path); }},
        view);
  }

  void Settings(const std::string& ini) { program.Write("Reeltender.ini", ini); }
  void Start(const std::string& commandLine = "") { controller->OnInitDialog(commandLine); }
  std::string Log() { return program.Read("Debug.txt"); }
  bool LogHas(const std::string& line) { return Log().find(line) != std::string::npos; }
};

struct ControllerFixture : ::testing::Test, ControllerWorld {};

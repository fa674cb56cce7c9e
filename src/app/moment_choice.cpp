// A moment of the demo to start Play at: from the library's timeline or the
// command line, kept until another demo is chosen.
#include "app/reeltender_controller.h"
#include "core/settings.h"
#include "demo/demo_header.h"
#include "script/demo_actions.h"

void ReeltenderController::PlayDemoFrom(const std::string& path, const DemoMoment& moment) {
  ChooseDemoFromLibrary(path);
  SetMoment(moment);
  PlayDemo();
}

void ReeltenderController::SetMoment(std::optional<DemoMoment> moment) {
  model_.moment = moment;
  model_.playTooltip = moment ? std::string(kPlayTooltip) + " from " + MomentText(*moment) : kPlayTooltip;
  if (moment) log_.Detail("Start an der Stelle = " + MomentText(*moment));
}

std::optional<DemoMoment> ReeltenderController::MomentOf(const CommandLineMoment& given) const {
  const std::optional<DemoHeader> header = ReadDemoHeader(model_.demo.Path);
  const Engine engine = header ? header->engine : Engine::None;
  DemoMoment moment;
  if (given.tick) {
    // Ticks are Source's; a Half-Life 1 demo has only its time.
    if (engine != Engine::Source) return std::nullopt;
    const double rate = DemoTicksPerSecond(model_.demo.Path);
    moment.tick = *given.tick;
    moment.seconds = *given.tick / (rate > 0 ? rate : kDefaultTicksPerSecond);
  } else {
    moment.seconds = given.seconds.value_or(0);
  }
  return moment;
}

std::optional<MomentStart> ReeltenderController::StartOfMoment() {
  if (!model_.moment) return std::nullopt;
  const double lead = LeadSecondsFrom(ProgramSettings().Read(settings::kLibraryLeadSeconds));
  const double rate = model_.demo.engine == Engine::Source ? DemoTicksPerSecond(model_.demo.Path) : 0;
  const MomentStart start = StartOf(*model_.moment, lead, rate);
  // At the very start there is nothing to skip.
  if (model_.demo.engine == Engine::Source ? start.tick <= kSkipFromTick : start.seconds < 0.1) return std::nullopt;
  log_.Detail("Start bei " + std::to_string(static_cast<long>(start.seconds)) + " s, Tick " + std::to_string(start.tick));
  return start;
}

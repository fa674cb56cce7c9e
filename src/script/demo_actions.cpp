/*
 * Writes the Source demo actions file: one SkipAhead action that fires at kSkipFromTick and jumps
 * to the requested tick.
 */
#include "script/demo_actions.h"

std::string SourceSkipActions(int32_t toTick) {
  return "demoactions\r\n"
         "{\r\n"
         "\t\"1\"\r\n"
         "\t{\r\n"
         "\t\tfactory \"SkipAhead\"\r\n"
         "\t\tname \"TAV Reeltender\"\r\n"
         "\t\tstarttick \"" + std::to_string(kSkipFromTick) + "\"\r\n"
         "\t\tskiptotick \"" + std::to_string(toTick) + "\"\r\n"
         "\t}\r\n"
         "}\r\n";
}

// "Open .dem files with Reeltender": the program offered for .dem files of
// the current user (a ProgID with its open command, listed among .dem's
// OpenWithProgids). The default program another one set for .dem is never
// touched; unticking removes exactly what ticking added.
#pragma once

#include <string>

#include "platform/registry.h"

inline constexpr const char* kDemProgId = "TAVReeltender.Demo";

// The program is offered for .dem files, with this executable.
bool DemFilesOfferProgram(platform::Registry& registry, const std::string& exePath);

// Returns which of .dem's keys it had to create ("dem", "openwith"), to be
// kept for RemoveDemOffer.
std::string OfferForDemFiles(platform::Registry& registry, const std::string& exePath);
void RemoveDemOffer(platform::Registry& registry, const std::string& created);

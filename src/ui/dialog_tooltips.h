// The tooltips every dialog shows unless they are switched off: 10 ms delay,
// ten seconds display, light blue background.
#pragma once

#include <span>

#include "ui/colours.h"
#include "ui/framework/dialog.h"
#include "ui/main_tooltips.h"

// Creates the dialog's tooltip control with one tool per control.
void AddStandardTooltips(ui::Dialog& dialog, std::span<const ControlTooltip> tips);

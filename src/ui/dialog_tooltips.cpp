/*
 * Creates the dialog's tooltip through CreateTooltip, sets its delays and background, adds each
 * listed control as a tool and activates it last.
 */
#include "ui/dialog_tooltips.h"

void AddStandardTooltips(ui::Dialog& dialog, std::span<const ControlTooltip> tips) {
  ui::Tooltip& tooltip = dialog.CreateTooltip();
  tooltip.SetDelays(10, 10000);
  tooltip.SetBackground(colours::kLightBlue);
  for (const ControlTooltip& tip : tips) tooltip.AddTool(dialog.Item(tip.control), tip.text);
  tooltip.Activate(true);
}

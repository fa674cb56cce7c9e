/*
 * Registers the program, for the current user only, as one offered to open .dem files: a ProgID
 * whose open command runs the executable on the file, named among .dem's OpenWithProgids. Offering
 * returns which .dem keys were missing beforehand, and RemoveDemOffer deletes only those, and only
 * when empty.
 */
#include "app/dem_association.h"

namespace {

using platform::Hive;

const std::string kClasses = "Software\\Classes\\";
const std::string kProgIdKey = kClasses + kDemProgId;
const std::string kCommandKey = kProgIdKey + "\\shell\\open\\command";
const std::string kDemKey = kClasses + ".dem";
const std::string kOpenWithKey = kDemKey + "\\OpenWithProgids";

// A path holds no quote, so quoting it keeps it one argument.
std::string OpenCommand(const std::string& exePath) { return "\"" + exePath + "\" \"%1\""; }

}  // namespace

bool DemFilesOfferProgram(platform::Registry& registry, const std::string& exePath) {
  // Both parts must be present, and the stored command must equal the one built from this exe
  // path, so a moved executable reads as not offered.
  return registry.ReadString(Hive::CurrentUser, kCommandKey, "") == OpenCommand(exePath) &&
         registry.ReadString(Hive::CurrentUser, kOpenWithKey, kDemProgId).has_value();
}

std::string OfferForDemFiles(platform::Registry& registry, const std::string& exePath) {
  std::string created;
  // Checked before any write; with no .dem key its OpenWithProgids is missing too, giving
  // "dem,openwith,".
  if (!registry.KeyExists(Hive::CurrentUser, kDemKey)) created += "dem,";
  if (!registry.KeyExists(Hive::CurrentUser, kOpenWithKey)) created += "openwith,";
  registry.WriteString(Hive::CurrentUser, kProgIdKey, "", "Half-Life demo (TAV Reeltender)");
  registry.WriteString(Hive::CurrentUser, kCommandKey, "", OpenCommand(exePath));
  registry.WriteString(Hive::CurrentUser, kOpenWithKey, kDemProgId, "");
  return created;
}

void RemoveDemOffer(platform::Registry& registry, const std::string& created) {
  registry.DeleteKeyTree(Hive::CurrentUser, kProgIdKey);
  registry.DeleteValue(Hive::CurrentUser, kOpenWithKey, kDemProgId);
  // OpenWithProgids goes before .dem, which is not empty while it still holds that subkey.
  if (created.find("openwith,") != std::string::npos) registry.DeleteKeyIfEmpty(Hive::CurrentUser, kOpenWithKey);
  if (created.find("dem,") != std::string::npos) registry.DeleteKeyIfEmpty(Hive::CurrentUser, kDemKey);
}

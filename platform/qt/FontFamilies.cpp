/*
 * Maps the three listed family names to DejaVu Sans, both when a name is turned into a QString and
 * as Qt's own substitutions; any other name passes through unchanged.
 */
#include "platform/qt/FontFamilies.h"

#include <QFont>

#include "platform/core/Component.h"

namespace {
constexpr const char* kStandIn = "DejaVu Sans";
constexpr const char* kStoodInFor[] = {"MS Sans Serif", "Tahoma", "Verdana"};
}  // namespace

QString QtFontFamily(const std::string& name) {
  for (const char* family : kStoodInFor)
    if (SameText(name, family)) return QString::fromLatin1(kStandIn);
  return QString::fromStdString(name);
}

void InstallFontStandIns() {
  for (const char* family : kStoodInFor) QFont::insertSubstitution(family, kStandIn);
}

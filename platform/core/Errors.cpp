/*
 * Builds the layout error's message once from its parts and keeps each part for callers.
 */
#include "platform/core/Errors.h"

namespace {
std::string LayoutMessage(const std::string& file, int line, const std::string& property, const std::string& detail) {
  std::string where = file + ":" + std::to_string(line) + ": ";
  // For example "a.lay", 12 and "Color" give "a.lay:12: property 'Color': " before the detail.
  if (!property.empty()) where += "property '" + property + "': ";
  return where + detail;
}
}  // namespace

ELayoutError::ELayoutError(const std::string& file, int line, const std::string& property, const std::string& detail)
    : Exception(LayoutMessage(file, line, property, detail)),
      file_(file),
      line_(line),
      property_(property),
      detail_(detail) {}

/*
 * Looks up the named resource and passes its bytes, viewed in place as text, to ReadLayout
 * together with the name.
 */
#include "platform/layout/CompiledLayout.h"

#include <string_view>

#include "platform/layout/LayoutReader.h"
#include "platform/system/Resources.h"

void ReadCompiledLayout(TComponent* root, const char* layoutName) {
  const platform::TResource* layout = platform::FindResource(layoutName);
  if (!layout) throw EComponentError(std::string("The program carries no resource '") + layoutName + "'");
  ReadLayout(root, std::string_view(reinterpret_cast<const char*>(layout->Data), layout->Size), layoutName);
}

// The side that the top edge of a control's upright picture faces on the screen.
#pragma once

#include <vector>

enum class TOrientationType { otUp, otDown, otLeft, otRight };

// The value names as layouts write them, in the order of the enumeration.
inline const std::vector<const char*> kOrientationNames{"otUp", "otDown", "otLeft", "otRight"};

// otLeft and otRight turn the picture a quarter turn; otUp and otDown keep it upright.
constexpr bool IsSideways(TOrientationType o) {
  return o == TOrientationType::otLeft || o == TOrientationType::otRight;
}

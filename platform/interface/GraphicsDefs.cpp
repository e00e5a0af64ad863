#include "GraphicsDefs.h"


// The platform's traditional magic value: fully transparent, and a colour
// no one picks by accident.
const rgb_color B_TRANSPARENT_COLOR = {0x77, 0x74, 0x77, 0x00};

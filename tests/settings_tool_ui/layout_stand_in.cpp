/*
 * Supplies fixed layout tables for a link without the panel's own; the last three rowOffsets equal
 * rowTops in control_order.h.
 */
#include "panel_layout.h"

const int32_t orderLayouts[6] = {0x123, 0x132, 0x321, 0x231, 0x312, 0x213};
const int32_t rowOffsets[4] = {0, 60, 85, 110};

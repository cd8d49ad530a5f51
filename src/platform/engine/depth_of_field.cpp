/*
 * Registers the three lens settings of DepthOfField under their names, so that reflection can
 * reach them.
 */
#include "platform/engine/depth_of_field.h"

#include "platform/engine/reflection.h"

namespace td {

TD_REGISTER_COMPONENT(DepthOfField) {
    type.Field("focalLength", &DepthOfField::focalLength);
    type.Field("focalSize", &DepthOfField::focalSize);
    type.Field("aperture", &DepthOfField::aperture);
}

}  // namespace td

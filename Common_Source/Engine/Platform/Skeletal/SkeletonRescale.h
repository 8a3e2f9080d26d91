#pragma once
// A skeleton's data taken to another scale in place: every length the reader scales comes from
// a read of the same file at the new scale, so that the skeletons and animation states posing
// the data keep every pointer into it.

namespace Skeletal
{

class SkeletonData;

// Takes from `fresh`, the same skeleton read at another scale, every value the reader scales:
// the bones' offsets and lengths, the attachments' geometry (region corners recomputed) and the
// translate and deform keys. False, with nothing changed, when the two differ in structure.
bool TakeScaledValues(SkeletonData& live, const SkeletonData& fresh);

} // namespace Skeletal

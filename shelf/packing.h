// The packing rule of the shelf: after any change of arrangement every tier
// is walked in array order and each item starts no earlier than the end of
// the one before it, plus 5 between two folders; items only move right.
#pragma once

#include <vector>

namespace shelf {

class CHoldTana;

// Packing targets of every item (array order after sort_items). Returns the
// largest end.
double packing_targets(const CHoldTana& shelf, std::vector<double>& targets);
// The shelf length that fits the largest end: P * (trunc(end / P) + 1).
double shelf_length_for(double largest_end, double pitch);

}  // namespace shelf

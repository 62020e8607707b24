// The two fixed tables of metallic colour-chart names (one name per NUL-padded slot).
#pragma once

#include <cstddef>

constexpr std::size_t kMetallicNameSlot = 15;

// The families, "Silver_01" and the L-/S- tints with the suffixes B, C, G, M, R, Y.
extern const char kMetallicNames[649][kMetallicNameSlot];
// The L-/S- tints with the suffix "Or", "Orange" and "Red".
extern const char kMetallicNamesOr[108][kMetallicNameSlot];

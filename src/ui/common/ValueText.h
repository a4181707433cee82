#pragma once

#include <string>

// The plain text of a value shown on the upgrade and card screens (food speed, stronghold
// health, unit stats, card factors): the shortest digits that read back as the same number,
// never in exponent form, with the device's decimal mark, and at most three decimals.
// 1.15 stays 1.15, 1500 is 1500, 0.845 is 0.845, 16.800001 is 16.8.
std::string ValueText(float value);

// A multiplier with exactly two decimals, as the power bars show it: 1.00, 1.21.
std::string MultiplierText(float value);

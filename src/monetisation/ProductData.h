#pragma once

#include <map>

// One deposit product sold for real money.
struct ProductData {
  int index = 0;      // the product id
  double amount = 0;  // price in US dollars
  int gem = 0;        // gems granted
};

// The deposit product table, by product id.
inline const std::map<int, ProductData>& ProductDataDict() {
  static const std::map<int, ProductData> table = {
      {1, {1, 5.0, 500}},     {2, {2, 10.0, 1000}},   {3, {3, 20.0, 2000}},   {4, {4, 50.0, 5000}},
      {5, {5, 100.0, 10000}}, {6, {6, 200.0, 20000}}, {7, {7, 500.0, 50000}},
  };
  return table;
}

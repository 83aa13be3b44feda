#pragma once
// The one exception of the DBF layer: a plain message naming the file and what failed.

#include <stdexcept>

namespace hx::dbf {

class DbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hx::dbf

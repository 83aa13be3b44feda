#pragma once
// The fuzz input as a file, for readers that open a path: one file per process in the temporary
// folder, rewritten for every input.

#include <cstddef>
#include <cstdint>
#include <string>

namespace hx::fuzz {

// Writes the bytes to this process's input file with the given extension; returns its path.
const std::string& inputFile(const std::uint8_t* data, std::size_t size, const char* extension);

}  // namespace hx::fuzz

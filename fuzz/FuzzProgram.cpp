#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/ProgramParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quarel::Log::minLevel = quarel::Log::kInfo + 1;
  quarel::ProgramSource program;
  if (quarel::parseProgram(program, {reinterpret_cast<const char*>(data), size}) != (size > 0)) std::abort();

  // Each line goes to at most one section, and no directive goes to any.
  std::size_t kept = 0;
  for (const std::string& section : program.sections) {
    if (section.starts_with("##") || section.find("\n##") != section.npos) std::abort();
    kept += section.size();
  }
  if (kept > size + 1) std::abort();
  return 0;
}

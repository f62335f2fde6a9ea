#include "engine/core/Log.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

namespace quarel {

void Log::write(int level, std::string_view message) {
  if (level < minLevel) return;
  const auto mode = std::exchange(firstWrite, false) ? std::ios::trunc : std::ios::app;
  std::ofstream("Quarel_Log.txt", mode) << message << '\n';
  std::cout << message << '\n';
}

void Log::write(int level, std::string_view message, float value) {
  std::ostringstream line;
  line << message << value;
  write(level, line.str());
}

}  // namespace quarel

#pragma once

#include <string_view>

namespace quarel {

/// Writes each message as one line to Quarel_Log.txt in the working directory and to standard output.
/// The file is closed after every line, so it is complete whatever happens to the program next.
class Log {
 public:
  /// The level of every message that the engine writes.
  static constexpr int kInfo = 2;

  /// Messages below this level are dropped.
  static inline int minLevel = 0;
  /// Set until the first message has emptied the file that the last run left behind.
  static inline bool firstWrite = true;

  Log() = delete;

  static void write(int level, std::string_view message);
  /// The value follows the message directly, so end the message with the separator you want.
  static void write(int level, std::string_view message, float value);
};

}  // namespace quarel

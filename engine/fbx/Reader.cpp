#include "engine/fbx/Reader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/fbx/BinaryParser.h"
#include "engine/fbx/DocumentBuilder.h"
#include "engine/fbx/TextParser.h"

namespace quarel::fbx {
namespace {

Error cannotOpen(std::string reason) { return {Error::Kind::CannotOpen, std::move(reason)}; }

Result readOrThrow(std::string_view bytes) {
  const std::optional<std::int64_t> binary = binaryVersion(bytes);
  const std::optional<std::int64_t> version = binary ? binary : textVersion(bytes);
  if (!version) return cannotOpen("This is not an FBX file.");
  if (*version < 7000) {
    return cannotOpen("This file is FBX " + std::to_string(*version / 1000) + '.' +
                      std::to_string(*version / 100 % 10) + ", which is too old. Export it again as FBX 7.");
  }

  const Record file = binary ? parseBinary(bytes) : parseText(bytes);
  return DocumentBuilder(file, {.binary = binary.has_value(), .version = *version, .size = bytes.size()}).build();
}

}  // namespace

Result read(std::string_view bytes) {
  try {
    return readOrThrow(bytes);
  } catch (const Damage& damage) {
    return Error{Error::Kind::Damaged, damage.what()};
  }
}

Result readFile(const std::string& path) {
  const auto cannotRead = [&](const std::string& why) { return cannotOpen("Cannot read " + path + ": " + why + '.'); };
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return cannotRead(error.message());

  std::ifstream file(path, std::ios::binary);
  if (!file) return cannotRead(std::strerror(errno));
  std::string bytes(size, '\0');
  if (!file.read(bytes.data(), std::ssize(bytes))) return cannotRead("Reading stopped before the end");
  return read(bytes);
}

}  // namespace quarel::fbx

# The Debian and Ubuntu packages that the project needs, and a function that installs the missing ones.
# Sourced by the other scripts.

BUILD_PACKAGES=(g++ cmake ninja-build libgl-dev libglew-dev libglfw3-dev libglm-dev libsoil-dev libstb-dev libjpeg-dev
                zlib1g-dev libgl1-mesa-dri libegl1)
HEADLESS_PACKAGES=(xvfb xdotool imagemagick)
TEST_PACKAGES=(libgtest-dev libgmock-dev assimp-testmodels)
BENCH_PACKAGES=(libbenchmark-dev libassimp-dev)
FUZZ_PACKAGES=(clang libclang-rt-dev assimp-testmodels imagemagick)
STYLE_PACKAGES=(git clang-format)

install_packages() {
  if ! command -v apt-get >/dev/null; then
    echo "There is no apt here. Make sure that your system's counterparts of these packages are installed:" >&2
    echo "  $*" >&2
    return 0
  fi

  local package missing=() as_root=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status} ' "$package" 2>/dev/null) =~ (^| )installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}
